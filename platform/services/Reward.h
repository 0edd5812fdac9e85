#pragma once
#include <string>

// What a rewarded ad grants when watched to the end.
struct Reward {
    std::string type = "coins";
    double amount = 1;
};
