/*
 * Gives a classic widget its default behaviour: it paints its own rectangle, tests points against
 * it and draws outlines round it, while the event operations do nothing and the bool ones answer
 * false until a derived widget overrides them. Drawing and hit testing read the public position
 * and size on each call, so a layout change takes effect at once. The fill colour and the
 * background compete for the same rectangle, and the fill wins.
 */
#include "client/gui/GuiElement.h"

#include "client/KubrinClient.h"
#include "client/gui/NinePatch.h"
#include "client/input/KubrinInputHandler.h"

GuiElement::GuiElement(bool active, int32_t x, int32_t y, int32_t width, int32_t height)
    : active(active), x(x), y(y), width(width), height(height) {}

GuiElement::~GuiElement() = default;

bool GuiElement::isGamePadMode(const KubrinClient& client) {
    // A client without an input handler counts as not being in game-pad mode.
    const KubrinInputHandler* input = client.getInputHandler();
    return input != nullptr && input->getCurrentInputMode() == InputMode::GamePad;
}

void GuiElement::tick(KubrinClient& /*client*/) {}

void GuiElement::render(KubrinClient& /*client*/, int32_t /*pointerX*/, int32_t /*pointerY*/) {
    // Alpha alone does not decide: a colour such as (1, 0, 0, 0) still takes this branch and keeps
    // the background from being drawn.
    if (fillColor.r != 0.0f || fillColor.g != 0.0f || fillColor.b != 0.0f || fillColor.a != 0.0f) {
        fill(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
             static_cast<float>(y + height), fillColor);
    } else if (background != nullptr) {
        // The layer keeps the size it was created with, so it is resized here in case width or
        // height changed since.
        background->setSize(static_cast<float>(width), static_cast<float>(height));
        background->draw(static_cast<float>(x), static_cast<float>(y));
    }
}

void GuiElement::renderFocused(KubrinClient& /*client*/, int32_t /*pointerX*/, int32_t /*pointerY*/) {}
void GuiElement::setupPositions() {}
void GuiElement::pointerPressed(KubrinClient& /*client*/, int32_t /*x*/, int32_t /*y*/) {}
void GuiElement::pointerReleased(KubrinClient& /*client*/, int32_t /*x*/, int32_t /*y*/) {}
void GuiElement::focusedPointerPressed(KubrinClient& /*client*/, int32_t /*x*/, int32_t /*y*/) {}
void GuiElement::focusedPointerReleased(KubrinClient& /*client*/, int32_t /*x*/, int32_t /*y*/) {}
void GuiElement::handleButtonPress(KubrinClient& /*client*/, uint16_t /*buttonId*/) {}
void GuiElement::handleTextChar(KubrinClient& /*client*/, const std::string& /*text*/, bool /*provisional*/) {
}

bool GuiElement::handleBack(KubrinClient& /*client*/, bool /*flag*/) {
    return false;
}

void GuiElement::setKeyboardHeight(KubrinClient& /*client*/, int32_t /*height*/) {}

// With x = 10 and width = 20, px from 10 to 29 is inside and 30 is not, so two elements side by
// side never both claim a point. A width or height of zero contains no point.
bool GuiElement::pointInside(int32_t px, int32_t py) const {
    return x <= px && px < x + width && y <= py && py < y + height;
}

bool GuiElement::hasFocus() const {
    return false;
}

void GuiElement::setTextboxText(const std::string& /*text*/) {}

bool GuiElement::isSelected() const {
    return selected;
}

void GuiElement::setSelected(bool value) {
    selected = value;
}

bool GuiElement::handleNavigation(int32_t /*stick*/, int32_t /*direction*/) {
    return false;
}

void GuiElement::drawSelected(int32_t n) {
    drawRectangle(x - n, y - n, x + width + n, y + height + n, Color::WHITE, 1);
}

void GuiElement::drawInsetFrame(int32_t /*n*/) {}

// The margins differ by side: an element at (10, 10) sized 20 by 20 is outlined from (7, 8) to
// (35, 29).
void GuiElement::drawFocusFrame() {
    drawRectangle(x - 3, y - 2, x + width + 5, y + height - 1, Color::WHITE, 1);
}

void GuiElement::onHighlightChanged() {}

bool GuiElement::isContainer() const {
    return false;
}

// The client must have its texture manager by now, since it is dereferenced unchecked.
void GuiElement::setBackground(KubrinClient& client, const std::string& textureName, const IntRect& source,
                               int32_t borderX, int32_t borderY) {
    // Render prefers a fill to a background, so a colour left here would hide the new layer.
    fillColor = Color::TRANSPARENT;
    background =
        NinePatchFactory(*client.getTextures(), textureName)
            .createLayer(source, borderX, borderY, static_cast<float>(width), static_cast<float>(height));
}
