/*
 * Resolves the content folder afresh on each call, preferring the environment over the build-time
 * path.
 */
#include "platform/core/ContentDirectory.h"

#include <cstdlib>

std::filesystem::path ContentDirectory() {
    if (const char* overridden = std::getenv("SNIPER_CONTENT_DIR"); overridden && *overridden)
        return overridden;
    return std::filesystem::path(SNIPER_SOURCE_DIR) / "data";
}
