/*
 * Checks that adding coins keeps the balance between zero and SavedKeys::kMostCoins, and that the
 * returned value, the stored pref and Balance() agree.
 */
#include <gtest/gtest.h>

#include <climits>

#include "EngineFixture.h"
#include "platform/prefs/Prefs.h"
#include "state/Coins.h"
#include "state/SavedKeys.h"

class CoinsTest : public EngineFixture {};

TEST_F(CoinsTest, ChangesStayWithinTheSavedRange) {
    struct Case {
        int start;
        int amount;
        int balance;
    };
    // INT_MAX + INT_MAX and -100 + INT_MIN do not fit in an int, so those rows catch a sum that is
    // clamped only after it has overflowed.
    const Case cases[] = {
        {500, 1200, 1700},
        {500, -500, 0},
        {SavedKeys::kMostCoins - 10, 100, SavedKeys::kMostCoins},
        {INT_MAX, INT_MAX, SavedKeys::kMostCoins},
        {5, -500, 0},
        {-100, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " + " << c.amount);
        Prefs::SetInt("totalCoins", c.start);
        EXPECT_EQ(Coins::Add(c.amount), c.balance);
        EXPECT_EQ(Prefs::GetInt("totalCoins"), c.balance);
        EXPECT_EQ(Coins::Balance(), c.balance);
    }
}

TEST_F(CoinsTest, AMissingBalanceCountsFromZero) {
    EXPECT_EQ(Coins::Add(100), 100);
    EXPECT_TRUE(Prefs::HasKey("totalCoins"));
}
