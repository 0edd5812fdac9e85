#include <gtest/gtest.h>

#include "platform/core/BoundedList.h"

// A reader remembering the total it saw gets exactly the entries pushed since, as long as
// they are still kept, and never an entry twice, across the drops of older entries.
TEST(BoundedListTest, KeepsTheNewestWithinItsCapacityAndReadersFindWhatIsNew) {
    BoundedList<int> list(10);
    uint64_t seen = 0;
    std::vector<int> read;
    for (int i = 0; i < 1000; ++i) {
        list.Push(i);
        ASSERT_LE(list.Items().size(), 10u);
        if (i % 3 == 0) {
            for (size_t k = list.FirstAfter(seen); k < list.Items().size(); ++k)
                read.push_back(list.Items()[k]);
            seen = list.Total();
        }
    }
    EXPECT_EQ(list.Total(), 1000u);
    EXPECT_EQ(list.Items().back(), 999);
    ASSERT_EQ(read.size(), 1000u);  // the last read was at i = 999
    for (size_t k = 0; k < read.size(); ++k) EXPECT_EQ(read[k], static_cast<int>(k));

    // A reader that fell behind further than the capacity skips what was dropped.
    const uint64_t behind = list.Total();
    for (int i = 0; i < 25; ++i) list.Push(1000 + i);
    const size_t first = list.FirstAfter(behind);
    EXPECT_EQ(first, 0u);
    EXPECT_GT(list.Items()[first], 1000 + 25 - 11);

    list.SetCapacity(3);
    EXPECT_EQ(list.Items(), (std::vector<int>{1022, 1023, 1024}));
}
