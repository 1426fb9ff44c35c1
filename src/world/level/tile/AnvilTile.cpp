/*
 * Implements the anvil as one data value that carries both facing and damage: placement merges the
 * facing into the item's damage, texture lookup reads the damage back, and the drop value strips
 * the facing again. Wear is applied by the static useAnvil, which rewrites or removes the tile in
 * the region and then broadcasts a level event.
 */
#include "world/level/tile/AnvilTile.h"

#include "Core/Math/Mth.h"
#include "Core/Resources/I18n.h"
#include "world/entity/Entity.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

namespace {

constexpr uint16_t kLandingEvent = 1022;

} // namespace

AnvilTile::AnvilTile()
    : HeavyTile(145, "anvil_top_damaged_x", *Material::metal),
      baseTexture(_getTextureUVCoordinateSet("anvil_base", 0)) {
    for (int i = 0; i < 3; ++i) {
        topTextures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet("anvil_top_damaged_x", i);
    }
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    tileKind = kTileKindAnvil;
    renderShape = 43;
    renderLayer = 4;
}

const TextureUVSet& AnvilTile::getTexture(int8_t face, int data) const {
    return getTexture(face, data, 0);
}

const TextureUVSet& AnvilTile::getTexture(int8_t face, int data, int part) const {
    if (part != kTopPart || face != 1) {
        return baseTexture;
    }
    // Masking with 12 drops the facing, so data 6 (facing 2, damage 4) picks topTextures[1].
    switch (data & 12) {
    case 0: return topTextures[0];
    case 4: return topTextures[1];
    case 8: return topTextures[2];
    default: return baseTexture;
    }
}

bool AnvilTile::shouldRenderFace(TileSource&, int, int, int, int8_t, const AABB&) const {
    return true;
}

void AnvilTile::animateTick(TileSource&, int, int, int, Random&) const {}

bool AnvilTile::use(Player& player, int x, int y, int z) const {
    if (!player.level->isClientSide()) {
        player.openAnvil(TilePos(x, y, z));
    }
    // Returned on the client too, although only the host opens the screen.
    return true;
}

int AnvilTile::getPlacementDataValue(Entity& placer, int, int, int, int8_t, float, float, float,
                                     int itemData) const {
    // Adding 0.5 centres each quadrant on its axis, and & 3 wraps negative yaws: 90 gives 1 and
    // facing 2, while -90 gives floor(-0.5) = -1, quadrant 3 and facing 0.
    const int quadrant = Mth::floorToInt(placer.getRotation().y * 4.0f / 360.0f + 0.5f) & 3;
    static constexpr int kFacing[4] = {1, 2, 3, 0};
    return itemData | kFacing[quadrant];
}

std::string AnvilTile::getName(const ItemInstance* stack) const {
    // The exact comparisons below rely on an item value without facing bits, as
    // getSpawnResourcesAuxValue leaves it (10 becomes 8). A null stack gets the intact name.
    const int aux = stack != nullptr ? stack->getAuxValue() : 0;
    if (aux == 4) {
        return I18n::get("tile.anvil.slightlyDamaged.name");
    }
    if (aux == 8) {
        return I18n::get("tile.anvil.veryDamaged.name");
    }
    return I18n::get("tile.anvil.intact.name");
}

int AnvilTile::getSpawnResourcesAuxValue(int data) const {
    return data & ~3;
}

Tile& AnvilTile::init() {
    tiles[id] = this;
    _updatePlain();
    return *this;
}

Color AnvilTile::getDustColor(int) const {
    return Color::TRANSPARENT;
}

void AnvilTile::afterLanding(TileSource& region, const TilePos& pos) const {
    region.level->broadcastLevelEvent(kLandingEvent, pos.toVec3(), 0, nullptr);
}

void AnvilTile::useAnvil(TileSource& region, const TilePos& pos, bool instantBuild, float roll) {
    const Vec3 at(static_cast<float>(pos.x), static_cast<float>(pos.y), static_cast<float>(pos.z));
    uint16_t event = kUsedEvent;
    if (!instantBuild && roll < kWearChance) {
        const int data = region.getData(pos);
        const int stage = data / 4;
        if (stage >= 2) {
            FullTile air(0, 0);
            region.setTileAndData(pos, air, kUpdateAll);
            event = kDestroyedEvent;
        } else {
            // Keeps the facing and raises the damage by one: data 6 is stage 1, so it becomes 2 +
            // 4 * 2 = 10.
            FullTile worn(static_cast<TileID>(145), static_cast<uint8_t>(data % 4 + 4 * (stage + 1)));
            region.setTileAndData(pos, worn, kUpdateListeners);
        }
    }
    if (region.level != nullptr) {
        region.level->broadcastLevelEvent(event, at, 0, nullptr);
    }
}
