#pragma once
// KitNpcRules: the game's steps inside the first-person kit's NPC, installed through the
// kit's creation hooks:
//  - damage: the health bar (TotalHitPoints taken when enabled; after a hit the NPC
//    survives, other than a backstab, the fill shows what is left);
//  - death, around the kit's own steps: the kill-shot notice unless a head shot is being
//    shown, and the hit-direction arrow turned to the NPC and hidden; after the ragdoll
//    the kill is counted; after the removal the victory and cover tests (neither in the
//    endless mode). The kit's death sound follows the saved sound switch;
//  - AI: every shot starts by pointing the hit-direction arrow at the NPC;
//  - dead-body removal: the loot the loot manager picks; a "REAPER Dead" body dissolves
//    its second material too.
class BodyRemoval;
class NpcAi;
class NpcDamage;
enum class NpcDeathStage;

class KitNpcRules {
public:
    static void Install();

    static void TakeTotal(NpcDamage& npc);
    static void ShowHealth(NpcDamage& npc);
    static void DeathStep(NpcDamage& npc, NpcDeathStage stage);
    static void BeforeShot(NpcAi& ai);
    static void PrepareBody(BodyRemoval& body);
    // The preference named by Constants::soundPref (1: sounds on).
    static int SoundSwitch();
};
