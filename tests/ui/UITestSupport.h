#pragma once

#include "Held.h"
#include "TempDir.h"
#include "TestGL.h"

#include "app/VekDevice.h"
#include "core/io/VekFileSystem.h"
#include "core/math/VekColor4F.h"
#include "core/object/VekObject.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekDrawStyle.h"
#include "render/VekMatrixStack.h"
#include "render/VekTexture.h"
#include "ui/VekUIView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace UITest {

// Colours as 0xRRGGBB.
constexpr uint32_t Black = 0x000000, White = 0xFFFFFF, Red = 0xFF0000, Green = 0x00FF00,
                   Blue = 0x0000FF;

// Adds the view to the parent, which then owns it; returns it borrowed.
template <class T> T* add(VekUIView* parent, T* view) {
    parent->addChild(view);
    vekRelease(view);
    return view;
}

inline VekRect2F rect(float x, float y, float w, float h) {
    return VekRect2F(x, y, w, h);
}

// Lays the tree out the way the activity does: pass after pass until nothing changes.
inline void settle(VekUIView* root) {
    for (int pass = 0; pass < 64 && root->layoutIfNeeded(); ++pass) {
    }
}

// A flat-colour style (0xRRGGBB); caller owns one reference.
inline VekDrawStyle* flat(uint32_t rgb) {
    const VekColor4F colour(float(rgb >> 16 & 0xFF) / 255.0f, float(rgb >> 8 & 0xFF) / 255.0f,
                            float(rgb & 0xFF) / 255.0f, 1.0f);
    return new VekDrawStyle(VekFillMode::FlatColor, colour);
}

// Gives the view a flat background of that colour.
inline void paint(VekUIView* view, uint32_t rgb) {
    Held<VekDrawStyle> style(flat(rgb));
    view->setBackgroundStyle(style.get());
}

// A 24-bit TGA file, rows stored bottom first; colour(x, y) gives 0xRRGGBB with y from the top.
inline std::string tga(int width, int height, const std::function<uint32_t(int, int)>& colour) {
    std::string s(18, '\0');
    s[2] = 2; // uncompressed true colour
    s[12] = char(width & 0xFF);
    s[13] = char(width >> 8);
    s[14] = char(height & 0xFF);
    s[15] = char(height >> 8);
    s[16] = 24;
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colour(x, y);
            s.push_back(char(c & 0xFF));
            s.push_back(char(c >> 8 & 0xFF));
            s.push_back(char(c >> 16 & 0xFF));
        }
    return s;
}

// An 8-bit grey TGA file (type 3), rows stored bottom first; level(x, y) with y from the top.
inline std::string greyTga(int width, int height, const std::function<uint8_t(int, int)>& level) {
    std::string s(18, '\0');
    s[2] = 3;
    s[12] = char(width & 0xFF);
    s[13] = char(width >> 8);
    s[14] = char(height & 0xFF);
    s[15] = char(height >> 8);
    s[16] = 8;
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            s.push_back(char(level(x, y)));
    return s;
}

// The tiny font's metrics: every printable character is a solid cell of Cell x Cell units, the
// blank an empty one.
constexpr int Cell = 8;

// The tiny font's VEKFNT document over a 16 x 8 alpha atlas "tiny": a solid cell at x 0 to 8
// for every code from 33 to 126, an empty one at x 8 to 16 for the blank.
inline std::string tinyFont() {
    std::string s = R"({"vek_info": {"data_type": "VEKFNT", "version": "3.0"},
      "texture_file_name": "tiny", "texture_pixel_format": "alpha", "height": 8,
      "baseline": 6, "attributes": ["proportional"], "family_name": "Tiny",
      "characters": [{"char_code": 32, "tex_coords": [8, 0, 16, 8]})";
    for (int code = 33; code < 127; ++code)
        s += ", {\"char_code\": " + std::to_string(code) + ", \"tex_coords\": [0, 0, 8, 8]}";
    return s + "]}";
}

// A square picture in the top half of a 10 x 10 box (y down): a white band over an empty half.
constexpr const char* TopHalfVVA = R"({
  "vek_info": {"data_type": "VEKVAD", "version": "1.0"},
  "vertices": {"num_coords": 2, "data_type": "GL_FLOAT",
               "data": [0, 0, 10, 0, 10, 5, 0, 5, 10, 10]},
  "indices": {"primitive_type": "GL_TRIANGLES", "data": [0, 1, 2, 0, 2, 3]}
})";

// A temporary data directory for the test, put back afterwards.
class DataDirectory {
public:
    DataDirectory() : saved_(VekFileSystem::resourcesDirectory()) {
        VekFileSystem::setDataDirectory(dir_.path());
    }
    ~DataDirectory() { VekFileSystem::setDataDirectory(saved_); }
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

    // Writes a file below the directory, making its folders; returns its path.
    std::string write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories(
            std::filesystem::path(dir_.file(relative)).parent_path());
        return dir_.write(relative, bytes);
    }
    std::string file(const std::string& relative) const { return dir_.file(relative); }
    std::string read(const std::string& relative) const { return dir_.read(relative); }
    // The tiny font as "data/fonts/tiny.vft" with its atlas, in the font set "ui"; returns the
    // font's path.
    std::string writeTinyFont() const {
        write("data/fonts/tiny.tga", greyTga(16, 8, [](int x, int) { return x < 8 ? 255 : 0; }));
        write("data/fonts/ui.vfs", R"({"font_set_name": "ui", "font_file_names": ["tiny"]})");
        return write("data/fonts/tiny.vft", tinyFont());
    }

    // A flat style document of 0xRRGGBB as "data/styles/<name>.vds".
    void writeFlatStyle(const std::string& name, uint32_t rgb) const {
        char text[160];
        std::snprintf(text, sizeof(text),
                      R"({"fill_mode": "flat_color", "flat_color": {"color_1": [%g, %g, %g, 1]}})",
                      double(rgb >> 16 & 0xFF) / 255.0, double(rgb >> 8 & 0xFF) / 255.0,
                      double(rgb & 0xFF) / 255.0);
        write("data/styles/" + name + ".vds", text);
    }
    // The tiny font and a theme for the edit text, dialogs and the console, some slots left out
    // for their fallbacks (WidgetTheme names the colours); returns the theme's path.
    std::string writeWidgetTheme() const {
        writeTinyFont();
        for (const auto& [name, rgb] : WidgetColours)
            writeFlatStyle(name, rgb);
        return write("data/themes/widgets.vth", R"({
          "vek_info": {"data_type": "VEKTHM", "version": "1.0"},
          "theme_name": "Widgets", "font_set": "ui",
          "theme_fonts": {"proportional_medium": {"font_file_name": "tiny.vft"}},
          "style_main_background": "grey", "style_label_text": "white",
          "style_button_background": "red", "style_button_text": "white",
          "style_edittext_background": "dark", "style_edittext_text": "green",
          "style_dialog_background": "blue", "style_dialog_message_text": "white",
          "style_dialog_button_text": "yellow",
          "style_inputdialog_edittext_background": "purple",
          "style_commandline_text": "silver", "style_commandline_command_text": "cyan",
          "style_commandline_slider": "red", "style_commandline_input_field_background": "dark"
        })");
    }
    static constexpr std::pair<const char*, uint32_t> WidgetColours[] = {
        {"grey", 0x202020},   {"white", 0xFFFFFF}, {"red", 0xFF0000},    {"dark", 0x404040},
        {"green", 0x00FF00},  {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"purple", 0x800080},
        {"silver", 0xC0C0C0}, {"cyan", 0x00FFFF}};

private:
    TempDir dir_;
    std::string saved_;
};

// Channels of a read-back pixel (0xRRGGBBAA) within 2 of 0xRRGGBB.
inline ::testing::AssertionResult near(uint32_t rgba, uint32_t rgb) {
    for (int shift : {24, 16, 8}) {
        const int got = int(rgba >> shift & 0xFF);
        const int want = int(rgb >> (shift - 8) & 0xFF);
        if (got - want > 2 || want - got > 2)
            return ::testing::AssertionFailure()
                   << std::hex << "pixel 0x" << (rgba >> 8) << " is not 0x" << rgb;
    }
    return ::testing::AssertionSuccess();
}

// A real GL context of the given size that the device reports as its display (pixel aspect 1),
// a 2D camera fitted to it with its pixel projection applied, the application's matrix stack,
// and a black frame. Put back afterwards.
class Canvas2D : public ::testing::Test {
protected:
    static constexpr int32_t Width = 160;
    static constexpr int32_t Height = 120;

    void SetUp() override {
        ASSERT_TRUE(TestGL::ensure(Width, Height));
        VekDevice::shared()->setPixelAspect(1.0f);
        VekDevice::shared()->setDisplaySize(float(Width), float(Height));
        VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
        camera = VekCamera::createCurrent(VekCameraType::Plain, 0);
        camera->applyOrtho();
        clear();
    }
    void TearDown() override {
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glColor4f(1, 1, 1, 1);
        VekCamera::destroyCurrent();
        VekMatrixStack::destroyCurrent();
        glViewport(0, 0, Width, Height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    static void clear() {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // A black frame with the tree laid out and drawn in it, as a frame of the activity draws it.
    static void drawFrame(VekUIView* root) {
        clear();
        root->layoutIfNeeded();
        root->drawTree(nullptr, nullptr, VekUIControlState::Normal);
    }
    // The pixel at (x, y) of the window, y counted from the top as views count it.
    static uint32_t at(int x, int y) { return TestGL::pixel(x, Height - 1 - y); }

    VekCamera* camera = nullptr;
};

} // namespace UITest
