/*
 * Draws game-pad hints from fixed places in two sprite sheets, with text laid out from the size of
 * the glyph beside it. The three render methods first check for GamePad mode and return before
 * binding a texture otherwise. The platform's glyph choice is asked at each lookup, so it affects
 * both glyph position and letter colour without being stored.
 */
#include "client/gui/components/ControllerButtonRenderer.h"

#include "Core/Platform/AppPlatform.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/renderer/texture/TextureManager.h"

namespace {

constexpr Color kHintColor{238.0f / 255.0f, 233.0f / 255.0f, 233.0f / 255.0f, 1.0f};

constexpr Color rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
}

} // namespace

// Both maps use the face button numbers 0 to 3 as keys.
ControllerButtonRenderer::ControllerButtonRenderer(KubrinClient& client)
    : GuiElement(true, 0, 0, 24, 24),
      client(client), letters{{0, "A"}, {1, "B"}, {2, "X"}, {3, "Y"}}, letterColors{{0, rgb(118, 211, 19)},
                                                                                    {1, rgb(248, 3, 3)},
                                                                                    {2, rgb(0, 122, 255)},
                                                                                    {3, rgb(236, 230, 16)}} {}

bool ControllerButtonRenderer::_alternativeGlyphs() const {
    const AppPlatform* platform = client.getPlatform();
    // Without a platform the standard glyphs are used.
    return platform != nullptr && platform->useAlternateControllerGlyphs();
}

ControllerButtonRenderer::GlyphRect ControllerButtonRenderer::getGlyphRect(int32_t glyph) const {
    GlyphRect r;
    switch (glyph) {
    case 4: r = {91, 107, 16, 16, 21, 21}; break;
    case 5: r = {113, 71, 13, 27, 13, 27}; break;
    case 6: r = {94, 71, 13, 27, 13, 27}; break;
    case 7: r = {0, 0, 165, 125, 160, 190}; break;
    case 8: r = {95, 58, 12, 9, 12, 9}; break;
    case 9: r = {113, 115, 15, 13, 15, 13}; break;
    // Returns before the shift below, so an unknown number stays all zero instead of getting u
    // 128.
    default: return {};
    }
    if (_alternativeGlyphs()) {
        // Glyph 9 moves from u 113 to 241, and its 15 texels then end exactly at the sheet's edge,
        // 256.
        r.u += 128;
    }
    return r;
}

Color ControllerButtonRenderer::getLetterColor(int32_t faceButton) const {
    const auto found = letterColors.find(faceButton);
    // A button number without an entry falls back to the hint colour, even with the alternative
    // glyphs.
    return _alternativeGlyphs() && found != letterColors.end() ? found->second : kHintColor;
}

void ControllerButtonRenderer::renderButtonHint(int32_t px, int32_t py, int32_t faceButton,
                                                const std::string& hint) {
    if (!isGamePadMode(client)) {
        return;
    }
    client.getTextures()->bindTexture("gui/spritesheet.png", 0);
    // The same glyph serves each face button; the letter drawn over it tells them apart.
    const GlyphRect g = getGlyphRect(9);
    blit(px, py, g.u, g.v, g.width, g.height, g.sourceWidth, g.sourceHeight);
    Font& font = *client.getFont();
    const auto letter = letters.find(faceButton);
    if (letter != letters.end()) {
        // For the 15 by 13 glyph the integer divisions put the letter at px + 5, py + 3. An
        // unknown face button gets the glyph and hint without a letter.
        font.drawShadow(letter->second, static_cast<float>(px + g.width / 3),
                        static_cast<float>(py + g.height / 4), getLetterColor(faceButton));
    }
    // The casts drop the fraction so the text starts on whole units: px 10 gives 26.5, then 26,
    // and py 20 gives 23.75, then 23.
    font.drawShadow(hint, static_cast<float>(static_cast<int32_t>(static_cast<float>(px + g.width) + 1.5f)),
                    static_cast<float>(static_cast<int32_t>(static_cast<float>(py) + 3.75f)), kHintColor);
}

void ControllerButtonRenderer::renderLeftRightHint(int32_t px, int32_t py, const std::string& text) {
    if (!isGamePadMode(client)) {
        return;
    }
    client.getTextures()->bindTexture("gui/spritesheet.png", 0);
    const GlyphRect g = getGlyphRect(8);
    // The glyph sits 2 units lower than py, while the text offset below is still counted from py
    // itself.
    blit(px, py + 2, g.u, g.v, g.width, g.height, g.sourceWidth, g.sourceHeight);
    client.getFont()->drawShadow(
        text, static_cast<float>(static_cast<int32_t>(static_cast<float>(px + g.width) + 1.5f)),
        static_cast<float>(static_cast<int32_t>(static_cast<float>(py) + 3.25f)), kHintColor);
}

void ControllerButtonRenderer::renderFrame(int32_t px, int32_t py) {
    if (!isGamePadMode(client)) {
        return;
    }
    client.getTextures()->bindTexture("gui/gui.png", 0);
    // Stretches 24 by 22 texels, starting at (0, 22), over a 26 unit square.
    blit(px, py, 0, 22, 26, 26, 24, 22);
}
