/*
 * Tests VekMatrixStack in a live GL context. Each test stamps recognisable matrices into the
 * projection and model-view slots with loadNumbered, saves and restores them through a stack, and
 * reads the numbers back with numberOf. The fixture makes sure a context exists before each test.
 * Afterwards it destroys any current stack and resets both matrices to n = 0, which is a zero
 * translation with unit scale, that is, the identity. The tests cover depth and capacity growth,
 * which matrices each flag keeps, reload, and the static current stack with its retain counts.
 */
#include "TestGL.h"

#include "platform/VekGL.h"
#include "render/VekMatrixStack.h"

#include <gtest/gtest.h>

namespace {

// A distinct matrix for each n: a translation by (n, 2n, 3n) scaled by n + 1.
void loadNumbered(GLenum mode, int n) {
    glMatrixMode(mode);
    glLoadIdentity();
    glTranslated(n, 2 * n, 3 * n);
    glScaled(n + 1, n + 1, n + 1);
}

// The number loadNumbered put into the matrix, read back from its translation.
int numberOf(GLenum which) {
    GLdouble m[16];
    glGetDoublev(which, m);
    // With glTranslated before glScaled, the translation sits in m[12..14] and the scale on the
    // diagonal; for n = 10, m[12] = 10, m[13] = 20 and m[0] = 11, so these checks catch a matrix
    // that loadNumbered did not produce.
    EXPECT_EQ(m[13], 2 * m[12]);
    EXPECT_EQ(m[0], m[12] + 1);
    return int(m[12]);
}

GLint matrixMode() {
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    return mode;
}

class VekMatrixStackTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TestGL::ensure()); }
    void TearDown() override {
        VekMatrixStack::destroyCurrent();
        loadNumbered(GL_PROJECTION, 0);
        loadNumbered(GL_MODELVIEW, 0);
    }
};

TEST_F(VekMatrixStackTest, PushAndPopRestoreBothMatricesInOrderAndGrow) {
    auto* stack = new VekMatrixStack();
    EXPECT_EQ(stack->capacity(), 4u);
    // Five pushes pass the first capacity; the first four saves must survive the growth.
    for (int n = 1; n <= 5; ++n) {
        loadNumbered(GL_PROJECTION, 10 * n);
        loadNumbered(GL_MODELVIEW, n);
        glMatrixMode(GL_TEXTURE);
        EXPECT_EQ(stack->push(), 0);
        EXPECT_EQ(matrixMode(), GL_TEXTURE) << "push leaves the mode alone";
    }
    EXPECT_EQ(stack->depth(), 5u);
    // The fifth push overflows the starting four slots, and the capacity goes to 8.
    EXPECT_EQ(stack->capacity(), 8u);
    loadNumbered(GL_PROJECTION, 99);
    loadNumbered(GL_MODELVIEW, 99);
    for (int n = 5; n >= 1; --n) {
        EXPECT_EQ(stack->pop(), 0);
        // Pop selects model-view even though the texture mode was current when the stack was
        // pushed.
        EXPECT_EQ(matrixMode(), GL_MODELVIEW);
        // Pops come back in reverse order: the first pop restores the fifth save, with projection
        // 50 and model-view 5.
        EXPECT_EQ(numberOf(GL_PROJECTION_MATRIX), 10 * n);
        EXPECT_EQ(numberOf(GL_MODELVIEW_MATRIX), n);
    }
    // As many pops as pushes empty it; one more changes nothing.
    loadNumbered(GL_MODELVIEW, 7);
    // Popping an empty stack answers -1 and leaves the GL matrix as loaded, so 7 is still read
    // back.
    EXPECT_EQ(stack->pop(), -1);
    EXPECT_EQ(numberOf(GL_MODELVIEW_MATRIX), 7);
    EXPECT_EQ(stack->depth(), 0u);

    // reserve(0) leaves the capacity at 8, while reserve(3) adds to it, giving 8 + 3 = 11.
    stack->reserve(0);
    EXPECT_EQ(stack->capacity(), 8u);
    stack->reserve(3);
    EXPECT_EQ(stack->capacity(), 11u);
    vekRelease(stack);
}

TEST_F(VekMatrixStackTest, KeepsOnlyTheMatricesItsFlagsName) {
    struct Case {
        uint32_t flags;
        bool projection, modelView;
        GLint modeAfterPop;
    };
    const Case cases[] = {
        {VekMatrixStackFlags::ModelView, false, true, GL_MODELVIEW},
        {VekMatrixStackFlags::Projection, true, false, GL_PROJECTION},
        // Counts depth but touches nothing.
        {0, false, false, GL_TEXTURE},
    };
    for (const Case& c : cases) {
        VekMatrixStack stack(c.flags);
        loadNumbered(GL_PROJECTION, 1);
        loadNumbered(GL_MODELVIEW, 2);
        stack.push();
        loadNumbered(GL_PROJECTION, 3);
        loadNumbered(GL_MODELVIEW, 4);
        glMatrixMode(GL_TEXTURE);
        EXPECT_EQ(stack.pop(), 0) << c.flags;
        // With only ModelView the pop leaves GL_MODELVIEW current, and with only Projection it
        // leaves GL_PROJECTION; flags 0 leaves the texture mode set before the pop.
        EXPECT_EQ(matrixMode(), c.modeAfterPop) << c.flags;
        EXPECT_EQ(numberOf(GL_PROJECTION_MATRIX), c.projection ? 1 : 3) << c.flags;
        EXPECT_EQ(numberOf(GL_MODELVIEW_MATRIX), c.modelView ? 2 : 4) << c.flags;
        EXPECT_EQ(stack.pop(), -1) << c.flags;
        glMatrixMode(GL_MODELVIEW);
    }
}

TEST_F(VekMatrixStackTest, ReloadPutsTheLastSaveBackAndKeepsIt) {
    VekMatrixStack stack(VekMatrixStackFlags::ModelView);
    EXPECT_TRUE(stack.keepsModelView());
    EXPECT_FALSE(VekMatrixStack(VekMatrixStackFlags::Projection).keepsModelView());
    loadNumbered(GL_MODELVIEW, 1);
    stack.push();
    loadNumbered(GL_MODELVIEW, 2);
    stack.push();
    for (int n : {3, 4}) {
        loadNumbered(GL_MODELVIEW, n);
        glMatrixMode(GL_PROJECTION);
        // Reload restores the last save, model-view 2, without removing it, so the second round
        // does the same and the depth stays 2.
        EXPECT_EQ(stack.reload(), 0);
        EXPECT_EQ(matrixMode(), GL_MODELVIEW);
        EXPECT_EQ(numberOf(GL_MODELVIEW_MATRIX), 2) << "after " << n;
        EXPECT_EQ(stack.depth(), 2u) << "still saved";
    }
    EXPECT_EQ(stack.pop(), 0);
    EXPECT_EQ(stack.pop(), 0);
    EXPECT_EQ(numberOf(GL_MODELVIEW_MATRIX), 1);
    loadNumbered(GL_MODELVIEW, 5);
    // With nothing saved, reload answers -1 and the loaded 5 stays.
    EXPECT_EQ(stack.reload(), -1) << "nothing saved";
    EXPECT_EQ(numberOf(GL_MODELVIEW_MATRIX), 5);
}

TEST_F(VekMatrixStackTest, CurrentStack) {
    // No current stack: the static push and pop do nothing.
    VekMatrixStack::createCurrent(0);
    EXPECT_EQ(VekMatrixStack::current(), nullptr);
    loadNumbered(GL_MODELVIEW, 1);
    VekMatrixStack::pushCurrent();
    loadNumbered(GL_MODELVIEW, 2);
    VekMatrixStack::popCurrent();
    // With no current stack the push saved nothing and the pop restored nothing, so the 2 loaded
    // in between remains.
    EXPECT_EQ(numberOf(GL_MODELVIEW_MATRIX), 2);

    VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
    VekMatrixStack* created = VekMatrixStack::current();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->retainCount(), 1);
    VekMatrixStack::pushCurrent();
    loadNumbered(GL_MODELVIEW, 3);
    VekMatrixStack::popCurrent();
    // The push saved 2 and the pop restores it over the 3 loaded after it.
    EXPECT_EQ(numberOf(GL_MODELVIEW_MATRIX), 2);
    // An unpaired pop is dropped quietly.
    VekMatrixStack::popCurrent();
    EXPECT_EQ(created->depth(), 0u);

    // Setting the current stack again changes no count; another one is retained and the old
    // released. Null is ignored.
    created->retain();
    // The test's extra retain brings the count to 2, and setting the same stack as current leaves
    // it there.
    VekMatrixStack::setCurrent(created);
    EXPECT_EQ(created->retainCount(), 2);
    auto* other = new VekMatrixStack(VekMatrixStackFlags::ModelView);
    VekMatrixStack::setCurrent(other);
    EXPECT_EQ(VekMatrixStack::current(), other);
    // The count of 2 is the test's reference from new plus the one setCurrent took; the old stack
    // drops back to the test's own retain.
    EXPECT_EQ(other->retainCount(), 2);
    EXPECT_EQ(created->retainCount(), 1);
    VekMatrixStack::setCurrent(nullptr);
    EXPECT_EQ(VekMatrixStack::current(), other);
    // This drops the created stack's last reference.
    vekRelease(created);

    VekMatrixStack::destroyCurrent();
    EXPECT_EQ(VekMatrixStack::current(), nullptr);
    // destroyCurrent releases only the current's reference, leaving the test's own.
    EXPECT_EQ(other->retainCount(), 1);
    vekRelease(other);
}

} // namespace
