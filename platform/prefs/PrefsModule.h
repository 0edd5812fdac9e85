#pragma once
// The engine's preference store, opened on the engine's data directory the first time it
// is used (an engine without a data directory keeps preferences in memory only).
#include <memory>

#include "platform/core/EngineModule.h"
#include "platform/prefs/PrefsStore.h"

class Engine;

class PrefsModule : public EngineModule {
public:
    explicit PrefsModule(Engine& engine) : engine(engine) {}

    // The store, opened on first call.
    PrefsStore& Store();

private:
    Engine& engine;
    std::unique_ptr<PrefsStore> store;
};
