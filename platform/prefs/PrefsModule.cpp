/*
 * Opens the preference store on first use for one engine and passes scene and frame events on to
 * it, doing nothing while no store is open.
 */
#include "platform/prefs/PrefsModule.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStoreShelf.h"

PrefsModule::~PrefsModule() {
    PrefsStoreShelf::Keep(std::move(store));
}

PrefsStore& PrefsModule::Store() {
    if (!store) {
        store = PrefsStoreShelf::Take(engine.DataDirectory());
        if (!store) store = std::make_unique<PrefsStore>(engine.DataDirectory());
        // A store from the shelf has had its ranges cleared, so they are set on both paths.
        store->SetIntRanges(ranges);
    }
    return *store;
}

void PrefsModule::SetIntRanges(std::vector<PrefsIntRange> keyRanges) {
    ranges = std::move(keyRanges);
    if (store) store->SetIntRanges(ranges);
}

void PrefsModule::SceneLoaded() {
    if (store) store->KeepLastGoodCopy();
}

void PrefsModule::EndOfFrame() {
    if (store) store->CollectLastGoodCopy();
}
