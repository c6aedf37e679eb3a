/*
 * Checks that erasing one entry of a weak-reference list lowers only that object's count, and that
 * clear(false) lets go of the references but keeps the slots while clear(true) also empties the
 * list.
 */
#include "core/object/VekWeakReferenceVector.h"
#include "core/object/VekObject.h"

#include <gtest/gtest.h>

namespace {

TEST(VekWeakReferenceVectorTest, ErasingKeepsTheOtherCounts) {
    VekObject a, b, c;
    VekWeakReferenceVector list;
    list.append(&a);
    list.append(&b);
    list.append(&c);
    list.append(nullptr);
    VekWeakReference* blockA = a.weakReference();
    // A listed object's block counts 2 and drops to 1 once its entry goes; the null entry still
    // takes a slot, so four entries become three.
    EXPECT_EQ(blockA->count, 2);
    EXPECT_EQ(list.erase(0), 0u);
    EXPECT_EQ(blockA->count, 1);
    EXPECT_EQ(b.weakReference()->count, 2);
    EXPECT_EQ(c.weakReference()->count, 2);
    EXPECT_EQ(list.objectAt(0), &b);
    EXPECT_EQ(list.indexOf(&c), 1);
    list.clear(false);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(b.weakReference()->count, 1);
    list.clear(true);
    EXPECT_EQ(list.size(), 0u);
}

} // namespace
