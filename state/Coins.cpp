#include "state/Coins.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/prefs/Prefs.h"
#include "state/SavedKeys.h"

int Coins::Add(int amount) {
    const std::string key(SavedKeys::totalCoins);
    const int64_t sum = static_cast<int64_t>(Prefs::GetInt(key)) + amount;
    const int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    const int balance = static_cast<int>(sum < low ? low : sum > high ? high : sum);
    Prefs::SetInt(key, balance);
    return balance;
}

int Coins::Balance() {
    return Prefs::GetInt(std::string(SavedKeys::totalCoins));
}
