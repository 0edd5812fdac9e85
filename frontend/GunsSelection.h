#pragma once
// GunsSelection: the gun selection screen of the menu. Eleven guns (0 to 10), each with a
// model, a stats panel, a name plate and a name; the player browses them with the
// arrows (which wrap) or picks one directly. An owned gun shows the play buttons, a locked
// one its price and the buy button; buying spends coins through Coins. The screen also
// sells one armour jacket. The gun on display leaves the menu in Constants::gunSelected;
// the screen is left forward or home only with an owned gun chosen.
//
// It registers `instance` in Start, ahead of the menu controller, which reads it in its own
// Start (execution order below the controller's).
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class GunsSelection : public Behaviour {
    COMPONENT(GunsSelection)
public:
    static void Describe(TypeBuilder<GunsSelection>& t);

    static constexpr int kJacketPrice = 500;

    static inline Ref<GunsSelection> instance;

    std::vector<Ref<GameObject>> guns;
    std::vector<Ref<GameObject>> gunSpecs;
    std::vector<Ref<GameObject>> Guns_Names;
    std::vector<std::string> gunsNames;
    Ref<Text> gunsNameText;
    std::vector<int> gunsPrice;
    Ref<Text> amountText;        // may be empty
    Ref<GameObject> buyButton;   // may be empty
    Ref<GameObject> playButton;  // may be empty
    Ref<GameObject> playButtonNew;
    Ref<GameObject> Equip_Btn;
    int i = 0;
    Ref<GameObject> GunsToShow;
    Ref<GameObject> GunSelectionBG;
    Ref<GameObject> InsufficientCash;
    Ref<Image> jacketPurchase;
    std::string equipSprite;
    std::string equipedSprite;
    Ref<Canvas> myCanvas;

    // "gun" + index is 1.
    static bool IsOwned(int index);

    void LeftPress();
    void RightPress();
    void GunSelection_Button(int gunIndex);
    void checkWeaponLock(int index);
    void CheckGun();
    void BuyGun();
    void GunSelection_Play();
    void GunSelection_Home();
    void Equip_Button();
    void EquipJacket();
    void IsJacketEquiped();
    void Play();
    void Mode_ScreenSpace();
    void Mode_Overlay();
    void onclick();

protected:
    void Start() override;
    void Update() override;

private:
    static void Click();
    void ShowGun(int g);
};
