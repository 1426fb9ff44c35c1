/*
 * Decides which faces of a tile need no drawing because of the tile next to them. isFaceCulled
 * picks a rule by tile kind, and most rules end in isCulledPlain, which tests the tile's shape and
 * then the neighbour. compute gathers the answers into a bit mask; computeCube gives the same
 * result for all six faces but runs the plain rule inline for kinds without a rule of their own.
 * Neighbours are read through the RegionTileCache, which fills itself on first use, so even these
 * tests change the cache.
 */
#include "client/renderer/tile/FaceVisibility.h"

#include "client/renderer/tile/RegionTileCache.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

namespace {

// In the plain rule a neighbour with this id hides the face before its solid flag is looked at.
constexpr TileID kInvisibleId = 95;

// The shape reaches the side of its cell on that face.
bool _reachesSide(const AABB& shape, int8_t face) {
    switch (face) {
    case 0: return shape.min.y <= 0.0f;
    case 1: return shape.max.y >= 1.0f;
    case 2: return shape.min.z <= 0.0f;
    case 3: return shape.max.z >= 1.0f;
    case 4: return shape.min.x <= 0.0f;
    case 5: return shape.max.x >= 1.0f;
    default: return true;
    }
}

bool _isLeaves(const Tile* tile) {
    return tile != nullptr && tile->tileKind == kTileKindLeaves;
}

bool _isSolid(const Tile* tile) {
    return tile != nullptr && Tile::solid[tile->id] != 0;
}

bool _isUpperSlab(RegionTileCache& cache, const TilePos& pos) {
    return (cache.getData(pos) & 8) != 0;
}

// Leaves deep in leaves lose a face only towards a position that is deep as well; towards others
// they draw it. Leaves that are not deep go through the neighbour's kind below.
bool _leavesCulled(RegionTileCache& cache, const TilePos& pos, int8_t face) {
    const TilePos n = pos.relative(face);
    if (FaceVisibility::isDeepInLeaves(cache, pos)) {
        return FaceVisibility::isDeepInLeaves(cache, n);
    }
    const Tile* other = cache.getTile(n);
    if (other == nullptr) {
        return false;
    }
    if (other->id == kInvisibleId) {
        return true;
    }
    if (other == Tile::leaves || other == Tile::leaves2) {
        // Of two touching leaves that are not deep, just one draws the shared plane: faces 0, 3
        // and 5 stay, their opposites 1, 2 and 4 go. Along x, the western tile draws its face 5
        // and the eastern one drops its face 4.
        return FaceVisibility::isDeepInLeaves(cache, n) || !(face == 0 || face == 3 || face == 5);
    }
    if (other->tileKind == kTileKindSlab) {
        // A slab hides the face only when its half touches it: a lower slab above, an upper slab
        // below. Beside the leaves it covers half a face at most, so the face stays.
        if (face == 1) {
            return !_isUpperSlab(cache, n);
        }
        if (face == 0) {
            return _isUpperSlab(cache, n);
        }
        return false;
    }
    if (face == 1 && (other->tileKind == kTileKindTopSnow || other->tileKind == kTileKindCarpet)) {
        return true;
    }
    return _isSolid(other);
}

} // namespace

// Looks only at the six neighbours, not at the tile at pos itself. An air neighbour is null and
// makes the answer false at once.
bool FaceVisibility::isDeepInLeaves(RegionTileCache& cache, const TilePos& pos) {
    static constexpr int8_t kAround[5] = {0, 2, 3, 4, 5};
    for (const int8_t face : kAround) {
        const Tile* tile = cache.getTile(pos.relative(face));
        if (tile == nullptr || (!_isLeaves(tile) && Tile::translucency[tile->id] > 0.0f)) {
            return false;
        }
    }
    // The tile above is tested apart from the other five because a snow layer counts as cover here
    // and nowhere else.
    const Tile* above = cache.getTile(pos.above());
    return above != nullptr &&
           (_isLeaves(above) || above->tileKind == kTileKindTopSnow || Tile::translucency[above->id] <= 0.0f);
}

bool FaceVisibility::isCulledPlain(RegionTileCache& cache, const TilePos& pos, const AABB& shape,
                                   int8_t face) {
    // A face that stops short of the cell's side can be seen past the neighbour, so it is kept: a
    // shape with max.y 0.5 keeps face 1 even under a solid tile.
    switch (face) {
    case 0:
        if (shape.min.y > 0.0f) return false;
        break;
    case 1:
        if (shape.max.y < 1.0f) return false;
        break;
    case 2:
        if (shape.min.z > 0.0f) return false;
        break;
    case 3:
        if (shape.max.z < 1.0f) return false;
        break;
    case 4:
        if (shape.min.x > 0.0f) return false;
        break;
    case 5:
        if (shape.max.x < 1.0f) return false;
        break;
    default: break;
    }
    const TilePos n = pos.relative(face);
    const Tile* other = cache.getTile(n);
    if (other == nullptr) {
        return false;
    }
    if (other->id == kInvisibleId) {
        return true;
    }
    // Comes before the solid test, so leaves hide a face by their surroundings and their own solid
    // flag plays no part.
    if (_isLeaves(other)) {
        return isDeepInLeaves(cache, n);
    }
    if (face == 1 && other->tileKind == kTileKindCarpet) {
        return true;
    }
    return Tile::solid[other->id] != 0;
}

bool FaceVisibility::isFaceCulled(RegionTileCache& cache, const Tile& tile, const TilePos& pos,
                                  const AABB& shape, int8_t face) {
    // Below the world's floor only the upward face can be seen, whatever the kind, shape or
    // neighbour.
    if (pos.y < 0) {
        return face != 1;
    }
    const TilePos n = pos.relative(face);
    switch (tile.tileKind) {
    case kTileKindSlab: {
        const bool upper = _isUpperSlab(cache, pos);
        // Side faces go if the plain test hides them; otherwise a slab of the same half beside
        // this one still hides them. A lower slab next to an upper one keeps its side.
        if (face >= 2) {
            if (isCulledPlain(cache, pos, shape, face)) {
                return true;
            }
        } else if ((face == 1 && !upper) || (face == 0 && upper)) {
            // The top of a lower slab and the bottom of an upper one lie halfway up the cell,
            // where no neighbour touches them.
            return false;
        } else if (!isCulledPlain(cache, pos, shape, face)) {
            return false;
        }
        const Tile* other = cache.getTile(n);
        return other != nullptr && other->tileKind == kTileKindSlab && _isUpperSlab(cache, n) == upper;
    }
    case kTileKindTopSnow: {
        if (face == 1) {
            return false;
        }
        const Tile* other = cache.getTile(n);
        if (!_reachesSide(shape, face) || other == nullptr) {
            return false;
        }
        if (face == 0) {
            return _isSolid(other);
        }
        AABB buffer;
        const AABB& otherShape = other->getVisualShape(static_cast<uint8_t>(cache.getData(n)), buffer, false);
        // The neighbour must stand higher than the snow to cover its side: a solid tile with top
        // 1.0 hides a layer with top 0.125, while a layer of equal height does not.
        if (otherShape.max.y <= shape.max.y) {
            return false;
        }
        return _isSolid(other);
    }
    case kTileKindLeaves: return _leavesCulled(cache, pos, face);
    case kTileKindGlass: {
        const Tile* other = cache.getTile(n);
        // Glass of the same id or a solid tile hides the face without a look at the shape, so this
        // must come before the plain test.
        if (other != nullptr && (other->id == tile.id || Tile::solid[other->id] != 0)) {
            return true;
        }
        return isCulledPlain(cache, pos, shape, face);
    }
    case kTileKindThinFence: {
        const Tile* other = cache.getTile(n);
        // The reverse of glass: a neighbour of the same id keeps the face drawn, and the plain
        // test is not asked.
        if (other != nullptr && other->id == tile.id) {
            return false;
        }
        return isCulledPlain(cache, pos, shape, face);
    }
    // Only the bottom of a fence can be hidden; its other five faces are drawn whatever stands
    // beside them.
    case kTileKindFence: return face == 0 && isCulledPlain(cache, pos, shape, face);
    case kTileKindCarpet: return face != 1 && isCulledPlain(cache, pos, shape, face);
    case kTileKindLiquid: {
        const Tile* other = cache.getTile(n);
        // No tile counts as air, so the comparison below needs no null case. Materials are
        // compared by address.
        const Material* material = other != nullptr ? other->material : Material::air;
        // No face is drawn inside one body of liquid or against ice. Past this test the top face
        // stays drawn, even under a solid tile.
        if (material == tile.material || material == Material::ice) {
            return true;
        }
        return face != 1 && isCulledPlain(cache, pos, shape, face);
    }
    case kTileKindPortal: {
        const Tile* other = cache.getTile(n);
        if (other != nullptr && other->tileKind == kTileKindPortal) {
            return true;
        }
        return isCulledPlain(cache, pos, shape, face);
    }
    default: return isCulledPlain(cache, pos, shape, face);
    }
}

FaceVisibility FaceVisibility::compute(RegionTileCache& cache, const Tile& tile, const TilePos& pos,
                                       const AABB& shape, std::initializer_list<int8_t> facings,
                                       bool drawAll) {
    FaceVisibility visibility;
    if (drawAll) {
        return visibility;
    }
    // Starts with all six bits set and clears one for each visible face: if only face 1 is
    // visible, 0x3F becomes 0x3D.
    visibility.culled = 0x3F;
    for (const int8_t face : facings) {
        if (!isFaceCulled(cache, tile, pos, shape, face)) {
            visibility.culled = static_cast<uint8_t>(visibility.culled & ~(1u << face));
        }
    }
    return visibility;
}

FaceVisibility FaceVisibility::computeCube(RegionTileCache& cache, const Tile& tile, const TilePos& pos,
                                           const AABB& shape, bool drawAll) {
    if (drawAll) {
        return {};
    }
    // These are the kinds with a case in isFaceCulled. A kind given its own rule there must be
    // added here too, or its cubes would take the plain rule below.
    switch (tile.tileKind) {
    case kTileKindSlab:
    case kTileKindTopSnow:
    case kTileKindLeaves:
    case kTileKindGlass:
    case kTileKindThinFence:
    case kTileKindFence:
    case kTileKindCarpet:
    case kTileKindLiquid:
    case kTileKindPortal: return compute(cache, tile, pos, shape, {0, 1, 2, 3, 4, 5}, false);
    default: break;
    }
    // The rule for tiles below the floor lives in isFaceCulled, and the inline loop does not know
    // it.
    if (pos.y < 0) {
        return compute(cache, tile, pos, shape, {0, 1, 2, 3, 4, 5}, false);
    }
    // The plain rule of each face, inline.
    const bool reaches[6] = {shape.min.y <= 0.0f, shape.max.y >= 1.0f, shape.min.z <= 0.0f,
                             shape.max.z >= 1.0f, shape.min.x <= 0.0f, shape.max.x >= 1.0f};
    // In face order, with the signs matching pos.relative: tileAt stores what it reads at n under
    // this entry, so a mismatch would put wrong tiles into the cache.
    static constexpr int32_t kFaceStep[6] = {-RegionTileCache::kStepY, RegionTileCache::kStepY,
                                             -RegionTileCache::kStepZ, RegionTileCache::kStepZ,
                                             -RegionTileCache::kStepX, RegionTileCache::kStepX};
    // Reach 1 means all six neighbours lie in the box, so index plus a step is a valid entry. At
    // the box's edge it is -1 and getTile does the checks instead.
    const int32_t index = cache.innerIndex(pos, 1);
    FaceVisibility visibility;
    // Here the mask starts at zero and bits are added, the reverse of compute, so a face skipped
    // by continue is drawn.
    for (int8_t face = 0; face < 6; ++face) {
        if (!reaches[face]) {
            continue;
        }
        const TilePos n = pos.relative(face);
        const Tile* other = index >= 0 ? cache.tileAt(index + kFaceStep[face], n) : cache.getTile(n);
        if (other == nullptr) {
            continue;
        }
        // The same tests in the same order as in isCulledPlain; the two must change together.
        bool hidden;
        if (other->id == kInvisibleId) {
            hidden = true;
        } else if (other->tileKind == kTileKindLeaves) {
            hidden = isDeepInLeaves(cache, n);
        } else if (face == 1 && other->tileKind == kTileKindCarpet) {
            hidden = true;
        } else {
            hidden = Tile::solid[other->id] != 0;
        }
        if (hidden) {
            visibility.culled = static_cast<uint8_t>(visibility.culled | 1u << face);
        }
    }
    return visibility;
}
