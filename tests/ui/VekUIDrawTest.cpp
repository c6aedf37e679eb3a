// Drawing of view trees, read back from a real offscreen framebuffer under a real 2D camera.
#include "UITestSupport.h"

#include "app/VekActivity.h"
#include "app/VekMouseState.h"
#include "render/VekCamera3D.h"
#include "render/VekShapes.h"
#include "render/VekVertexArrayData.h"
#include "ui/VekUIBitmapImage.h"
#include "ui/VekUIControl.h"
#include "ui/VekUIScrollView.h"
#include "ui/VekUISlider.h"
#include "ui/VekUITheme.h"
#include "ui/VekUIVectorImage.h"

#include <cmath>
#include <string>
#include <vector>

using namespace UITest;
using namespace VekUIViewFlags;

namespace {

constexpr uint32_t Grey = 0x404040;

// Notes whether its content was drawn, and whether the scissor test was on at the time.
class Recorder : public VekUIView {
public:
    explicit Recorder(const VekRect2F& frame, uint32_t flags = 0) : VekUIView(frame, flags) {}
    void drawContent(uint8_t) override {
        ++drawn;
        scissored = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    }
    int drawn = 0;
    bool scissored = false;
};

class VekUIDrawTest : public Canvas2D {
protected:
    void draw(VekUIView* root) {
        root->layoutIfNeeded();
        root->drawTree(nullptr, nullptr, VekUIControlState::Normal);
    }
    // Loads an 8 x 4 picture into the texture: the left half red, the right half green.
    static void loadHalves(DataDirectory& data, Held<VekTexture>& texture) {
        const std::string path =
            data.write("halves.tga", tga(8, 4, [](int x, int) { return x < 4 ? Red : Green; }));
        ASSERT_GE(VekTexture::loadDefault(path.c_str(), texture.out()), 0);
    }
};

TEST_F(VekUIDrawTest, AClippingParentCutsItsChildrenToItsContentBox) {
    Held<VekUIView> root(new VekUIView(rect(0, 0, Width, Height)));
    auto* parent = add(root.get(), new VekUIView(rect(20, 20, 60, 40), ClipsChildren));
    VekMargins padding(5, 5, 5, 5);
    parent->setPadding(&padding); // content box (25, 25) to (75, 55)
    paint(add(parent, new VekUIView(rect(10, 10, 100, 100))), Green);
    draw(root.get());
    EXPECT_TRUE(near(at(40, 40), Green));
    EXPECT_TRUE(near(at(78, 40), Black)); // in the parent's padding
    EXPECT_TRUE(near(at(100, 40), Black));
    EXPECT_TRUE(near(at(40, 58), Black));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(VekUIDrawTest, AChildOutsideTheClipDrawsNothingButItsChildrenAreVisited) {
    Held<VekUIView> root(new VekUIView(rect(0, 0, Width, Height)));
    auto* parent = add(root.get(), new VekUIView(rect(20, 20, 60, 40), ClipsChildren));
    // Wholly right of the clip (20 to 80), with a child reaching back into it.
    auto* outside = add(parent, new Recorder(rect(70, 0, 20, 20)));
    paint(outside, Red);
    auto* inside = add(outside, new Recorder(rect(-60, 10, 10, 10)));
    paint(inside, Green);
    // A child that straddles the edge draws, cut.
    auto* straddling = add(parent, new Recorder(rect(50, 30, 30, 30)));
    paint(straddling, Blue);
    draw(root.get());
    EXPECT_EQ(outside->drawn, 0);
    EXPECT_EQ(inside->drawn, 1);
    EXPECT_TRUE(near(at(35, 35), Green));
    EXPECT_EQ(straddling->drawn, 1);
    EXPECT_TRUE(straddling->scissored);
    EXPECT_TRUE(near(at(75, 55), Blue));
    EXPECT_TRUE(near(at(85, 55), Black));
}

TEST_F(VekUIDrawTest, NoScissorUnderANon2DCameraAndTheStateIsPutBack) {
    Held<VekUIView> root(new VekUIView(rect(0, 0, Width, Height)));
    auto* parent = add(root.get(), new VekUIView(rect(20, 20, 60, 40), ClipsChildren));
    auto* child = add(parent, new Recorder(rect(0, 0, 10, 10)));
    auto* nested = add(child, new Recorder(rect(0, 0, 10, 10)));
    root->layoutIfNeeded();

    for (bool is2D : {true, false}) {
        if (!is2D) {
            VekCamera::destroyCurrent();
            VekCamera::createCurrent(VekCameraType::Perspective, 0)->applyProjection();
        }
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        root->drawTree(nullptr, nullptr, VekUIControlState::Normal);
        EXPECT_EQ(child->scissored, is2D);
        EXPECT_EQ(nested->scissored, is2D);
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        EXPECT_EQ(VekMatrixStack::current()->depth(), 0u);
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1);
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        EXPECT_EQ(m[12], 0.0f);
        EXPECT_EQ(m[13], 0.0f);
    }
}

TEST_F(VekUIDrawTest, APressedControlAndItsChildrenDrawTheirPressedSubStyles) {
    Held<VekUIView> root(new VekUIView(rect(0, 0, Width, Height)));
    auto* control = add(root.get(), new VekUIControl(rect(10, 10, 40, 40)));
    paint(control, Red);
    control->backgroundStyle()
        ->getOrCreateSubStyle(VekDrawStyleState::Pressed)
        ->setColor(VekDrawStyleColor::Main, VekColor4F(0, 1, 0, 1));
    auto* child = add(control, new VekUIView(rect(10, 10, 10, 10)));
    paint(child, Blue);
    child->backgroundStyle()
        ->getOrCreateSubStyle(VekDrawStyleState::Pressed)
        ->setColor(VekDrawStyleColor::Main, VekColor4F(1, 1, 1, 1));

    struct Case {
        uint8_t state;
        uint32_t control, child;
    } cases[] = {
        {VekUIControlState::Normal, Red, Blue},
        {VekUIControlState::Pressed, Green, White},
        {VekUIControlState::Disabled, Red, Blue}, // no disabled sub-style: the style itself
    };
    for (const Case& c : cases) {
        control->setState(c.state);
        clear();
        draw(root.get());
        EXPECT_TRUE(near(at(15, 15), c.control)) << int(c.state);
        EXPECT_TRUE(near(at(25, 25), c.child)) << int(c.state);
    }
}

TEST_F(VekUIDrawTest, ALetterboxedRootFillsTheViewportAndDrawingClipsAndHitsAgree) {
    // 16:9 in the 4:3 window: a 160 x 90 viewport with 15-pixel bands above and below.
    camera->setFixedAspect(16.0f / 9.0f);
    camera->fitToDisplay();
    camera->applyOrtho();
    Held<VekActivity> activity(new VekActivity);
    Held<VekUIView> root(new VekUIView(FillParentWidth | FillParentHeight));
    activity->setRootView(root.get());
    paint(root.get(), Blue);
    auto* clipper = add(root.get(), new VekUIView(rect(10, 10, 40, 30), ClipsChildren));
    paint(add(clipper, new VekUIView(rect(0, 0, 80, 80))), Green);
    auto* control = add(root.get(), new VekUIControl(rect(100, 50, 30, 20)));
    paint(control, Red);
    activity->drawUserInterface();

    EXPECT_FLOAT_EQ(root->outerWidth(), 160.0f);
    EXPECT_FLOAT_EQ(root->outerHeight(), 90.0f);
    EXPECT_TRUE(near(at(80, 5), Black));
    EXPECT_TRUE(near(at(80, 114), Black));
    EXPECT_TRUE(near(at(80, 20), Blue));
    // The clipper covers (10, 25) to (50, 55) of the window; its child is cut there.
    EXPECT_TRUE(near(at(20, 35), Green));
    EXPECT_TRUE(near(at(60, 35), Blue));
    EXPECT_TRUE(near(at(20, 60), Blue));
    EXPECT_TRUE(near(at(110, 75), Red));

    // The pointer in window pixels finds the control where it was drawn.
    VekMouseState mouse(1);
    mouse.setPosition(VekPoint2I(110, 75));
    activity->mouseButtonDown(0, &mouse);
    EXPECT_EQ(control->state(), VekUIControlState::Pressed);
    mouse.setPosition(VekPoint2I(110, 62)); // where the control would be without the band
    activity->mouseButtonUp(0, &mouse);
    activity->mouseButtonDown(0, &mouse);
    EXPECT_EQ(control->state(), VekUIControlState::Normal);
}

TEST_F(VekUIDrawTest, WithAPixelAspectDrawingAndScissorsMeetInPixels) {
    // Four pixels a unit: the 160 x 120 window is 40 x 30 units. No matrix stack this time.
    VekMatrixStack::destroyCurrent();
    VekDevice::shared()->setPixelAspect(4.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Held<VekActivity> activity(new VekActivity);
    Held<VekUIView> root(new VekUIView(FillParentWidth | FillParentHeight));
    activity->setRootView(root.get());
    paint(add(root.get(), new VekUIView(rect(5, 5, 5, 3))), Red);
    auto* clipper = add(root.get(), new VekUIView(rect(20, 0, 5, 5), ClipsChildren));
    paint(add(clipper, new VekUIView(rect(0, 0, 10, 10))), Green);
    activity->drawUserInterface();
    VekDevice::shared()->setPixelAspect(1.0f);

    EXPECT_FLOAT_EQ(root->outerWidth(), 40.0f);
    EXPECT_TRUE(near(at(30, 25), Red)); // pixels (20, 20) to (40, 32)
    EXPECT_TRUE(near(at(30, 36), Black));
    EXPECT_TRUE(near(at(45, 25), Black));
    EXPECT_TRUE(near(at(90, 10), Green)); // pixels (80, 0) to (100, 20), the clip
    EXPECT_TRUE(near(at(90, 25), Black));
    EXPECT_TRUE(near(at(105, 10), Black));
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[0], 1.0f);
    EXPECT_EQ(m[13], 0.0f);
}

TEST_F(VekUIDrawTest, BitmapImagesFitWithOrWithoutAspectAndShowAnAtlasPart) {
    DataDirectory data;
    Held<VekTexture> texture;
    ASSERT_NO_FATAL_FAILURE(loadHalves(data, texture));

    struct Case {
        uint8_t imageFlags;
        bool rightHalf;
        VekRect2F drawn;           // relative to the content box
        uint32_t top, left, right; // at (20, 20), (20, 40), (60, 40)
    } cases[] = {
        {VekUIImageFlags::KeepAspect, false, rect(0, 16, 64, 32), Black, Red, Green},
        {0, false, rect(0, 0, 64, 64), Red, Red, Green},
        {VekUIImageFlags::KeepAspect, true, rect(0, 16, 64, 32), Black, Green, Green},
    };
    for (const Case& c : cases) {
        Held<VekUIView> root(new VekUIView(rect(0, 0, Width, Height)));
        auto* image = add(root.get(), new VekUIBitmapImage(rect(10, 10, 64, 64), c.imageFlags, 0));
        image->setTexture(texture.get());
        if (c.rightHalf) {
            const VekRect2F part = rect(0.5f, 0, 0.5f, 1);
            image->setTextureRect(&part);
        }
        clear();
        draw(root.get());
        EXPECT_TRUE(image->drawingRect().isEqual(&c.drawn)) << int(c.imageFlags);
        EXPECT_TRUE(near(at(20, 20), c.top)) << int(c.imageFlags);
        EXPECT_TRUE(near(at(20, 40), c.left)) << int(c.imageFlags);
        EXPECT_TRUE(near(at(60, 40), c.right)) << int(c.imageFlags);
    }

    // A part is given as its corners in GL texture space, v up.
    Held<VekUIBitmapImage> part(new VekUIBitmapImage);
    const VekRect2F quarter = rect(0.25f, 0.5f, 0.5f, 0.25f);
    part->setTextureRect(&quarter);
    ASSERT_NE(part->textureCoords(), nullptr);
    const std::vector<float> corners(part->textureCoords(), part->textureCoords() + 8);
    EXPECT_EQ(corners, (std::vector<float>{0.25f, 0.75f, 0.75f, 0.75f, 0.75f, 0.5f, 0.25f, 0.5f}));
    part->setTextureRect(nullptr);
    EXPECT_EQ(part->textureCoords(), nullptr);

    // Size to fit takes the texture's size.
    Held<VekUIView> root(new VekUIView(rect(0, 0, Width, Height)));
    auto* fitted = add(root.get(), new VekUIBitmapImage(VekUIImageFlags::KeepAspect,
                                                        SizeToFitWidth | SizeToFitHeight));
    fitted->setTexture(texture.get());
    root->layoutIfNeeded();
    EXPECT_FLOAT_EQ(fitted->contentWidth(), 8.0f);
    EXPECT_FLOAT_EQ(fitted->contentHeight(), 4.0f);
}

TEST_F(VekUIDrawTest, ABitmapImageAtWholePixelsDrawsFromAKeptPictureAsItWouldDirectly) {
    DataDirectory data;
    // Stretched so that GL blends across the middle.
    Held<VekTexture> texture;
    ASSERT_NO_FATAL_FAILURE(loadHalves(data, texture));
    auto row = [] {
        std::vector<uint32_t> pixels;
        for (int x = 0; x < 80; ++x)
            pixels.push_back(at(x, 40) >> 8);
        return pixels;
    };
    struct Case {
        const char* name;
        VekRect2F frame;
        bool kept;
    } cases[] = {
        {"whole pixels", rect(10, 10, 64, 64), true},
        {"between pixels", rect(10.5f, 10, 64, 64), false},
        {"larger than a kept picture", rect(-100, 10, 300, 64), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // As GL draws the texture there, with no batch open.
        clear();
        const VekRect2F placed = c.frame;
        VekShapes::drawTexturedRect(&placed, texture.get(), nullptr, true);
        const std::vector<uint32_t> direct = row();
        ASSERT_TRUE(near(at(20, 40), Red));

        Held<VekUIView> root(new VekUIView(rect(0, 0, Width, Height)));
        auto* image = add(root.get(), new VekUIBitmapImage(c.frame, 0, 0));
        image->setTexture(texture.get());
        drawFrame(root.get());
        EXPECT_EQ(image->picture() != nullptr, c.kept);
        const std::vector<uint32_t> drawn = row();
        for (int x = 0; x < 80; ++x)
            EXPECT_TRUE(near(drawn[size_t(x)] << 8 | 0xFF, direct[size_t(x)])) << "at " << x;

        // Another part of the texture is drawn again, not the kept picture.
        const VekRect2F part = rect(0.5f, 0, 0.5f, 1);
        image->setTextureRect(&part);
        drawFrame(root.get());
        EXPECT_TRUE(near(at(20, 40), Green));
    }
}

TEST_F(VekUIDrawTest, AKeptPictureIsDrawnAgainWhenItsTextureIsSetAgain) {
    DataDirectory data;
    const std::string redPath = data.write("red.tga", tga(8, 4, [](int, int) { return Red; }));
    const std::string greenPath =
        data.write("green.tga", tga(8, 4, [](int, int) { return Green; }));
    Held<VekTexture> red, green;
    ASSERT_GE(VekTexture::loadDefault(redPath.c_str(), red.out()), 0);
    ASSERT_GE(VekTexture::loadDefault(greenPath.c_str(), green.out()), 0);
    Held<VekUIView> root(new VekUIView(rect(0, 0, Width, Height)));
    auto* image = add(root.get(), new VekUIBitmapImage(rect(10, 10, 64, 64), 0, 0));
    image->setTexture(red.get());
    drawFrame(root.get());
    ASSERT_NE(image->picture(), nullptr);
    ASSERT_TRUE(near(at(20, 40), Red));

    // New pixels in the same texture object under the same GL name, then the texture set
    // again with no frame drawn in between.
    const std::vector<uint32_t> greenTexels(8 * 4, 0xFF00FF00u);
    ASSERT_EQ(red->bind(), 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 8, 4, GL_RGBA, GL_UNSIGNED_BYTE, greenTexels.data());
    image->setTexture(green.get());
    image->setTexture(red.get());
    drawFrame(root.get());
    EXPECT_TRUE(near(at(20, 40), Green));
}

TEST_F(VekUIDrawTest, AKeptPictureIsDrawnAgainWhenItsTextureIsUploadedAgain) {
    DataDirectory data;
    const std::string redPath = data.write("red.tga", tga(8, 4, [](int, int) { return Red; }));
    const std::string greenPath =
        data.write("green.tga", tga(8, 4, [](int, int) { return Green; }));
    Held<VekTexture> texture;
    ASSERT_GE(VekTexture::loadDefault(redPath.c_str(), texture.out()), 0);
    ASSERT_EQ(texture->bind(), 0);
    Held<VekUIView> root(new VekUIView(rect(0, 0, Width, Height)));
    auto* image = add(root.get(), new VekUIBitmapImage(rect(10, 10, 64, 64), 0, 0));
    image->setTexture(texture.get());
    drawFrame(root.get());
    ASSERT_NE(image->picture(), nullptr);
    ASSERT_TRUE(near(at(20, 40), Red));

    // Another picture read into the same object and uploaded anew. Its old GL name is deleted
    // first; a driver may hand that name out again (Mesa does not at once), and the upload count
    // tells the new pixels apart whatever the name.
    const uint32_t uploads = texture->uploadCount();
    ASSERT_EQ(texture->loadImage(greenPath.c_str()), 0);
    ASSERT_EQ(texture->upload(true), 0);
    EXPECT_EQ(texture->uploadCount(), uploads + 1);
    drawFrame(root.get());
    EXPECT_TRUE(near(at(20, 40), Green));
}

TEST_F(VekUIDrawTest, AVectorImageIsWhiteWithoutAStyleAndTheRightWayUp) {
    DataDirectory data;
    Held<VekVertexArrayData> picture(new VekVertexArrayData);
    ASSERT_GE(picture->loadFile(data.write("half.vva", TopHalfVVA).c_str()), 0);
    Held<VekUIView> root(new VekUIView(rect(0, 0, Width, Height)));
    auto* image =
        add(root.get(), new VekUIVectorImage(rect(10, 10, 40, 40), VekUIImageFlags::KeepAspect, 0));
    image->setVectorImage(picture.get());
    EXPECT_FLOAT_EQ(image->naturalSize().width(), 10.0f);
    draw(root.get());
    EXPECT_TRUE(near(at(30, 15), White)); // the band lies in the picture's top half
    EXPECT_TRUE(near(at(30, 45), Black));

    Held<VekDrawStyle> tint(flat(Red));
    image->setImageStyle(tint.get());
    clear();
    draw(root.get());
    EXPECT_TRUE(near(at(30, 15), Red));
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
}

TEST_F(VekUIDrawTest, PicturesWithoutASizeAreNeitherFittedNorDrawn) {
    DataDirectory data;
    // Every vertex at or left of the origin: the bounds' far corner is not above 0.
    Held<VekVertexArrayData> flatPicture(new VekVertexArrayData);
    ASSERT_GE(flatPicture->loadFile(data.write("flat.vva", R"({
      "vertices": {"num_coords": 2, "data_type": "GL_FLOAT", "data": [-4, 0, 0, 0, -4, -3]},
      "indices": {"primitive_type": "GL_TRIANGLES", "data": [0, 1, 2]}})")
                                        .c_str()),
              0);
    Held<VekTexture> empty(new VekTexture);
    Held<VekUIView> root(new VekUIView(rect(0, 0, Width, Height)));
    auto* vector =
        add(root.get(), new VekUIVectorImage(rect(10, 10, 40, 40), VekUIImageFlags::KeepAspect, 0));
    vector->setVectorImage(flatPicture.get());
    auto* bitmap = add(root.get(), new VekUIBitmapImage(rect(60, 10, 40, 40)));
    bitmap->setTexture(empty.get());
    draw(root.get());
    for (const VekUIImage* image :
         {static_cast<VekUIImage*>(vector), static_cast<VekUIImage*>(bitmap)}) {
        const VekRect2F& drawn = image->drawingRect();
        EXPECT_TRUE(drawn.isZero());
        EXPECT_FALSE(std::isnan(drawn.width()));
    }
    EXPECT_TRUE(near(at(12, 12), Black));
}

// A theme with a grey track and a white handle, current while it lives.
struct SliderTheme {
    SliderTheme() {
        theme->setStyle(VekUIThemeStyle::SliderBackground, grey.get());
        theme->setStyle(VekUIThemeStyle::SliderHandle, white.get());
    }
    ~SliderTheme() { VekUITheme::releaseCurrent(); }
    Held<VekUITheme> theme{new VekUITheme};
    Held<VekDrawStyle> grey{flat(Grey)};
    Held<VekDrawStyle> white{flat(White)};
};

TEST_F(VekUIDrawTest, ASliderDrawsItsHandleAtItsValue) {
    SliderTheme theme;
    Held<VekUIView> root(new VekUIView(rect(0, 0, Width, Height)));
    // Track 100 long inside the padding of 2; the handle a quarter of it, 75 to travel.
    auto* slider = add(root.get(), new VekUISlider(rect(100, 10, 14, 104)));
    slider->applyCurrentTheme(1);
    slider->setHandleSize(0.25f);
    slider->setValue(0.6f);
    draw(root.get());
    EXPECT_TRUE(near(at(107, 60), White)); // 12 + 45 to 12 + 70
    EXPECT_TRUE(near(at(107, 79), White));
    EXPECT_TRUE(near(at(107, 50), Grey));
    EXPECT_TRUE(near(at(107, 90), Grey));
    EXPECT_TRUE(near(at(101, 60), Grey)); // the padding beside the handle
}

TEST_F(VekUIDrawTest, AScrollViewShowsItsContentAtTheOffsetWithItsBar) {
    SliderTheme theme;
    Held<VekUIView> root(new VekUIView(rect(0, 0, Width, Height)));
    auto* scroll = add(root.get(), new VekUIScrollView(rect(10, 10, 100, 60), ClipsChildren));
    Held<VekUIView> content(new VekUIView(rect(0, 0, 100, 60), SizeToFitHeight | FillParentWidth |
                                                                   StackVertically | ChildrenLeft));
    for (uint32_t colour : {Red, Green, Blue})
        paint(add(content.get(), new VekUIView(rect(0, 0, 80, 40))), colour);
    scroll->setContentView(content.get());
    scroll->setHorizontalScrollEnabled(0);
    scroll->setVerticalScrollEnabled(1);
    root->layoutIfNeeded();
    scroll->setContentOffsetY(0, 40.0f);
    draw(root.get());
    // Rows 40 to 120 of the content show from y 10 to 70; the rest is cut off.
    EXPECT_TRUE(near(at(30, 30), Green));
    EXPECT_TRUE(near(at(30, 60), Blue));
    EXPECT_TRUE(near(at(30, 80), Black));
    // The bar at the right edge: a handle half the track (56), two thirds down.
    ASSERT_NE(scroll->verticalBar(), nullptr);
    EXPECT_TRUE(near(at(103, 45), White));
    EXPECT_TRUE(near(at(103, 20), Grey));
    EXPECT_TRUE(near(at(103, 64), Grey));
}

} // namespace
