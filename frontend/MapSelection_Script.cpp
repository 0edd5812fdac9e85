/*
 * Opens the map's gates and shows chapter progress, both worked out from saved counts each time
 * the map is enabled. Chapters_Progess stores target values in the perc and fillAmount fields, and
 * Update then moves the shown values (the temp_ fields) towards them frame by frame. Gates open
 * through OpenGate, either by progress or by a saved reward. The reward path runs from the popup,
 * which remembers a gate number, through the video callback to UnlockChapters, which saves the
 * reward and runs the lock check again. The endless mode is loaded here by a routine.
 */
#include "frontend/MapSelection_Script.h"

#include <algorithm>

#include "frontend/MenuLists.h"
#include "monetization/AdsManagerWrapper.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "state/SavedKeys.h"

namespace {

constexpr int kLevelsPerChapter = 20;
// 20 * 6 = 120. kGates serves two counts that happen to match: the six chapters (0 to 5) and the
// six gates (1 to 6), where gate g depends on chapter index g - 1. The endless mode adds no levels
// to the total.
constexpr int kAllLevels = kLevelsPerChapter * MapSelection_Script::kGates;

// Gate g (1 to 6) opens the chapter after map g - 1 once its count passes this.
constexpr int kOpeningCount = 3;

// Pointers to members, not to objects: the table can be a compile-time constant, and OpenGate
// applies it to its own instance with this->*.
struct Gate {
    Ref<GameObject> MapSelection_Script::*lock;
    Ref<Button> MapSelection_Script::*button;
};
// In gate order, so gate g sits at entry g - 1: gate 1 frees the second map and gate 6 the endless
// mode.
constexpr Gate kGateParts[MapSelection_Script::kGates] = {
    {&MapSelection_Script::SecondMap_Lock, &MapSelection_Script::SecondMap_Button},
    {&MapSelection_Script::ThirdMap_Lock, &MapSelection_Script::ThirdMap_Button},
    {&MapSelection_Script::FourthMap_Lock, &MapSelection_Script::FourthMap_Button},
    {&MapSelection_Script::FifthMap_Lock, &MapSelection_Script::FifthMap_Button},
    {&MapSelection_Script::SixthMap_Lock, &MapSelection_Script::SixthMap_Button},
    {&MapSelection_Script::MainMenu_EndlessMode_Lock,
     &MapSelection_Script::MainMenu_EndlessMode_Button},
};

}  // namespace

void MapSelection_Script::Describe(TypeBuilder<MapSelection_Script>& t) {
    using M = MapSelection_Script;
    t.Op("CheckChapterLocks", &M::CheckChapterLocks)
        .Op("Chapters_Progess", &M::Chapters_Progess)
        .Op("IncrementProgress_Update", &M::IncrementProgress_Update)
        .Op("Select_Map", &M::Select_Map)
        .Op("Open_Endless_Mode", &M::Open_Endless_Mode)
        .Op("OpenWatchVideoDialogue", &M::OpenWatchVideoDialogue)
        .Op("UnlockLevel_By_WatchVideo", &M::UnlockLevel_By_WatchVideo)
        .Op("UnlockChapters", &M::UnlockChapters);
    t.Field("fakeLoading", &M::fakeLoading)
        .Field("watchVideo_PopUp", &M::watchVideo_PopUp)
        .Field("watchvideoBTNS", &M::watchvideoBTNS)
        .Field("GLOW", &M::GLOW)
        .Field("chapter_1_FillImage", &M::chapter_1_FillImage)
        .Field("chapter_2_FillImage", &M::chapter_2_FillImage)
        .Field("chapter_3_FillImage", &M::chapter_3_FillImage)
        .Field("chapter_4_FillImage", &M::chapter_4_FillImage)
        .Field("chapter_5_FillImage", &M::chapter_5_FillImage)
        .Field("chapter_6_FillImage", &M::chapter_6_FillImage)
        .Field("playBTN_FillImage", &M::playBTN_FillImage)
        .Field("chapter_1_Text", &M::chapter_1_Text)
        .Field("chapter_2_Text", &M::chapter_2_Text)
        .Field("chapter_3_Text", &M::chapter_3_Text)
        .Field("chapter_4_Text", &M::chapter_4_Text)
        .Field("chapter_5_Text", &M::chapter_5_Text)
        .Field("chapter_6_Text", &M::chapter_6_Text)
        .Field("playBTN_Text", &M::playBTN_Text)
        .Field("perc1", &M::perc1)
        .Field("perc2", &M::perc2)
        .Field("perc3", &M::perc3)
        .Field("perc4", &M::perc4)
        .Field("perc5", &M::perc5)
        .Field("perc6", &M::perc6)
        .Field("perc_PlayBTN", &M::perc_PlayBTN)
        .Field("temp_Perc_1", &M::temp_Perc_1)
        .Field("temp_Perc_2", &M::temp_Perc_2)
        .Field("temp_Perc_3", &M::temp_Perc_3)
        .Field("temp_Perc_4", &M::temp_Perc_4)
        .Field("temp_Perc_5", &M::temp_Perc_5)
        .Field("temp_Perc_6", &M::temp_Perc_6)
        .Field("temp_Perc_PlayBTN", &M::temp_Perc_PlayBTN)
        .Field("fillAmount1", &M::fillAmount1)
        .Field("fillAmount2", &M::fillAmount2)
        .Field("fillAmount3", &M::fillAmount3)
        .Field("fillAmount4", &M::fillAmount4)
        .Field("fillAmount5", &M::fillAmount5)
        .Field("fillAmount6", &M::fillAmount6)
        .Field("fillAmount_PlayBTN", &M::fillAmount_PlayBTN)
        .Field("temp_Fill_Amount_1", &M::temp_Fill_Amount_1)
        .Field("temp_Fill_Amount_2", &M::temp_Fill_Amount_2)
        .Field("temp_Fill_Amount_3", &M::temp_Fill_Amount_3)
        .Field("temp_Fill_Amount_4", &M::temp_Fill_Amount_4)
        .Field("temp_Fill_Amount_5", &M::temp_Fill_Amount_5)
        .Field("temp_Fill_Amount_6", &M::temp_Fill_Amount_6)
        .Field("temp_Fill_Amount_PlayBTN", &M::temp_Fill_Amount_PlayBTN)
        .Field("watchVideoIndex", &M::watchVideoIndex)
        .Field("SecondMap_Lock", &M::SecondMap_Lock)
        .Field("ThirdMap_Lock", &M::ThirdMap_Lock)
        .Field("FourthMap_Lock", &M::FourthMap_Lock)
        .Field("FifthMap_Lock", &M::FifthMap_Lock)
        .Field("SixthMap_Lock", &M::SixthMap_Lock)
        .Field("MainMenu_EndlessMode_Lock", &M::MainMenu_EndlessMode_Lock)
        .Field("SecondMap_Button", &M::SecondMap_Button)
        .Field("ThirdMap_Button", &M::ThirdMap_Button)
        .Field("FourthMap_Button", &M::FourthMap_Button)
        .Field("FifthMap_Button", &M::FifthMap_Button)
        .Field("SixthMap_Button", &M::SixthMap_Button)
        .Field("MainMenu_EndlessMode_Button", &M::MainMenu_EndlessMode_Button)
        .Field("FirstMap_Lock", &M::FirstMap_Lock)
        .Field("FirstMap_Button", &M::FirstMap_Button)
        .Field("EndlessMode_Lock", &M::EndlessMode_Lock)
        .Field("EndlessMode_Button", &M::EndlessMode_Button)
        .Field("isSceneLoading", &M::isSceneLoading);
}

// Gathers the addresses of one chapter's fields, so the loops below can treat the numbered members
// alike and their writes land in this object. Index 5, like any other value not listed, gives the
// sixth chapter.
MapSelection_Script::Bar MapSelection_Script::Chapter(int i) {
    switch (i) {
        case 0:
            return {&chapter_1_FillImage, &chapter_1_Text, &perc1,
                    &fillAmount1,         &temp_Perc_1,    &temp_Fill_Amount_1};
        case 1:
            return {&chapter_2_FillImage, &chapter_2_Text, &perc2,
                    &fillAmount2,         &temp_Perc_2,    &temp_Fill_Amount_2};
        case 2:
            return {&chapter_3_FillImage, &chapter_3_Text, &perc3,
                    &fillAmount3,         &temp_Perc_3,    &temp_Fill_Amount_3};
        case 3:
            return {&chapter_4_FillImage, &chapter_4_Text, &perc4,
                    &fillAmount4,         &temp_Perc_4,    &temp_Fill_Amount_4};
        case 4:
            return {&chapter_5_FillImage, &chapter_5_Text, &perc5,
                    &fillAmount5,         &temp_Perc_5,    &temp_Fill_Amount_5};
        default:
            return {&chapter_6_FillImage, &chapter_6_Text, &perc6,
                    &fillAmount6,         &temp_Perc_6,    &temp_Fill_Amount_6};
    }
}

// The null is the shown percentage: code that goes through shownPerc has to leave this bar out.
MapSelection_Script::Bar MapSelection_Script::Overall() {
    return {&playBTN_FillImage,  &playBTN_Text, &perc_PlayBTN,
            &fillAmount_PlayBTN, nullptr,       &temp_Fill_Amount_PlayBTN};
}

// Runs at each showing of the map, so counts and rewards saved since the last one are picked up.
void MapSelection_Script::OnEnable() {
    CheckChapterLocks();
    Chapters_Progess();
}

void MapSelection_Script::Update() {
    IncrementProgress_Update();
}

// A missing count reads as 1 here and keeps its gate shut. A count of 3 does not open the next
// gate either; 4 does.
void MapSelection_Script::CheckChapterLocks() {
    // Progress first, in gate order, then the rewards; gates only ever open here.
    for (int g = 1; g <= kGates; ++g)
        if (Prefs::GetInt(SavedKeys::UnlockedLevels(g - 1), 1) > kOpeningCount) OpenGate(g, true);
    // A gate that passes both tests is opened twice without harm: the second call sets the same
    // lock and button state and leaves the glow hidden by the first.
    for (int g = 1; g <= kGates; ++g)
        if (Prefs::GetInt(SavedKeys::Chapter(g)) == 1) OpenGate(g, false);
}

// Takes a gate from 1 to kGates; the caller keeps that range, as the table is indexed without a
// check.
void MapSelection_Script::OpenGate(int gate, bool byProgress) {
    const Gate& parts = kGateParts[gate - 1];
    (this->*parts.lock)->SetActive(false);
    (this->*parts.button)->interactable = true;
    // The offer and glow lists may be shorter than the gate table; At then gives null and that
    // step is skipped.
    if (GameObject* offer = MenuLists::At(watchvideoBTNS, gate - 1)) offer->SetActive(false);
    // A gate opened by reward keeps its glow.
    if (!byProgress) return;
    if (GameObject* glow = MenuLists::At(GLOW, gate - 1)) glow->SetActive(false);
}

// Works in two passes: the first sets the targets and the sum, the second lifts negative values to
// 0 and writes labels and bars. Example: count 5 means 4 levels won, 4 / 20 = 0.2, shown as 20%.
// Count 20 would give 95% but is raised to 100%.
void MapSelection_Script::Chapters_Progess() {
    int sumOpened = 0;
    for (int i = 0; i < kGates; ++i) {
        // No default here: a chapter never opened counts 0, that is -1 level won.
        const int count = Prefs::GetInt(SavedKeys::UnlockedLevels(i));
        // Adds the raw value, before any adjustment below: a chapter at count 20 adds 19 though
        // its own bar shows 100%, and an unopened one takes 1 away. The overall bar reaches 100%
        // with a count of 21 in all six chapters: 6 * 20 = 120.
        sumOpened += count - 1;
        Bar bar = Chapter(i);
        *bar.fillAmount = static_cast<float>(count - 1) / kLevelsPerChapter;
        *bar.perc = *bar.fillAmount * 100;
        // Count 20 is the last level open: the chapter shows complete.
        if (*bar.perc > 100 || count == kLevelsPerChapter) {
            *bar.perc = 100;
            *bar.fillAmount = 1;
        }
    }
    Bar overall = Overall();
    *overall.fillAmount = static_cast<float>(sumOpened) / kAllLevels;
    *overall.perc = *overall.fillAmount * 100;
    // Only counts beyond the game's own (a damaged store) can pass 100 overall.
    if (*overall.perc > 100) {
        *overall.perc = 100;
        *overall.fillAmount = 1;
    }
    // One step past the chapters, so the last turn handles the overall bar. Negative values come
    // from unopened chapters: count 0 gives -1 / 20, that is -5%, shown as 0%.
    for (int i = 0; i <= kGates; ++i) {
        Bar bar = i < kGates ? Chapter(i) : overall;
        if (*bar.perc < 0) {
            *bar.perc = 0;
            *bar.fillAmount = 0;
        }
        (*bar.label)->text = PercentText(*bar.perc);
        (*bar.fill)->fillAmount = *bar.fillAmount;
    }
}

// Shown values start at 0 and stay in their fields, so a later showing with the same progress has
// nothing left to count, and one with more progress goes on from the old value.
void MapSelection_Script::IncrementProgress_Update() {
    // Chapters only, because the overall bar has no shown percentage to step. Its label keeps the
    // text Chapters_Progess wrote.
    for (int i = 0; i < kGates; ++i) {
        Bar bar = Chapter(i);
        // The label gains one point per frame, so 20% takes 20 frames; min stops it exactly on a
        // target that is not a whole number.
        if (*bar.shownPerc<*bar.perc&& * bar.perc> 0) {
            *bar.shownPerc = std::min(*bar.perc, *bar.shownPerc + 1);
            (*bar.label)->text = PercentText(*bar.shownPerc);
        }
    }
    for (int i = 0; i <= kGates; ++i) {
        Bar bar = i < kGates ? Chapter(i) : Overall();
        // The bar grows by the frame time instead, so its speed does not hang on the frame rate
        // and it may finish before or after its label.
        if (*bar.shownFill<*bar.fillAmount&& * bar.fillAmount> 0) {
            *bar.shownFill = std::min(*bar.fillAmount, *bar.shownFill + Time::deltaTime());
            (*bar.fill)->fillAmount = *bar.shownFill;
        }
    }
}

std::string MapSelection_Script::PercentText(float perc) {
    // The cast drops the fraction: 7 of 120 levels is 5.83 and reads "5%".
    return std::to_string(static_cast<int>(perc)) + "%";
}

void MapSelection_Script::Select_Map(int m) {
    // A number outside 0 to 7 leaves the earlier choice stored, but the loading panel still
    // appears.
    if (m >= 0 && m <= 7) Prefs::SetInt(SavedKeys::Selected_Map, m);
    fakeLoading->SetActive(true);
}

void MapSelection_Script::Open_Endless_Mode() {
    if (isSceneLoading) return;
    // Set before the routine starts, so a second press during the load does not start another.
    isSceneLoading = true;
    StartRoutine(LoadScene("Endless_Mode"));
}

// The name is taken by value because the routine goes on after its caller has returned; a
// reference to the caller's temporary string would dangle at the first co_await.
Routine MapSelection_Script::LoadScene(std::string sceneName) {
    co_await NextFrame();
    std::shared_ptr<AsyncOperation> loading = SceneManager::LoadSceneAsync(sceneName);
    // Holds the new scene back until the loop below sees 0.9 and lets it in.
    loading->allowSceneActivation = false;
    Log::Info("Pro :" + NumberText::Shortest(loading->progress()));
    // A cancelled load (unknown scene, or an immediate load won) never reports done.
    while (!loading->isDone() && !loading->isCancelled()) {
        if (loading->progress() >= 0.9f) loading->allowSceneActivation = true;
        // Hands control back once per turn, so the game keeps running while the scene loads.
        co_await NextFrame();
    }
}

void MapSelection_Script::OpenWatchVideoDialogue(int index) {
    watchVideo_PopUp->SetActive(true);
    // Kept until the reward arrives: UnlockChapters has no parameter and reads the gate number
    // from here.
    watchVideoIndex = index;
}

void MapSelection_Script::UnlockLevel_By_WatchVideo() {
    // Set before the video is requested, so the callback is already in place when the reward
    // comes.
    AdsManagerWrapper::RewardedVideoAction =
        AdsManagerWrapper::RewardCallback(this, &MapSelection_Script::UnlockChapters);
    // The manager lives in the start-up scene; without it there is no video to watch.
    if (AdsManagerWrapper::Instance) AdsManagerWrapper::Instance->ShowRewardedVideo();
}

void MapSelection_Script::UnlockChapters() {
    // Closed before the range check, so the popup goes away even when the gate number is refused.
    watchVideo_PopUp->SetActive(false);
    if (watchVideoIndex < 1 || watchVideoIndex > kGates) {
        // A popup opened with a gate number the map does not have: nothing to open.
        Log::Warning("MapSelection_Script: no gate " + std::to_string(watchVideoIndex) +
                     " to open (gates are 1 to 6)");
        return;
    }
    if (GameObject* offer = MenuLists::At(watchvideoBTNS, watchVideoIndex - 1))
        offer->SetActive(false);
    // Has to be saved before the check, which reads it back. For gate 2, CheckChapterLocks finds
    // the 1, calls OpenGate(2, false) and frees the third map with its glow left on.
    Prefs::SetInt(SavedKeys::Chapter(watchVideoIndex), 1);
    CheckChapterLocks();
}
