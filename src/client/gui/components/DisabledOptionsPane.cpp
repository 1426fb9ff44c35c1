/*
 * Keeps a single label as child and places it from the pane's current position and size, so a move
 * or resize needs setupPositions again.
 */
#include "client/gui/components/DisabledOptionsPane.h"

#include "client/gui/components/Label.h"

DisabledOptionsPane::DisabledOptionsPane(KubrinClient& client, const std::string& text)
    : GuiElementContainer(24, 24),
      label(std::make_shared<Label>(client, text, Color(0.5f, 0.5f, 0.5f, 1.0f), 0, 0, 0, true)) {
    addChild(label);
}

void DisabledOptionsPane::setupPositions() {
    // Leaves 20 units free on either side of the centred text.
    label->setWidth(width - 40);
    label->centred = true;
    label->x = x + width / 2;
    label->y = y + height / 2 - 10;
}
