// Labels that keep their glyph quads draw them through a picture: read back against the same
// text drawn glyph by glyph, in a real 2D GL context.
#include "UITestSupport.h"

#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekRenderTarget.h"
#include "ui/VekUILabel.h"

#include <cstring>
#include <string>

using namespace UITest;
using namespace VekUIViewFlags;
using namespace VekUILabelFlags;

namespace {

class VekUILabelPictureTest : public Canvas2D {
protected:
    void SetUp() override {
        Canvas2D::SetUp();
        ASSERT_GE(VekFont::getOrLoad(data.writeTinyFont().c_str(), font.out()), 0);
        paint(root.get(), 0x305070);
    }
    void TearDown() override {
        VekRenderTarget::setBudget(VekRenderTarget::DefaultBudget);
        Canvas2D::TearDown();
    }
    VekUILabel* label(VekUIView* parent, const VekRect2F& frame, const char* text,
                      uint16_t labelFlags) {
        auto* made = add(parent, new VekUILabel(frame, labelFlags, 0));
        made->setFont(font.get());
        made->setLineMode(VekUILabelLineMode::AllLines);
        made->setText(text, 0);
        return made;
    }
    void draw() {
        clear();
        root->layoutIfNeeded();
        root->drawTree(nullptr, nullptr, VekUIControlState::Normal);
    }
    // Every pixel of a band of rows against the band dy rows below: "" when all match.
    std::string compareBands(int x0, int x1, int y0, int y1, int dy) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!near(at(x, y), at(x, y + dy) >> 8))
                    return std::to_string(x) + ", " + std::to_string(y);
        return "";
    }
    // Which cells along a row (every Cell units from x, at y) are lit.
    std::string row(int x, int y, int cells) {
        std::string lit;
        for (int i = 0; i < cells; ++i)
            lit += near(at(x + i * Cell + Cell / 2, y), 0x305070) ? '.' : '#';
        return lit;
    }

    DataDirectory data;
    Held<VekFont> font;
    Held<VekUIView> root{new VekUIView(rect(0, 0, Width, Height))};
};

TEST_F(VekUILabelPictureTest, APictureShowsTheSamePixelsAsTheGlyphs) {
    auto style = [](uint8_t flags, VekColor4F main, float scale) {
        auto* s = new VekDrawTextStyle(VekFillMode::FlatColor, main, flags);
        s->setColor(VekDrawStyleColor::Shadow, VekColor4F(0.0f, 0.0f, 0.0f, 0.6f));
        s->setColor(VekDrawStyleColor::Outline, VekColor4F(1.0f, 0.2f, 0.2f, 0.5f));
        s->setShadowShift(0.25f);
        s->setOutlineSize(0.125f);
        if (scale != 1.0f)
            s->setScale(scale);
        return s;
    };
    struct Case {
        const char* name;
        VekDrawTextStyle* style;
    } cases[] = {
        {"shadowed", style(VekDrawStyleFlags::Shadow, VekColor4F(1, 1, 0.9f, 1), 1)},
        {"faded and tinted", style(VekDrawStyleFlags::Shadow, VekColor4F(0.2f, 1, 0.4f, 0.5f), 1)},
        {"outlined", style(VekDrawStyleFlags::Outline, VekColor4F(1, 1, 1, 0.8f), 1)},
        {"scaled", style(VekDrawStyleFlags::Shadow, VekColor4F(1, 1, 1, 1), 2)},
        {"no style", nullptr},
    };
    for (const Case& c : cases) {
        // The same text kept and drawn through the font's own cache, 60 rows apart, centred.
        VekUILabel* kept = label(root.get(), rect(10, 6, 140, 30), "AB A\nBA", KeepGlyphCache);
        VekUILabel* plain = label(root.get(), rect(10, 66, 140, 30), "AB A\nBA", 0);
        for (VekUILabel* l : {kept, plain}) {
            l->setTextAlignment(4 | 8);
            l->setTextStyle(c.style);
        }
        draw();
        ASSERT_NE(kept->picture(), nullptr) << c.name;
        EXPECT_TRUE(kept->picture()->hasPicture()) << c.name;
        EXPECT_EQ(compareBands(0, Width, 0, 60, 60), "") << c.name;
        EXPECT_NE(row(64, 8, 4), "....") << c.name;
        root->removeChild(kept);
        root->removeChild(plain);
        vekRelease(c.style);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(VekUILabelPictureTest, ALabelCutByAClipIsCutWhateverBoxWasSetBefore) {
    // A wide clip first, set by a label that fits it, then a label running out of a narrow clip
    // inside it: its clipping parent's (two cells wide) or its own content box (half a cell
    // high). The wide box would show all of the text.
    struct Case {
        const char* name;
        bool ownClip;
        int y;
        const char* lit;
    } cases[] = {
        {"parent's clip", false, 14, "##.."},
        {"own clip, the top half", true, 12, "####"},
        {"own clip, below", true, 16, "...."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Held<VekUIView> outer(new VekUIView(rect(0, 0, 200, 100), ClipsChildren));
        root->addChild(outer.get());
        label(outer.get(), rect(10, 40, 100, 8), "AA", KeepGlyphCache);
        VekUIView* parent = outer.get();
        if (!c.ownClip)
            parent = add(outer.get(), new VekUIView(rect(10, 10, 2 * Cell, 20), ClipsChildren));
        auto* cut =
            add(parent, new VekUILabel(c.ownClip ? rect(10, 10, 100, Cell / 2) : rect(0, 0, 100, 8),
                                       KeepGlyphCache, c.ownClip ? ClipsChildren : 0));
        cut->setFont(font.get());
        cut->setText("AAAA", 0);
        draw();
        ASSERT_NE(cut->picture(), nullptr);
        EXPECT_TRUE(cut->picture()->hasPicture());
        EXPECT_EQ(row(10, c.y, 4), c.lit);
        EXPECT_EQ(row(10, 44, 4), "##..");
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        root->removeChild(outer.get());
    }
}

TEST_F(VekUILabelPictureTest, FillsAfterALabelDrewItsPictureMidFrameShowTheirColour) {
    // The root's fill is gathered, the label draws its picture into a page, then a fill samples
    // that page's white texel.
    VekUILabel* text = label(root.get(), rect(10, 10, 100, 8), "AA", KeepGlyphCache);
    auto* after = add(root.get(), new VekUIView(rect(10, 40, 40, 20)));
    paint(after, Green);
    for (const char* shown : {"AA", "AAA"}) {
        SCOPED_TRACE(shown);
        text->setText(shown, 0);
        draw();
        ASSERT_NE(text->picture(), nullptr);
        EXPECT_TRUE(text->picture()->hasPicture());
        EXPECT_EQ(row(10, 14, 4),
                  std::string(strlen(shown), '#') + std::string(4 - strlen(shown), '.'));
        EXPECT_TRUE(near(at(30, 50), Green));
        EXPECT_TRUE(near(at(80, 50), 0x305070));
    }
}

TEST_F(VekUILabelPictureTest, ChangesShowAtTheNextDraw) {
    Held<VekDrawTextStyle> style(
        new VekDrawTextStyle(VekFillMode::FlatColor, VekColor4F(1, 1, 1, 1), 0));
    style->getOrCreateSubStyle(VekDrawStyleState::Pressed)
        ->setColor(VekDrawStyleColor::Main, VekColor4F(0, 1, 0, 1));
    VekUILabel* text = label(root.get(), rect(10, 10, 100, 8), "AA", KeepGlyphCache);
    text->setTextStyle(style.get());
    draw();
    EXPECT_EQ(row(10, 14, 4), "##..");
    EXPECT_TRUE(near(at(14, 14), White));

    struct Case {
        const char* name;
        std::function<void()> change;
        uint8_t state;
        const char* cells;
        uint32_t colour;
    } cases[] = {
        {"text", [&] { text->setText("A AA", 0); }, 0, "#.##", White},
        {"colour without a mark",
         [&] { style->setColor(VekDrawStyleColor::Main, VekColor4F(1, 0, 0, 1)); }, 0, "#.##",
         0xFF0000},
        {"state sub-style", [] {}, VekUIControlState::Pressed, "#.##", Green},
        {"no font", [&] { text->setFont(nullptr); }, 0, "....", 0x305070},
        {"font again", [&] { text->setFont(font.get()); }, 0, "#.##", 0xFF0000},
        {"alignment", [&] { text->setTextAlignment(2); }, 0, "....", 0x305070},
    };
    for (const Case& c : cases) {
        c.change();
        clear();
        root->layoutIfNeeded();
        root->drawTree(nullptr, nullptr, c.state);
        EXPECT_EQ(row(10, 14, 4), c.cells) << c.name;
        if (c.cells[0] == '#' || c.colour == 0x305070) {
            EXPECT_TRUE(near(at(14, 14), c.colour)) << c.name;
        }
    }
    // Right-aligned at the end of the content box.
    EXPECT_TRUE(near(at(106, 14), 0xFF0000));
    EXPECT_TRUE(near(at(86, 14), 0x305070));

    // A fade changes the colour draw after draw; each draw shows its own alpha, and the
    // picture is drawn again once the colour stays.
    for (float alpha : {0.25f, 0.5f, 0.75f, 0.75f}) {
        style->setColor(VekDrawStyleColor::Main, VekColor4F(1, 0, 0, alpha));
        draw();
        auto mix = [alpha](uint32_t to, uint32_t from) {
            return uint32_t(float(to) * alpha + float(from) * (1.0f - alpha) + 0.5f);
        };
        const uint32_t expected = mix(255, 0x30) << 16 | mix(0, 0x50) << 8 | mix(0, 0x70);
        EXPECT_TRUE(near(at(106, 14), expected)) << alpha;
    }
    EXPECT_TRUE(text->picture()->hasPicture());
}

TEST_F(VekUILabelPictureTest, ALabelScrolledOutAndBackInIsWhole) {
    // A clipping frame over a column moved by its y, the label first half cut off.
    auto* frame = add(root.get(), new VekUIView(rect(10, 20, 100, 40), ClipsChildren));
    auto* column = add(frame, new VekUIView(rect(0, -4, 100, 200)));
    label(column, rect(0, 0, 100, 30), "AB\nBA\nAA", KeepGlyphCache);
    draw();
    EXPECT_EQ(row(10, 21, 2), "##");
    EXPECT_TRUE(near(at(14, 18), 0x305070)); // above the clip
    // Fully in: the lines the clip cut off at the first draw are there.
    column->setY(10);
    draw();
    EXPECT_EQ(row(10, 31, 2), "##");
    EXPECT_EQ(row(10, 41, 2), "##");
    EXPECT_EQ(row(10, 51, 2), "##");
    // Out of the clip, then back by whole and half units.
    for (float y : {60.0f, 10.0f, 10.4f, 9.6f}) {
        column->setY(y);
        draw();
    }
    EXPECT_EQ(row(10, 31, 2), "##");
    EXPECT_TRUE(near(at(10, 30), White)); // snapped to the whole unit at 10
    EXPECT_TRUE(near(at(10, 29), 0x305070));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(VekUILabelPictureTest, RenderingAPictureLeavesTheCallersState) {
    VekUILabel* text = label(root.get(), rect(10, 10, 100, 8), "AB", KeepGlyphCache);
    root->layoutIfNeeded();
    glEnable(GL_SCISSOR_TEST);
    glScissor(3, 4, 50, 60);
    glViewport(0, 0, Width - 20, Height - 10);
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(5.0f, -2.0f, 0.0f);
    GLfloat projection[16], modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);

    text->drawContent(VekUIControlState::Normal);
    ASSERT_NE(text->picture(), nullptr);
    ASSERT_TRUE(text->picture()->hasPicture());

    GLint framebuffer = -1, viewport[4], scissor[4], mode = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(framebuffer, 0);
    EXPECT_EQ(viewport[2], Width - 20);
    EXPECT_EQ(viewport[3], Height - 10);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(scissor[0], 3);
    EXPECT_EQ(scissor[3], 60);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat clearColour[4], after[16];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    EXPECT_EQ(clearColour[2], 0.75f);
    glGetFloatv(GL_PROJECTION_MATRIX, after);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(after[i], projection[i]) << i;
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(after[i], modelView[i]) << i;
    // Blending is left premultiplied, as the fills blend: the next fill changes nothing.
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(source, GL_ONE);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    glPopMatrix();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, Width, Height);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(VekUILabelPictureTest, PicturesGoWithTheirLabelsAndWithinTheBudget) {
    VekUILabel* first = label(root.get(), rect(10, 10, 100, 8), "AB", KeepGlyphCache);
    VekUILabel* second = label(root.get(), rect(10, 30, 100, 8), "BA", KeepGlyphCache);
    draw();
    ASSERT_NE(first->picture(), nullptr);
    ASSERT_NE(second->picture(), nullptr);
    const uint32_t firstName = first->picture()->textureName();
    const uint32_t secondName = second->picture()->textureName();
    EXPECT_TRUE(glIsTexture(firstName));
    EXPECT_TRUE(glIsTexture(secondName));
    const size_t held = VekRenderTarget::bytesInUse();

    // A page of three free cells: a fourth picture takes the area of the one drawn longest ago,
    // and all four still show.
    VekRenderTarget::setBudget(128 * 128 * 4);
    VekRenderTarget::releaseAll();
    VekUILabel* third = label(root.get(), rect(10, 50, 100, 8), "AB", KeepGlyphCache);
    VekUILabel* fourth = label(root.get(), rect(10, 70, 100, 8), "BA", KeepGlyphCache);
    first->setText("AA", 0);
    second->setText("BB", 0);
    draw();
    for (int y : {14, 34, 54, 74})
        EXPECT_EQ(row(10, y, 2), "##") << y;
    EXPECT_LE(VekRenderTarget::bytesInUse(), VekRenderTarget::budget());
    EXPECT_FALSE(first->picture()->hasPicture());
    EXPECT_TRUE(third->picture()->hasPicture());
    EXPECT_TRUE(fourth->picture()->hasPicture());
    VekRenderTarget::setBudget(VekRenderTarget::DefaultBudget);
    draw();

    // A removed label gives its area back, and its page when it was the last there; releaseAll
    // deletes the rest.
    const uint32_t name = first->picture()->textureName();
    ASSERT_NE(name, 0u);
    root->removeChild(first);
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_LT(VekRenderTarget::bytesInUse(), held);
    VekRenderTarget::releaseAll();
    EXPECT_EQ(VekRenderTarget::bytesInUse(), 0u);
    EXPECT_FALSE(second->picture()->hasPicture());
    draw();
    EXPECT_EQ(row(10, 34, 2), "##");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
