#pragma once
// ArrowFollow: the world arrow that points at the nearest living soldier. Soldiers
// register themselves (their object in `Npcs`, a 0 in `distance`) when they start and
// unregister when they die. Every frame the arrow measures every entry, turns to the
// nearest (the first registered wins a tie) and, once the kill target is reached, hides
// itself for good. With nobody registered it keeps its last orientation.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class SoldierBaseAI;

class ArrowFollow : public Behaviour {
    COMPONENT(ArrowFollow)
public:
    static void Describe(TypeBuilder<ArrowFollow>& t);

    std::vector<Ref<GameObject>> Npcs;
    std::vector<float> distance;  // one per entry of Npcs, same order
    int index = 0;                // position of the nearest entry

    // Removes every entry whose soldier is `npc`.
    void UnregisterNPC(Ref<SoldierBaseAI> npc);

protected:
    void Update() override;

private:
    void FindNearest();
};
