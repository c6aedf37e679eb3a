// The lazily set scissor of a view tree's drawing, by GL state queries.
#include "TestGL.h"

#include "core/math/VekRect2I.h"
#include "platform/VekGL.h"
#include "ui/VekUIScissor.h"

#include <gtest/gtest.h>

namespace {

// Each step sets a wanted clip and a draw's bounds, then reads back the GL scissor: a box already
// in place is kept while the bounds lie inside both it and the wanted clip, and is replaced by the
// wanted clip otherwise or when the bounds are null.
TEST(VekUIScissorTest, ABoxIsKeptOnlyWhileItAndTheWantedClipBothHoldTheDraw) {
    ASSERT_TRUE(TestGL::ensure(64, 64));
    const VekRect2I wide(0, 0, 60, 60), narrow(10, 10, 20, 20), inside(12, 12, 4, 4),
        across(25, 25, 10, 10);
    struct Step {
        const char* name;
        bool on;
        VekRect2I wanted;
        // Null stands for bounds that are not known.
        const VekRect2I* bounds;
        bool enabled; // the test afterwards
        // The box read back after prepare; while the test is off it still holds the last box set,
        // which is wide.
        VekRect2I box;
    } steps[] = {
        {"unknown state: set exactly", true, wide, &inside, true, wide},
        {"inside both: the wide box stays", true, narrow, &inside, true, wide},
        {"out of the wanted clip: set", true, narrow, &across, true, narrow},
        {"unknown bounds: set exactly", true, wide, nullptr, true, wide},
        {"off wanted, inside the box: kept on", false, wide, &inside, true, wide},
        {"off wanted, unknown bounds: off", false, wide, nullptr, false, wide},
        {"on wanted, inside the clip: stays off", true, narrow, &inside, false, wide},
        {"on wanted, beyond the clip: on", true, narrow, &across, true, narrow},
    };
    // GL state set before begin, which the first step expects to be overwritten rather than relied
    // on.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 2, 3, 4);
    VekUIScissor::begin();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        VekUIScissor::want(s.on, s.wanted);
        VekUIScissor::prepare(s.bounds);
        GLint box[4];
        glGetIntegerv(GL_SCISSOR_BOX, box);
        EXPECT_EQ(bool(glIsEnabled(GL_SCISSOR_TEST)), s.enabled);
        EXPECT_TRUE(VekRect2I(box[0], box[1], box[2], box[3]).isEqual(&s.box))
            << box[0] << ", " << box[1] << ", " << box[2] << ", " << box[3];
    }
    VekUIScissor::end();
    // end leaves the scissor test off, whatever the last step set.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // Outside a tree's drawing the scissor is left alone.
    glEnable(GL_SCISSOR_TEST);
    VekUIScissor::want(false, wide);
    VekUIScissor::prepare(nullptr);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    glDisable(GL_SCISSOR_TEST);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
