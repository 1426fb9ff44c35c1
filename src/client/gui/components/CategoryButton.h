#pragma once

#include "client/gui/components/ImageButton.h"

#include <cstdint>
#include <string>

class NinePatchLayer;

// A tab button of a group: an image button without label drawn on one of
// two nine-patch layers, the selected one while it is pressed with the
// pointer inside or is the group's selected button.
class CategoryButton : public ImageButton {
public:
    // `selected` is where the group keeps its selected button; the layers
    // belong to the caller and outlive the button.
    CategoryButton(int32_t id, CategoryButton** selected, NinePatchLayer* normal,
                   NinePatchLayer* selectedLayer);
    CategoryButton(int32_t id, const std::string& text, CategoryButton** selected, NinePatchLayer* normal,
                   NinePatchLayer* selectedLayer);

    void renderBg(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;

    CategoryButton** selectedSlot;
    NinePatchLayer* normalLayer;
    NinePatchLayer* selectedLayer;
};
