/*
 * Gives static access to the preference store: each call goes through Store() and passes its
 * arguments on unchanged, keeping no state here.
 */
#include "platform/prefs/Prefs.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsModule.h"

// Looked up anew on every call, so calls follow whichever engine is current at that moment.
PrefsStore& Prefs::Store() {
    return Engine::Current().Module<PrefsModule>().Store();
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
void Prefs::Save() {
    Store().Save();
}
