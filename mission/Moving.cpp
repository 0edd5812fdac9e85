/*
 * Polls the input axes and Space on each Update and applies them directly to the player's
 * transform, without physics.
 */
#include "mission/Moving.h"

#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"

void Moving::Describe(TypeBuilder<Moving>& t) {
    t.Field("player", &Moving::player)
        .Field("tragte", &Moving::tragte)
        .Field("enemy", &Moving::enemy);
}

void Moving::Update() {
    Transform& body = player->transform();
    const float step = kSpeed * Time::deltaTime();
    // Scaling by deltaTime keeps the speed independent of the frame rate: a full axis held for 0.5
    // seconds moves 25 units.
    body.SetPosition(body.position() + body.forward() * (Input::GetAxis("Vertical") * step) +
                     body.right() * (Input::GetAxis("Horizontal") * step));
    if (Input::GetKeyDown(KeyCode::Space))
        Object::Instantiate(bullets, tragte->position(), Quaternion::identity());
    if (CompareTag("Enmey")) enemy->SetActive(false);
}
