/*
 * Lays out and draws wrapped text, and records whether a press began inside it. Setting a text
 * lays the label out again at once, while setting a width leaves the height stale until
 * setupPositions runs.
 */
#include "client/gui/components/Label.h"

#include "Core/Resources/I18n.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"

Label::Label(KubrinClient& client, const std::string& text, const Color& color, int32_t marginX,
             int32_t marginY, int32_t wrapWidth, bool shadow)
    : GuiElement(true, 0, 0, 24, 24), client(client), color(color), marginX(marginX), marginY(marginY),
      fixedWidth(wrapWidth > 0), shadow(shadow) {
    if (fixedWidth) {
        width = wrapWidth;
    }
    if (!text.empty()) {
        // Named with its class because a virtual call in a constructor would not reach an override
        // in a derived class either.
        Label::setText(text);
    }
    Label::setupPositions();
}

void Label::setupPositions() {
    Font& font = *client.getFont();
    // The width must be settled first, since the height depends on it. A text 50 wide with an x
    // margin of 4 gives a width of 54 and wraps at 50.
    if (!fixedWidth) {
        width = font.width(text) + marginX;
    }
    height = font.wordWrapHeight(text, width - marginX) + marginY;
}

void Label::render(KubrinClient& owner, int32_t pointerX, int32_t pointerY) {
    if (!visible) {
        return;
    }
    GuiElement::render(owner, pointerX, pointerY);
    client.getFont()->drawWordWrap(text, static_cast<float>(x + marginX), static_cast<float>(y + marginY),
                                   static_cast<float>(width - marginX + 1), color, shadow, centred);
}

void Label::pointerPressed(KubrinClient& /*client*/, int32_t px, int32_t py) {
    if (active && visible) {
        pressedInside = pointInside(px, py);
    }
}

void Label::pointerReleased(KubrinClient& /*client*/, int32_t /*px*/, int32_t /*py*/) {
    if (active && visible) {
        pressedInside = false;
    }
}

void Label::setText(const std::string& key) {
    text = I18n::get(key);
    setupPositions();
}

void Label::setTextRaw(const std::string& raw) {
    text = raw;
    setupPositions();
}

void Label::setWidth(int32_t value) {
    fixedWidth = true;
    width = value;
}

void Label::setColor(const Color& value) {
    color = value;
}
