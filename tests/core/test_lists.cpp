/*
 * Checks a list of ints and a list of pointers through adding, indexing, clearing and removal by
 * value.
 */
#include "Lists.h"

#include <gtest/gtest.h>

namespace {

TEST(IntList, CreateAddClear) {
    IntList empty;
    EXPECT_EQ(empty.count(), 0);

    IntList l(3);
    ASSERT_EQ(l.count(), 3);
    EXPECT_EQ(l[0] + l[1] + l[2], 0);
    l.add(7);
    l.add(7);
    ASSERT_EQ(l.count(), 5);
    // The list began with three entries, so the two sevens sit at indices 3 and 4.
    EXPECT_EQ(l.items(4), 7);
    EXPECT_TRUE(l.contains(7));
    l.clear();
    EXPECT_EQ(l.count(), 0);
    EXPECT_FALSE(l.contains(7));
}

TEST(PtrList, KeepsOrderAndRemovesEveryOccurrence) {
    // The list never dereferences what it holds.
    auto* a = reinterpret_cast<Element*>(0x1000);
    auto* b = reinterpret_cast<Element*>(0x2000);
    PtrList l;
    l.add(a);
    l.add(b);
    l.add(a);
    ASSERT_EQ(l.count(), 3);
    EXPECT_EQ(l[1], b);
    // Takes out indices 0 and 2 in one call, so b moves down to index 0.
    l.remove(a);
    ASSERT_EQ(l.count(), 1);
    EXPECT_EQ(l[0], b);
    l.clear();
    EXPECT_EQ(l.count(), 0);
}

} // namespace
