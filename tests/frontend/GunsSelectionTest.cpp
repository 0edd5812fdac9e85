/*
 * Plays the gun shop through its button handlers in a test engine and checks what is shown, what
 * is owned and what is paid. Ownership and coins live in Prefs, the gun on display in
 * Constants::gunSelected, and the position of the arrows in the shop's own i, which can differ
 * from the gun shown. A test stores its preferences, builds the shop, steps one frame so that it
 * starts, and then presses buttons. The tests for leaving the screen add a menu controller that
 * takes over from the shop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "frontend/BeforeGameUIHandler.h"
#include "frontend/GunsSelection.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Button.h"
#include "state/Constants.h"

// Besides the engine, the shop and the menu keep static state. It is reset before and after each
// test, so no test sees an instance pointer left by an earlier one.
class GunsSelectionTest : public EngineFixture {
protected:
    static constexpr int kGuns = 11;

    void SetUp() override {
        EngineFixture::SetUp();
        Constants::Reset();
        GunsSelection::instance = nullptr;
        BeforeGameUIHandler::ResetClassState();
    }
    void TearDown() override {
        // Cleared while the engine still exists, so the static pointer does not outlast the object
        // it points to.
        GunsSelection::instance = nullptr;
        BeforeGameUIHandler::ResetClassState();
        EngineFixture::TearDown();
    }

    GameObject* Hidden(const std::string& name) {
        GameObject* object = Make(name);
        object->SetActive(false);
        return object;
    }

    // The screen as the menu scene holds it: eleven guns with specs, plates, names and
    // prices (gun g costs g x 100, gun 3 1500); it starts in the next frame.
    GunsSelection* MakeShop(GameObject* object = nullptr) {
        // A caller may pass its own object to decide where the shop sits; otherwise a new one is
        // made. The fields are wired after the component is added, which works because it starts
        // only in the next frame.
        shop = (object ? object : Make("GunSelection"))->AddComponent<GunsSelection>();
        for (int g = 0; g < kGuns; ++g) {
            const std::string n = std::to_string(g);
            shop->guns.push_back(Hidden("Gun" + n));
            shop->gunSpecs.push_back(Hidden("GunStats" + n));
            shop->Guns_Names.push_back(Hidden("Plate" + n));
            shop->gunsNames.push_back("Gun name " + n);
            // Gun 3 breaks the pattern, which would give 300, so that the buying tests have a
            // price of their own to work with.
            shop->gunsPrice.push_back(g == 3 ? 1500 : g * 100);
        }
        shop->gunsNameText = Make("GunName")->AddComponent<Text>();
        shop->amountText = Make("Price")->AddComponent<Text>();
        shop->buyButton = Make("Buy");
        shop->playButton = Make("Play");
        shop->playButtonNew = Make("PlayNew");
        shop->Equip_Btn = Hidden("Equip");
        shop->GunsToShow = Make("GunsToShow");
        shop->GunSelectionBG = Make("GunSelectionBG");
        // Starts hidden, like Equip_Btn, so that finding it visible later proves the shop showed
        // it.
        shop->InsufficientCash = Hidden("InsufficientCash");
        GameObject* jacket = Make("Jacket");
        shop->jacketPurchase = jacket->AddComponent<Image>();
        // The button shares the object with the image, and the tests reach it through
        // jacketPurchase.
        jacket->AddComponent<Button>();
        shop->equipSprite = "jacket_buy";
        shop->equipedSprite = "jacket_owned";
        return shop;
    }
    GunsSelection* StartedShop() {
        MakeShop();
        StepFrames(1);
        return shop;
    }

    // Indices of the entries shown.
    static std::vector<int> Shown(const std::vector<Ref<GameObject>>& list) {
        std::vector<int> shown;
        for (int g = 0; g < static_cast<int>(list.size()); ++g)
            if (list[g]->activeSelf()) shown.push_back(g);
        return shown;
    }
    // Each list must show exactly this one entry, so the check also fails when the gun shown
    // before was not hidden.
    void ExpectOnDisplay(int gun) {
        EXPECT_EQ(Shown(shop->guns), std::vector<int>{gun});
        EXPECT_EQ(Shown(shop->gunSpecs), std::vector<int>{gun});
        EXPECT_EQ(Shown(shop->Guns_Names), std::vector<int>{gun});
        EXPECT_EQ(Constants::gunSelected, gun);
    }
    // Owned and locked guns are mirror images: the two play buttons against the buy button and the
    // price. The price disappears by disabling its text component, not its object, and the equip
    // button is hidden in both states.
    void ExpectOwnedLook(bool owned) {
        EXPECT_EQ(shop->playButton->activeSelf(), owned);
        EXPECT_EQ(shop->playButtonNew->activeSelf(), owned);
        EXPECT_EQ(shop->buyButton->activeSelf(), !owned);
        EXPECT_FALSE(shop->Equip_Btn->activeSelf());
        EXPECT_EQ(static_cast<bool>(shop->amountText->enabled), !owned);
    }

    GunsSelection* shop = nullptr;
};

TEST_F(GunsSelectionTest, AFreshInstallOwnsGunZeroOnly) {
    StartedShop();
    EXPECT_EQ(GunsSelection::instance, shop);
    EXPECT_EQ(Prefs::GetInt("gun0"), 1);
    for (int g = 1; g < kGuns; ++g) {
        // The first run must write a 0 for every locked gun, so the key itself is checked as well
        // as its value.
        EXPECT_TRUE(Prefs::HasKey("gun" + std::to_string(g))) << g;
        EXPECT_EQ(Prefs::GetInt("gun" + std::to_string(g)), 0) << g;
    }
    EXPECT_TRUE(shop->guns[0]->activeSelf());
    ExpectOwnedLook(true);

    // A locked gun can still be looked at; it just shows its price in place of the play buttons.
    shop->GunSelection_Button(3);
    ExpectOwnedLook(false);
    EXPECT_EQ(shop->amountText->text, "1500");
    // The price is checked straight after the pick, the name only after one more frame.
    StepFrames(1);
    EXPECT_EQ(shop->gunsNameText->text, "Gun name 3");
}

// The scene's i decides the first gun, here 4, and start-up then sets i back to 0. The right arrow
// therefore leads to gun 1, not to gun 5.
TEST_F(GunsSelectionTest, StartShowsTheScenesGunThenTheArrowsStartFromGunZero) {
    MakeShop();
    shop->i = 4;
    StepFrames(1);
    EXPECT_EQ(Constants::gunSelected, 4);
    EXPECT_EQ(CountLog("4"), 1);
    EXPECT_EQ(LogLinesWith("4").front(), "4") << "gunSelected is logged as a plain number";
    EXPECT_TRUE(shop->guns[4]->activeSelf());
    EXPECT_EQ(shop->i, 0);
    shop->RightPress();
    ExpectOnDisplay(1);
}

// With gun0 present the first-run set-up is skipped, so the stored gun5 survives and no key is
// created for the other guns.
TEST_F(GunsSelectionTest, AnOwnedSetIsKeptOnTheNextStart) {
    Prefs::SetInt("gun0", 1);
    Prefs::SetInt("gun5", 1);
    StartedShop();
    EXPECT_FALSE(Prefs::HasKey("gun1")) << "only a missing gun0 triggers the first-run set-up";
    shop->GunSelection_Button(5);
    ExpectOwnedLook(true);
}

TEST_F(GunsSelectionTest, BrowsingWrapsAndTheDirectButtonsLeaveTheArrowsWhereTheyWere) {
    using Step = std::function<void(GunsSelection&)>;
    const Step left = [](GunsSelection& s) { s.LeftPress(); };
    const Step right = [](GunsSelection& s) { s.RightPress(); };
    const auto pick = [](int gun) {
        return Step([gun](GunsSelection& s) { s.GunSelection_Button(gun); });
    };
    // Keeps the gun shown apart from the arrow index, because only the arrows move i. After
    // pick(7) gun 7 is shown with i at 0, so a right press shows gun 1 and not gun 8.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int shown;
        int arrowIndex;
    };
    const std::vector<Case> cases = {
        {"left from gun 0 wraps to gun 10", {left}, 10, 10},
        {"right from gun 10 wraps to gun 0", {left, right}, 0, 0},
        {"right twice", {right, right}, 2, 2},
        {"a direct pick keeps i", {pick(7)}, 7, 0},
        {"right after a direct pick goes on from i", {pick(7), right}, 1, 1},
        {"left after a direct pick goes on from i", {pick(4), left}, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case counts its steps from gun 0, so it needs a new shop with i at 0 and a reset
        // gunSelected.
        RestartEngine();
        Constants::Reset();
        StartedShop();
        for (const Step& step : c.steps) step(*shop);
        ExpectOnDisplay(c.shown);
        EXPECT_EQ(shop->i, c.arrowIndex);
    }
}

// With eleven guns, 11 is the first index out of range. The refused pick must leave gun 4 both on
// display and selected.
TEST_F(GunsSelectionTest, ADirectPickOfAGunThatDoesNotExistIsRefused) {
    StartedShop();
    shop->GunSelection_Button(4);
    // The expected error is announced before the call that logs it.
    ExpectError("there is no gun 11");
    shop->GunSelection_Button(11);
    EXPECT_TRUE(LogContains("GunsSelection: there is no gun 11 (guns are 0 to 10)"));
    ExpectOnDisplay(4);
}

TEST_F(GunsSelectionTest, BuyingSpendsThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int balance;
        bool bought;
        int balanceAfter;
    };
    // The cases sit around the price of 1500: an equal balance is enough and leaves 0, 2000 leaves
    // 500, and 1499 is one coin short and stays untouched.
    for (const Case c : {Case{1500, true, 0}, Case{2000, true, 500}, Case{1499, false, 1499}}) {
        SCOPED_TRACE(c.balance);
        RestartEngine();
        Constants::Reset();
        // Wipes the gun3 bought in an earlier case; an owned gun is not charged, so the next
        // balance would not change. The new balance has to be stored after this.
        Prefs::DeleteAll();
        Prefs::SetInt("totalCoins", c.balance);
        StartedShop();
        shop->GunSelection_Button(3);
        shop->BuyGun();
        EXPECT_EQ(Prefs::GetInt("gun3"), c.bought ? 1 : 0);
        EXPECT_EQ(Prefs::GetInt("totalCoins"), c.balanceAfter);
        EXPECT_EQ(shop->buyButton->activeSelf(), !c.bought);
        EXPECT_EQ(shop->playButton->activeSelf(), c.bought);
        EXPECT_EQ(shop->playButtonNew->activeSelf(), c.bought);
        EXPECT_EQ(shop->amountText->text, "1500") << "the price stays until the next refresh";
    }
}

// The first purchase takes 5000 to 3500. The second press finds gun 3 owned and takes nothing,
// although 3500 would cover the price again.
TEST_F(GunsSelectionTest, AGunAlreadyOwnedIsNotChargedAgain) {
    Prefs::SetInt("totalCoins", 5000);
    StartedShop();
    shop->GunSelection_Button(3);
    shop->BuyGun();
    shop->BuyGun();
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 3500);
    shop->GunSelection_Button(0);
    shop->BuyGun();
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 3500);
}

// The jacket costs 500, so 1200 becomes 700. That would pay for a second one, so it is ownership
// and not the balance that stops the second press.
TEST_F(GunsSelectionTest, TheJacketIsBoughtOnce) {
    Prefs::SetInt("totalCoins", 1200);
    StartedShop();
    Button* jacketButton = shop->jacketPurchase->GetComponent<Button>().Get();
    shop->EquipJacket();
    shop->EquipJacket();
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 700);
    EXPECT_EQ(Prefs::GetInt("jacket"), 1);
    EXPECT_EQ(shop->jacketPurchase->sprite, "jacket_owned");
    EXPECT_FALSE(jacketButton->interactable);
}

// One coin below the price: nothing is stored, not even a 0 under "jacket", and the button stays
// usable for a later try.
TEST_F(GunsSelectionTest, AShortBalanceLeavesTheJacketOnOffer) {
    Prefs::SetInt("totalCoins", 499);
    StartedShop();
    shop->EquipJacket();
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 499);
    EXPECT_FALSE(Prefs::HasKey("jacket"));
    EXPECT_EQ(shop->jacketPurchase->sprite, "jacket_buy");
    EXPECT_TRUE(shop->jacketPurchase->GetComponent<Button>()->interactable);
}

class GunsSelectionLeaveTest : public GunsSelectionTest {
protected:
    // The menu controller's screens the gun selection hands over to; the controller itself
    // sits on an inactive object, so only its operations run.
    BeforeGameUIHandler* MakeMenu() {
        GameObject* holder = Hidden("Menu");
        BeforeGameUIHandler* menu = holder->AddComponent<BeforeGameUIHandler>();
        // The screens to be opened start hidden and gunsmodel starts visible, so a handover shows
        // as a change.
        menu->MapSelection = Hidden("MapSelection");
        menu->loading2 = Hidden("Loading2");
        menu->gunsmodel = Make("GunsModel");
        menu->buyButton = Make("MenuBuy");
        menu->tipsText = Make("Tips")->AddComponent<Text>();
        menu->loadingText = Make("LoadingText")->AddComponent<Text>();
        // The controller's own start-up does not run on an inactive object, so the instance the
        // shop hands over to is set by hand.
        BeforeGameUIHandler::instance = menu;
        return menu;
    }
    bool Logged(const char* event) { return engine().Module<AnalyticsService>().Logged(event); }
};

// Gun 2 is not owned. Play hides the gun models and shows the cash notice but opens no map, and
// Home is refused as well.
TEST_F(GunsSelectionLeaveTest, ALockedGunKeepsThePlayerOnTheScreen) {
    BeforeGameUIHandler* menu = MakeMenu();
    StartedShop();
    shop->GunSelection_Button(2);
    shop->GunSelection_Play();
    EXPECT_FALSE(shop->GunsToShow->activeSelf());
    EXPECT_TRUE(shop->InsufficientCash->activeSelf());
    EXPECT_TRUE(shop->GunSelectionBG->activeSelf());
    EXPECT_FALSE(menu->MapSelection->activeSelf());

    // Raised only now, to show that a refused Home leaves the flag as it was.
    Constants::nextButtonPressed = true;
    shop->GunSelection_Home();
    EXPECT_TRUE(shop->GunSelectionBG->activeSelf());
    EXPECT_TRUE(Constants::nextButtonPressed);
}

// A fresh shop starts on gun 0, which is owned, so Play goes through without a pick. With
// nextButtonPressed unset the way leads to the chapter map and not to the loading screen.
TEST_F(GunsSelectionLeaveTest, PlayWithAnOwnedGunOpensTheChapterMap) {
    BeforeGameUIHandler* menu = MakeMenu();
    StartedShop();
    shop->GunSelection_Play();
    EXPECT_TRUE(menu->MapSelection->activeSelf());
    EXPECT_FALSE(shop->GunsToShow->activeSelf());
    EXPECT_FALSE(shop->GunSelectionBG->activeSelf());
    EXPECT_FALSE(shop->playButton->activeSelf());
    EXPECT_TRUE(shop->Equip_Btn->activeSelf());
    EXPECT_TRUE(Logged("Map_Selection_Enabled"));
    EXPECT_FALSE(menu->loading2->activeSelf());
}

// The flag turns the same Play press away from the map: the second loading screen opens, no map
// event is logged, and the flag is used up so that it does not affect the next press.
TEST_F(GunsSelectionLeaveTest, AfterNextPlayGoesStraightToLoadingAndClearsTheFlag) {
    BeforeGameUIHandler* menu = MakeMenu();
    StartedShop();
    Constants::nextButtonPressed = true;
    // The way to the loading screen logs this line as an error, so the test has to expect it.
    ExpectError("Big Banner Called for loading");
    shop->GunSelection_Play();
    EXPECT_TRUE(menu->loading2->activeSelf());
    EXPECT_FALSE(menu->MapSelection->activeSelf());
    EXPECT_FALSE(Constants::nextButtonPressed);
    EXPECT_FALSE(Logged("Map_Selection_Enabled"));
}

// No menu controller is made here, because closing the screen and clearing the flag are the shop's
// own work.
TEST_F(GunsSelectionLeaveTest, HomeWithAnOwnedGunClosesTheScreenAndClearsTheFlag) {
    StartedShop();
    Constants::nextButtonPressed = true;
    shop->GunSelection_Home();
    EXPECT_FALSE(shop->GunsToShow->activeSelf());
    EXPECT_FALSE(shop->GunSelectionBG->activeSelf());
    EXPECT_FALSE(shop->InsufficientCash->activeSelf());
    EXPECT_FALSE(Constants::nextButtonPressed);
}

// The menu controller reads the gun selection in its own start-up when the player comes
// back with "Next"; the gun selection must have registered by then, wherever it sits.
TEST_F(GunsSelectionTest, TheMenuFindsTheGunSelectionAtItsStartAfterNext) {
    engine().Scenes().AddToBuild("DustEnvironment", [](Scene&) {});
    Constants::nextButtonPressed = true;
    // This controller sits on an active object, so its real start-up runs. It is created before
    // the shop: if the shop registered only in its own start and starts ran in order of creation,
    // the menu would look for it too early.
    BeforeGameUIHandler* menu = Make("Menu")->AddComponent<BeforeGameUIHandler>();
    menu->GDPRPopup = Make("GDPRPopup");
    for (Ref<Text>* label :
         {&menu->cashText, &menu->GunSelection_CashText, &menu->MapSelection_CashText,
          &menu->LevelSelection_CashText, &menu->Desert_LevelSelection_CashText})
        *label = Make("Cash")->AddComponent<Text>();
    MakeShop(Make("GunSelectionCreatedLater"));
    // Both parts are hidden before the first frame, so seeing them active at the end means the
    // menu reached the shop and opened it.
    shop->GunSelectionBG->SetActive(false);
    shop->GunsToShow->SetActive(false);
    StepFrames(2);
    EXPECT_EQ(BeforeGameUIHandler::instance, menu);
    EXPECT_TRUE(shop->GunSelectionBG->activeSelf());
    EXPECT_TRUE(shop->GunsToShow->activeSelf());
}
