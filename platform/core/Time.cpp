/*
 * Static getters read the current engine's TimeState afresh on each call, so an engine must be
 * current. Advance moves the clocks forward; while a fixed step runs, some getters switch to the
 * fixed-step values.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void TimeState::Advance(float realDeltaTime) {
    if (realDeltaTime < 0) realDeltaTime = 0;
    ++frameCount;
    unscaledDeltaTime = realDeltaTime;
    // The cap comes before the scale: a 0.5 s frame at scale 2 gives about 0.67, while
    // unscaledTime gains the full 0.5.
    deltaTime = std::min(realDeltaTime, maximumDeltaTime) * timeScale;
    time += deltaTime;
    unscaledTime += realDeltaTime;
    // The first frame seeds the average; later ones move it a fifth of the way, so 0.02 then 0.03
    // gives 0.022.
    smoothDeltaTime =
        frameCount == 1 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
}

static TimeState& Clock() {
    return Engine::Current().Clock();
}

float Time::deltaTime() {
    const TimeState& c = Clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
    return Clock().unscaledDeltaTime;
}
float Time::smoothDeltaTime() {
    return Clock().smoothDeltaTime;
}
float Time::fixedDeltaTime() {
    return Clock().fixedDeltaTime;
}
float Time::maximumDeltaTime() {
    return Clock().maximumDeltaTime;
}
float Time::timeScale() {
    return Clock().timeScale;
}

void Time::SetTimeScale(float scale) {
    // NaN is not below 0, so the second test catches it; let in, it would stay in the time sum.
    if (scale < 0 || scale != scale) {
        Log::Error("Time.timeScale is out of range (" + std::to_string(scale) + "); it stays " +
                   std::to_string(Clock().timeScale));
        return;
    }
    Clock().timeScale = scale;
}

float Time::time() {
    const TimeState& c = Clock();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::unscaledTime() {
    return static_cast<float>(Clock().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Clock().unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(Clock().fixedTime);
}
int Time::frameCount() {
    return Clock().frameCount;
}
double Time::timeAsDouble() {
    return Clock().time;
}
double Time::unscaledTimeAsDouble() {
    return Clock().unscaledTime;
}
