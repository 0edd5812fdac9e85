/*
 * Forwards static calls to the current engine's generator, so seeding and draws share one state.
 */
#include "platform/core/Random.h"

#include "platform/core/Engine.h"

// Looked up on every call, so a change of current engine takes effect at the next draw.
static RandomGenerator& Rng() {
    return Engine::Current().Rng();
}

void Random::InitState(uint64_t seed) {
    Rng().Seed(seed);
}
int Random::Range(int min, int maxExclusive) {
    return Rng().Range(min, maxExclusive);
}
float Random::Range(float min, float max) {
    return Rng().Range(min, max);
}
float Random::value() {
    return Rng().value();
}
Vector3 Random::insideUnitSphere() {
    return Rng().insideUnitSphere();
}
Vector2 Random::insideUnitCircle() {
    return Rng().insideUnitCircle();
}
Vector3 Random::onUnitSphere() {
    return Rng().onUnitSphere();
}
