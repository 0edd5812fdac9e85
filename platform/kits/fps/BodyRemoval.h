#pragma once
// BodyRemoval: on a dead NPC's spawned body. When created it plays the body's audio source
// (under the sound switch) and spawns the loot onLootTemplate names, 2 units above the
// body. From dissolveDelay seconds on, every physics step raises the dissolve value by
// dissolveStep (up to just past 1) and writes it to the "_SliceAmount" of the first
// dissolveMaterials materials of the renderer on the child named bodyChildName. After
// bodyStayTime seconds the loot is detached, stuck arrows are released and the body goes.
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

class BodyRemoval : public Behaviour {
public:
    COMPONENT(BodyRemoval)
public:
    static void Describe(TypeBuilder<BodyRemoval>& t);

    float bodyStayTime = 15;
    float dissolveDelay = 1, dissolveStep = 0.001f;
    float dissolve = 0;
    int dissolveMaterials = 1;
    std::string bodyChildName = "Body";
    Ref<GameObject> loot;
    bool removed = false;

    // Game rule: the loot to leave on this body (an empty prefab leaves none).
    std::function<Prefab(BodyRemoval&)> onLootTemplate;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void SpawnLoot();
    void WriteDissolve();
    void Remove();
    double createdAt = 0;
};
