/*
 * Each frame picks a goal size from `isFiring`, moves the current size part of the way there and
 * applies it as a square.
 */
#include "mission/DynamicReticle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

void DynamicReticle::Describe(TypeBuilder<DynamicReticle>& t) {
    t.StaticField("instance", &DynamicReticle::instance);
    t.Field("reticle", &DynamicReticle::reticle)
        .Field("maxSize", &DynamicReticle::maxSize)
        .Field("relaxSize", &DynamicReticle::relaxSize)
        .Field("currentSize", &DynamicReticle::currentSize)
        .Field("speed", &DynamicReticle::speed)
        .Field("isFiring", &DynamicReticle::isFiring);
}

void DynamicReticle::Awake() {
    instance = this;
    reticle = GetComponent<RectTransform>();
}

void DynamicReticle::Update() {
    const float target = isFiring ? maxSize : relaxSize;
    // Covers a share of the remaining gap, so steps shrink near the goal: at speed 5 and a 0.02 s
    // frame, 50 goes toward 100 as 55, then 59.5.
    currentSize = Mathf::Lerp(currentSize, target, Time::deltaTime() * speed);
    reticle->sizeDelta = {currentSize, currentSize};
}
