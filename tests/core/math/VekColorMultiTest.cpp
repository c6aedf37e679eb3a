/*
 * Tests the multi-element colours, RGBA and grey. Each holds a main colour plus a numbered row of
 * optional element colours. Index 255 always addresses the main colour, which is the object
 * itself, while 0 to 254 address slots that stay null until set. Setting an element past the end
 * grows the row, whereas clearing, null assignments and copies from other colours keep the slot
 * count. Copies, clones and stored elements are deep, and each element belongs to the colour that
 * holds it.
 */
#include "core/math/VekColorMulti1F.h"
#include "core/math/VekColorMulti4F.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

// They own their elements: a by-value copy would share them.
static_assert(!std::is_copy_constructible_v<VekColorMulti4F>);
static_assert(!std::is_copy_assignable_v<VekColorMulti4F>);
static_assert(!std::is_copy_constructible_v<VekColorMulti1F>);
static_assert(!std::is_copy_assignable_v<VekColorMulti1F>);

// Null-safe, so a missing element fails the check instead of crashing the test.
bool isRGBA(const VekColor4F* c, float r, float g, float b, float a) {
    return c && c->isEqualRGBA(r, g, b, a);
}

TEST(VekColorMulti4FTest, SettingAnElementGrowsTheSlots) {
    VekColorMulti4F c;
    EXPECT_TRUE(c.isMulti());
    EXPECT_EQ(c.elementCount(), 0);
    // Setting slot 3 of an empty row grows it to four slots and leaves 0 to 2 null; index 4 is
    // past the end and reads as null.
    c.setElement(3, 1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(c.elementCount(), 4);
    for (uint8_t i = 0; i < 3; ++i)
        EXPECT_EQ(c.elementColor(i), nullptr) << int(i);
    EXPECT_TRUE(isRGBA(c.elementColor(3), 1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(c.elementColor(4), nullptr);
    EXPECT_EQ(c.elementColor(255), &c);

    // An existing element is set in place; 255 is the main colour.
    const VekColor4F* element = c.elementColor(3);
    c.setElement(3, 0.0f, 1.0f, 0.0f, 0.5f);
    EXPECT_EQ(c.elementColor(3), element);
    EXPECT_TRUE(isRGBA(element, 0.0f, 1.0f, 0.0f, 0.5f));
    // 255 writes the main colour and leaves the slot count at 4.
    c.setElement(255, 0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_TRUE(c.isEqualRGBA(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(c.elementCount(), 4);

    // The highest element index is 254.
    c.setElement(254, 1.0f, 1.0f, 1.0f, 1.0f);
    // Growing the row to 255 slots keeps slot 3's element and its value.
    EXPECT_EQ(c.elementCount(), 255);
    EXPECT_TRUE(isRGBA(c.elementColor(254), 1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(isRGBA(c.elementColor(3), 0.0f, 1.0f, 0.0f, 0.5f));
}

TEST(VekColorMulti4FTest, ClearingTouchesOnlyElements) {
    VekColorMulti4F c;
    c.setElement(1, 0.5f, 0.5f, 0.5f, 0.5f);
    // 255 is not a slot, so clearing it leaves the main colour at its default white. On a plain
    // colour the same call resets to opaque black.
    c.clearElement(255);
    EXPECT_TRUE(c.isEqualRGBA(1.0f, 1.0f, 1.0f, 1.0f));
    c.clearElement(1);
    EXPECT_EQ(c.elementColor(1), nullptr);
    // A cleared slot is null but still counted, and clearing slot 9 beyond the end does not grow
    // the row.
    EXPECT_EQ(c.elementCount(), 2);
    c.clearElement(9);
    EXPECT_EQ(c.elementCount(), 2);

    // Through the plain colour's interface the same object still keeps its main colour.
    VekColor4F& plain = c;
    plain.clearElement(255);
    EXPECT_TRUE(c.isEqualRGBA(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST(VekColorMulti4FTest, SetElementColorStoresCopies) {
    VekColorMulti4F c;
    VekColor4F red(1.0f, 0.0f, 0.0f, 1.0f);
    // Slot 2 of an empty row grows it to three. The slot gets its own copy: a different pointer
    // that is unaffected when the source's green changes later.
    c.setElementColor(2, &red);
    EXPECT_EQ(c.elementCount(), 3);
    ASSERT_NE(c.elementColor(2), nullptr);
    EXPECT_NE(c.elementColor(2), &red);
    red.setGreen(1.0f);
    EXPECT_TRUE(isRGBA(c.elementColor(2), 1.0f, 0.0f, 0.0f, 1.0f));

    // A slot handed its own colour keeps it.
    c.setElementColor(2, c.elementColor(2));
    // Passing a slot its own element must not lose it; the value is still the red set above.
    EXPECT_TRUE(isRGBA(c.elementColor(2), 1.0f, 0.0f, 0.0f, 1.0f));

    // Null empties a slot but never grows the array.
    c.setElementColor(2, nullptr);
    EXPECT_EQ(c.elementColor(2), nullptr);
    c.setElementColor(10, nullptr);
    // Slot 10 lies past the three-slot row, and a null there neither grows the row nor fails.
    EXPECT_EQ(c.elementCount(), 3);

    c.setElementColor(255, &red);
    // red had its green set to 1 above, so the main colour becomes 1, 1, 0, 1; a null for 255 then
    // leaves it as it was.
    EXPECT_TRUE(c.isEqualRGBA(1.0f, 1.0f, 0.0f, 1.0f));
    c.setElementColor(255, nullptr);
    EXPECT_TRUE(c.isEqualRGBA(1.0f, 1.0f, 0.0f, 1.0f));
}

TEST(VekColorMulti4FTest, SetFromColorKeepsTheSlotCount) {
    VekColorMulti4F c;
    c.setElement(0, 0.1f, 0.1f, 0.1f, 0.1f);
    c.setElement(1, 0.2f, 0.2f, 0.2f, 0.2f);

    // A plain source: main colour copied, both slots emptied, the count stays.
    const VekColor4F plain(0.5f, 0.6f, 0.7f, 0.8f);
    c.setFromColor4F(&plain);
    EXPECT_TRUE(c.isEqual(&plain));
    EXPECT_EQ(c.elementCount(), 2);
    EXPECT_EQ(c.elementColor(0), nullptr);
    EXPECT_EQ(c.elementColor(1), nullptr);

    // A multi source: elements beyond this count are not taken, missing ones become empty.
    VekColorMulti4F source;
    source.setElement(1, 0.3f, 0.3f, 0.3f, 0.3f);
    source.setElement(4, 0.4f, 0.4f, 0.4f, 0.4f);
    c.setElement(0, 0.9f, 0.9f, 0.9f, 0.9f);
    c.setFromColor4F(&source);
    // The count stays 2, so source slot 4 is not taken. Source slot 0 is null, so c's slot 0 is
    // emptied even though c had just set it.
    EXPECT_EQ(c.elementCount(), 2);
    EXPECT_EQ(c.elementColor(0), nullptr);
    EXPECT_TRUE(isRGBA(c.elementColor(1), 0.3f, 0.3f, 0.3f, 0.3f));
    EXPECT_NE(c.elementColor(1), source.elementColor(1));
    // The source's main colour was never set, so it is the default white, and c's main colour
    // follows it.
    EXPECT_TRUE(c.isEqualRGBA(1.0f, 1.0f, 1.0f, 1.0f));

    // Null empties every slot and keeps the main colour.
    c.set(0.2f, 0.2f, 0.2f, 0.2f);
    c.setFromColor4F(nullptr);
    EXPECT_EQ(c.elementCount(), 2);
    EXPECT_EQ(c.elementColor(1), nullptr);
    EXPECT_TRUE(c.isEqualRGBA(0.2f, 0.2f, 0.2f, 0.2f));
}

TEST(VekColorMulti4FTest, SetFromColorMayReadFromItself) {
    VekColorMulti4F c;
    c.setElement(0, 0.1f, 0.2f, 0.3f, 0.4f);
    c.setElement(1, 0.5f, 0.6f, 0.7f, 0.8f);
    // Copying from itself leaves both slots holding their values.
    c.setFromColor4F(&c);
    EXPECT_TRUE(isRGBA(c.elementColor(0), 0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(isRGBA(c.elementColor(1), 0.5f, 0.6f, 0.7f, 0.8f));

    // One of its own elements as the source: the slot it lives in is emptied after it was read.
    c.setFromColor4F(c.elementColor(1));
    // Slot 1's 0.5 to 0.8 is now the main colour.
    EXPECT_TRUE(c.isEqualRGBA(0.5f, 0.6f, 0.7f, 0.8f));
    EXPECT_EQ(c.elementColor(0), nullptr);
    EXPECT_EQ(c.elementColor(1), nullptr);
}

TEST(VekColorMulti4FTest, ClonesAndCopiesAreDeep) {
    VekColorMulti4F c;
    c.set(0.1f, 0.2f, 0.3f, 0.4f);
    c.setElement(0, 0.5f, 0.5f, 0.5f, 0.5f);
    c.setElement(2, 0.6f, 0.6f, 0.6f, 0.6f);

    // Cloned through the base type and copied through the pointer constructor, both keep the multi
    // kind, the count of 3 and the null slot 1, and both own separate slot elements.
    std::unique_ptr<VekColor4F> clone(static_cast<const VekColor4F&>(c).clone());
    const VekColorMulti4F copy(&c);
    const VekColor4F* duplicates[] = {clone.get(), &copy};
    for (const VekColor4F* duplicate : duplicates) {
        ASSERT_NE(duplicate, nullptr);
        EXPECT_TRUE(duplicate->isMulti());
        EXPECT_EQ(duplicate->elementCount(), 3);
        EXPECT_TRUE(duplicate->isEqual(&c));
        EXPECT_EQ(duplicate->elementColor(1), nullptr);
        EXPECT_NE(duplicate->elementColor(0), c.elementColor(0));
    }
    // Changing and then clearing c afterwards must not reach either duplicate.
    c.setElement(0, 0.0f, 0.0f, 0.0f, 0.0f);
    c.clearElements();
    EXPECT_TRUE(isRGBA(clone->elementColor(0), 0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(isRGBA(copy.elementColor(2), 0.6f, 0.6f, 0.6f, 0.6f));

    // clearElements leaves c with no slots at all, so a copy of it has count 0 but keeps the main
    // colour 0.1, 0.2, 0.3, 0.4.
    const VekColorMulti4F fromPlain(&c);
    EXPECT_EQ(fromPlain.elementCount(), 0);
    EXPECT_TRUE(fromPlain.isEqualRGBA(0.1f, 0.2f, 0.3f, 0.4f));
    // A null source gives the defaults: opaque white with no slots.
    const VekColorMulti4F fromNull(static_cast<const VekColor4F*>(nullptr));
    EXPECT_TRUE(fromNull.isEqualRGBA(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(fromNull.elementCount(), 0);

    // Deleting through the plain type frees the elements too.
    VekColor4F* owned = copy.clone();
    delete owned;
}

TEST(VekColorMulti4FTest, ElementCountChanges) {
    // The constructor's count makes three null slots.
    VekColorMulti4F c(3);
    EXPECT_EQ(c.elementCount(), 3);
    c.setElement(0, 0.1f, 0.1f, 0.1f, 0.1f);
    c.setElement(2, 0.2f, 0.2f, 0.2f, 0.2f);

    // updateElementCount answers 1 when the count already matches, 0 after growing it, and 2 after
    // dropping it to zero. Growth keeps existing elements and adds null slots.
    EXPECT_EQ(c.updateElementCount(3), 1);
    EXPECT_EQ(c.updateElementCount(5), 0);
    EXPECT_EQ(c.elementCount(), 5);
    EXPECT_TRUE(isRGBA(c.elementColor(2), 0.2f, 0.2f, 0.2f, 0.2f));
    EXPECT_EQ(c.elementColor(4), nullptr);

    // setElementCount shrinks the row and drops the elements past it: slot 0 stays and slot 2 is
    // gone.
    EXPECT_EQ(c.setElementCount(1), 0);
    EXPECT_EQ(c.elementCount(), 1);
    EXPECT_TRUE(isRGBA(c.elementColor(0), 0.1f, 0.1f, 0.1f, 0.1f));
    EXPECT_EQ(c.elementColor(2), nullptr);

    EXPECT_EQ(c.updateElementCount(0), 2);
    EXPECT_EQ(c.elementCount(), 0);
    EXPECT_EQ(c.elementColor(0), nullptr);
}

TEST(VekColorMulti4FTest, AlphaGreyAndMagnitudeOverElements) {
    VekColorMulti4F c;
    // An object with no elements reports 0, whatever its main colour.
    EXPECT_EQ(c.maxElementAbsComponent(), 0.0f);

    // Setting alpha or grey of a missing slot first creates the element from opaque white. Alpha
    // 0.25 gives white with alpha 0.25, grey 0.75 gives opaque grey, and each setter keeps the
    // part it does not set.
    c.setElementAlpha(1, 0.25f);
    EXPECT_TRUE(isRGBA(c.elementColor(1), 1.0f, 1.0f, 1.0f, 0.25f));
    c.setElementGrey(1, 0.5f);
    EXPECT_TRUE(isRGBA(c.elementColor(1), 0.5f, 0.5f, 0.5f, 0.25f));
    c.setElementGrey(3, 0.75f);
    EXPECT_TRUE(isRGBA(c.elementColor(3), 0.75f, 0.75f, 0.75f, 1.0f));
    c.setElementAlpha(3, 0.5f);
    EXPECT_TRUE(isRGBA(c.elementColor(3), 0.75f, 0.75f, 0.75f, 0.5f));
    // 255 applies both setters to the main colour.
    c.setElementGrey(255, 0.0f);
    c.setElementAlpha(255, 0.125f);
    EXPECT_TRUE(c.isEqualRGBA(0.0f, 0.0f, 0.0f, 0.125f));

    c.set(3.0f, 3.0f, 3.0f, 3.0f);
    c.setElement(0, 0.5f, -2.0f, 0.0f, 1.0f);
    // The main colour's 3.0 is not counted; the largest magnitude among slots 0, 1 and 3 is the
    // -2.0 of slot 0's green.
    EXPECT_EQ(c.maxElementAbsComponent(), 2.0f);

    // setAllAlpha changes the main colour and each existing element, and creates nothing for the
    // null slot 2.
    c.setAllAlpha(0.3f);
    EXPECT_EQ(c.alpha(), 0.3f);
    for (uint8_t i : {0, 1, 3})
        EXPECT_EQ(c.elementColor(i)->alpha(), 0.3f) << int(i);
    EXPECT_EQ(c.elementColor(2), nullptr);
}

TEST(VekColorMulti1FTest, GreyElementsBehaveLikeTheRGBAOnes) {
    VekColorMulti1F c;
    // The grey kind grows and indexes its row by the same rules: slot 2 makes three slots, and 255
    // is the object itself.
    c.setElement(2, 0.25f);
    EXPECT_EQ(c.elementCount(), 3);
    EXPECT_EQ(c.elementColor(0), nullptr);
    ASSERT_NE(c.elementColor(2), nullptr);
    EXPECT_EQ(c.elementColor(2)->value(), 0.25f);
    EXPECT_EQ(c.elementColor(255), &c);
    c.setElement(255, 0.5f);
    EXPECT_EQ(c.value(), 0.5f);
    // Clearing 255 keeps the main value, as in the RGBA kind.
    c.clearElement(255);
    EXPECT_EQ(c.value(), 0.5f);

    // Copies are deep and a slot handed its own colour keeps it.
    c.setElementColor(2, c.elementColor(2));
    EXPECT_EQ(c.elementColor(2)->value(), 0.25f);
    // clone here returns the grey multi type itself. The clone and the pointer copy both keep 0.25
    // after c's slot 2 changes.
    std::unique_ptr<VekColorMulti1F> clone(c.clone());
    ASSERT_NE(clone, nullptr);
    const VekColorMulti1F copy(&c);
    c.setElement(2, 0.75f);
    EXPECT_EQ(clone->elementColor(2)->value(), 0.25f);
    EXPECT_EQ(copy.elementColor(2)->value(), 0.25f);
    EXPECT_EQ(copy.value(), 0.5f);

    // copyColorsFrom keeps the slot count and empties what the source lacks.
    const VekColor1F plain(0.125f);
    // From a plain grey, the main value is copied and slot 2 is emptied while the count stays 3.
    // From c's own slot 0, 0.9 becomes the main value before that slot is emptied.
    c.copyColorsFrom(&plain);
    EXPECT_EQ(c.value(), 0.125f);
    EXPECT_EQ(c.elementCount(), 3);
    EXPECT_EQ(c.elementColor(2), nullptr);
    c.setElement(0, 0.9f);
    c.copyColorsFrom(c.elementColor(0));
    EXPECT_EQ(c.value(), 0.9f);
    EXPECT_EQ(c.elementColor(0), nullptr);

    // The same answer codes as the RGBA kind: 1 for an unchanged count, 2 when it drops to zero.
    EXPECT_EQ(c.updateElementCount(3), 1);
    EXPECT_EQ(c.updateElementCount(0), 2);
    EXPECT_EQ(c.elementCount(), 0);
}

TEST(VekColorMulti1FTest, ClonesThroughThePlainTypeAreDeep) {
    VekColorMulti1F inner;
    inner.setElement(1, 0.25f);
    // Cloning through the plain grey type still yields a multi colour with its slot 1.
    std::unique_ptr<VekColor1F> clone(static_cast<const VekColor1F&>(inner).clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->isMulti());
    ASSERT_NE(clone->elementColor(1), nullptr);
    EXPECT_EQ(clone->elementColor(1)->value(), 0.25f);

    // A multi-element grey stored as an element keeps its own elements.
    VekColorMulti1F outer;
    // setElementColor keeps the element's multi kind: the stored element has two slots of its own,
    // and copying outer keeps it multi as well.
    outer.setElementColor(0, &inner);
    ASSERT_NE(outer.elementColor(0), nullptr);
    EXPECT_EQ(outer.elementColor(0)->elementCount(), 2);
    const VekColorMulti1F copy(&outer);
    ASSERT_NE(copy.elementColor(0), nullptr);
    EXPECT_TRUE(copy.elementColor(0)->isMulti());
}

} // namespace
