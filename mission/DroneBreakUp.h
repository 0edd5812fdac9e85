#pragma once
// DroneBreakUp: how a destroyed drone falls apart. Each listed part becomes a loose body:
// its rigid body turns dynamic, its box collider comes on and its renderer goes black
// (each found on the part or under it). Scenes may list fewer parts than the drone models
// have; missing entries and missing pieces are skipped.
#include <cstddef>
#include <vector>

#include "platform/core/Ref.h"

class Rigidbody;

class DroneBreakUp {
public:
    // Loosens the first `count` existing entries of `parts`.
    static void Loosen(const std::vector<Ref<Rigidbody>>& parts, std::size_t count);
    static void LoosenPart(Rigidbody& part);
};
