#pragma once
// MapSelection_Script: the chapter map. Each time the map is shown it opens the gates of
// chapters 2 to 6 and the endless mode (by progress: more than three levels of the
// chapter before; or by an earlier rewarded video, "Chapter" + gate), then computes each
// chapter's completion from its unlock count and the overall completion, which the
// labels count up to, one percent per frame, the first time the map is shown in a menu
// scene. Choosing a chapter stores "Selected_Map" and shows the fake-loading panel.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class MapSelection_Script : public Behaviour {
    COMPONENT(MapSelection_Script)
public:
    static void Describe(TypeBuilder<MapSelection_Script>& t);

    static constexpr int kGates = 6;

    Ref<GameObject> fakeLoading;
    Ref<GameObject> watchVideo_PopUp;
    std::vector<Ref<GameObject>> watchvideoBTNS;
    std::vector<Ref<GameObject>> GLOW;
    Ref<Image> chapter_1_FillImage, chapter_2_FillImage, chapter_3_FillImage;
    Ref<Image> chapter_4_FillImage, chapter_5_FillImage, chapter_6_FillImage;
    Ref<Image> playBTN_FillImage;
    Ref<Text> chapter_1_Text, chapter_2_Text, chapter_3_Text;
    Ref<Text> chapter_4_Text, chapter_5_Text, chapter_6_Text;
    Ref<Text> playBTN_Text;
    float perc1 = 0, perc2 = 0, perc3 = 0, perc4 = 0, perc5 = 0, perc6 = 0, perc_PlayBTN = 0;
    float temp_Perc_1 = 0, temp_Perc_2 = 0, temp_Perc_3 = 0, temp_Perc_4 = 0, temp_Perc_5 = 0,
          temp_Perc_6 = 0, temp_Perc_PlayBTN = 0;
    float fillAmount1 = 0, fillAmount2 = 0, fillAmount3 = 0, fillAmount4 = 0, fillAmount5 = 0,
          fillAmount6 = 0, fillAmount_PlayBTN = 0;
    float temp_Fill_Amount_1 = 0, temp_Fill_Amount_2 = 0, temp_Fill_Amount_3 = 0,
          temp_Fill_Amount_4 = 0, temp_Fill_Amount_5 = 0, temp_Fill_Amount_6 = 0,
          temp_Fill_Amount_PlayBTN = 0;
    int watchVideoIndex = 0;
    Ref<GameObject> SecondMap_Lock, ThirdMap_Lock, FourthMap_Lock, FifthMap_Lock, SixthMap_Lock,
        MainMenu_EndlessMode_Lock;
    Ref<Button> SecondMap_Button, ThirdMap_Button, FourthMap_Button, FifthMap_Button,
        SixthMap_Button, MainMenu_EndlessMode_Button;
    Ref<GameObject> FirstMap_Lock;
    Ref<Button> FirstMap_Button;
    Ref<GameObject> EndlessMode_Lock;
    Ref<Button> EndlessMode_Button;
    bool isSceneLoading = false;

    void CheckChapterLocks();
    void Chapters_Progess();
    void IncrementProgress_Update();
    void Select_Map(int m);
    void Open_Endless_Mode();
    void OpenWatchVideoDialogue(int index);
    void UnlockLevel_By_WatchVideo();
    void UnlockChapters();
    // Held background load: released once it reaches 0.9.
    Routine LoadScene(std::string sceneName);

protected:
    void OnEnable() override;
    void Update() override;

private:
    // One chapter's bar, label and the values behind them; the overall bar has no label
    // count-up, so its shown percentage is null.
    struct Bar {
        Ref<Image>* fill;
        Ref<Text>* label;
        float* perc;
        float* fillAmount;
        float* shownPerc;
        float* shownFill;
    };
    Bar Chapter(int i);  // 0 to 5
    Bar Overall();
    void OpenGate(int gate, bool byProgress);
    static std::string PercentText(float perc);
};
