#pragma once
// Coins: every change of the coin balance goes through here, as one read-add-write of
// "totalCoins". The sum is kept within 0 .. SavedKeys::kMostCoins, the key's saved range,
// instead of wrapping: a huge payout never turns a balance negative nor unreadable.

class Coins {
public:
    // Adds `amount` (negative to spend) and returns the new balance.
    static int Add(int amount);
    static int Balance();
};
