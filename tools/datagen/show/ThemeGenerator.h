#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DataGenOutput;

// The show's UI theme, "data/themes/default_theme.vth", written through the engine's theme
// writer: a dark, nearly opaque main background (the launcher's size lists lie on it), button,
// cycle-button, slider and scroll-view styles with their normal, pressed and disabled states,
// white texts for labels, buttons and cycle buttons, the six font roles from the generated font
// set, and the check box (both states) and cycle button pictures as 32-bit TGAs in
// "data/textures/". No label background (every label would get a box) and no image styles.
// Writes into the data set's root, so its own files go to both folders.
class ThemeGenerator {
public:
    static constexpr const char* Folder = "";
    static constexpr const char* ThemeFileName = "themes/default_theme.vth";
    static constexpr const char* ThemeName = "default_theme";
    // Picture names as the theme names them (the reader adds ".tga" under "data/textures/").
    static constexpr const char* CheckedPicture = "checkbox_checked";
    static constexpr const char* UncheckedPicture = "checkbox_unchecked";
    static constexpr const char* CyclePicture = "cycle_button";
    // The check box's pictures are drawn at this size; the cycle button's at this height.
    static constexpr int CheckBoxSide = 32;
    static constexpr int CycleSide = 32;

    // RGBA pixels, top row first, of the three pictures.
    static std::vector<uint8_t> checkBoxPixels(bool checked);
    static std::vector<uint8_t> cyclePixels();

    static bool write(DataGenOutput& out);
};
