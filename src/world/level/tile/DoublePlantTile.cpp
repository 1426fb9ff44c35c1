/*
 * Keeps a plant in two stacked tiles, where only the lower one stores the variant and the upper
 * one just its marker bit. Code that needs the variant from an upper half therefore has to read
 * the tile below. Placing a lower half creates the upper one, and canSurvive ties each half to the
 * other. Drops depend on the variant: the grass pair goes through shearDrop, the flowers through
 * plantDrop or the ordinary resource path.
 */
#include "world/level/tile/DoublePlantTile.h"

#include "Core/Resources/I18n.h"
#include "util/Random.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/TileVariantNames.h"

#include <array>

namespace {

// The position in this list is the variant number stored in the data, so the order must not
// change; kGrass and kFern below are positions in it.
const std::array<std::string, 6> kVariantNames = {"sunflower", "syringa", "grass", "fern", "rose", "paeonia"};

constexpr int kGrass = 2;
constexpr int kFern = 3;

bool _isUpper(int data) {
    return (data & DoublePlantTile::kUpperBit) != 0;
}

} // namespace

DoublePlantTile::DoublePlantTile()
    : BushTile(kId, "stone", *Material::replaceablePlant),
      sunflowerTextures(_getTextureItem("sunflower_additional")),
      bottomTextures(_getTextureItem("double_plant_bottom")),
      topTextures(_getTextureItem("double_plant_top")),
      carriedTextures(_getTextureItem("double_plant_carried")) {
    renderLayer = 4;
    renderShape = 66;
    canBeBuiltOver = true;
}

std::vector<TextureUVSet> DoublePlantTile::getTextureList() const {
    std::vector<TextureUVSet> out = bottomTextures.uvs;
    out.insert(out.end(), topTextures.uvs.begin(), topTextures.uvs.end());
    out.insert(out.end(), sunflowerTextures.uvs.begin(), sunflowerTextures.uvs.end());
    return out;
}

const TextureUVSet& DoublePlantTile::getTexture(int8_t, int data) const {
    // An upper half holds no variant, so it falls back to entry 0 instead of using 8 as an index.
    return bottomTextures.getUV(_isUpper(data) ? 0 : data);
}

const TextureUVSet& DoublePlantTile::getCarriedTexture(int8_t, int data) const {
    // The grass and fern sit at entries 0 and 1 of their own carried set, not at their variant
    // numbers. The sunflower shows its additional texture, and the other flowers their top.
    switch (data) {
    case kGrass: return carriedTextures.getUV(0);
    case kFern: return carriedTextures.getUV(1);
    case 0: return sunflowerTextures.getUV(0);
    default: return topTextures.getUV(data & 7);
    }
}

bool DoublePlantTile::mayPlace(TileSource& region, int x, int y, int z, int8_t face) const {
    return BushTile::mayPlace(region, x, y, z, face) && region.getTile(x, y + 1, z) == 0;
}

FullTile DoublePlantTile::playerWillDestroy(Player& player, int x, int y, int z, int data) const {
    if (player.region == nullptr) {
        return FullTile::AIR;
    }
    TileSource& region = *player.region;
    const TilePos other(x, _isUpper(data) ? y - 1 : y + 1, z);
    // Without its partner the plant is incomplete, and nothing is dropped or cleared here.
    if (region.getTile(other) != id) {
        return FullTile::AIR;
    }
    const TilePos pos(x, y, z);
    if (!player.abilities.instabuild) {
        // When the upper half is broken its data says nothing of the kind of plant, so the variant
        // comes from the lower half. This must be read before the tile is cleared.
        const int variant = (_isUpper(data) ? region.getData(other) : data) & 7;
        if (variant != kGrass && variant != kFern) {
            plantDrop(region, pos, variant);
        } else if (!region.level->isClientSide() && _isHolding(player, kShearsId)) {
            shearDrop(region, pos, variant);
        }
    }
    // Only the broken position is cleared here; canSurvive then fails for the half left behind.
    region.setTileAndData(pos.x, pos.y, pos.z, FullTile::AIR, 11);
    return FullTile::AIR;
}

void DoublePlantTile::onPlace(TileSource& region, int x, int y, int z) const {
    // The test keeps a placed upper half from growing another one above itself. The write does not
    // look at what is above, which mayPlace has required to be air.
    if (!_isUpper(region.getData(x, y, z))) {
        region.setTileAndData(x, y + 1, z, FullTile(id, kUpperBit), kUpdateAll);
    }
}

bool DoublePlantTile::getSecondPart(TileSource& region, const TilePos& pos, TilePos& out) const {
    out = _isUpper(region.getData(pos)) ? pos.below() : pos.above();
    return true;
}

void DoublePlantTile::onGraphicsModeChanged(bool isFancy, bool second) {
    // The fancy flag is only stored; layer and shape follow the second argument alone.
    fancy = isFancy;
    renderLayer = second ? 0 : 4;
    renderShape = second ? 66 : 40;
}

int DoublePlantTile::getResource(Random& random, int data, int) const {
    const int variant = data & 7;
    if (_isUpper(data) || variant == kFern) {
        return -1;
    }
    if (variant == kGrass) {
        // The low three bits are all zero for 1 value in 8. Other variants return without drawing
        // a random number.
        return (random._genRandInt32() & 7u) == 0 ? 295 : -1;
    }
    return id;
}

int DoublePlantTile::getResourceCount(Random& random, int, int bonus) const {
    // Bonus 0 gives exactly 1, since any number modulo 1 is 0; bonus 2 gives 1 to 5.
    return 1 + static_cast<int>(random._genRandInt32() % static_cast<uint32_t>(2 * bonus + 1));
}

int DoublePlantTile::getColor(TileSource& region, int x, int y, int z) const {
    int data = region.getData(x, y, z);
    // The upper half takes its variant from below, so both halves decide alike whether to use the
    // grass colour.
    if (_isUpper(data)) {
        data = region.getData(x, y - 1, z);
    }
    const int variant = data & 7;
    if ((variant == kGrass || variant == kFern) && grass != nullptr) {
        return grass->getColor(region, x, y, z);
    }
    return 0xFFFFFF;
}

void DoublePlantTile::playerDestroy(Player& player, int x, int y, int z, int data) const {
    // shearDrop must come last in the condition because it pops the items as it is evaluated. An
    // upper half's data 8 masks to variant 0, so it returns false there and the base handling
    // runs.
    if (player.region != nullptr && !player.region->level->isClientSide() && _isHolding(player, kShearsId) &&
        shearDrop(*player.region, TilePos(x, y, z), data)) {
        return;
    }
    Tile::playerDestroy(player, x, y, z, data);
}

bool DoublePlantTile::canSurvive(TileSource& region, int x, int y, int z) const {
    // The upper half rests only on its partner; the ground rule is left to the lower half, which
    // needs both.
    if (_isUpper(region.getData(x, y, z))) {
        return region.getTile(x, y - 1, z) == id;
    }
    return region.getTile(x, y + 1, z) == id && BushTile::canSurvive(region, x, y, z);
}

std::string DoublePlantTile::getName(const ItemInstance* stack) const {
    // A null stack is named as variant 0, the sunflower.
    const int aux = stack != nullptr ? stack->aux : 0;
    return I18n::get(descriptionId + "." + TileVariantNames::get(kVariantNames, aux) + ".name");
}

int DoublePlantTile::getSpawnResourcesAuxValue(int data) const {
    return _isUpper(data) ? 0 : data & 7;
}

void DoublePlantTile::dropIfUnsupported(TileSource& region, int x, int y, int z) const {
    if (canSurvive(region, x, y, z)) {
        return;
    }
    // Data is read before either tile is cleared, as it decides which position is the lower half
    // and what gets spawned.
    const int data = region.getData(x, y, z);
    const bool upper = _isUpper(data);
    const TilePos lower(x, upper ? y - 1 : y, z);
    const TilePos top(x, upper ? y : y + 1, z);
    if (region.getTile(lower) == id) {
        // Drops and effects come only when the call is for the lower half, so a call for the upper
        // half clears the plant without them.
        if (!upper) {
            spawnResources(region, lower.x, lower.y, lower.z, data, 0.0f, 0);
            region.level->addDestroyEffects(region, x, y, z);
        }
        region.setTileAndData(lower.x, lower.y, lower.z, FullTile::AIR, kUpdateAll);
    }
    // Each position is tested before it is cleared, so a different tile standing where a half is
    // missing stays untouched.
    if (region.getTile(top) == id) {
        region.setTileAndData(top.x, top.y, top.z, FullTile::AIR, kUpdateAll);
    }
}

void DoublePlantTile::placeAt(TileSource& region, const TilePos& pos, int variant, int flags) {
    // Neither position is checked first, so whatever stands in the two cells is replaced. The
    // variant belongs in bits 0 to 2; bit 3 would mark this tile as an upper half.
    region.setTileAndData(pos.x, pos.y, pos.z, FullTile(kId, static_cast<uint8_t>(variant)), flags);
    region.setTileAndData(pos.x, pos.y + 1, pos.z, FullTile(kId, kUpperBit), flags);
}

bool DoublePlantTile::shearDrop(TileSource& region, const TilePos& pos, int data) {
    const int variant = data & 7;
    // The result tells playerDestroy whether the drop was dealt with. The client-side test is left
    // to the callers, which both make it before calling.
    if (variant != kGrass && variant != kFern) {
        return false;
    }
    popResource(region, pos.x, pos.y, pos.z, ItemInstance(31, 2, variant == kFern ? 2 : 1));
    return true;
}

void DoublePlantTile::plantDrop(TileSource& region, const TilePos& pos, int variant) {
    popResource(region, pos.x, pos.y, pos.z, ItemInstance(kId, 1, variant));
}
