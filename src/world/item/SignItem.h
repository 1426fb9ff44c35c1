#pragma once

#include "world/item/Item.h"

// The sign (id 323): standing on a top face, turned to the placer in
// sixteenths, or on a wall; the placer then edits its text.
class SignItem : public Item {
public:
    explicit SignItem(int n);

    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
};
