/*
 * Gathers data-file faults in a module of the current engine and hands out the unread ones in
 * order.
 */
#include "platform/core/ContentFaults.h"

#include <algorithm>

#include "platform/core/Engine.h"

std::string ContentFault::Line() const {
    return "Game data: " + what + "; " + consequence;
}

void ContentFaults::Report(ContentFault fault) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    auto& faults = engine->Module<ContentFaults>().faults;
    // The consequence is not compared; the first one reported stays.
    const bool known = std::any_of(faults.begin(), faults.end(), [&](const ContentFault& f) {
        return f.file == fault.file && f.what == fault.what;
    });
    if (!known) faults.push_back(std::move(fault));
}

std::vector<ContentFault> ContentFaults::TakeNew() {
    // Faults are only appended, so this count marks where the unread ones begin.
    std::vector<ContentFault> fresh(faults.begin() + static_cast<std::ptrdiff_t>(taken),
                                    faults.end());
    taken = faults.size();
    return fresh;
}
