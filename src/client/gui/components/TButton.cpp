/*
 * Draws touch-style buttons and header captions from stretched pieces of texture. A TButton
 * measures its text, then builds a normal and a pressed layer, and renderBg picks one of them at
 * each draw. HeaderButton reuses this but works out its own width and x whenever its message
 * changes, while THeader blits its bar directly and needs no layers.
 */
#include "client/gui/components/TButton.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/NinePatch.h"
#include "client/renderer/texture/TextureManager.h"

#include <algorithm>

namespace Touch {

namespace {

constexpr const char* kSpriteSheet = "gui/spritesheet.png";
constexpr IntRect kNormalSource{8, 32, 8, 8};
constexpr IntRect kPressedSource{0, 32, 8, 8};

} // namespace

TButton::TButton(int32_t id, const std::string& text, KubrinClient* client, bool toggle)
    : Button(id, text, toggle) {
    // Must come before _sizeToText, which builds the layers with the current height.
    height = 26;
    _sizeToText(client);
}

TButton::TButton(int32_t id, int32_t x, const std::string& text, KubrinClient* client, bool toggle)
    : Button(id, x, text, toggle) {
    _sizeToText(client);
}

TButton::~TButton() = default;

void TButton::_sizeToText(KubrinClient* client) {
    width = 66;
    // A client without its font or textures (one that draws nothing) leaves the button undrawn.
    if (client != nullptr && client->getFont() != nullptr && client->getTextures() != nullptr) {
        // Text 80 wide gives a button of 90; text of 56 or less stays at 66.
        width = std::max(66, client->getFont()->width(message) + 10);
        setBackground(*client, kSpriteSheet, kNormalSource, kPressedSource, width, height);
    }
}

void TButton::setBackground(KubrinClient& client, const std::string& textureName, const IntRect& normalSource,
                            const IntRect& pressedSource, int32_t newWidth, int32_t newHeight) {
    width = newWidth;
    height = newHeight;
    const NinePatchFactory factory(*client.getTextures(), textureName);
    normalLayer =
        factory.createLayer(normalSource, 2, 2, static_cast<float>(width), static_cast<float>(height));
    pressedLayer =
        factory.createLayer(pressedSource, 2, 2, static_cast<float>(width), static_cast<float>(height));
}

void TButton::renderBg(KubrinClient& /*client*/, int32_t pointerX, int32_t pointerY) {
    if (normalLayer == nullptr || pressedLayer == nullptr) {
        return;
    }
    // Width and height are public and can change after the layers were built, as
    // HeaderButton::_align does, so both layers are given the current size before drawing.
    normalLayer->setSize(static_cast<float>(width), static_cast<float>(height));
    pressedLayer->setSize(static_cast<float>(width), static_cast<float>(height));
    NinePatchLayer& layer = _drawnPressed(pointerX, pointerY) ? *pressedLayer : *normalLayer;
    layer.draw(static_cast<float>(x), static_cast<float>(y));
}

THeader::THeader(int32_t id, const std::string& text) : Button(id, text, false) {
    active = false;
    width = 66;
    height = 26;
}

void THeader::render(KubrinClient& client, int32_t pointerX, int32_t pointerY) {
    if (!visible) {
        return;
    }
    renderBg(client, pointerX, pointerY);
    Font& font = *client.getFont();
    // labelX names the middle of the text, not its left edge.
    const int32_t centre = labelX == kCentred ? x + width / 2 : labelX;
    font.drawShadow(message, static_cast<float>(centre - font.width(message) / 2),
                    static_cast<float>(y + (height - 8) / 2), normalColor);
}

void THeader::renderBg(KubrinClient& client, int32_t /*pointerX*/, int32_t /*pointerY*/) {
    client.getTextures()->bindTexture("gui/touchgui.png", 0);
    zge::currentShaderColor = glm::vec4(1.0f);
    blit(x, y, 150, 26, 2, height - 1, 2, 25);
    // The middle piece stretches with the width and reaches one unit into the right cap, which is
    // drawn after it and covers the overlap.
    blit(x + 2, y, 153, 26, width - 3, height - 1, 8, 25);
    blit(x + width - 2, y, 162, 26, 2, height - 1, 2, 25);
    blit(x, y + height - 1, 153, 52, width, 3, 8, 3);
}

HeaderButton::HeaderButton(int32_t id, KubrinClient& client, const std::string& text, bool rightAligned,
                           bool toggle)
    : TButton(id, 4, text, &client, toggle), client(client), rightAligned(rightAligned) {
    // Replaces the width and x set by the base constructor, whose minimum of 66 does not apply
    // here.
    _align();
}

void HeaderButton::setMessage(const std::string& text) {
    Button::setMessage(text);
    _align();
}

void HeaderButton::_align() {
    const int32_t anchor =
        rightAligned ? static_cast<int32_t>(static_cast<float>(client.getWidth()) / guiScale) - 4 : 4;
    // The width must be known before x, since a right-aligned button grows leftwards. On a screen
    // 320 units wide with text 40 wide, the anchor is 316, the width 50 and x 266.
    width = client.getFont() != nullptr ? client.getFont()->width(message) + 10 : width;
    x = rightAligned ? anchor - width : anchor;
}

} // namespace Touch
