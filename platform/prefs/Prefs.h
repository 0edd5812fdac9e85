#pragma once
// Prefs: the game's view of the current engine's preference store (see PrefsStore).
// Int and text entries under text keys; every write is on disk when the call returns.
#include <string>
#include <string_view>

class PrefsStore;

class Prefs {
public:
    // The int under `key`; `defaultValue` when missing or a text entry.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    // The text under `key`; `defaultValue` when missing or an int entry.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Retries writes that failed; successful writes are already on disk.
    static void Save();
    // The current engine's store, for tools.
    static PrefsStore& Store();
};
