#pragma once
#include <string>
#include <vector>

// What accompanies an ad load; the game sends empty requests.
struct AdRequest {
    std::vector<std::string> keywords;
};
