/*
 * Gives the crop its own textures, seed and produce, and replaces the drop with a host-side one
 * that depends on the growth stage and the level's random generator.
 */
#include "world/level/tile/BeetrootTile.h"

#include "util/Random.h"
#include "world/item/Item.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

namespace {

constexpr int kBeetrootId = 457;
constexpr int kBeetrootSeedsId = 458;

} // namespace

BeetrootTile::BeetrootTile() : CropTile(244, "wheat"), cropTextures(_getTextureItem("beetroot")) {}

const TextureUVSet& BeetrootTile::getTexture(int8_t, int data) const {
    return _fourStageTexture(cropTextures, data);
}

void BeetrootTile::spawnResources(TileSource& region, int x, int y, int z, int data, float, int) const {
    if (region.level->isClientSide()) {
        return;
    }
    // An unripe crop returns before drawing from the shared generator.
    if (data < 7) {
        _popItem(region, x, y, z, kBeetrootSeedsId);
        return;
    }
    Random& random = region.level->random;
    const int beetroots = 1 + static_cast<int>(random._genRandInt32() & 1u);
    for (int i = 0; i < 3; ++i) {
        // The roll is 0 to 14, so at stage 7 each of the three tries succeeds in 8 cases of 15.
        if (static_cast<int>(random._genRandInt32() % 15u) <= data) {
            _popItem(region, x, y, z, kBeetrootSeedsId);
        }
    }
    for (int i = 0; i < beetroots; ++i) {
        _popItem(region, x, y, z, kBeetrootId);
    }
}

const Item* BeetrootTile::getSeedItem() const {
    return Item::items[kBeetrootSeedsId];
}

int BeetrootTile::getProduceId() const {
    return kBeetrootId;
}
