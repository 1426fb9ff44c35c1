#pragma once

#include "world/item/Item.h"
#include "world/level/TileID.h"

#include <array>

class TileSource;

// The bucket (id 325): its aux value is what it holds, 0 empty, 1 milk, or
// the flowing liquid's tile id, 8 water or 10 lava. An empty bucket takes a
// liquid source; a full one pours beside the clicked face; milk is drunk and
// clears the drinker's effects.
class BucketItem : public Item {
public:
    static constexpr int kEmpty = 0;
    static constexpr int kMilk = 1;
    static constexpr int kWater = 8;
    static constexpr int kLava = 10;

    explicit BucketItem(int n);

    int getMaxStackSize(const ItemInstance* stack) const override;
    const TextureUVSet& getIcon(int aux, int frame, bool inInventory) const override;
    ItemInstance& use(ItemInstance& stack, Player& player) const override;
    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
    int getMaxUseDuration() const override;
    ItemInstance useTimeDepleted(ItemInstance& stack, Level& level, Player& player) const override;
    int getUseAnimation() const override;
    bool isLiquidClipItem(int aux) const override;
    std::string getName(const ItemInstance* stack) const override;
    bool isEmissive(int aux) const override;

    // Pours `liquid` at (x, y, z): refused for no liquid and for a solid
    // tile there. Water poured where water evaporates only fizzes and
    // smokes; water meeting fire or lava fizzes.
    static bool _emptyBucket(TileSource& region, FullTile liquid, int x, int y, int z);

private:
    // Empty, milk, water, lava.
    std::array<TextureUVSet, 4> icons;
};
