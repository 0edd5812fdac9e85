#pragma once
// Coins: every change of the coin balance goes through here, as one read-add-write of
// "totalCoins". The sum saturates at the limits of a signed 32-bit int instead of
// wrapping, so a huge payout can never turn a balance negative.

class Coins {
public:
    // Adds `amount` (negative to spend) and returns the new balance.
    static int Add(int amount);
    static int Balance();
};
