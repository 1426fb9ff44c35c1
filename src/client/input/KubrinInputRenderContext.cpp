/*
 * Converts touch-control areas from screen pixels to GUI units and draws them. The constructor
 * opens a batch in the shared Tessellator, setColor and drawGlyph feed it, and the destructor
 * submits it. Texts wait in a queue until then, so nothing appears before the object is destroyed.
 */
#include "client/input/KubrinInputRenderContext.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/texture/TextureManager.h"

#include <algorithm>

KubrinInputRenderContext::KubrinInputRenderContext(KubrinClient& client)
    : client(client), font(client.getFont()) {
    if (TextureManager* textures = client.getTextures()) {
        textures->bindTexture("gui/gui.png", 0);
    }
    Tessellator::instance.begin(zge::PrimitiveMode::QuadList);
}

KubrinInputRenderContext::~KubrinInputRenderContext() {
    // Must be set before draw, as it tints the whole batch.
    zge::currentShaderColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.65f);
    Tessellator::instance.draw(textureAndColorMaterial);
    _drawTexts();
}

void KubrinInputRenderContext::setColor(const Color& value) {
    color = value;
    Tessellator::instance.color(value);
}

// Texture coordinates are fractions of a 256-pixel sheet: u 200 with width 18 spans 0.78125 to
// about 0.852.
void KubrinInputRenderContext::drawGlyph(const RectangleArea& area, int32_t u, int32_t v, int32_t width,
                                         int32_t height) {
    Tessellator& t = Tessellator::instance;
    const float x0 = area.x0 * invGuiScale;
    const float x1 = area.x1 * invGuiScale;
    const float y0 = area.y0 * invGuiScale;
    const float y1 = area.y1 * invGuiScale;
    const float u0 = static_cast<float>(u) / 256.0f;
    const float u1 = static_cast<float>(u + width) / 256.0f;
    const float v0 = static_cast<float>(v) / 256.0f;
    const float v1 = static_cast<float>(v + height) / 256.0f;
    t.vertexUV(x0, y1, 0.0f, u0, v1);
    t.vertexUV(x1, y1, 0.0f, u1, v1);
    t.vertexUV(x1, y0, 0.0f, u1, v0);
    t.vertexUV(x0, y0, 0.0f, u0, v0);
}

// At scale 2, a text 30 units wide counts as 40, giving 40 * 2 + 20 = 100 pixels, 50 on each side
// of the point.
RectangleArea KubrinInputRenderContext::measureText(const ScreenPoint& point, const std::string& text) {
    const int32_t measured = font != nullptr ? font->width(text) : 0;
    const float tw = text.empty() ? 0.0f : static_cast<float>(std::max(40, measured));
    const float full = tw * guiScale + 10.0f * guiScale;
    return {point.x - full / 2.0f, point.x + full / 2.0f, point.y - 10.0f * guiScale,
            point.y + 10.0f * guiScale};
}

void KubrinInputRenderContext::drawText(const RectangleArea& area, const std::string& text) {
    // Stores the current colour too, so later setColor calls do not affect this text.
    texts.push_back({area, color, text});
}

void KubrinInputRenderContext::_drawTexts() {
    if (font == nullptr) {
        return;
    }
    for (const QueuedText& queued : texts) {
        const auto w = static_cast<float>(font->width(queued.text));
        const auto h = static_cast<float>(font->wordWrapHeight(queued.text, 1000));
        // Centres the text: an area centred on pixel 300 at scale 2 gives 150, less half the
        // text's width.
        const float x = (queued.area.x0 + (queued.area.x1 - queued.area.x0) * 0.5f) * invGuiScale - w * 0.5f;
        const float y = (queued.area.y0 + (queued.area.y1 - queued.area.y0) * 0.5f) * invGuiScale - h * 0.5f;
        font->draw(queued.text, x, y, queued.color);
    }
}
