#pragma once
#include <string>

// The answer to one text download.
struct WebTextResult {
    bool ok = false;
    std::string text;   // the body when ok
    std::string error;  // why it failed when not ok
};
