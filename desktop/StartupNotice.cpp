#include "desktop/StartupNotice.h"

#include "platform/prefs/PrefsStore.h"

std::vector<std::string> StartupNotice::Lines(const SettingsLoad& settings,
                                              const PrefsStore& save) {
    std::vector<std::string> lines;
    if (!settings.problem.empty()) lines.push_back("Settings: " + settings.problem);
    if (const auto aside = save.SetAsidePath())
        lines.push_back("Saved progress: " + save.FilePath().string() +
                        " could not be read; it was moved to " + aside->string() +
                        " and the game starts from the beginning");
    return lines;
}
