#pragma once

class DataGenOutput;

// The live sketch: a sketchbook page with a flower seen from above and a butterfly, each drawn
// in six layers of wobbly pencil and crayon strokes (tags 100 to 111, even ones the flower, odd
// ones the butterfly) that the part keeps re-mirroring and shifting. The drawings look alike
// however a layer is flipped, are narrowed by the part's average stretch, and are revealed pair
// by pair on the bars of the music; "layer_scale_x" opens them, pulses on every bar and folds
// them away at the end. Files go under scenes/ and meshes/, every mesh named "sketch_".
namespace LiveSketchGenerator {

// Written at the data set's root.
constexpr const char* Folder = "";

bool write(DataGenOutput& out);

} // namespace LiveSketchGenerator
