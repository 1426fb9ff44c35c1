/*
 * Swaps a TNT tile for an entity that does the exploding. use reaches ignite through destroy with
 * the lit bit set, while wasExploded builds its own entity with a shortened fuse. destroy, ignite
 * and wasExploded leave the tile itself in place; use clears it after lighting.
 */
#include "world/level/tile/TntTile.h"

#include "world/entity/item/PrimedTnt.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

TntTile::TntTile()
    : Tile(46, *Material::explosive), sideTexture(_getTextureUVCoordinateSet("tnt", 0)),
      topTexture(_getTextureUVCoordinateSet("tnt", 1)), bottomTexture(_getTextureUVCoordinateSet("tnt", 2)) {
    isotropicFaces = 3;
}

const TextureUVSet& TntTile::getTexture(int8_t face) const {
    switch (face) {
    case 0: return bottomTexture;
    case 1: return topTexture;
    default: return sideTexture;
    }
}

std::unique_ptr<PrimedTnt> TntTile::createPrimedTnt(TileSource& region, int x, int y, int z,
                                                    Entity* igniter) {
    // The half offsets centre the entity in its cell: tile (3, 64, -2) gives (3.5, 64.5, -1.5).
    return std::make_unique<PrimedTnt>(region, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                       static_cast<float>(z) + 0.5f, igniter);
}

void TntTile::destroy(TileSource& region, int x, int y, int z, int data, Player* destroyer) const {
    Level& level = *region.level;
    if (level.isClientSide() || (data & kLitBit) == 0) {
        return;
    }
    ignite(region, x, y, z, destroyer);
}

void TntTile::ignite(TileSource& region, int x, int y, int z, Entity* igniter) const {
    Level& level = *region.level;
    if (level.isClientSide()) {
        return;
    }
    std::unique_ptr<PrimedTnt> primed = createPrimedTnt(region, x, y, z, igniter);
    // The sound has to come before addEntity, because std::move leaves primed empty.
    level.playSound(*primed, "random.fuse", 1.0f, 1.0f);
    level.addEntity(std::move(primed));
}

void TntTile::wasExploded(TileSource& region, int x, int y, int z, Entity* source) const {
    Level& level = *region.level;
    std::unique_ptr<PrimedTnt> primed = createPrimedTnt(region, x, y, z, source);
    const int fuse = primed->fuse;
    const int spread = fuse / 4;
    // With a fuse of 80, spread is 20 and the new fuse is 0 to 19 plus 10, so tiles caught in one
    // blast can go off at different times. A fuse under 4 gives spread 0 and skips the draw.
    const int extra = spread > 0 ? static_cast<int>(level.random.nextInt(static_cast<uint32_t>(spread))) : 0;
    primed->fuse = extra + fuse / 8;
    level.addEntity(std::move(primed));
}

bool TntTile::use(Player& player, int x, int y, int z) const {
    ItemInstance* held = player.getSelectedItem();
    if (held == nullptr || held->getId() != kFlintAndSteel || player.region == nullptr) {
        return false;
    }
    TileSource& region = *player.region;
    held->applyWear(1, player);
    // The lit bit is passed outright instead of the tile's own data, so TNT with the bit clear
    // ignites as well.
    destroy(region, x, y, z, kLitBit, &player);
    FullTile air = FullTile::AIR;
    region.setTileAndData(TilePos(x, y, z), air, kUpdateAll | kUpdatePassThrough);
    return true;
}
