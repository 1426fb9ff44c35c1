/*
 * Gives a placed stand its shape, smoke and click handling, while the stacks live in the tile
 * entity that use and onRemove look up by position. Both lookups accept a missing entity and then
 * do nothing. Opening the screen and dropping the contents happen on the host only. One tile
 * object serves all stands, so the overrides are const and the mutable generator is the one member
 * they change.
 */
#include "world/level/tile/BrewingStandTile.h"

#include "Core/Resources/I18n.h"
#include "world/entity/Entity.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"

#include <memory>

BrewingStandTile::BrewingStandTile()
    : EntityTile(117, *Material::metal), random(_clockSeed()),
      baseTexture(_getTextureUVCoordinateSet("brewing_stand_base", 0)) {
    texture = _getTextureUVCoordinateSet("brewing_stand", 0);
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderShape = 25;
    renderLayer = 4;
    tileEntityType = 8;
}

// A null area means no filter, so both boxes are added; otherwise addAABB gets each box together
// with the area. For x = 10 the rod runs from 10.4375 to 10.5625, and its foot overlaps the plate.
void BrewingStandTile::addAABBs(TileSource&, int x, int y, int z, const AABB* area,
                                std::vector<AABB>& out) const {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    const AABB boxes[] = {
        AABB(fx + 0.4375f, fy, fz + 0.4375f, fx + 0.5625f, fy + 0.875f, fz + 0.5625f), // the rod
        AABB(fx, fy, fz, fx + 1.0f, fy + 0.125f, fz + 1.0f),                           // the base plate
    };
    for (const AABB& box : boxes) {
        if (area != nullptr) {
            addAABB(box, *area, out);
        } else {
            out.push_back(box);
        }
    }
}

bool BrewingStandTile::addCollisionShapes(Entity& entity, int x, int y, int z, const AABB* area,
                                          std::vector<AABB>& out) const {
    // Without a region no box is added, yet the result is still true.
    if (entity.region != nullptr) {
        addAABBs(*entity.region, x, y, z, area, out);
    }
    return true;
}

void BrewingStandTile::animateTick(TileSource& region, int x, int y, int z, Random& random) const {
    for (int i = 0; i < 5; ++i) {
        // Draws from the caller's generator, not the member, and keeps x and z 0.4 to 0.6 into the
        // cell, around the rod, and y 0.7 to 1.0.
        const float px = static_cast<float>(x) + 0.4f + random.nextFloat() * 0.2f;
        const float py = static_cast<float>(y) + 0.7f + random.nextFloat() * 0.3f;
        const float pz = static_cast<float>(z) + 0.4f + random.nextFloat() * 0.2f;
        region.level->addParticle(ParticleType::Smoke, Vec3(px, py, pz), Vec3(), 0);
    }
}

void BrewingStandTile::onRemove(TileSource& region, int x, int y, int z) const {
    if (region.level->isClientSide()) {
        return;
    }
    // The stacks can be reached only while the tile entity is still found at this position, so
    // this has to run before the region lets go of it.
    auto* stand = TileEntity::as<BrewingStandTileEntity>(region.getTileEntity(x, y, z));
    if (stand == nullptr || stand->getContainerSize() == 0) {
        return;
    }
    for (int32_t slot = 0; slot < stand->getContainerSize(); ++slot) {
        ItemInstance* stack = stand->getItem(slot);
        if (stack == nullptr) {
            continue;
        }
        // Offsets lie between 0.1 and 0.9, so a drop starts inside the cell.
        const float fx = random.nextFloat() * 0.8f + 0.1f;
        const float fy = random.nextFloat() * 0.8f + 0.1f;
        const float fz = random.nextFloat() * 0.8f + 0.1f;
        if (stack->count > 0) {
            auto drop = std::make_unique<ItemEntity>(region, static_cast<float>(x) + fx,
                                                     static_cast<float>(y) + fy, static_cast<float>(z) + fz,
                                                     ItemInstance(stack->getId(), stack->count, stack->aux));
            drop->motion = Vec3(random.nextGaussian() * 0.05f, random.nextGaussian() * 0.05f + 0.2f,
                                random.nextGaussian() * 0.05f);
            region.level->addEntity(std::move(drop));
        }
        // Emptying the slot keeps the same stack from dropping again if the entity is asked later.
        stand->setItem(slot, nullptr);
    }
}

int BrewingStandTile::getResource(Random&, int, int) const {
    return id;
}

bool BrewingStandTile::use(Player& player, int x, int y, int z) const {
    // A client claims the click without opening anything.
    if (player.level == nullptr || player.level->isClientSide()) {
        return true;
    }
    if (player.region != nullptr) {
        if (auto* stand = TileEntity::as<BrewingStandTileEntity>(player.region->getTileEntity(x, y, z))) {
            player.openBrewingStand(*stand);
        }
    }
    return true;
}

std::string BrewingStandTile::getName(const ItemInstance*) const {
    return I18n::get("item.brewingStand.name");
}
