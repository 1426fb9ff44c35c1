/*
 * Answers spatial questions about a TileSource: which entities lie in a box, which shapes a mover
 * could collide with, what tiles a box contains and what a ray meets first. Entity queries fill
 * entityScratch and shape queries fill boxScratch, then return a reference to that shared list, so
 * a result lasts only until the next query of the same kind on this source. The nearest-entity and
 * obstruction checks read such a list at once. Ray casts go through clip, which tests one tile at
 * a time with _clipTile, and getSeenPercent combines many such casts.
 */
#include "world/level/TileSource.h"

#include "Core/Math/Mth.h"
#include "world/entity/Entity.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <cmath>
#include <limits>

namespace {

// Bounds the tile walk in clip; a ray that needs more steps ends without a hit.
constexpr int kMaxClipSteps = 200;
// Stands for an axis with no boundary left to cross. Real crossing fractions lie between 0 and
// about 1, so this value loses every comparison with one.
constexpr float kNoCrossing = 999.0f;

int ceilToInt(float v) {
    return Mth::truncToInt(std::ceil(v));
}

} // namespace

const std::vector<Entity*>& TileSource::getEntities(const Entity* except, const AABB& box) {
    entityScratch.clear();
    // The client side scans the dimension's whole entity map; otherwise only chunks near the box
    // are asked.
    if (level->isClientSide()) {
        for (const auto& [id, entity] : dimension->entitiesById) {
            if (entity != except && entity->bb.intersects(box)) {
                entityScratch.push_back(entity);
            }
        }
    } else {
        // Chunks are picked from the box widened by 2 tiles, so an entity filed in the next chunk
        // but reaching over the border can be found. With min.x = 17, (17 - 2) / 16 floors to
        // chunk 0, although 17 itself lies in chunk 1. The chunks still receive the original box.
        const int x0 = Mth::floorToInt((box.min.x - 2.0f) / 16.0f);
        const int x1 = Mth::floorToInt((box.max.x + 2.0f) / 16.0f);
        const int z0 = Mth::floorToInt((box.min.z - 2.0f) / 16.0f);
        const int z1 = Mth::floorToInt((box.max.z + 2.0f) / 16.0f);
        for (int cx = x0; cx <= x1; ++cx) {
            for (int cz = z0; cz <= z1; ++cz) {
                if (const LevelChunk* chunk = getChunk(cx, cz)) {
                    chunk->getEntities(except, box, entityScratch);
                }
            }
        }
    }
    // Players are kept by the level; only those in this dimension count here.
    for (const std::unique_ptr<Player>& player : level->players) {
        if (player.get() != except && player->dimensionId == dimension->id && player->intersects(box)) {
            entityScratch.push_back(player.get());
        }
    }
    return entityScratch;
}

// Unlike getEntities, this adds nothing from level->players. A null except leaves nobody out.
const std::vector<Entity*>& TileSource::getEntitiesOfType(EntityType type, const AABB& box,
                                                          const Entity* except) {
    entityScratch.clear();
    if (level->isClientSide()) {
        for (const auto& [id, entity] : dimension->entitiesById) {
            if (entity != except && entity->isType(type) && entity->bb.intersects(box)) {
                entityScratch.push_back(entity);
            }
        }
        return entityScratch;
    }
    // The shift rounds down for negative tiles too: tile -1 falls in chunk -1, not chunk 0.
    const int x1 = Mth::floorToInt(box.max.x) >> 4;
    const int z1 = Mth::floorToInt(box.max.z) >> 4;
    for (int cx = Mth::floorToInt(box.min.x) >> 4; cx <= x1; ++cx) {
        for (int cz = Mth::floorToInt(box.min.z) >> 4; cz <= z1; ++cz) {
            if (const LevelChunk* chunk = getChunk(cx, cz)) {
                chunk->getEntitiesOfType(type, box, entityScratch);
            }
        }
    }
    if (except != nullptr) {
        // The chunk lookup takes no entity to leave out, so except is dropped from the list
        // afterwards.
        std::erase(entityScratch, except);
    }
    return entityScratch;
}

Entity* TileSource::getNearestVillager(const Entity& from, const AABB& box) {
    Entity* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Entity* villager : getEntitiesOfType(kEntityTypeVillager, box, &from)) {
        const float distance = villager->pos.distanceToSqr(from.pos);
        // With <=, the later of two equally distant villagers wins, while getNearestEntityOfType
        // keeps the first. An empty list yields null.
        if (distance <= best) {
            best = distance;
            nearest = villager;
        }
    }
    return nearest;
}

// The candidates come from a cube, not a sphere, so the result may be farther away than radius.
// With radius 4, an entity at offset (4, 4, 4) has squared distance 48 rather than 16 and is still
// considered. Returns null if there is no candidate.
Entity* TileSource::getNearestEntityOfType(const Entity* except, const Vec3& position, float radius,
                                           EntityType type) {
    Entity* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Entity* entity : getEntitiesOfType(type, AABB(position, position).grow(radius), except)) {
        const float distance = entity->pos.distanceToSqr(position);
        if (distance < best) {
            best = distance;
            nearest = entity;
        }
    }
    return nearest;
}

bool TileSource::isUnobstructedByEntities(const AABB& box) {
    // Nobody is left out, so players of this dimension can obstruct as well.
    for (const Entity* entity : getEntities(nullptr, box)) {
        if (!entity->removed && entity->blocksBuilding) {
            return false;
        }
    }
    return true;
}

// Appends to boxScratch without clearing it, so callers clear it first. The wall for chunk -1
// spans x -16 to 0 and y 0 to 128; a box wholly above 128 gets no wall.
void TileSource::_addUnloadedWalls(const AABB& box) {
    // A missing chunk blocks its own column only, so that a query beside it
    // in a loaded chunk sees what it would see anywhere else.
    const int x0 = Mth::floorToInt(box.min.x) >> 4;
    const int x1 = Mth::floorToInt(box.max.x) >> 4;
    const int z0 = Mth::floorToInt(box.min.z) >> 4;
    const int z1 = Mth::floorToInt(box.max.z) >> 4;
    for (int cx = x0; cx <= x1; ++cx) {
        for (int cz = z0; cz <= z1; ++cz) {
            if (getChunk(cx, cz) != nullptr) {
                continue;
            }
            const float x = static_cast<float>(cx * 16);
            const float z = static_cast<float>(cz * 16);
            const AABB wall(x, 0.0f, z, x + 16.0f, 128.0f, z + 16.0f);
            if (wall.intersects(box)) {
                boxScratch.push_back(wall);
            }
        }
    }
    // A box wholly below y 0 misses the walls. It gets one slab under its own footprint instead,
    // with the top at -256, whether or not the chunks are loaded.
    if (box.max.y < 0.0f) {
        boxScratch.emplace_back(box.min.x, -std::numeric_limits<float>::max(), box.min.z, box.max.x, -256.0f,
                                box.max.z);
    }
}

// Tiles append straight into boxScratch, so an addAABBs implementation must not start another
// shape fetch on this source: that would clear the list being filled.
const std::vector<AABB>& TileSource::fetchAABBs(const AABB& box, bool includeUnloaded) {
    boxScratch.clear();
    if (includeUnloaded) {
        _addUnloadedWalls(box);
    }
    // The upper bounds are inclusive and reach one tile past the box, and y also starts one tile
    // lower, so a shape taller than its own tile is found from below. A box with y 5.0 to 5.9
    // visits rows 4 to 6.
    const int x0 = Mth::floorToInt(box.min.x);
    const int x1 = Mth::floorToInt(box.max.x + 1.0f);
    const int y0 = Mth::floorToInt(box.min.y - 1.0f);
    const int y1 = Mth::floorToInt(box.max.y + 1.0f);
    const int z0 = Mth::floorToInt(box.min.z);
    const int z1 = Mth::floorToInt(box.max.z + 1.0f);
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) {
            // Columns of missing chunks add no tile shapes; with includeUnloaded their walls are
            // already in the list.
            if (getChunk(x >> 4, z >> 4) == nullptr) {
                continue;
            }
            for (int y = y0; y <= y1; ++y) {
                const TileID id = getTile(x, y, z);
                const Tile* tile = Tile::tiles[id];
                if (id != 0 && tile != nullptr) {
                    tile->addAABBs(*this, x, y, z, &box, boxScratch);
                }
            }
        }
    }
    return boxScratch;
}

// Works like fetchAABBs, but lets each tile decide by the entity and always includes the walls of
// missing chunks. If thicknessOut is given, it receives the thickness of the lowest contributing
// tile whose thickness is not zero, or 0 if there is none.
const std::vector<AABB>& TileSource::fetchCollisionShapes(Entity& entity, const AABB& box,
                                                          float* thicknessOut) {
    boxScratch.clear();
    _addUnloadedWalls(box);
    if (thicknessOut != nullptr) {
        *thicknessOut = 0.0f;
    }
    const int x0 = Mth::floorToInt(box.min.x);
    const int x1 = Mth::floorToInt(box.max.x + 1.0f);
    const int y0 = Mth::floorToInt(box.min.y - 1.0f);
    const int y1 = Mth::floorToInt(box.max.y + 1.0f);
    const int z0 = Mth::floorToInt(box.min.z);
    const int z1 = Mth::floorToInt(box.max.z + 1.0f);
    int thinnestY = INT32_MAX; // y of the lowest thin tile that added a shape
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) {
            for (int y = y0; y <= y1; ++y) {
                const TileID id = getTile(x, y, z);
                const Tile* tile = Tile::tiles[id];
                if (id == 0 || tile == nullptr ||
                    !tile->addCollisionShapes(entity, x, y, z, &box, boxScratch)) {
                    continue;
                }
                // Among thin tiles at the same y the first one visited is kept. A tile of zero
                // thickness leaves thinnestY alone, so it does not hide a thin tile above it.
                if (thicknessOut != nullptr && y < thinnestY) {
                    const float thickness = tile->getThickness();
                    if (thickness != 0.0f) {
                        thinnestY = y;
                        *thicknessOut = thickness;
                    }
                }
            }
        }
    }
    return boxScratch;
}

bool TileSource::containsAnyLiquid(const AABB& box) {
    // Upper bounds are exclusive after rounding up: a box ending at 3.0 stops at tile 2, one
    // ending at 3.2 includes tile 3.
    const int x1 = ceilToInt(box.max.x);
    const int y1 = ceilToInt(box.max.y);
    const int z1 = ceilToInt(box.max.z);
    for (int x = Mth::floorToInt(box.min.x); x < x1; ++x) {
        for (int y = Mth::floorToInt(box.min.y); y < y1; ++y) {
            for (int z = Mth::floorToInt(box.min.z); z < z1; ++z) {
                if (getMaterial(x, y, z).liquid) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool TileSource::containsMaterial(const AABB& box, const Material& material) {
    // Here a box ending exactly at 3.0 does include tile 3, since floor(3.0 + 1) is 4;
    // containsAnyLiquid would stop at tile 2.
    const int x1 = Mth::floorToInt(box.max.x + 1.0f);
    const int y1 = Mth::floorToInt(box.max.y + 1.0f);
    const int z1 = Mth::floorToInt(box.max.z + 1.0f);
    for (int x = Mth::floorToInt(box.min.x); x < x1; ++x) {
        for (int y = Mth::floorToInt(box.min.y); y < y1; ++y) {
            for (int z = Mth::floorToInt(box.min.z); z < z1; ++z) {
                // Materials are compared by address, so the caller must pass the very object the
                // tiles refer to, not a copy.
                if (&getMaterial(x, y, z) == &material) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Lava, flowing or still, counts as fire here. If hasChunksAt refuses the box, the answer is false
// without reading a tile.
bool TileSource::containsFireTile(const AABB& box) {
    if (!hasChunksAt(box)) {
        return false;
    }
    const int x1 = ceilToInt(box.max.x);
    const int y1 = ceilToInt(box.max.y);
    const int z1 = ceilToInt(box.max.z);
    for (int x = Mth::floorToInt(box.min.x); x < x1; ++x) {
        for (int y = Mth::floorToInt(box.min.y); y < y1; ++y) {
            for (int z = Mth::floorToInt(box.min.z); z < z1; ++z) {
                const Tile* tile = Tile::tiles[getTile(x, y, z)];
                if (tile != nullptr &&
                    (tile == Tile::fire || tile == Tile::flowingLava || tile == Tile::stillLava)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The max corner is exclusive, so a range with equal corners on any axis is empty and gives false.
bool TileSource::containsAnyTile(const TilePos& min, const TilePos& max) {
    // y innermost: a chunk keeps each column's tiles side by side.
    for (int x = min.x; x < max.x; ++x) {
        for (int z = min.z; z < max.z; ++z) {
            for (int y = min.y; y < max.y; ++y) {
                if (getTile(x, y, z) != 0) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Tests the whole ray against a single tile. It writes out only on a hit, so the miss that clip
// stored at the start survives every failed test.
bool TileSource::_clipTile(HitResult& out, const TilePos& pos, const Vec3& from, const Vec3& to,
                           bool hitLiquids, bool solidOnly) {
    const FullTile there = getTileAndData(pos);
    const Tile* tile = Tile::tiles[there.id];
    if (there.id == 0 || tile == nullptr) {
        return false;
    }
    // With solidOnly, a tile whose box comes back empty is passed through before its pick rule or
    // shape is consulted.
    if (solidOnly) {
        AABB buffer;
        if (tile->getAABB(*this, pos.x, pos.y, pos.z, buffer, there.data, false, 0).empty) {
            return false;
        }
    }
    if (!tile->mayPick(*this, there.data, hitLiquids)) {
        return false;
    }
    const HitResult hit = tile->clip(*this, pos.x, pos.y, pos.z, from, to, false, 0);
    if (!hit.isHit()) {
        return false;
    }
    out = hit;
    return true;
}

// Walks from tile to tile along the ray and stops at the first hit. Both the starting tile and the
// end tile are tested. From (0.5, 0.5, 0.5) to (2.5, 1.5, 0.5) it visits (0,0,0), (1,0,0), (1,1,0)
// and (2,1,0).
void TileSource::clip(HitResult& out, const Vec3& from, const Vec3& to, bool hitLiquids, bool solidOnly) {
    out = HitResult();
    TilePos tile(from);
    const TilePos end(to);
    if (_clipTile(out, tile, from, to, hitLiquids, solidOnly)) {
        return;
    }
    Vec3 point = from;
    for (int step = 0; step < kMaxClipSteps && !(tile == end); ++step) {
        float fx = kNoCrossing;
        float fy = kNoCrossing;
        float fz = kNoCrossing;
        const bool px = end.x > tile.x;
        const bool py = end.y > tile.y;
        const bool pz = end.z > tile.z;
        // Each fraction is the share of the remaining way to the next face on that axis. An axis
        // already in its end tile is skipped, which also avoids dividing by zero. In the example
        // above, the first step has fx = 0.5 / 2 = 0.25 and fy = 0.5 / 1 = 0.5, so x is crossed
        // first.
        if (tile.x != end.x) {
            fx = (static_cast<float>(px ? tile.x + 1 : tile.x) - point.x) / (to.x - point.x);
        }
        if (tile.y != end.y) {
            fy = (static_cast<float>(py ? tile.y + 1 : tile.y) - point.y) / (to.y - point.y);
        }
        if (tile.z != end.z) {
            fz = (static_cast<float>(pz ? tile.z + 1 : tile.z) - point.z) / (to.z - point.z);
        }
        // The next tile is this one stepped across the crossed face. (The
        // floor of the new point would undo an earlier step on an axis whose
        // boundary the point still lies on, and a ray along a tile edge would
        // bounce between two tiles.)
        const Vec3 rest = to - point;
        // The smallest fraction wins; on a tie z goes before y and y before x. The crossed
        // coordinate is set to the face itself rather than interpolated, so rounding does not
        // build up on it.
        if (fx < fy && fx < fz) {
            point = Vec3(static_cast<float>(px ? tile.x + 1 : tile.x), point.y + rest.y * fx,
                         point.z + rest.z * fx);
            tile.x += px ? 1 : -1;
        } else if (fz <= fy) {
            point = Vec3(point.x + rest.x * fz, point.y + rest.y * fz,
                         static_cast<float>(pz ? tile.z + 1 : tile.z));
            tile.z += pz ? 1 : -1;
        } else {
            point = Vec3(point.x + rest.x * fy, static_cast<float>(py ? tile.y + 1 : tile.y),
                         point.z + rest.z * fy);
            tile.y += py ? 1 : -1;
        }
        if (_clipTile(out, tile, from, to, hitLiquids, solidOnly)) {
            return;
        }
    }
}

// Returns the share of sample points in the box, faces included, from which a ray reaches the eye
// without a hit. The number of samples grows with the box.
float TileSource::getSeenPercent(const Vec3& eye, const AABB& box) {
    static HitResult hit; // one shared result; user-interface thread only
    const Vec3 size = box.max - box.min;
    // A side of length 0.5 gives step 0.5 and 3 samples, one of 1.5 gives step 0.25 and 5. A box
    // of 0.5 x 1.5 x 0.5 thus casts 45 rays, and 18 clear ones return 0.4.
    const float stepX = 1.0f / (size.x * 2.0f + 1.0f);
    const float stepY = 1.0f / (size.y * 2.0f + 1.0f);
    const float stepZ = 1.0f / (size.z * 2.0f + 1.0f);
    // An inverted box would give steps that never reach 1.
    if (!(stepX > 0.0f) || !(stepY > 0.0f) || !(stepZ > 0.0f)) {
        return 0.0f;
    }
    int seen = 0;
    int samples = 0;
    for (float fx = 0.0f; fx <= 1.0f; fx += stepX) {
        for (float fy = 0.0f; fy <= 1.0f; fy += stepY) {
            for (float fz = 0.0f; fz <= 1.0f; fz += stepZ) {
                const Vec3 sample(box.min.x + size.x * fx, box.min.y + size.y * fy, box.min.z + size.z * fz);
                // clip resets the shared result first, so nothing carries over from the previous
                // ray. Liquids are not asked for, but tiles without a collision box can still
                // block the view.
                clip(hit, sample, eye, false, false);
                if (!hit.isHit()) {
                    ++seen;
                }
                ++samples;
            }
        }
    }
    // Each loop runs at least once, at fraction 0, so samples is never zero here.
    return static_cast<float>(seen) / static_cast<float>(samples);
}
