/*
 * Appends every link to an in-memory list and reports success.
 */
#include "platform/services/SimulatedLinkOpener.h"

bool SimulatedLinkOpener::Open(const std::string& url) {
    opened.push_back(url);
    return true;
}
