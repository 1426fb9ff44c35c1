#pragma once

#include "world/item/Item.h"

#include <cstdint>

// Hangs an entity on a wall face: the painting (id 321, entity type 83).
class HangingEntityItem : public Item {
public:
    static constexpr int32_t kPainting = 83;

    HangingEntityItem(int n, int32_t entityType);

    // True for any side face, also when nothing could hang there.
    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;

    int32_t entityType;
};
