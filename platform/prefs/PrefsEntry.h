#pragma once
// One entry of the preference store, as listed by tools.
#include <string>

struct PrefsEntry {
    std::string key;
    bool isText = false;
    int intValue = 0;       // meaningful when !isText
    std::string textValue;  // meaningful when isText
};
