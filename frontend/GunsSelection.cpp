/*
 * Runs the gun selection screen: browsing, buying and leaving with a gun, plus a one-time jacket
 * purchase. The arrows and the direct gun buttons meet in ShowGun, which swaps the visible
 * entries, records the gun in Constants::gunSelected and lets checkWeaponLock set the buttons and
 * price. BuyGun, GunSelection_Play and GunSelection_Home then act on that shared value, not on
 * `i`, which keeps the arrows' place. Ownership lives in the saved preferences and is read afresh
 * at each check.
 */
#include "frontend/GunsSelection.h"

#include "audio/AudioManager.h"
#include "frontend/BeforeGameUIHandler.h"
#include "monetization/AdsManagerWrapper.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Handheld.h"
#include "platform/ui/Button.h"
#include "startup/CustomAnalytics.h"
#include "state/Coins.h"
#include "state/Constants.h"
#include "state/SavedKeys.h"

namespace {

// Entry `index` of a scene-supplied list, or null when the scene has none there.
template <class T>
const T* EntryAt(const std::vector<T>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    // The pointer leads into the list itself, so it must not be kept across a change to the list.
    return &list[static_cast<size_t>(index)];
}

// Does nothing when the index is out of range or the slot is empty, so a scene list may be shorter
// than the set of guns.
void SetShown(const std::vector<Ref<GameObject>>& list, int index, bool shown) {
    if (const Ref<GameObject>* entry = EntryAt(list, index); entry && *entry)
        (*entry)->SetActive(shown);
}

void HideAll(const std::vector<Ref<GameObject>>& list) {
    for (const Ref<GameObject>& entry : list)
        if (entry) entry->SetActive(false);
}

}  // namespace

void GunsSelection::Describe(TypeBuilder<GunsSelection>& t) {
    // The menu controller reads `instance` in its own Start.
    t.Order(-10);
    t.Op("LeftPress", &GunsSelection::LeftPress)
        .Op("RightPress", &GunsSelection::RightPress)
        .Op("GunSelection_Button", &GunsSelection::GunSelection_Button)
        .Op("checkWeaponLock", &GunsSelection::checkWeaponLock)
        .Op("CheckGun", &GunsSelection::CheckGun)
        .Op("BuyGun", &GunsSelection::BuyGun)
        .Op("GunSelection_Play", &GunsSelection::GunSelection_Play)
        .Op("GunSelection_Home", &GunsSelection::GunSelection_Home)
        .Op("Equip_Button", &GunsSelection::Equip_Button)
        .Op("EquipJacket", &GunsSelection::EquipJacket)
        .Op("IsJacketEquiped", &GunsSelection::IsJacketEquiped)
        .Op("Play", &GunsSelection::Play)
        .Op("Mode_ScreenSpace", &GunsSelection::Mode_ScreenSpace)
        .Op("Mode_Overlay", &GunsSelection::Mode_Overlay)
        .Op("onclick", &GunsSelection::onclick);
    t.StaticField("instance", &instance)
        .Field("guns", &GunsSelection::guns)
        .Field("gunSpecs", &GunsSelection::gunSpecs)
        .Field("Guns_Names", &GunsSelection::Guns_Names)
        .Field("gunsNames", &GunsSelection::gunsNames)
        .Field("gunsNameText", &GunsSelection::gunsNameText)
        .Field("gunsPrice", &GunsSelection::gunsPrice)
        .Field("amountText", &GunsSelection::amountText)
        .Field("buyButton", &GunsSelection::buyButton)
        .Field("playButton", &GunsSelection::playButton)
        .Field("playButtonNew", &GunsSelection::playButtonNew)
        .Field("Equip_Btn", &GunsSelection::Equip_Btn)
        .Field("i", &GunsSelection::i)
        .Field("GunsToShow", &GunsSelection::GunsToShow)
        .Field("GunSelectionBG", &GunsSelection::GunSelectionBG)
        .Field("InsufficientCash", &GunsSelection::InsufficientCash)
        .Field("jacketPurchase", &GunsSelection::jacketPurchase)
        .Field("equipSprite", &GunsSelection::equipSprite)
        .Field("equipedSprite", &GunsSelection::equipedSprite)
        .Field("myCanvas", &GunsSelection::myCanvas);
}

bool GunsSelection::IsOwned(int index) {
    return Prefs::GetInt(SavedKeys::Gun(index)) == 1;
}

void GunsSelection::Click() {
    if (AudioManager::instance) AudioManager::instance->PlayButtonSound();
}

void GunsSelection::Start() {
    instance = this;
    Constants::gunSelected = i;
    Log::Info(std::to_string(Constants::gunSelected));
    SetShown(guns, i, true);
    // The gun0 key doubles as the first-run mark: once it exists this block is skipped, so later
    // starts do not reset bought guns to 0.
    if (!Prefs::HasKey(Constants::gun0)) {
        Prefs::SetInt(Constants::gun0, 1);
        for (int gun = 1; gun < SavedKeys::kGunCount; ++gun) Prefs::SetInt(SavedKeys::Gun(gun), 0);
    }
    checkWeaponLock(0);
    i = 0;
}

void GunsSelection::Update() {
    // Polled each frame, so a new gunSelected reaches the label whichever method set it; an index
    // with no name leaves the last text standing.
    if (const std::string* name = EntryAt(gunsNames, Constants::gunSelected))
        gunsNameText->text = *name;
}

// Sets the buttons and price from the gun's saved ownership. It leaves gunSelected alone, so a
// caller that changes the gun has to store it as well, as ShowGun does.
void GunsSelection::checkWeaponLock(int index) {
    const bool owned = IsOwned(index);
    if (owned) {
        if (amountText) amountText->enabled = false;
    }
    // playButton answers for all three objects here: when it is set, playButtonNew and Equip_Btn
    // must be set too.
    if (playButton) {
        playButton->SetActive(owned);
        playButtonNew->SetActive(owned);
        Equip_Btn->SetActive(false);
    }
    if (buyButton) buyButton->SetActive(!owned);
    if (!owned && amountText) {
        amountText->enabled = true;
        const int* price = EntryAt(gunsPrice, index);
        // A gun with no listed price gets a blank text instead of the previous gun's price; BuyGun
        // refuses to sell such a gun.
        amountText->text = price ? std::to_string(*price) : "";
    }
}

void GunsSelection::CheckGun() {
    checkWeaponLock(Constants::gunSelected);
}

void GunsSelection::LeftPress() {
    Click();
    // The wrap goes to the eleventh gun, whatever the scene's list holds.
    i = i - 1 < 0 ? 10 : i - 1;
    ShowGun(i);
}

void GunsSelection::RightPress() {
    Click();
    // With 11 guns, a step from 10 reaches the size and wraps to 0.
    i = i + 1 >= static_cast<int>(guns.size()) ? 0 : i + 1;
    ShowGun(i);
}

void GunsSelection::GunSelection_Button(int gunIndex) {
    Click();
    // Checked here because ShowGun stores its index in gunSelected as it is, and the ownership
    // checks build a save key from that value.
    if (gunIndex < 0 || gunIndex >= SavedKeys::kGunCount) {
        Log::Error("GunsSelection: there is no gun " + std::to_string(gunIndex) +
                   " (guns are 0 to " + std::to_string(SavedKeys::kGunCount - 1) + ")");
        return;
    }
    // `i` stays: the arrows go on from the gun last reached with them.
    ShowGun(gunIndex);
}

void GunsSelection::ShowGun(int g) {
    // Hiding everything first means the gun shown before needs no tracking, even when a direct
    // button chose it and `i` does not match.
    HideAll(guns);
    HideAll(gunSpecs);
    SetShown(guns, g, true);
    SetShown(gunSpecs, g, true);
    Constants::gunSelected = g;
    checkWeaponLock(g);
    HideAll(Guns_Names);
    SetShown(Guns_Names, g, true);
}

void GunsSelection::BuyGun() {
    Click();
    const int gun = Constants::gunSelected;
    const int* price = EntryAt(gunsPrice, gun);
    if (!price) {
        Log::Error("GunsSelection: gun " + std::to_string(gun) + " has no price (the scene lists " +
                   std::to_string(gunsPrice.size()) + "); nothing bought");
        return;
    }
    // A gun already owned is never charged twice.
    if (IsOwned(gun) || Coins::Balance() < *price) return;
    Prefs::SetInt(SavedKeys::Gun(gun), 1);
    if (buyButton) buyButton->SetActive(false);
    if (playButton) playButton->SetActive(true);
    playButtonNew->SetActive(true);
    // A balance equal to the price is enough: with 500 coins and a price of 500 the check above
    // passes and this leaves 0.
    Coins::Add(-*price);
}

void GunsSelection::GunSelection_Play() {
    if (!IsOwned(Constants::gunSelected)) {
        GunsToShow->SetActive(false);
        InsufficientCash->SetActive(true);
        return;
    }
    Equip_Button();
    GunsToShow->SetActive(false);
    GunSelectionBG->SetActive(false);
    if (AdsManagerWrapper::Instance) AdsManagerWrapper::Instance->HideBannerAds();
    // The flag picks the way on: unset opens the chapter map, set hands over to the menu
    // controller. It is cleared only after that call, so the next pass goes to the map again.
    if (!Constants::nextButtonPressed) {
        BeforeGameUIHandler::instance->MapSelection->SetActive(true);
        if (AdsManagerWrapper::Instance)
            AdsManagerWrapper::Instance->ShowBanner(AdSize::Banner, AdPosition::Top);
        CustomAnalytics::logDesignEvent("Map_Selection_Enabled");
    } else {
        BeforeGameUIHandler::instance->New_GunSelectionPlay();
        Constants::nextButtonPressed = false;
    }
}

void GunsSelection::GunSelection_Home() {
    GunsToShow->SetActive(false);
    if (!IsOwned(Constants::gunSelected)) {
        InsufficientCash->SetActive(true);
        return;
    }
    GunSelectionBG->SetActive(false);
    // Reached only with an owned gun; the early return above keeps the flag, so a player stopped
    // by the cash notice can still take the "Next" route.
    Constants::nextButtonPressed = false;
}

void GunsSelection::Equip_Button() {
    if (playButton) playButton->SetActive(false);
    Equip_Btn->SetActive(true);
}

void GunsSelection::EquipJacket() {
    // Any nonzero saved value ends the call before the charge, so a bought jacket is not paid for
    // again.
    if (Prefs::GetInt(Constants::jacket) != 0) return;
    if (Coins::Balance() >= kJacketPrice) {
        Coins::Add(-kJacketPrice);
        Prefs::SetInt(Constants::jacket, 1);
    }
    // Runs whether or not the coins sufficed, so the picture and button follow the saved state.
    IsJacketEquiped();
}

void GunsSelection::IsJacketEquiped() {
    const bool bought = Prefs::GetInt(Constants::jacket) == 1;
    jacketPurchase->sprite = bought ? equipedSprite : equipSprite;
    // The button is looked up through the picture, so both must sit on the same object; once the
    // jacket is bought it can no longer be pressed.
    jacketPurchase->GetComponent<Button>()->interactable = !bought;
}

void GunsSelection::Play() {
    Click();
    SceneManager::LoadSceneAsync("GamePlay");
}

void GunsSelection::Mode_ScreenSpace() {
    myCanvas->renderMode = RenderMode::ScreenSpaceCamera;
}

void GunsSelection::Mode_Overlay() {}

void GunsSelection::onclick() {
    Handheld::Vibrate();
}
