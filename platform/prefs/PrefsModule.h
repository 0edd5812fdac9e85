#pragma once
// The engine's preference store, opened on the engine's data directory the first time it
// is used (an engine without a data directory keeps preferences in memory only), or taken
// over from the engine before it on that directory when its files are unchanged.
#include <memory>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/prefs/PrefsStore.h"

class Engine;

class PrefsModule : public EngineModule {
public:
    explicit PrefsModule(Engine& engine) : engine(engine) {}
    // The store stays open for the next engine on the same directory (see PrefsStoreShelf).
    ~PrefsModule() override;

    // The store, opened on first call.
    PrefsStore& Store();
    // Checks reads of these keys (see PrefsStore::SetIntRanges), from now on or from the
    // store's opening.
    void SetIntRanges(std::vector<PrefsIntRange> ranges);
    // Between scenes the save is whole: it becomes the last good copy (an unopened store
    // is left alone).
    void SceneLoaded() override;
    // A last good copy made off the game thread is acted on once it is done.
    void EndOfFrame() override;

private:
    Engine& engine;
    std::unique_ptr<PrefsStore> store;
    std::vector<PrefsIntRange> ranges;
};
