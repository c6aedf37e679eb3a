#pragma once

#include "demo/show/BaseActivity.h"

#include <array>
#include <cstdint>
#include <string>

class ReportTextLabel;
class VekDrawTextStyle;
class VekUILabel;
class VekUIView;

// The report screen (activity 18): the header column (program, engine, machine, display,
// sound) on the left and each part's frame rate on the right, on dark green, revealed 50
// characters a second, left first; then a divider fades in between them; a hint bar at the
// bottom names the keys. "s" saves the whole report as text under the default file name in the
// user's data directory and says where on stdout (or why not on stderr); Escape and Return are
// left to the application, which ends the program. Without font 0 the columns draw nothing,
// but the layout still runs and "s" still saves. The columns, hint and divider are owned (one
// reference each; also held by the root view).
class Report : public BaseActivity {
public:
    // Status codes of saveToFile.
    static constexpr int8_t Saved = 1;
    static constexpr int8_t NoPath = -1;
    static constexpr int8_t CannotCreate = -2;
    static constexpr int8_t WriteFailed = -3;

    // Update indexes of the reveal: the left column, then the right one.
    static constexpr uint32_t RevealLeft = 4444;
    static constexpr uint32_t RevealRight = 4445;
    static constexpr const char* HintText = "S - save the report to file         ESC/RETURN - exit";
    static constexpr const char* ColumnRule = "----------------\n\n";

    // The name offered for the saved file.
    explicit Report(const char* defaultFileName);
    ~Report() override;

    // The first activation builds the columns, the divider and the hint and starts the reveal.
    int32_t activate(bool firstTime) override;
    int8_t frame(double dt) override;
    void willLayoutRootView() override;
    // "s" saves; every other key is left to the application.
    int32_t keyUp(const VekKey& key) override;
    // The reveal countdown's remaining seconds (property Time); other properties are ignored.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;

    // Writes the whole report beside path first and renames it over, so a failed save keeps an
    // existing file whole. Saved (the path printed on stdout), NoPath for a null or empty path,
    // CannotCreate or WriteFailed (the reason printed on stderr).
    int8_t saveToFile(const char* path) const;

    // Sizes the columns and the hint to the root view, and the text scale to its height; the
    // columns' scale is smaller when that keeps the widest performance line whole in its column.
    void layout();

    const std::string& reportText() const { return reportText_; }
    const std::string& defaultFileName() const { return defaultFileName_; }
    // Borrowed; null before the first activation.
    ReportTextLabel* column(size_t index) const { return index < 2 ? columns_[index] : nullptr; }
    VekUILabel* hint() const { return hint_; }
    VekUIView* divider() const { return divider_; }

private:
    std::array<ReportTextLabel*, 2> columns_{};
    VekUILabel* hint_ = nullptr;
    VekUIView* divider_ = nullptr;
    std::string reportText_;
    std::string defaultFileName_;
    // The performance column's widest line in font heights at scale 1; 0 without a font.
    float performanceWidth_ = 0.0f;
};
