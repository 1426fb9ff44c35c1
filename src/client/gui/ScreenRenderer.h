#pragma once

#include "Core/Math/Color.h"
#include "client/gui/IntRect.h"
#include "client/renderer/renderer/MaterialPtr.h"

#include <string>

class Font;
class RenderMaterialGroup;

// The user interface's immediate drawing kit: quads cut out of 256-texel
// sprite sheets, flat fills, vertical gradients, outlines, stencil quads and
// centred text, each one quad batch of the shared tessellator drawn at once
// with its material. Positions are units of the current projection, moved
// by the top of the world matrix stack; whatever is bound on texture unit 0
// is sampled. Every widget holds one; other code shares `singleton`.
// Frame thread only.
class ScreenRenderer {
public:
    // The shared instance, made on first use and kept to the program's end.
    static ScreenRenderer& singleton();

    // Looks the six materials up in the group.
    explicit ScreenRenderer(RenderMaterialGroup& group);
    ScreenRenderer();

    // The quad (x, y)-(x + w, y + h) showing the texels (u, v)-(u + uw,
    // v + uh) of a 256-texel sheet; uw 0 means w, uh 0 means h. Without a
    // material "ui_textured".
    void blit(int x, int y, int u, int v, int w, int h, int uw = 0, int uh = 0,
              const MaterialPtr* material = nullptr);
    // The same with a float position and size; uw and uh 0 take the
    // truncated w and h.
    void blitRaw(const MaterialPtr& material, float x, float y, int u, int v, float w, float h, int uw,
                 int uh);
    // The whole bound texture over the rectangle.
    void blitRect(const IntRect& r);
    // Sets the current shader colour to `c` (it stays set) and fills.
    void fill(float x0, float y0, float x1, float y1, const Color& c);
    // The quad into the stencil; the shader colour is left alone.
    void fillStencil(float x0, float y0, float x1, float y1);
    // `top` at y0, `bottom` at y1.
    void fillGradient(float x0, float y0, float x1, float y1, const Color& top, const Color& bottom);
    // An outline `thickness` wide inside the rectangle: top, bottom, left,
    // right fills.
    void drawRectangle(int x0, int y0, int x1, int y1, const Color& c, int thickness);
    // The text with its shadow, centred on x (the width halved in integers).
    void drawCenteredString(Font& font, const std::string& text, int x, int y, const Color& c);
    // A quad of side 1 about the origin at z -0.5, mirrored left to right,
    // tinted by the current shader colour.
    void drawUnitQuad(float u0, float u1, float v0, float v1);

    // In the order they are looked up.
    MaterialPtr texturedMaterial;           // "ui_textured"
    MaterialPtr fillColorMaterial;          // "ui_fill_color"
    MaterialPtr fillGradientMaterial;       // "ui_fill_gradient"
    MaterialPtr textureAndColorMaterial;    // "ui_texture_and_color": vertex colours, for callers
    MaterialPtr texturedAndGlColorMaterial; // "ui_textured_and_glcolor": tinted by the shader colour
    MaterialPtr fillStencilMaterial;        // "ui_fill_stencil"

private:
    void _quad(const MaterialPtr& material, float x0, float y0, float x1, float y1);
};
