#include "ui/link_row_delegate.h"

#include <gtest/gtest.h>

using namespace vintari;

// Chips of width 30, a counter of width 20, 6 pixels between them.
TEST(KeywordChips, AsManyAsFitThenACounterForTheRest)
{
    const auto counter = [](int) { return 20; };
    const struct {
        int chips;
        int space;
        ChipRow row;
    } cases[] = {
        {0, 100, {0, 0}},
        {3, 102, {3, 0}},  // 30+6+30+6+30 exactly
        {3, 101, {2, 1}},  // the third does not fit: two and "+1"
        {5, 100, {2, 3}},  // 30+6+30+6 and "+3" (20)
        {5, 40, {0, 5}},   // no chip with room for the counter after it
        {5, 10, {0, 0}},   // not even the counter
        {1, 29, {0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitChips(QList<int>(c.chips, 30), counter, c.space), c.row) << c.chips << " chips in " << c.space;
    EXPECT_EQ(counterText(3), "+3");
}
