/*
 * Keeps the top of soul sand below its cell's top, so an entity standing on it has its feet inside
 * the cell, and slows entities reported inside.
 */
#include "world/level/tile/SoulSandBlock.h"

#include "world/entity/Entity.h"

SoulSandBlock::SoulSandBlock(const std::string& textureName) : Tile(88, textureName, *Material::sand) {}

const AABB& SoulSandBlock::getAABB(TileSource&, int x, int y, int z, AABB& buffer, int, bool, int) const {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    buffer.set(fx, fy, fz, fx + 1.0f, fy + 0.875f, fz + 1.0f);
    return buffer;
}

void SoulSandBlock::entityInside(TileSource&, int, int, int, Entity& entity) const {
    // The factor compounds: two calls in a row leave 0.16. Vertical motion is untouched.
    entity.motion.x *= 0.4f;
    entity.motion.z *= 0.4f;
}
