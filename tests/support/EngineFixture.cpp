/*
 * Gives each test its own engine on its own temporary directory, steps it frame by frame and
 * searches its log. SetUp makes both, and TearDown checks the log before destroying the engine and
 * then the directory. CheckErrors also runs on a restart, because the log goes away with the
 * engine that holds it.
 */
#include "EngineFixture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "platform/core/TypeInfo.h"

void EngineFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sniper-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place. FAIL returns from SetUp, and TearDown
    // still runs, which is why CheckErrors accepts a null engine.
    if (!mkdtemp(pattern.data())) FAIL() << "cannot make a temporary data directory";
    dataDirectory = pattern;
    engineInstance = std::make_unique<Engine>(EngineOptions{dataDirectory, 12345, 0.02f});
}

void EngineFixture::TearDown() {
    CheckErrors();
    engineInstance.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDirectory, ignored);
}

void EngineFixture::CheckErrors() {
    if (!engineInstance) return;
    for (const LogLine& line : engineInstance->Logs().Lines()) {
        if (line.level != LogLevel::Error) continue;
        const bool expected = std::any_of(
            expectedErrors.begin(), expectedErrors.end(),
            [&](const std::string& text) { return line.text.find(text) != std::string::npos; });
        if (!expected) ADD_FAILURE() << "unexpected error line: " << line.text;
    }
}

void EngineFixture::RestartEngine() {
    CheckErrors();
    // Errors declared before the restart do not carry over; the new run must declare its own.
    expectedErrors.clear();
    // Without this reset the new engine would be built while the old one still held the same
    // directory.
    engineInstance.reset();
    engineInstance = std::make_unique<Engine>(EngineOptions{dataDirectory, 12345, 0.02f});
}

void EngineFixture::StepFrames(int count) {
    for (int i = 0; i < count; ++i) engineInstance->Frame(kFrame);
}

void EngineFixture::StepSeconds(float seconds) {
    // Rounding can leave the quotient just above a whole number: 30.000002 would become 31 frames,
    // while taking off 1e-4 first gives 30.
    StepFrames(static_cast<int>(std::ceil(seconds / kFrame - 1e-4f)));
}

bool EngineFixture::StepUntil(const std::function<bool()>& condition, float maxSeconds) {
    const int frames = static_cast<int>(std::ceil(maxSeconds / kFrame));
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        StepFrames(1);
    }
    // The loop tests before each frame, so the effect of the last one is still unchecked here.
    return condition();
}

bool EngineFixture::CallOp(Object& target, std::string_view operation, std::vector<Value> args) {
    return CallOperation(target, operation, args);
}

void EngineFixture::ExpectError(std::string text) {
    expectedErrors.push_back(std::move(text));
}

bool EngineFixture::LogContains(std::string_view text) const {
    return engineInstance->Logs().Contains(text);
}

std::vector<std::string> EngineFixture::LogLinesWith(std::string_view text) const {
    std::vector<std::string> found;
    for (const LogLine& line : engineInstance->Logs().Lines())
        if (line.text.find(text) != std::string::npos) found.push_back(line.text);
    return found;
}

int EngineFixture::CountLog(std::string_view text) const {
    return static_cast<int>(LogLinesWith(text).size());
}

GameObject* EngineFixture::Make(std::string name, Transform* parent) {
    return GameObject::Create(std::move(name), parent);
}
