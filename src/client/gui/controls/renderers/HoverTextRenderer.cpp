/*
 * Splits the tooltip's work in two: update gathers the text and anchor and, when either changed,
 * has _layout measure the box and choose its side; render only draws from those stored numbers. An
 * update must therefore come before the first render. Everything is in GUI units, so pixel values
 * are multiplied by invGuiScale first.
 */
#include "client/gui/controls/renderers/HoverTextRenderer.h"

#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/ScreenRenderer.h"
#include "client/gui/controls/UIControl.h"
#include "client/gui/screens/AbstractScreen.h"
#include "client/renderer/texture/TextureManager.h"

#include <algorithm>

namespace {

// The tooltip frame of "gui/gui.png" and its corner size in texels.
constexpr int kFrameU = 130;
constexpr int kFrameV = 106;
constexpr int kFrameW = 120;
constexpr int kFrameH = 32;
constexpr int kCorner = 4;

// The frame stretched over (x, y, w, h), its corners unscaled.
void _drawFrame(float x, float y, float w, float h) {
    ScreenRenderer& screen = ScreenRenderer::singleton();
    const float c = static_cast<float>(kCorner);
    // A box narrower than its two corners gets a middle of 0, never a negative one; the loop skips
    // such cells.
    const float midW = std::max(0.0f, w - 2.0f * c);
    const float midH = std::max(0.0f, h - 2.0f * c);
    const int srcMidW = kFrameW - 2 * kCorner;
    const int srcMidH = kFrameH - 2 * kCorner;
    const float xs[3] = {x, x + c, x + c + midW};
    const float ys[3] = {y, y + c, y + c + midH};
    const float ws[3] = {c, midW, c};
    const float hs[3] = {c, midH, c};
    // Source columns start at 130, 134 and 246 and are 4, 112 and 4 texels wide, so only the
    // middle one is stretched.
    const int us[3] = {kFrameU, kFrameU + kCorner, kFrameU + kFrameW - kCorner};
    const int vs[3] = {kFrameV, kFrameV + kCorner, kFrameV + kFrameH - kCorner};
    const int uws[3] = {kCorner, srcMidW, kCorner};
    const int vhs[3] = {kCorner, srcMidH, kCorner};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (ws[column] > 0.0f && hs[row] > 0.0f) {
                screen.blitRaw(screen.texturedMaterial, xs[column], ys[row], us[column], vs[row], ws[column],
                               hs[row], uws[column], vhs[row]);
            }
        }
    }
}

} // namespace

bool HoverTextRenderer::update(KubrinClient& client, const std::shared_ptr<UIControl>& owner) {
    const std::string current = owner->getPropertyBag().getString("#hover_text", "");
    // The anchor stays at (0, 0) when the game pad is in use but no control has the focus.
    float x = 0.0f;
    float y = 0.0f;
    if (client.getInputMode() == InputMode::GamePad) {
        const AbstractScreen* screen = client.getScreen();
        if (const std::shared_ptr<UIControl> focused =
                screen != nullptr ? screen->getFocusedControl() : nullptr) {
            x = focused->x;
            y = focused->y;
        }
    } else {
        x = static_cast<float>(client.getMouseX()) * invGuiScale;
        y = static_cast<float>(client.getMouseY()) * invGuiScale;
    }
    // Exact float comparison works here because an unmoved pointer or control yields the same
    // values again.
    if (current == text && x == anchorX && y == anchorY) {
        return false;
    }
    text = current;
    anchorX = x;
    anchorY = y;
    _layout(client);
    return true;
}

void HoverTextRenderer::_layout(KubrinClient& client) {
    Font& font = *client.getFont();
    // The 10 units are the 5-unit text inset of render on both sides.
    boxWidth = static_cast<float>(font.width(text)) + 10.0f;
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    boxHeight = static_cast<float>(lines) * static_cast<float>(Font::kLineHeight) + 8.0f;
    offsetX = 5.0f;
    offsetY = -10.0f;
    const float screenWidth = static_cast<float>(client.getWidth()) * invGuiScale;
    const float screenHeight = static_cast<float>(client.getHeight()) * invGuiScale;
    // How far the box would pass the bottom edge. Anchor 230, height 30 and screen height 240 give
    // 10, so the offset becomes -20 and the box ends at 240.
    const float below = anchorY + boxHeight - 10.0f - screenHeight;
    if (below > 0.0f) {
        offsetY = -10.0f - below;
    }
    if (anchorX + boxWidth + 5.0f > screenWidth) {
        offsetX = -(5.0f + boxWidth);
    }
    // Neither side has room: with anchor 90, box 100 and screen 190, the flip gives -105 and would
    // start at -15, so -50 puts the box at 40 to 140.
    if (anchorX + offsetX < 0.0f) {
        offsetX = -boxWidth / 2.0f;
    }
}

void HoverTextRenderer::render(KubrinClient& client, const std::shared_ptr<UIControl>&) {
    if (text.empty()) {
        return;
    }
    // _drawFrame names no texture itself, so the atlas has to be bound before it.
    client.getTextures()->bindTexture("gui/gui.png", 0);
    const float x = anchorX + offsetX;
    const float y = anchorY + offsetY;
    _drawFrame(x, y, boxWidth, boxHeight);
    client.getFont()->drawShadow(text, x + 5.0f, y + 5.0f, Color::WHITE);
}
