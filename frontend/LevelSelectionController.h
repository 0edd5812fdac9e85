#pragma once
// LevelSelectionController: the level screen of one chapter. At start it creates the
// chapter's unlock count ("Unlocked_Desert_Levels" + chapterIndex) with 1 when missing,
// makes that many level buttons pressable (the scene leaves them all unpressable) and
// selects level 0. Choosing a level sets Constants::levelSelected and presets the kill
// target for the levels that have one; the mission sets its own when it starts.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"

class LevelSelectionController : public Behaviour {
    COMPONENT(LevelSelectionController)
public:
    static void Describe(TypeBuilder<LevelSelectionController>& t);

    static constexpr int kLevels = 20;

    int chapterIndex = 0;
    int lastlevelUnlock = 0;
    std::vector<Ref<Button>> allLevels;

    void SelectLevel(int level);

protected:
    void Start() override;
};
