#include "Lists.h"

#include <gtest/gtest.h>

namespace {

TEST(TIntList, CreateAddClear) {
    TIntList empty;
    EXPECT_EQ(empty.Count(), 0);

    TIntList l(3);
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l[0] + l[1] + l[2], 0);
    l.Add(7);
    l.Add(7);
    ASSERT_EQ(l.Count(), 5);
    EXPECT_EQ(l.Items(4), 7);
    EXPECT_TRUE(l.Contains(7));
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    EXPECT_FALSE(l.Contains(7));
}

TEST(TPtrList, KeepsOrderAndRemovesEveryOccurrence) {
    // The list never dereferences what it holds.
    auto* a = reinterpret_cast<TElement*>(0x1000);
    auto* b = reinterpret_cast<TElement*>(0x2000);
    TPtrList l;
    l.Add(a);
    l.Add(b);
    l.Add(a);
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l[1], b);
    l.Remove(a);
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l[0], b);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

} // namespace
