/*
 * Every shape drawn here is four vertices put into the shared tessellator and submitted before the
 * method returns, so no geometry waits between calls. Sprite cuts pass through blit to blitRaw,
 * while flat and stencil rectangles end in _quad, and drawRectangle is built from fills. Flat
 * colour travels through the global shader colour, gradient colour through the vertices.
 */
#include "client/gui/ScreenRenderer.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "client/gui/Font.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"

#include <memory>

namespace {

// A power of two, so the products with whole texel numbers are exact: texel 256 gives exactly 1.
constexpr float kTexel = 0.00390625f; // 1 / 256

} // namespace

ScreenRenderer& ScreenRenderer::singleton() {
    static const std::unique_ptr<ScreenRenderer> instance = std::make_unique<ScreenRenderer>();
    return *instance;
}

ScreenRenderer::ScreenRenderer() : ScreenRenderer(RenderMaterialGroup::common) {}

ScreenRenderer::ScreenRenderer(RenderMaterialGroup& group)
    : texturedMaterial(group, "ui_textured"), fillColorMaterial(group, "ui_fill_color"),
      fillGradientMaterial(group, "ui_fill_gradient"), textureAndColorMaterial(group, "ui_texture_and_color"),
      texturedAndGlColorMaterial(group, "ui_textured_and_glcolor"),
      fillStencilMaterial(group, "ui_fill_stencil") {}

void ScreenRenderer::blit(int x, int y, int u, int v, int w, int h, int uw, int uh,
                          const MaterialPtr* material) {
    blitRaw(material != nullptr ? *material : texturedMaterial, static_cast<float>(x), static_cast<float>(y),
            u, v, static_cast<float>(w), static_cast<float>(h), uw, uh);
}

void ScreenRenderer::blitRaw(const MaterialPtr& material, float x, float y, int u, int v, float w, float h,
                             int uw, int uh) {
    // Each axis falls back on its own, so one can be stretched while the other stays one to one: h
    // 24 with uh 20 spreads 20 texels over 24 units. A width of 20.7 with uw 0 reads 20 texels.
    const int sourceWidth = uw != 0 ? uw : static_cast<int>(w);
    const int sourceHeight = uh != 0 ? uh : static_cast<int>(h);
    const float u0 = static_cast<float>(u) * kTexel;
    const float v0 = static_cast<float>(v) * kTexel;
    const float u1 = static_cast<float>(u + sourceWidth) * kTexel;
    const float v1 = static_cast<float>(v + sourceHeight) * kTexel;
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    // The larger v goes with the larger y, because y grows downwards here. The corners run bottom
    // left, bottom right, top right, top left, and the other rectangle methods keep the same
    // turning direction.
    t.vertexUV(x, y + h, 0.0f, u0, v1);
    t.vertexUV(x + w, y + h, 0.0f, u1, v1);
    t.vertexUV(x + w, y, 0.0f, u1, v0);
    t.vertexUV(x, y, 0.0f, u0, v0);
    t.draw(material);
}

void ScreenRenderer::blitRect(const IntRect& r) {
    const auto x0 = static_cast<float>(r.x);
    const auto y0 = static_cast<float>(r.y);
    const auto x1 = static_cast<float>(r.x + r.width);
    const auto y1 = static_cast<float>(r.y + r.height);
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    t.vertexUV(x0, y1, 0.0f, 0.0f, 1.0f);
    t.vertexUV(x1, y1, 0.0f, 1.0f, 1.0f);
    t.vertexUV(x1, y0, 0.0f, 1.0f, 0.0f);
    t.vertexUV(x0, y0, 0.0f, 0.0f, 0.0f);
    t.draw(texturedMaterial);
}

// Carries neither texture coordinates nor vertex colours, so the look comes from the material and
// from state set before the call.
void ScreenRenderer::_quad(const MaterialPtr& material, float x0, float y0, float x1, float y1) {
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    t.vertex(x0, y1, 0.0f);
    t.vertex(x1, y1, 0.0f);
    t.vertex(x1, y0, 0.0f);
    t.vertex(x0, y0, 0.0f);
    t.draw(material);
}

void ScreenRenderer::fill(float x0, float y0, float x1, float y1, const Color& c) {
    // Has to be set before _quad, which submits the draw at once.
    zge::currentShaderColor = {c.r, c.g, c.b, c.a};
    _quad(fillColorMaterial, x0, y0, x1, y1);
}

void ScreenRenderer::fillStencil(float x0, float y0, float x1, float y1) {
    _quad(fillStencilMaterial, x0, y0, x1, y1);
}

void ScreenRenderer::fillGradient(float x0, float y0, float x1, float y1, const Color& top,
                                  const Color& bottom) {
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    // A colour applies to the vertices added after it, so each one is set just before the two
    // corners of its edge, and the blend runs between the edges.
    t.color(top);
    t.vertex(x1, y0, 0.0f);
    t.vertex(x0, y0, 0.0f);
    t.color(bottom);
    t.vertex(x0, y1, 0.0f);
    t.vertex(x1, y1, 0.0f);
    t.draw(fillGradientMaterial);
}

void ScreenRenderer::drawRectangle(int x0, int y0, int x1, int y1, const Color& c, int thickness) {
    const auto f = [](int v) { return static_cast<float>(v); };
    // The thickness grows inwards: with x1 50 and thickness 2 the right bar covers 48 to 50. The
    // shader colour is left at c afterwards.
    fill(f(x0), f(y0), f(x1), f(y0 + thickness), c);
    fill(f(x0), f(y1 - thickness), f(x1), f(y1), c);
    fill(f(x0), f(y0), f(x0 + thickness), f(y1), c);
    fill(f(x1 - thickness), f(y0), f(x1), f(y1), c);
}

void ScreenRenderer::drawCenteredString(Font& font, const std::string& text, int x, int y, const Color& c) {
    // A width of 15 halves to 7, so the text starts at x - 7.
    font.drawShadow(text, static_cast<float>(x - font.width(text) / 2), static_cast<float>(y), c);
}

void ScreenRenderer::drawUnitQuad(float u0, float u1, float v0, float v1) {
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    // The left edge takes u1 and the right edge u0, which makes the mirroring. The v0 edge lies at
    // y 0.5, so y grows upwards here, unlike in the rectangle methods.
    t.vertexUV(-0.5f, -0.5f, -0.5f, u1, v1);
    t.vertexUV(0.5f, -0.5f, -0.5f, u0, v1);
    t.vertexUV(0.5f, 0.5f, -0.5f, u0, v0);
    t.vertexUV(-0.5f, 0.5f, -0.5f, u1, v0);
    t.draw(texturedAndGlColorMaterial);
}
