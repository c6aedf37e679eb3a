/*
 * Tests the 2D and 3D sprites by drawing them under GL and reading pixels back, and by checking
 * the state that setters and pushed animated properties leave behind. GL cases use the
 * SpriteGLTest fixture. SpriteFrameTest adds a texture framer loaded from a frames file in SetUp,
 * which the frame and animation tests share. Most property changes go through push, which feeds a
 * raw value to setAnimatedProperty under a property id. The sprite then reads the value as the
 * type that id expects.
 */
#include "SpriteTestSupport.h"

#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimKeyId.h"
#include "app/VekObjectUpdateManager.h"
#include "core/math/VekColor3F.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekFace.h"
#include "core/math/VekMargins.h"
#include "core/math/VekRect2F.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "render/VekSprite2D.h"
#include "render/VekSprite3D.h"
#include "render/VekTextureAnimFrame.h"
#include "render/VekTextureAnimFramer.h"
#include "render/VekTextureFrameAnimUpdater.h"

#include <array>
#include <functional>
#include <vector>

using namespace SpriteTest;

namespace {

using Id = VekAnimatedPropertyId;

// The void pointer is read as the type the id stands for, so callers pass a matching object: a
// float for PositionX, a VekPoint2F for PositionXY, a frame for TextureFrame.
void push(VekSprite& sprite, Id id, const void* value) {
    sprite.setAnimatedProperty(nullptr, uint32_t(id), 0, value);
}

// Copies only the active colour floats: 4 in Single mode (one RGBA), 16 in Corners mode (RGBA per
// corner) and none otherwise. A sprite with no colour therefore compares as an empty vector.
std::vector<float> colours(const VekSprite& sprite) {
    const int n = sprite.colorMode() == VekSpriteColorMode::Single    ? 4
                  : sprite.colorMode() == VekSpriteColorMode::Corners ? 16
                                                                      : 0;
    return std::vector<float>(sprite.colors(), sprite.colors() + n);
}

// A texture of the given size without pixels, never uploaded.
Held<VekTexture> blankTexture(const char* name, int32_t w, int32_t h) {
    Held<VekTexture> t;
    // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
    // returning void.
    EXPECT_EQ(VekTexture::createEmpty(name, t.out(), 0, 0, w, h, VekPixelFormatRGBA), 0);
    return t;
}

TEST_F(SpriteGLTest, NewSpriteIsAWhite16SquareWithItsTopLeftAtItsPosition) {
    Held<VekSprite2D> sprite(new VekSprite2D);
    sprite->setPosition(20.0f, 10.0f);
    sprite->draw();
    for (auto [x, y] : {std::pair{20, 10}, {35, 10}, {20, 25}, {35, 25}, {28, 18}})
        EXPECT_SCREEN(x, y, White);
    for (auto [x, y] : {std::pair{19, 10}, {36, 25}, {20, 9}, {35, 26}})
        EXPECT_SCREEN(x, y, Black);
    // The draw restores the model-view matrix it changed.
    GLfloat m[16];
    // Entries 12 and 13 hold the matrix's x and y translation; zero shows the (20, 10) offset was
    // undone after drawing.
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[12], 0.0f);
    EXPECT_EQ(m[13], 0.0f);
}

TEST_F(SpriteGLTest, TwoColourImageLandsTheRightWayUp) {
    const std::string path = writeTGA("two.tga", TGATest::twoColours(8, 8, Red, Blue));
    Held<VekTexture> texture;
    ASSERT_EQ(VekTexture::loadDefault(path.c_str(), texture.out()), 0);
    struct Case {
        const char* name;
        bool flipped;
        uint32_t top, bottom;
    };
    // Both cases draw a 32 x 32 quad at (16, 16), which covers 16..47. The probes at rows 18 and
    // 22 lie in its upper half and those at rows 42 and 45 in its lower half, so flipping swaps
    // which colour each half expects.
    for (const Case& c : {Case{"upright", false, Red, Blue}, Case{"flipped", true, Blue, Red}}) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT);
        Held<VekSprite2D> sprite(new VekSprite2D);
        sprite->setPosition(16.0f, 16.0f);
        sprite->setSize(32.0f, 32.0f);
        sprite->setTexture(texture.get());
        // Both calls map the whole texture; the flipped one mirrors it vertically.
        c.flipped ? sprite->resetTexCoordsFlipped() : sprite->resetTexCoords();
        sprite->draw();
        EXPECT_SCREEN(32, 22, c.top);
        EXPECT_SCREEN(20, 18, c.top);
        EXPECT_SCREEN(32, 42, c.bottom);
        EXPECT_SCREEN(44, 45, c.bottom);
    }
}

// The texture is red, but with no texture coordinates set the sprite draws as a plain green square
// and leaves texturing off.
TEST_F(SpriteGLTest, TextureWithoutCoordinatesDrawsTheColourAlone) {
    const std::string path = writeTGA("red.tga", TGATest::twoColours(8, 8, Red, Red));
    Held<VekTexture> texture;
    ASSERT_EQ(VekTexture::loadDefault(path.c_str(), texture.out()), 0);
    Held<VekSprite2D> sprite(new VekSprite2D);
    sprite->setTexture(texture.get());
    sprite->setColor(0.0f, 1.0f, 0.0f, 1.0f);
    sprite->draw();
    EXPECT_SCREEN(8, 8, Green);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

// Each case configures a fresh default 16 x 16 sprite, then probes pixels that must show the case
// colour and pixels that must stay black.
TEST_F(SpriteGLTest, PivotRotationScaleAndColourPlaceAndTintTheQuad) {
    struct Case {
        const char* name;
        std::function<void(VekSprite2D&)> setUp;
        std::vector<std::pair<int, int>> lit, dark;
        // Defaults to white so only tinting cases name a colour.
        uint32_t colour = White;
    };
    const std::vector<Case> cases = {
        {"centre pivot",
         [](VekSprite2D& s) {
             s.setPosition(32.0f, 32.0f);
             // A centre pivot puts the square's middle at (32, 32), so it spans 24..39 on both
             // axes, and 23 and 40 are outside.
             s.setPivot(0.5f, 0.5f);
         },
         {{24, 24}, {39, 39}},
         {{23, 32}, {40, 32}, {32, 23}, {32, 40}}},
        {"bottom-right pivot",
         [](VekSprite2D& s) {
             s.setPosition(32.0f, 32.0f);
             // A pivot at (1, 1) puts the bottom-right corner at the position, so the square spans
             // 16..31 and (32, 32) is outside.
             s.setPivot(1.0f, 1.0f);
         },
         {{16, 16}, {31, 31}},
         {{32, 32}, {15, 20}}},
        {"scale",
         [](VekSprite2D& s) {
             s.setPosition(10.0f, 10.0f);
             // Scaling 2 by 0.5 turns the 16 x 16 square into 32 x 8, spanning x 10..41 and y
             // 10..17.
             const VekPoint2F scale(2.0f, 0.5f);
             s.setScale(&scale);
         },
         {{10, 10}, {41, 17}},
         {{42, 12}, {12, 18}}},
        // A quarter turn is counter-clockwise on screen: the 20 x 8 bar stands upwards.
        {"rotation",
         [](VekSprite2D& s) {
             // Turning about the top-left corner at (32, 32), the 20-long side runs up from y 32
             // to 12 and the 8-wide side runs right from x 32 to 40.
             s.setPosition(32.0f, 32.0f);
             s.setSize(20.0f, 8.0f);
             s.setAngle(90.0f);
         },
         {{33, 13}, {39, 31}},
         {{45, 34}, {33, 34}, {30, 20}}},
        {"colour",
         [](VekSprite2D& s) {
             s.setPosition(0.0f, 0.0f);
             s.setColor(1.0f, 0.0f, 0.0f, 1.0f);
         },
         {{1, 1}, {14, 14}},
         {{17, 8}},
         Red},
        {"corner colours",
         [](VekSprite2D& s) {
             s.setPosition(0.0f, 0.0f);
             // Corner mode stores four RGBA groups, so index 4 * corner is each corner's red
             // channel. Zeroing all four leaves green and blue at full, which is 0x00FFFF.
             s.setCornerColorsWhite();
             for (int corner = 0; corner < 4; ++corner)
                 s.colors()[4 * corner] = 0.0f; // cyan everywhere
         },
         {{1, 1}, {14, 14}},
         {{17, 8}},
         0x00FFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT);
        Held<VekSprite2D> sprite(new VekSprite2D);
        c.setUp(*sprite.get());
        sprite->draw();
        for (auto [x, y] : c.lit)
            EXPECT_SCREEN(x, y, c.colour);
        for (auto [x, y] : c.dark)
            EXPECT_SCREEN(x, y, Black);
    }
}

// The cases show the pushed byte's rule: a positive value hides, zero shows, and a negative value
// toggles the current state.
TEST_F(SpriteGLTest, HiddenPropertyTogglesShowsAndHides) {
    struct Case {
        bool hiddenBefore;
        int8_t value;
        bool hiddenAfter;
    };
    for (const Case& c :
         {Case{false, 1, true}, Case{true, 0, false}, Case{false, 0, false}, Case{false, -1, true},
          Case{true, -1, false}, Case{false, 100, true}, Case{true, -128, false}}) {
        SCOPED_TRACE(testing::Message() << "value " << int(c.value));
        VekSprite2D sprite;
        // setHidden takes the same signed convention as the pushed value.
        sprite.setHidden(c.hiddenBefore ? 1 : 0);
        push(sprite, Id::Hide, &c.value);
        EXPECT_EQ(sprite.isHidden(), c.hiddenAfter);
    }
    Held<VekSprite2D> sprite(new VekSprite2D);
    const int8_t hide = 1;
    push(*sprite.get(), Id::Hide, &hide);
    sprite->draw();
    EXPECT_SCREEN(8, 8, Black);
    // Three toggles from hidden end shown (hidden, shown, hidden, shown), so the second draw is
    // white.
    sprite->setHidden(-1);
    sprite->setHidden(-1);
    sprite->setHidden(-1);
    sprite->draw();
    EXPECT_SCREEN(8, 8, White);
}

// setWrap takes small mode numbers; the cases check which GL wrap value each one reaches on the
// bound texture.
TEST_F(SpriteGLTest, WrapModesReachGLThroughTheTable) {
    const std::string path = writeTGA("w.tga", TGATest::twoColours(4, 4, Red, Blue));
    Held<VekTexture> texture;
    ASSERT_EQ(VekTexture::loadDefault(path.c_str(), texture.out()), 0);
    struct Case {
        uint8_t mode;
        GLint gl;
    };
    // Even modes give GL_REPEAT and odd ones GL_CLAMP_TO_EDGE, and out-of-range 200 repeats.
    for (const Case& c : {Case{0, GL_REPEAT}, Case{1, GL_CLAMP_TO_EDGE}, Case{2, GL_REPEAT},
                          Case{3, GL_CLAMP_TO_EDGE}, Case{200, GL_REPEAT}}) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode));
        VekSprite2D sprite;
        sprite.setTexture(texture.get());
        sprite.resetTexCoords();
        // The t mode is 3 - mode % 4, which has the opposite parity, so t clamps whenever s
        // repeats: mode 0 gives t 3 and clamps, mode 1 gives t 2 and repeats.
        sprite.setWrap(c.mode, 3 - c.mode % 4);
        sprite.draw();
        // glGetTexParameteriv reads whichever texture is bound to GL_TEXTURE_2D, so the check
        // depends on the draw leaving the sprite's texture bound.
        GLint s = 0, t = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &t);
        EXPECT_EQ(s, c.gl);
        EXPECT_EQ(t, (3 - c.mode % 4) % 2 ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    }
}

// A framer read from a VEKTFR file: slot 0 the red quadrant, 1 the green one, 2 the blue one
// (pivot at its centre), 3 empty, 4 the whole atlas.
class SpriteFrameTest : public SpriteGLTest {
protected:
    // The atlas must be written before the frames file is loaded, because the frames name their
    // texture "atlas".
    void SetUp() override {
        SpriteGLTest::SetUp();
        writeTGA("atlas.tga", quadrants());
        // Frame ids 0, 1, 2 and 4 are listed, leaving id 3 without an entry; frame 4 gives no
        // pixel coordinates.
        const std::string file = dir_.write("atlas.vtf", R"({"texture_anim_frames": [
            {"frame_id": 0, "tex_name": "atlas", "pixel_tex_coords_uv": [0,0, 7,0, 7,7, 0,7]},
            {"frame_id": 1, "tex_name": "atlas", "pixel_tex_coords_uv": [8,0, 15,0, 15,7, 8,7]},
            {"frame_id": 2, "tex_name": "atlas", "pixel_tex_coords_uv": [0,8, 7,8, 7,15, 0,15],
             "pivot_point": [0.5, 0.5]},
            {"frame_id": 4, "tex_name": "atlas"}]})");
        framer_.object = new VekTextureAnimFramer;
        ASSERT_EQ(framer_->loadFile(file.c_str()), 0);
        // The count is 5 rather than 4: slots run up to the highest id, including the gap at 3.
        ASSERT_EQ(framer_->frameCount(), 5u);
        // The gap slot reads back as null, which the animation test relies on.
        ASSERT_EQ(frame(3), nullptr);
    }
    void TearDown() override {
        vekReleaseAndClear(framer_.object);
        SpriteGLTest::TearDown();
    }
    // Returns null for the empty slot 3.
    VekTextureAnimFrame* frame(uint32_t i) const { return framer_->textureFrameAt(i); }
    // Draws the sprite four times enlarged at (16, 16) on a black frame.
    static void drawLarge(VekSprite2D& sprite) {
        glClear(GL_COLOR_BUFFER_BIT);
        sprite.setPosition(16.0f, 16.0f);
        // Scale 4 turns an 8 x 8 frame into 32 x 32, spanning 16..47 with a top-left pivot.
        sprite.setScale(4.0f);
        sprite.draw();
    }

    Held<VekTextureAnimFramer> framer_;
};

TEST_F(SpriteFrameTest, FrameSelectsASubRectangleWithItsSizeAndPivot) {
    Held<VekSprite2D> sprite(new VekSprite2D);
    // Pushing a frame replaces the sprite's texture and takes the frame's 8-pixel size and its
    // pivot.
    push(*sprite.get(), Id::TextureFrame, frame(1));
    EXPECT_EQ(sprite->texture(), frame(1)->getTexture());
    EXPECT_EQ(sprite->size().width(), 8.0f);
    EXPECT_EQ(sprite->size().height(), 8.0f);
    drawLarge(*sprite.get());
    for (auto [x, y] : {std::pair{20, 20}, {43, 20}, {20, 43}, {43, 43}, {32, 32}})
        EXPECT_SCREEN(x, y, Green);
    EXPECT_SCREEN(14, 32, Black);

    // The pivot comes with the frame: the blue quadrant is centred on the position.
    push(*sprite.get(), Id::TextureFrame, frame(2));
    // With frame 2's centre pivot the 32 x 32 quad centres on (16, 16), spanning 0..31, so (32,
    // 32) is black.
    EXPECT_EQ(sprite->pivot().x(), 0.5f);
    drawLarge(*sprite.get());
    EXPECT_SCREEN(4, 4, Blue);
    EXPECT_SCREEN(27, 27, Blue);
    EXPECT_SCREEN(32, 32, Black);
}

// With all three keep flags set, a pushed frame leaves size, pivot and texture as they were.
TEST_F(SpriteFrameTest, KeptPropertiesSurviveAFrame) {
    Held<VekTexture> other = blankTexture("other", 4, 4);
    VekSprite2D sprite;
    sprite.setKeepSize(true);
    sprite.setKeepPivot(true);
    sprite.setKeepTexture(true);
    push(sprite, Id::TextureFrame, frame(2));
    // 16 is the default size, not frame 2's 8, and the pivot stays at 0 instead of the frame's
    // 0.5.
    EXPECT_EQ(sprite.size().width(), 16.0f);
    EXPECT_EQ(sprite.pivot().x(), 0.0f);
    // Without a texture of its own the frame's corners are not taken either.
    EXPECT_EQ(sprite.texture(), nullptr);
    EXPECT_EQ(sprite.texCoords(), nullptr);

    // Once the sprite has its own texture, the frame still supplies corner coordinates but the
    // texture stays the sprite's.
    sprite.setTexture(other.get());
    push(sprite, Id::TextureFrame, frame(2));
    EXPECT_EQ(sprite.texture(), other.get());
    EXPECT_EQ(coords(sprite.texCoords()), coords(frame(2)->texCoords()));
}

// Four keys, each lasting 1.0, show frame ids 2, 3, 1 and 0 in that order; the manager's update
// calls accumulate time against them.
TEST_F(SpriteFrameTest, AnimationStepsFramesOnAnUpdateManager) {
    // Frame 3 is an empty slot: the sprite keeps what it shows.
    auto* anim = new VekFrameAnim(4);
    const uint32_t ids[] = {2, 3, 1, 0};
    for (uint32_t i = 0; i < 4; ++i)
        anim->setKeyAt(i, new VekFrameAnimKeyId(ids[i], 1.0f));
    auto* updater = new VekTextureFrameAnimUpdater;
    // The first call attaches the framer and returns 0; repeating the same framer returns 1
    // instead.
    EXPECT_EQ(updater->setFramer(framer_.get()), 0);
    EXPECT_EQ(updater->setFramer(framer_.get()), 1);
    updater->setFrameAnim(anim);
    // The test drops its own reference here and from then on reaches the animation only through
    // the updater.
    vekRelease(anim);
    Held<VekSprite2D> sprite(new VekSprite2D);
    updater->addTarget(sprite.get());
    Held<VekObjectUpdateManager> manager(new VekObjectUpdateManager);
    manager->addObject(updater, true);
    // The updater is still used after this release, so the manager's registration keeps it alive.
    vekRelease(updater);

    // At time 0.1 key 0 is current, so frame 2's coordinates reach the sprite.
    manager->update(nullptr, 0.1);
    EXPECT_EQ(updater->currentFrame(), frame(2));
    EXPECT_EQ(coords(sprite->texCoords()), coords(frame(2)->texCoords()));
    // Inside the same key nothing is pushed.
    sprite->setTexCoords(nullptr);
    // Time 0.6 is still inside key 0, so the coordinates cleared just before stay null.
    manager->update(nullptr, 0.5);
    EXPECT_EQ(sprite->texCoords(), nullptr);
    // Restores coordinates so the later draws are textured.
    sprite->resetTexCoords();

    // Time 1.1 enters key 1, the empty slot: the updater has no frame, and the sprite keeps frame
    // 2's pivot of 0.5.
    manager->update(nullptr, 0.5); // key 1: the empty slot
    EXPECT_EQ(updater->currentFrame(), nullptr);
    EXPECT_EQ(sprite->pivot().x(), 0.5f);
    // Time 2.1 is in key 2, frame 1, so the quad shows green.
    manager->update(nullptr, 1.0); // key 2: green
    drawLarge(*sprite.get());
    EXPECT_SCREEN(20, 20, Green);
    // Times 3.1 and 4.1 run through the last key and past the end. The manager then holds no
    // active objects, and the sprite keeps the red frame.
    manager->update(nullptr, 1.0); // key 3: red, to the end
    manager->update(nullptr, 1.0);
    EXPECT_TRUE(manager->activeObjects().empty());
    drawLarge(*sprite.get());
    EXPECT_SCREEN(20, 20, Red);
}

// Setting the animation after the framer makes key 0's frame current at once, before any step.
TEST_F(SpriteFrameTest, ANewFramerDropsTheCurrentFrame) {
    auto* anim = new VekFrameAnim(1);
    anim->setKeyAt(0, new VekFrameAnimKeyId(1, 1.0f));
    Held<VekTextureFrameAnimUpdater> updater(new VekTextureFrameAnimUpdater);
    updater->setFramer(framer_.get());
    updater->setFrameAnim(anim);
    vekRelease(anim);
    EXPECT_EQ(updater->currentFrame(), frame(1));
    EXPECT_EQ(updater->value(), frame(1));
    // Detaching the framer clears the current value, and a step afterwards returns 0.
    updater->setFramer(nullptr);
    EXPECT_EQ(updater->value(), nullptr);
    EXPECT_EQ(updater->step(1.0f), 0);
}

// With pivot (0.5, 0.5), the 100 x 50 sprite at (200, 100) spans x 150..250 and y 75..125.
TEST(VekSpriteTest, ExtentAndContainment) {
    VekSprite2D sprite;
    sprite.setPivot(0.5f, 0.5f);
    sprite.setSize(100.0f, 50.0f);
    sprite.setPosition(200.0f, 100.0f);
    EXPECT_EQ(sprite.minX(), 150.0f);
    EXPECT_EQ(sprite.maxX(), 250.0f);
    EXPECT_EQ(sprite.minY(), 75.0f);
    EXPECT_EQ(sprite.maxY(), 125.0f);
    // The edge itself is outside: x 150 fails and x 151 passes.
    EXPECT_FALSE(sprite.containsPoint(150.0f, 100.0f));
    EXPECT_TRUE(sprite.containsPoint(151.0f, 100.0f));
    const VekMargins margins(2.0f, 3.0f, 4.0f, 5.0f);
    // Margins (2, 3, 4, 5) widen the box by 2 on the left, 3 on the right, 4 on the low-y side and
    // 5 on the high-y side, still excluding the edges. The edges become x 148 and 253 and y 71 and
    // 130, matching the four checks that follow.
    EXPECT_TRUE(sprite.containsPoint(149.0f, 100.0f, &margins));
    EXPECT_FALSE(sprite.containsPoint(148.0f, 100.0f, &margins));
    EXPECT_TRUE(sprite.containsPoint(252.5f, 72.0f, &margins));
    EXPECT_FALSE(sprite.containsPoint(200.0f, 130.0f, &margins));
    EXPECT_TRUE(sprite.containsPoint(200.0f, 129.0f, &margins));
    // A null margins pointer behaves as no margins, so 149 is outside again.
    EXPECT_FALSE(sprite.containsPoint(149.0f, 100.0f, nullptr));

    const VekPoint2F scale(2.0f, 3.0f);
    // Scaling changes the scaled extent around the pivot: 200 wide gives minX 200 - 100 = 100. The
    // stored size stays 100.
    sprite.setScale(&scale);
    EXPECT_EQ(sprite.scaledWidth(), 200.0f);
    EXPECT_EQ(sprite.scaledHeight(), 150.0f);
    EXPECT_EQ(sprite.minX(), 100.0f);
    EXPECT_EQ(sprite.size().width(), 100.0f);
}

TEST(VekSpriteTest, PropertiesDriveTheScreenSprite) {
    VekSprite2D sprite;
    const VekPoint2F position(3.0f, 4.0f);
    // PositionXY sets both axes; the later PositionX push replaces only x, leaving y at 4.
    push(sprite, Id::PositionXY, &position);
    const float x = 7.0f, angle = 45.0f, scaleX = 2.0f, uniform = 3.0f;
    push(sprite, Id::PositionX, &x);
    push(sprite, Id::RotationZ, &angle);
    // ScaleX changes only x, so y keeps its default of 1 until ScaleUniformXY sets both.
    push(sprite, Id::ScaleX, &scaleX);
    EXPECT_EQ(sprite.position().x(), 7.0f);
    EXPECT_EQ(sprite.position().y(), 4.0f);
    EXPECT_EQ(sprite.angle(), 45.0f);
    EXPECT_EQ(sprite.scale()->x(), 2.0f);
    EXPECT_EQ(sprite.scale()->y(), 1.0f);
    push(sprite, Id::ScaleUniformXY, &uniform);
    EXPECT_EQ(sprite.scale()->y(), 3.0f);

    // Size changes mark the geometry; the quad follows.
    sprite.quad();
    const VekSize2F size(10.0f, 20.0f);
    push(sprite, Id::Size2F, &size);
    // The rebuilt quad starts at the origin and extends down in negative y: 10 wide, reaching -20.
    EXPECT_TRUE(sprite.flags() & VekSpriteFlags::GeometryDirty);
    EXPECT_EQ(coords(sprite.quad()), (std::vector<float>{0, 0, 10, 0, 10, -20, 0, -20}));
    push(sprite, Id::Size2F, &size);
    // The quad() call above cleared the flag, and pushing an equal size does not set it again.
    EXPECT_FALSE(sprite.flags() & VekSpriteFlags::GeometryDirty);

    // Ids another kind of object handles, or none, change nothing; nor does a null value.
    const VekPoint3F point(9.0f, 9.0f, 9.0f);
    // A 3D position id, a null value and the unknown id 1000 are all ignored, so x stays 7.
    push(sprite, Id::PositionXYZ, &point);
    push(sprite, Id::PositionXY, nullptr);
    sprite.setAnimatedProperty(nullptr, 1000, 0, &x);
    EXPECT_EQ(sprite.position().x(), 7.0f);
}

// Viewport ids are fractions of the current camera's viewport: 0.5 of 200 wide gives x 100, and
// 0.25 of 100 high gives y 25.
TEST_F(SpriteGLTest, ViewportPropertiesScaleByTheCurrentCamera) {
    camera_->setViewport(0.0f, 0.0f, 200.0f, 100.0f);
    VekSprite2D sprite;
    const float half = 0.5f, quarter = 0.25f;
    push(sprite, Id::ViewportX, &half);
    push(sprite, Id::ViewportY, &quarter);
    EXPECT_EQ(sprite.position().x(), 100.0f);
    EXPECT_EQ(sprite.position().y(), 25.0f);
    const VekPoint2F both(0.1f, 1.0f);
    push(sprite, Id::ViewportXY, &both);
    // 0.1 times 200 is not exact in float, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(sprite.position().x(), 20.0f);
    EXPECT_EQ(sprite.position().y(), 100.0f);
}

// A sprite starts with no colour; each setter switches to Single mode and fills unset channels
// from white.
TEST(VekSpriteTest, ColourSettersStartFromWhite) {
    VekSprite2D sprite;
    EXPECT_EQ(sprite.colorMode(), VekSpriteColorMode::None);
    // setGrey writes 0.5 into red, green and blue and leaves alpha at white's 1.
    sprite.setGrey(0.5f);
    EXPECT_EQ(colours(sprite), (std::vector<float>{0.5f, 0.5f, 0.5f, 1.0f}));
    sprite.clearColor();
    // After clearColor, setAlpha gives white with alpha 0.25.
    sprite.setAlpha(0.25f);
    EXPECT_EQ(colours(sprite), (std::vector<float>{1, 1, 1, 0.25f}));

    // Per-corner colours give way to one colour.
    sprite.setCornerColorsWhite();
    EXPECT_EQ(colours(sprite).size(), 16u);
    const VekColor3F rgb(0.1f, 0.2f, 0.3f);
    // A three-channel colour replaces the 16 corner floats with one RGBA and resets alpha to 1.
    push(sprite, Id::Color3F, &rgb);
    EXPECT_EQ(colours(sprite), (std::vector<float>{0.1f, 0.2f, 0.3f, 1.0f}));
    const VekColor4F rgba(0.4f, 0.5f, 0.6f, 0.7f);
    push(sprite, Id::Color4F, &rgba);
    const float grey = 0.8f, alpha = 0.9f;
    // Alpha replaces only the fourth channel of the Color4F, and ColorGrey then replaces only the
    // first three, keeping 0.9.
    push(sprite, Id::Alpha, &alpha);
    EXPECT_EQ(colours(sprite), (std::vector<float>{0.4f, 0.5f, 0.6f, 0.9f}));
    push(sprite, Id::ColorGrey, &grey);
    EXPECT_EQ(colours(sprite), (std::vector<float>{0.8f, 0.8f, 0.8f, 0.9f}));
    // A null colour pointer drops back to no colour.
    sprite.setColor(static_cast<const VekColor4F*>(nullptr));
    EXPECT_EQ(sprite.colorMode(), VekSpriteColorMode::None);
}

TEST_F(SpriteGLTest, TextureCoordinateHelpers) {
    VekSprite2D sprite;
    const VekRect2F rect(64.0f, 32.0f, 64.0f, 32.0f);
    // Without a texture there are no pixel dimensions to divide by, so the call fails and leaves
    // no coordinates.
    EXPECT_EQ(sprite.setTexCoordsFromPixelRect(&rect, false, false), -1);
    EXPECT_EQ(sprite.texCoords(), nullptr);
    Held<VekTexture> texture = blankTexture("atlas", 256, 128);
    sprite.setTexture(texture.get());
    EXPECT_EQ(sprite.setTexCoordsFromPixelRect(nullptr, false, false), -1);

    // On the 256 x 128 texture, x 64..128 gives u 0.25..0.5. With these flags, y 32..64 gives v as
    // 1 - y / 128, that is 0.75 then 0.5. The call also sizes the sprite to the 64 x 32 rectangle.
    EXPECT_EQ(sprite.setTexCoordsFromPixelRect(&rect, false, true), 0);
    EXPECT_EQ(coords(sprite.texCoords()),
              (std::vector<float>{0.25f, 0.75f, 0.5f, 0.75f, 0.5f, 0.5f, 0.25f, 0.5f}));
    EXPECT_EQ(sprite.size().width(), 64.0f);
    EXPECT_EQ(sprite.size().height(), 32.0f);
    // The other flag pair yields the same u and v ranges with the corners' v values in reverse
    // order: 0.5, 0.5, 0.75, 0.75.
    EXPECT_EQ(sprite.setTexCoordsFromPixelRect(&rect, true, false), 0);
    EXPECT_EQ(coords(sprite.texCoords()),
              (std::vector<float>{0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0.75f, 0.25f, 0.75f}));

    sprite.resetTexCoords();
    // A flip replaces u with 1 - u, v with 1 - v or both, so flipping both again turns
    // {1,1,0,1,0,0,1,0} into {0,0,1,0,1,1,0,1}.
    sprite.flipTexCoords(true, false);
    EXPECT_EQ(coords(sprite.texCoords()), (std::vector<float>{1, 1, 0, 1, 0, 0, 1, 0}));
    sprite.flipTexCoords(true, true);
    EXPECT_EQ(coords(sprite.texCoords()), (std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}));
    // Corner 7 is past the four corners and changes nothing; setTexCoordU then sets only corner
    // 2's u, the fifth float.
    sprite.setTexCoord(7, 0.5f, 0.5f);
    sprite.setTexCoordU(2, 0.5f);
    EXPECT_EQ(coords(sprite.texCoords()), (std::vector<float>{0, 0, 1, 0, 0.5f, 1, 0, 1}));
}

// Each texture starts with a count of 1 from its Held owner; the sprite adds one while it uses a
// texture.
TEST_F(SpriteGLTest, TextureReferencesAreCountedOnce) {
    Held<VekTexture> a = blankTexture("a", 4, 4);
    Held<VekTexture> b = blankTexture("b", 4, 4);
    {
        VekSprite2D sprite;
        push(sprite, Id::Texture, a.get());
        // Pushing the texture retains it once; setting the same texture again adds nothing.
        EXPECT_EQ(a->retainCount(), 2);
        sprite.setTexture(a.get());
        EXPECT_EQ(a->retainCount(), 2);
        // Switching releases the old texture and retains the new one.
        sprite.setTexture(b.get());
        EXPECT_EQ(a->retainCount(), 1);
        EXPECT_EQ(b->retainCount(), 2);
    }
    // Destroying the sprite at the end of the block releases b.
    EXPECT_EQ(b->retainCount(), 1);
}

// The 3D sprite stores size in units, converting pixel sizes by its pixels-per-unit value.
TEST_F(SpriteGLTest, SpaceSpriteHoldsUnitsAndDrawsInModelViewSpace) {
    VekSprite3D sprite;
    sprite.setSize(512.0f, 256.0f);
    // 512 x 256 pixels become 2 x 1 units at the default ratio of 256.
    EXPECT_EQ(sprite.size().width(), 2.0f);
    EXPECT_EQ(sprite.size().height(), 1.0f);
    // Changing the ratio recomputes the unit size from the pixel size: 512 / 128 = 4.
    sprite.setPixelsPerUnit(128.0f);
    EXPECT_EQ(sprite.size().width(), 4.0f);
    EXPECT_EQ(sprite.size().height(), 2.0f);
    // A zero ratio is ignored and 128 stays.
    sprite.setPixelsPerUnit(0.0f);
    EXPECT_EQ(sprite.pixelsPerUnit(), 128.0f);
    const float width = 256.0f;
    // The Width property is in pixels too: 256 / 128 = 2 units.
    push(sprite, Id::Width, &width);
    EXPECT_EQ(sprite.size().width(), 2.0f);

    // One pixel per unit under the pixel projection: a 16 x 16 square hanging below (10, 40).
    sprite.setPixelsPerUnit(1.0f);
    EXPECT_EQ(sprite.size().width(), 256.0f);
    sprite.setSize(16.0f, 16.0f);
    sprite.setPosition(10.0f, 40.0f, 0.0f);
    sprite.draw();
    EXPECT_EQ(TestGL::pixel(12, 30) >> 8, White);
    EXPECT_EQ(TestGL::pixel(12, 42) >> 8, Black);
    // Half a turn about x swings it above the position.
    glClear(GL_COLOR_BUFFER_BIT);
    const float half = 180.0f;
    push(sprite, Id::RotationX, &half);
    // Rotating about x leaves the y rotation untouched.
    EXPECT_EQ(sprite.rotation()->y(), 0.0f);
    sprite.draw();
    EXPECT_EQ(TestGL::pixel(12, 30) >> 8, Black);
    EXPECT_EQ(TestGL::pixel(12, 42) >> 8, White);
}

// getFaces splits the quad into two triangles without a draw.
TEST(VekSpriteTest, FacesNeedBothSlotsAndFollowTheUndrawnQuad) {
    VekSprite3D sprite;
    sprite.setPixelsPerUnit(1.0f);
    sprite.setSize(4.0f, 2.0f);
    sprite.setPivot(0.5f, 0.5f);
    VekFace a, b;
    VekFace* onlyFirst[2] = {&a, nullptr};
    VekFace* onlySecond[2] = {nullptr, &b};
    // A null array, or either slot null, returns -1 and leaves face a without vertices.
    EXPECT_EQ(sprite.getFaces(nullptr), -1);
    EXPECT_EQ(sprite.getFaces(onlyFirst), -1);
    EXPECT_EQ(sprite.getFaces(onlySecond), -1);
    EXPECT_EQ(a.vertex(0), nullptr);

    VekFace* both[2] = {&a, &b};
    ASSERT_EQ(sprite.getFaces(both), 0);
    // The 4 x 2 quad centred on its pivot spans x -2..2 and y -1..1. Face a takes top-left,
    // top-right and bottom-right, and face b takes top-left, bottom-right and bottom-left, all at
    // z 0.
    const float expectedA[3][2] = {{-2, 1}, {2, 1}, {2, -1}};
    const float expectedB[3][2] = {{-2, 1}, {2, -1}, {-2, -1}};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(a.vertexX(i), expectedA[i][0]);
        EXPECT_EQ(a.vertexY(i), expectedA[i][1]);
        EXPECT_EQ(b.vertexX(i), expectedB[i][0]);
        EXPECT_EQ(b.vertexY(i), expectedB[i][1]);
        EXPECT_EQ(b.vertexZ(i), 0.0f);
    }
}

} // namespace
