/*
 * Turns a button's active, pressed and highlighted state into a strip row, a label colour and a
 * label position. A draw goes through render, which adds the game-pad selection mark, then the
 * background or inset frame, then the label on top. Derived buttons can replace a single stage,
 * since renderBg, renderLabel and getYImage are virtual.
 */
#include "client/gui/components/Button.h"

#include "Core/Resources/I18n.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/renderer/texture/TextureManager.h"

Button::Button(int32_t id, const std::string& text, bool toggle)
    : GuiElement(true, 0, 0, 200, 24), id(id), toggle(toggle) {
    // Qualified because a virtual call inside a constructor can't reach a derived override anyway.
    Button::setMessage(text);
}

Button::Button(int32_t id, int32_t x, const std::string& text, bool toggle)
    : GuiElement(true, x, 4, 38, 18), id(id), toggle(toggle) {
    Button::setMessage(text);
}

bool Button::clicked(KubrinClient& /*client*/, int32_t px, int32_t py) {
    // Neither visible nor pressed is consulted here.
    return active && pointInside(px, py);
}

void Button::release() {
    if (!toggle) {
        pressed = false;
    }
}

void Button::setPressed(bool value) {
    pressed = value;
}

bool Button::togglePressed() {
    pressed = !pressed;
    return pressed;
}

void Button::setMessage(const std::string& text) {
    // Empty text skips the translation lookup.
    message = text.empty() ? std::string() : I18n::get(text);
}

int32_t Button::getYImage(bool hovered) const {
    if (!active) {
        return 0;
    }
    return hovered ? 2 : 1;
}

void Button::render(KubrinClient& client, int32_t pointerX, int32_t pointerY) {
    if (!visible) {
        return;
    }
    if (highlighted && isGamePadMode(client)) {
        drawSelected(noBackground ? 0 : 1);
    }
    if (noBackground) {
        if (pressed) {
            drawInsetFrame(0);
        }
    } else {
        renderBg(client, pointerX, pointerY);
    }
    renderLabel(client, pointerX, pointerY);
}

void Button::drawInsetFrame(int32_t n) {
    drawRectangle(x + 3, y + 3, x + width - 3 + n, y + height - 3 + n, Color::WHITE, 1);
}

void Button::renderBg(KubrinClient& client, int32_t pointerX, int32_t pointerY) {
    client.getTextures()->bindTexture("gui/gui.png", 0);
    // A pointer merely resting on the button doesn't light it; it has to be pressed or
    // highlighted.
    const bool hovered = highlighted || _drawnPressed(pointerX, pointerY);
    const int32_t v = 46 + 20 * getYImage(hovered);
    const int32_t half = width / 2;
    // Width 200 joins texels 0 to 100 and 100 to 200; width 38 joins 0 to 19 and 181 to 200,
    // keeping both end borders. The 20 texel rows are stretched to the button's height.
    blit(x, y, 0, v, half, height, 0, 20);
    blit(x + half, y, 200 - half, v, half, height, 0, 20);
}

void Button::renderLabel(KubrinClient& client, int32_t pointerX, int32_t pointerY) {
    // Leaves equal space above and below an 8 unit line: height 24 puts it at y + 8.
    int32_t textY = y + (height - 8) / 2;
    Color color = disabledColor;
    if (active) {
        if (_drawnPressed(pointerX, pointerY)) {
            color = hoverColor;
            ++textY;
        } else {
            color = normalColor;
        }
    }
    Font& font = *client.getFont();
    font.drawShadow(message, static_cast<float>(x + width / 2 - font.width(message) / 2),
                    static_cast<float>(textY), color);
}

BlankButton::BlankButton(int32_t id) : Button(id, std::string()) {
    visible = false;
}
