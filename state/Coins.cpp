/*
 * Reads, clamps and writes the saved balance within one call; nothing is cached between calls.
 */
#include "state/Coins.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/prefs/Prefs.h"
#include "state/SavedKeys.h"

int Coins::Add(int amount) {
    const std::string key(SavedKeys::totalCoins);
    // Summed in 64 bits because two ints could overflow before the clamp; a balance of 50 with
    // amount -80 gives -30, stored as 0.
    const int64_t sum = static_cast<int64_t>(Prefs::GetInt(key)) + amount;
    const int balance = static_cast<int>(std::clamp<int64_t>(sum, 0, SavedKeys::kMostCoins));
    Prefs::SetInt(key, balance);
    return balance;
}

int Coins::Balance() {
    return Prefs::GetInt(std::string(SavedKeys::totalCoins));
}
