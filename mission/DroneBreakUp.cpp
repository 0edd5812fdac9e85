/*
 * Walks the front of a drone's part list and turns each part it finds into a loose, blackened
 * body.
 */
#include "mission/DroneBreakUp.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/media/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

void DroneBreakUp::Loosen(const std::vector<Ref<Rigidbody>>& parts, std::size_t count) {
    // An empty entry still uses up a place: with a count of 5 and one of the first five empty,
    // four parts come loose.
    const std::size_t last = std::min(count, parts.size());
    for (std::size_t i = 0; i < last; ++i)
        if (Rigidbody* part = parts[i].Get()) LoosenPart(*part);
}

void DroneBreakUp::LoosenPart(Rigidbody& part) {
    if (auto body = part.GetComponentInChildren<Rigidbody>(true)) body->isKinematic = false;
    if (auto box = part.GetComponentInChildren<BoxCollider>(true)) box->enabled = true;
    if (auto renderer = part.GetComponentInChildren<Renderer>(true))
        renderer->material().color = Color::black();
}
