#pragma once
// MissionTally: a mission's kills and head shots as a script printed them (`print
// constants`), and the coins the results pay for them.
#include <string>

#include <nlohmann/json.hpp>

struct MissionTally {
    int kills = 0;
    int heads = 0;

    static MissionTally From(const nlohmann::json& constants) {
        return {constants.value("killCounter", -1), constants.value("headShotCounter", -1)};
    }
    int Payout() const { return kills * 100 + heads * 10; }
    // The double-coins figure: kills pay 105 there.
    int DoubleCoinsBase() const { return kills * 105 + heads * 10; }

    // The results' texts: the counts after "x", the coins after a colon and spaces.
    static std::string Count(int n) { return "x" + std::to_string(n); }
    static std::string HeadCoins(int coins) { return ":             " + std::to_string(coins); }
    static std::string Coins(int coins) { return ":               " + std::to_string(coins); }
};
