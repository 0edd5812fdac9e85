#pragma once
// Time: the engine's clocks. deltaTime = min(real frame time, maximumDeltaTime) x
// timeScale; game time stops while the time scale is 0, real time goes on. Inside a
// fixed step deltaTime reads fixedDeltaTime.

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double accumulator = 0;
    int frameCount = 0;
    bool inFixedStep = false;

    // Frame step 1.
    void Advance(float realDeltaTime);
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static float maximumDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedTime();
    static int frameCount();
    // Full-precision clocks for schedulers.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
};
