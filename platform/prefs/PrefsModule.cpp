#include "platform/prefs/PrefsModule.h"

#include "platform/core/Engine.h"

PrefsStore& PrefsModule::Store() {
    if (!store) store = std::make_unique<PrefsStore>(engine.DataDirectory());
    return *store;
}
