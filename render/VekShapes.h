#pragma once

#include <cstdint>

class VekColor4F;
class VekDrawStyle;
class VekPoint2F;
class VekPoint3F;
class VekRect2F;
class VekTexture;

// Stateless drawing of filled rectangles (flat colour, two-colour gradient, texture, or a texture
// tinted by a colour, combined by VekFillMode bits) and of debugging lines and a wire sphere,
// with client arrays. A rectangle's vertices run (minX, minY), (maxX, minY), (maxX, maxY),
// (minX, maxY); in screen coordinates (y down) each y goes through the current camera's flipY
// first, and the default texture coordinates then show the texture upright. Null arguments that
// are needed draw nothing.
//
// GL left behind: the vertex array on and pointing at a local array (callers set their own
// pointers before drawing more), the normal array off, the colour array and current colour as the
// fill set them, GL_TEXTURE_2D and the texture-coordinate array on for a textured fill (texture
// unit 0 active, the texture bound with its wrap clamped to the edge), and the blend state of the
// blend mode. An untextured fill is drawn from the white texel of a VekRenderTarget page when
// there is one (texturing on, the page bound in modulate mode), else with texturing off; with
// alpha blending its colours are premultiplied and blended with (one, one minus source alpha),
// which gives the same pixels, as the pages' pictures blend. While a VekQuadBatch is open, such
// fills are gathered there (GL is then left as it was); every other drawing here draws what the
// batch holds first.
namespace VekShapes {

// One quad. colour1 is the flat colour and the gradient's colour at maxX (horizontal) or minY
// (vertical), colour2 the other end; a gradient needs both. uvs holds eight floats, null for the
// whole texture.
void drawRect(const VekRect2F* rect, uint8_t fill, const VekColor4F* colour1,
              const VekColor4F* colour2, VekTexture* texture, const float* uvs, uint8_t blendMode,
              bool screen);
// With the style's fill, main colour, colour 0, texture and blend mode.
void drawRectWithStyle(const VekRect2F* rect, const VekDrawStyle* style, bool screen);
// Texture only, alpha blending.
void drawTexturedRect(const VekRect2F* rect, VekTexture* texture, const float* uvs, bool screen);
void drawTexturedRect(const VekRect2F* rect, VekTexture* texture, bool screen);
// The style's fill (texture added when one is given), colours and blend mode with the given
// texture; without style as drawTexturedRect.
void drawTexturedRectWithStyle(const VekRect2F* rect, VekTexture* texture, const float* uvs,
                               const VekDrawStyle* style, bool screen);

// Lines shaded from green at the start to red at the end; a vector starts at the origin.
void drawLine3D(const VekPoint3F* from, const VekPoint3F* delta);
void drawVector3D(const VekPoint3F* v);
void drawLine2D(const VekPoint2F* from, const VekPoint2F* delta);
void drawVector2D(const VekPoint2F* v);
// Seven latitude rings and five great circles through the poles, about the current origin.
void drawWireSphere(float radius);

} // namespace VekShapes
