#include "mission/ArrowFollow.h"

#include <string>

#include "platform/core/SceneError.h"
#include "platform/kits/tactical/SoldierBaseAI.h"
#include "state/Constants.h"

void ArrowFollow::Describe(TypeBuilder<ArrowFollow>& t) {
    t.Op("UnregisterNPC", &ArrowFollow::UnregisterNPC);
    t.Field("Npcs", &ArrowFollow::Npcs)
        .Field("distance", &ArrowFollow::distance)
        .Field("index", &ArrowFollow::index);
}

void ArrowFollow::Update() {
    if (!Npcs.empty()) FindNearest();
    if (!Npcs.empty() && index < static_cast<int>(Npcs.size()))
        transform().LookAt(Npcs[static_cast<size_t>(index)]->transform());
    if (Constants::totalEnemies == Constants::killCounter) gameObject().SetActive(false);
}

void ArrowFollow::FindNearest() {
    // The registrations keep both lists in step; a scene that broke that gets told so
    // rather than a read past the end.
    if (distance.size() != Npcs.size())
        throw IndexError(LogName() + ": distance holds " + std::to_string(distance.size()) +
                         " entries for " + std::to_string(Npcs.size()) + " Npcs");
    for (size_t i = 0; i < Npcs.size(); ++i)
        distance[i] = Vector3::Distance(transform().position(), Npcs[i]->transform().position());
    index = 0;
    for (size_t i = 1; i < distance.size(); ++i)
        if (distance[i] < distance[static_cast<size_t>(index)]) index = static_cast<int>(i);
}

void ArrowFollow::UnregisterNPC(Ref<SoldierBaseAI> npc) {
    // Every entry is examined: an entry that moves into a removed one's place is checked
    // too, so a soldier registered twice leaves no stale entry behind.
    if (!npc) return;
    for (size_t i = 0; i < Npcs.size();) {
        GameObject* entry = Npcs[i].Get();
        if (entry && entry->GetComponent<SoldierBaseAI>() == npc) {
            Npcs.erase(Npcs.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < distance.size())
                distance.erase(distance.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}
