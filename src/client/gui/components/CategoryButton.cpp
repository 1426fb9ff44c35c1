/*
 * Supplies only the background stage of an image button; the inherited render calls it before
 * drawing the image and label. The choice of layer is made afresh at each draw from the pointer
 * and the group's slot.
 */
#include "client/gui/components/CategoryButton.h"

#include "client/gui/NinePatch.h"

CategoryButton::CategoryButton(int32_t id, CategoryButton** selected, NinePatchLayer* normal,
                               NinePatchLayer* selectedLayer)
    : CategoryButton(id, "", selected, normal, selectedLayer) {}

CategoryButton::CategoryButton(int32_t id, const std::string& text, CategoryButton** selected,
                               NinePatchLayer* normal, NinePatchLayer* selectedLayer)
    : ImageButton(id, text), selectedSlot(selected), normalLayer(normal), selectedLayer(selectedLayer) {}

void CategoryButton::renderBg(KubrinClient&, int32_t pointerX, int32_t pointerY) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // The layers belong to the caller and may have been sized for another button, so the size is
    // compared at each draw and set only when it differs.
    for (NinePatchLayer* layer : {normalLayer, selectedLayer}) {
        if (layer != nullptr && (layer->getTargetWidth() != w || layer->getTargetHeight() != h)) {
            layer->setSize(w, h);
        }
    }
    // Reading through the slot shows a changed selection at the next draw without notifying the
    // buttons.
    const bool lit = _pressedInside(pointerX, pointerY) || (selectedSlot != nullptr && *selectedSlot == this);
    NinePatchLayer* layer = lit ? selectedLayer : normalLayer;
    if (layer != nullptr) {
        layer->draw(static_cast<float>(x), static_cast<float>(y));
    }
}
