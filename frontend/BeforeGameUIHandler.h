#pragma once
// BeforeGameUIHandler: the controller of the menu scene. It owns the menu's screens (main
// menu, mode screen, chapter map, the three level screens, gun selection, dialogs, consent
// popups, loading panels) and switches them in answer to the scene's buttons. At start it
// preloads "DustEnvironment" (held, released later by the loading panel through
// asyncOperation), cycles the play button's frames, answers the consent flag and either
// shows the top banner or, after a won mission left with "Next", reopens the gun
// selection. Every frame it writes the balance into the five coin labels and answers the
// device's back key with the exit dialog.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/media/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class BeforeGameUIHandler : public Behaviour {
    COMPONENT(BeforeGameUIHandler)
public:
    static void Describe(TypeBuilder<BeforeGameUIHandler>& t);

    static inline Ref<BeforeGameUIHandler> instance;
    // The held preload of "DustEnvironment"; it outlives the menu until the loading panel
    // releases it, and the next menu start replaces it.
    static inline std::shared_ptr<AsyncOperation> asyncOperation;

    Ref<Image> playBTNImage;
    std::vector<std::string> playBTN_Sprites;
    int index = 0;
    Ref<GameObject> rateUsPanel;
    Ref<GameObject> rewardedpopup;
    Ref<GameObject> ExitPanel;
    Ref<GameObject> optionPannel;
    Ref<Animation> anim;
    Ref<Text> cashText;
    Ref<Text> GunSelection_CashText;
    Ref<Text> MapSelection_CashText;
    Ref<Text> LevelSelection_CashText;
    Ref<Text> Desert_LevelSelection_CashText;
    Ref<GameObject> gunsmodel;
    Ref<GameObject> GunSelection_BG;
    Ref<GameObject> buyButton;
    Ref<GameObject> MapSelection;
    Ref<GameObject> Mode_Selection;
    Ref<GameObject> LevelSelection;
    Ref<GameObject> Desert_Level_Selection;
    Ref<GameObject> Third_Map_Level_Selection;
    Ref<GameObject> loadingImage;
    Ref<GameObject> loading2;
    std::vector<std::string> tips;
    Ref<Text> tipsText;
    Ref<Text> loadingText;
    Ref<GameObject> moreGamesPopup;
    Ref<GameObject> UPDATEPANEL;
    Ref<GameObject> SettingsPopup;
    Ref<GameObject> GDPRPopup;
    Ref<GameObject> AccetptButton;
    Ref<GameObject> AfterAccetpt;
    Ref<GameObject> OkButton;
    Ref<GameObject> AfterOk;

    // Forgets the class-level values (tests and a fresh app run).
    static void ResetClassState();

    void ChangePlayBTnImages();
    Routine LoadGamePlayAtStartOfScene();
    Routine ShowBanner();

    void PlayButton();
    void New_PlayButton();
    void Mode_Selection_Play();
    void MapSelection_Play();
    void LevelSelectionBack();
    void LevelSelectionPlay();
    void Desert_LevelSelection_Play();
    void GunSelectionBack();
    void GunSelectionPlay();
    void New_GunSelectionPlay();
    void OptionPress();
    void OptionClose();
    void Exit_Button();
    void NoExit();
    void YesExit();
    void PlayAnimation(Ref<GameObject> forwardAnimObject, std::string forwardAnimName,
                       Ref<GameObject> reverseAnimObject, std::string reversedAnimName);
    void MoreApps();
    void OnGameClicked(std::string id);
    void RateUs();
    void RateUsStarBtnCallBack(int starNumber);
    void RateUsCrossBtnCallBack();
    void watchVideo();
    void OnClick_RewardedFreeCoins();
    void RewardedVideoComplete();
    void RewardSuccess_FreeCoins();
    void updategame();
    void OnWithdrawButtonClicked();
    void OnSettingsYesClicked();
    void OnSettingsNoClicked();
    void OnGunSelectionButtonClick();
    void OnHomeButtonClick();
    void ShowInterstitial();
    void ShowBannerLoading();
    void ShowBanner_WithIndex(int index);
    void HideBanner();

protected:
    void Start() override;
    void Update() override;

private:
    static void Click();
    // The level screen of maps 0, 1 and 2; null for the others.
    Ref<GameObject> LevelScreenOf(int map) const;
    void OpenDialog(GameObject& panel);
    void CloseDialog(GameObject& panel);
    void PrepareLoadingTexts();
    void ShowTopBanner();
    void ShowRectangleBanner();
};
