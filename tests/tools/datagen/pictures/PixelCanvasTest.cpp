// The generator's canvas: anti-aliased shapes, blending, clipping and the bytes it gives.
#include "pictures/PixelCanvas.h"

#include <gtest/gtest.h>

namespace {

TEST(PixelCanvasTest, FillsShapesWithAntiAliasedEdges) {
    PixelCanvas canvas(20, 20);
    canvas.fill(PaintShape::circle({10.0f, 10.5f}, 5.5f), Rgba{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(canvas.at(10, 10).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.at(10, 10).r, 1.0f);
    EXPECT_FLOAT_EQ(canvas.at(1, 1).a, 0.0f);
    // Coverage by the distance of the pixel's centre: 1 px inside, on, and 1 px outside the
    // outline.
    EXPECT_FLOAT_EQ(canvas.at(14, 10).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.at(15, 10).a, 0.5f);
    EXPECT_FLOAT_EQ(canvas.at(16, 10).a, 0.0f);

    // A polygon and a stroke cover what they enclose.
    canvas.fill(PaintShape::polygon({{0, 0}, {6, 0}, {0, 6}}), Rgba{0, 1, 0, 1});
    EXPECT_FLOAT_EQ(canvas.at(1, 1).g, 1.0f);
    EXPECT_FLOAT_EQ(canvas.at(5, 5).a, 0.0f);
    canvas.fill(PaintShape::stroke({{0, 18.5f}, {20, 18.5f}}, 1.0f), Rgba{0, 0, 1, 1});
    EXPECT_FLOAT_EQ(canvas.at(7, 18).b, 1.0f);
    EXPECT_FLOAT_EQ(canvas.at(7, 16).a, 0.0f);
}

TEST(PixelCanvasTest, BlendsOverAndAddsLight) {
    PixelCanvas canvas(2, 1, Rgba{0.0f, 0.0f, 1.0f, 1.0f});
    canvas.put(0, 0, Rgba{1.0f, 0.0f, 0.0f, 0.5f});
    const Rgba over = canvas.at(0, 0);
    EXPECT_FLOAT_EQ(over.r, 0.5f);
    EXPECT_FLOAT_EQ(over.b, 0.5f);
    EXPECT_FLOAT_EQ(over.a, 1.0f);
    canvas.put(1, 0, Rgba{1.0f, 0.0f, 0.0f, 0.5f}, 1.0f, PaintBlend::Add);
    const Rgba added = canvas.at(1, 0);
    EXPECT_FLOAT_EQ(added.r, 0.5f);
    EXPECT_FLOAT_EQ(added.b, 1.0f);
    // Outside the canvas nothing happens.
    canvas.put(5, 5, Rgba{});
    EXPECT_FLOAT_EQ(canvas.at(5, 5).a, 0.0f);
}

TEST(PixelCanvasTest, TransparentPixelsTakeTheirNeighboursColourAndClippingKeepsTheShape) {
    PixelCanvas canvas(9, 1);
    canvas.put(0, 0, Rgba{1.0f, 0.0f, 0.0f, 1.0f});
    canvas.put(8, 0, Rgba{0.0f, 1.0f, 0.0f, 0.5f});
    const std::vector<uint8_t> bytes = canvas.rgba8();
    ASSERT_EQ(bytes.size(), 36u);
    // Beside the red pixel: red, still fully transparent; beside the green one: green.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 8),
              (std::vector<uint8_t>{255, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 28, bytes.begin() + 32),
              (std::vector<uint8_t>{0, 255, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 32, bytes.end()),
              (std::vector<uint8_t>{0, 255, 0, 128}));

    PixelCanvas clipped(10, 10, Rgba{1.0f, 1.0f, 1.0f, 1.0f});
    clipped.clipTo(PaintShape::roundedBox({5.0f, 5.0f}, 5.0f, 5.0f, 3.0f));
    EXPECT_FLOAT_EQ(clipped.at(0, 0).a, 0.0f);
    EXPECT_FLOAT_EQ(clipped.at(5, 5).a, 1.0f);
    const std::vector<uint8_t> grey = clipped.grey8();
    EXPECT_EQ(grey[0], 0);
    EXPECT_EQ(grey[55], 255);
}

} // namespace
