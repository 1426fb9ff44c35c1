/*
 * Borrows the look of the stone it imitates and releases a silverfish where other tiles would drop
 * items. Breaking it goes through destroy to spawnResources, which ignores the data, chance and
 * bonus.
 */
#include "world/level/tile/MonsterEggTile.h"

#include "Core/Resources/I18n.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/Mob.h"
#include "world/entity/monster/Silverfish.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

MonsterEggTile::MonsterEggTile() : Tile(97, "stone", *Material::clay) {}

const TextureUVSet& MonsterEggTile::getTexture(int8_t face, int data) const {
    // Data without a match, or whose tile isn't registered yet, falls through to plain stone, and
    // then to this tile's own texture.
    if (data == 1 && cobblestone != nullptr) {
        return cobblestone->getTexture(face, 0);
    }
    if (data >= 2 && data <= 5 && stoneBrick != nullptr) {
        // Shifts to the stone brick's own data: 4 here is brick variant 2.
        return stoneBrick->getTexture(face, data - 2);
    }
    return stone != nullptr ? stone->getTexture(face, 0) : texture;
}

void MonsterEggTile::destroy(TileSource& region, int x, int y, int z, int data, Player*) const {
    spawnResources(region, x, y, z, data, 1.0f, 0);
}

int MonsterEggTile::getResource(Random&, int, int) const {
    return 4;
}

int MonsterEggTile::getResourceCount(Random&, int, int) const {
    return 0;
}

void MonsterEggTile::spawnResources(TileSource& region, int x, int y, int z, int, float, int) const {
    Level& level = *region.level;
    // Clients stop here, so that only the host creates the entity.
    if (level.isClientSide()) {
        return;
    }
    const Vec3 feet(static_cast<float>(x) + 0.5f, static_cast<float>(y), static_cast<float>(z) + 0.5f);
    // The factory can come back empty, in which case nothing is added; otherwise the level takes
    // ownership.
    if (std::unique_ptr<Mob> silverfish =
            EntityFactory::createEntity(Silverfish::kType, region, feet, Vec2())) {
        level.addEntity(std::move(silverfish));
    }
}

std::string MonsterEggTile::getName(const ItemInstance*) const {
    return I18n::get("monsterStoneEgg.name");
}
