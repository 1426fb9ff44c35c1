/*
 * Makes a group of widgets act as one by passing each call on to its children. Children hold
 * absolute positions, not offsets: addChild shifts a child by the container's position, and
 * setupPositions later shifts all of them by the distance moved since the previous layout. Setting
 * x or y alone therefore leaves the children where they were until setupPositions runs. Events go
 * to children without any test of position, active or visible, so each child has to decide for
 * itself whether an event concerns it.
 */
#include "client/gui/GuiElementContainer.h"

#include <algorithm>

GuiElementContainer::GuiElementContainer(int32_t width, int32_t height)
    : GuiElement(false, 0, 0, width, height) {}

void GuiElementContainer::tick(KubrinClient& client) {
    for (const auto& child : Children(children)) {
        child->tick(client);
    }
}

void GuiElementContainer::render(KubrinClient& client, int32_t pointerX, int32_t pointerY) {
    // The container paints first so that its fill or background lies beneath the children.
    GuiElement::render(client, pointerX, pointerY);
    for (const auto& child : Children(children)) {
        child->render(client, pointerX, pointerY);
    }
}

void GuiElementContainer::renderFocused(KubrinClient& client, int32_t pointerX, int32_t pointerY) {
    for (const auto& child : Children(children)) {
        child->renderFocused(client, pointerX, pointerY);
    }
}

void GuiElementContainer::setupPositions() {
    // Only the difference is applied: moving from x = 50 to x = 80 adds 30 to each child, and a
    // second call without a move adds 0.
    const int32_t dx = x - lastX;
    const int32_t dy = y - lastY;
    for (const auto& child : Children(children)) {
        child->x += dx;
        child->y += dy;
        // The child is shifted before its own layout runs, so a nested container sees its new
        // position and carries its children along.
        child->setupPositions();
    }
    // Recorded last, as the new reference point; without it the next call would apply the same
    // move again.
    lastX = x;
    lastY = y;
}

void GuiElementContainer::pointerPressed(KubrinClient& client, int32_t px, int32_t py) {
    for (const auto& child : Children(children)) {
        child->pointerPressed(client, px, py);
    }
}

void GuiElementContainer::pointerReleased(KubrinClient& client, int32_t px, int32_t py) {
    for (const auto& child : Children(children)) {
        child->pointerReleased(client, px, py);
    }
}

void GuiElementContainer::focusedPointerPressed(KubrinClient& client, int32_t px, int32_t py) {
    for (const auto& child : Children(children)) {
        child->focusedPointerPressed(client, px, py);
    }
}

void GuiElementContainer::focusedPointerReleased(KubrinClient& client, int32_t px, int32_t py) {
    for (const auto& child : Children(children)) {
        child->focusedPointerReleased(client, px, py);
    }
}

void GuiElementContainer::handleButtonPress(KubrinClient& client, uint16_t buttonId) {
    for (const auto& child : Children(children)) {
        child->handleButtonPress(client, buttonId);
    }
}

void GuiElementContainer::handleTextChar(KubrinClient& client, const std::string& text, bool provisional) {
    for (const auto& child : Children(children)) {
        child->handleTextChar(client, text, provisional);
    }
}

bool GuiElementContainer::handleBack(KubrinClient& client, bool flag) {
    bool handled = false;
    for (const auto& child : Children(children)) {
        // The child is asked on the left of ||, so it gets the event even after an earlier sibling
        // used it; with the operands swapped, short-circuiting would skip it.
        handled = child->handleBack(client, flag) || handled;
    }
    return handled;
}

void GuiElementContainer::setKeyboardHeight(KubrinClient& client, int32_t keyboardHeight) {
    for (const auto& child : Children(children)) {
        child->setKeyboardHeight(client, keyboardHeight);
    }
}

bool GuiElementContainer::hasFocus() const {
    // Stops at the first focused child and reads the live list without copying it; an empty
    // container has no focus.
    return std::any_of(children.begin(), children.end(), [](const auto& child) { return child->hasFocus(); });
}

void GuiElementContainer::setTextboxText(const std::string& text) {
    for (const auto& child : Children(children)) {
        child->setTextboxText(text);
    }
}

bool GuiElementContainer::isContainer() const {
    return true;
}

// The child arrives with a position relative to the container: (5, 5) in a container at (50, 20)
// becomes (55, 25). It must not be null.
void GuiElementContainer::addChild(std::shared_ptr<GuiElement> child) {
    child->x += x;
    child->y += y;
    children.push_back(std::move(child));
}

// Compares pointers, and an element that is not in the list is ignored. The removed child keeps
// its absolute position, so adding it again would shift it a second time.
void GuiElementContainer::removeChild(const std::shared_ptr<GuiElement>& child) {
    const auto found = std::find(children.begin(), children.end(), child);
    if (found != children.end()) {
        children.erase(found);
    }
}

void GuiElementContainer::clearChildren() {
    children.clear();
}
