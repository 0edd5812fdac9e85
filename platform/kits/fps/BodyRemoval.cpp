/*
 * Runs a dead body's timeline from one start time, createdAt. Awake sets the clock and spawns the
 * loot, FixedUpdate advances the dissolve, and Update removes the body once its stay is over. The
 * two timers are independent, so the body can go before it has fully dissolved.
 */
#include "platform/kits/fps/BodyRemoval.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/kits/fps/ArrowProjectile.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"

void BodyRemoval::Describe(TypeBuilder<BodyRemoval>& t) {
    t.Field("bodyStayTime", &BodyRemoval::bodyStayTime);
    t.Field("dissolve", &BodyRemoval::dissolve);
    t.Field("dissolveMaterials", &BodyRemoval::dissolveMaterials);
    t.Field("bodyChildName", &BodyRemoval::bodyChildName);
    t.Field("loot", &BodyRemoval::loot);
    t.Field("removed", &BodyRemoval::removed);
}

void BodyRemoval::Awake() {
    // Has to come before SpawnLoot, so that a creation hook can still install onLootTemplate.
    FpsKitHooks::Current().RunCreated(*this);
    createdAt = Time::timeAsDouble();
    if (auto source = GetComponent<AudioSource>(); source && FpsKitHooks::Current().SoundOn())
        source->Play();
    SpawnLoot();
}

void BodyRemoval::SpawnLoot() {
    if (!onLootTemplate) return;
    const Prefab item = onLootTemplate(*this);
    if (!item) return;
    loot = Object::Instantiate(item, transform().position() + Vector3{0, 2, 0},
                               Quaternion::identity());
}

void BodyRemoval::FixedUpdate() {
    // At the default step of 0.001 the value needs about a thousand physics steps to pass 1; after
    // that the material is no longer written.
    if (Time::timeAsDouble() - createdAt < dissolveDelay || dissolve > 1) return;
    dissolve += dissolveStep;
    WriteDissolve();
}

void BodyRemoval::WriteDissolve() {
    Transform* body = transform().Find(bodyChildName);
    if (!body) return;
    auto renderer = body->GetComponent<Renderer>();
    if (!renderer) return;
    const int slots = static_cast<int>(renderer->materials.size());
    // An empty list still has its default material in slot 0.
    const int count = slots == 0 ? 1 : std::min(dissolveMaterials, slots);
    for (int i = 0; i < count; ++i) renderer->MaterialAt(i).SetFloat("_SliceAmount", dissolve);
}

void BodyRemoval::Update() {
    if (removed || Time::timeAsDouble() - createdAt < bodyStayTime) return;
    Remove();
}

void BodyRemoval::Remove() {
    // Keeps Update from removing the body a second time.
    removed = true;
    // Loot still parented under the body would be destroyed with it.
    if (loot && loot->transform().IsChildOf(transform())) loot->transform().SetParent(nullptr);
    ArrowProjectile::ReleaseAll(gameObject());
    Object::Destroy(&gameObject());
}
