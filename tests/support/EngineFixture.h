#pragma once
// The fixture of every engine test: a fresh engine with fixed 1/60 s frames, a temporary
// data directory, a fixed seed and a captured log. A test fails on any error line it did
// not declare with ExpectError.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Value.h"

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    Engine& engine() { return *engineInstance; }
    const std::filesystem::path& dataDir() const { return dataDirectory; }

    // Runs whole frames of 1/60 s of real time.
    void StepFrames(int count = 1);
    // Runs frames until `seconds` of real time have passed.
    void StepSeconds(float seconds);
    // Runs frames until the condition holds; false when `maxSeconds` ran out first.
    bool StepUntil(const std::function<bool()>& condition, float maxSeconds = 10);

    // Calls a bound operation by name, as a button or a script would.
    bool CallOp(Object& target, std::string_view operation, std::vector<Value> args = {});

    // An error line containing `text` is expected (once or more) in this test.
    void ExpectError(std::string text);
    bool LogContains(std::string_view text) const;
    // Every kept line containing `text`.
    std::vector<std::string> LogLinesWith(std::string_view text) const;
    int CountLog(std::string_view text) const;

    // A new object in the active scene (woken at once).
    GameObject* Make(std::string name, Transform* parent = nullptr);

    // Replaces the engine (a fresh run on the same data directory).
    void RestartEngine();

private:
    std::unique_ptr<Engine> engineInstance;
    std::filesystem::path dataDirectory;
    std::vector<std::string> expectedErrors;
    void CheckErrors();
};
