/*
 * Adapts the shared crop behaviour to potatoes by supplying the textures, the item ids and the
 * drop count, and by adding a bonus roll after the base class has dropped its harvest.
 */
#include "world/level/tile/PotatoTile.h"

#include "util/Random.h"
#include "world/item/Item.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

namespace {

constexpr int kPotatoId = 392;
constexpr int kPoisonousPotatoId = 394;

} // namespace

PotatoTile::PotatoTile() : CropTile(142, "wheat"), cropTextures(_getTextureItem("potatoes")) {}

const TextureUVSet& PotatoTile::getTexture(int8_t, int data) const {
    return _fourStageTexture(cropTextures, data);
}

int PotatoTile::getResourceCount(Random& random, int, int bonus) const {
    return _produceCount(random, bonus);
}

void PotatoTile::spawnResources(TileSource& region, int x, int y, int z, int data, float chance,
                                int bonus) const {
    CropTile::spawnResources(region, x, y, z, data, chance, bonus);
    // The checks run left to right, so the level's random is drawn from only on the host and only
    // for a ripe crop.
    if (!region.level->isClientSide() && data > 6 && region.level->random._genRandInt32() % 50u == 0) {
        _popItem(region, x, y, z, kPoisonousPotatoId);
    }
}

const Item* PotatoTile::getSeedItem() const {
    return Item::items[kPotatoId];
}

int PotatoTile::getProduceId() const {
    return kPotatoId;
}
