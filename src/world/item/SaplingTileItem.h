#pragma once

#include "world/item/TileItem.h"

// The sapling's item form: one stack variant per wood type.
class SaplingTileItem : public TileItem {
public:
    explicit SaplingTileItem(int n);

    const TextureUVSet& getIcon(int aux, int frame, bool flag) const override;
    int getLevelDataForAuxValue(int aux) const override;
    std::string getName(const ItemInstance* stack) const override;
};
