/*
 * Builds the text lines that tell the player about files that could not be used. Lines takes the
 * results of loading the settings and the saved progress, settings first, and adds nothing for a
 * file without trouble. NewContentLines covers game data and takes the faults out of the engine's
 * list, so a line it returns must be shown by that caller.
 */
#include "desktop/StartupNotice.h"

#include "platform/core/ContentFaults.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

std::vector<std::string> StartupNotice::Lines(const SettingsLoad& settings,
                                              const PrefsStore& save) {
    std::vector<std::string> lines;
    if (!settings.problem.empty()) lines.push_back("Settings: " + settings.problem);
    if (const auto& salvage = save.Salvage()) lines.push_back(SaveLine(*salvage, save));
    return lines;
}

std::string StartupNotice::SaveLine(const PrefsSalvage& salvage, const PrefsStore& save) {
    const std::string moved = "; it was moved to " + salvage.setAsideAs.string();
    // With nothing kept and nothing restored, the message speaks of a fresh start and names no
    // lost keys. Otherwise it gives the count read, then the restored and lost keys when there are
    // some.
    if (salvage.kept == 0 && salvage.restored.empty())
        return "Saved progress: " + save.FilePath().string() + " could not be read" + moved +
               " and the game starts from the beginning";
    std::string line = "Saved progress: " + save.FilePath().string() + " was damaged" + moved +
                       "; entries read from it: " + std::to_string(salvage.kept);
    if (!salvage.restored.empty())
        line += "; restored from the last good copy: " + KeyList(salvage.restored);
    if (!salvage.lost.empty()) line += "; lost: " + KeyList(salvage.lost);
    return line;
}

std::string StartupNotice::KeyList(const std::vector<std::string>& keys) {
    std::string list;
    for (const std::string& key : keys) list += (list.empty() ? "" : ", ") + key;
    return list;
}

std::vector<std::string> StartupNotice::NewContentLines(Engine& engine) {
    std::vector<std::string> lines;
    for (const ContentFault& fault : engine.Module<ContentFaults>().TakeNew())
        lines.push_back(fault.Line());
    return lines;
}
