/*
 * Draws carrots by passing this crop's own textures to the base's four-stage helper, and leaves
 * the yield to the base's _produceCount.
 */
#include "world/level/tile/CarrotTile.h"

#include "world/item/Item.h"

namespace {

// One constant serves both the seed lookup and the produce id, which keeps them the same item.
constexpr int kCarrotId = 391;

} // namespace

CarrotTile::CarrotTile() : CropTile(141, "wheat"), cropTextures(_getTextureItem("carrots")) {}

const TextureUVSet& CarrotTile::getTexture(int8_t, int data) const {
    return _fourStageTexture(cropTextures, data);
}

int CarrotTile::getResourceCount(Random& random, int, int bonus) const {
    return _produceCount(random, bonus);
}

const Item* CarrotTile::getSeedItem() const {
    return Item::items[kCarrotId];
}

int CarrotTile::getProduceId() const {
    return kCarrotId;
}
