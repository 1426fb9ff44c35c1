/*
 * Builds a stair's shape from up to three boxes and passes most other behaviour to the base tile.
 * addAABBs joins the half-height base, the step and, when the step is whole, the extra quarter of
 * an inner corner. Data bits 0-1 are the direction and bit 2 means upside down; corners are not
 * stored but worked out from neighbouring stairs on each call. clip works on eighths of the cell
 * instead and ignores the neighbours. The base tile is held by plain pointer and must outlive the
 * stair.
 */
#include "world/level/tile/StairTile.h"

#include "Core/Math/Mth.h"
#include "world/entity/Entity.h"
#include "world/level/TileSource.h"

namespace {

// Whether the tile at pos is a stair with the same upside-down bit.
bool _matches(TileSource& region, const TilePos& pos, int down) {
    // down is the masked bit itself, 0 or 4, so a caller must not pass 1 for true.
    return StairTile::isStairs(region.getTile(pos)) && (region.getData(pos) & 4) == down;
}

// Whether the tile at pos is a stair with exactly that data.
bool _identical(TileSource& region, const TilePos& pos, int data) {
    return StairTile::isStairs(region.getTile(pos)) && region.getData(pos) == data;
}

// Appends the box moved to pos when it is not empty and meets the area
// (any box without an area).
void _add(const AABB& box, const TilePos& pos, const AABB* area, std::vector<AABB>& out) {
    const AABB placed = box.move(pos.toVec3());
    if (area != nullptr) {
        Tile::addAABB(placed, *area, out);
    } else if (!placed.empty) {
        out.push_back(placed);
    }
}

} // namespace

StairTile::StairTile(int id, const Tile& baseTile, int baseData)
    : Tile(id, *baseTile.material), baseTile(&baseTile), baseData(baseData) {
    // These values are copied once, so the base tile must be fully set up before its stair is
    // built; later changes to it do not reach the stair.
    setDestroyTime(baseTile.destroyTime);
    setExplodeable(baseTile.explosionResistance / 3.0f);
    soundType = baseTile.soundType;
    renderLayer = baseTile.renderLayer;
    isotropicFaces = baseTile.isotropicFaces;
    lightBlock[this->id] = kBrightnessMin;
    solid[this->id] = 0;
    // isStairs recognises stairs by this number, so the corner logic depends on it.
    renderShape = 10;
    tileKind = kTileKindStairs;
}

bool StairTile::isStairs(TileID id) {
    const Tile* tile = tiles[id];
    // An id with no tile is no stair. Material plays no part, so stairs of different materials
    // form corners with each other.
    return tile != nullptr && tile->renderShape == 10;
}

void StairTile::getBaseBox(TileSource& region, int x, int y, int z, AABB& out) {
    if ((region.getData(x, y, z) & 4) != 0) {
        out.set(0.0f, 0.5f, 0.0f, 1.0f, 1.0f, 1.0f);
    } else {
        out.set(0.0f, 0.0f, 0.0f, 1.0f, 0.5f, 1.0f);
    }
}

// Always fills out, and returns true for a whole step, false for one cut to a quarter (an outer
// corner). For data 0 the step is x 0.5 to 1, y 0.5 to 1 over the full z. If the tile at x + 1 is
// a stair of direction 3, whose step lies at z 0 to 0.5, this step shrinks to the same z range,
// unless the tile at z + 1 is identical to this one.
bool StairTile::getStepBox(TileSource& region, int x, int y, int z, AABB& out) {
    const int data = region.getData(x, y, z);
    const int down = data & 4;
    const float y0 = down != 0 ? 0.0f : 0.5f;
    const float y1 = down != 0 ? 0.5f : 1.0f;
    const TilePos pos(x, y, z);
    // The step runs along z for directions 0 and 1, along x for 2 and 3; the
    // neighbour beyond it turned across cuts it to the quarter away from the
    // cell C beside it, unless C holds an identical stair.
    struct Cut {
        int neighbourDirection;
        TilePos beside;
        float from, to; // the kept range on the other axis
    };
    float x0 = 0.0f, x1 = 1.0f, z0 = 0.0f, z1 = 1.0f;
    TilePos ahead;
    Cut cuts[2];
    switch (data & 3) {
    case 0:
    case 1:
        x0 = (data & 3) == 0 ? 0.5f : 0.0f;
        x1 = x0 + 0.5f;
        ahead = pos.neighbor((data & 3) == 0 ? 1 : -1, 0, 0);
        cuts[0] = {3, pos.neighbor(0, 0, 1), 0.0f, 0.5f};
        cuts[1] = {2, pos.neighbor(0, 0, -1), 0.5f, 1.0f};
        break;
    default:
        z0 = (data & 3) == 2 ? 0.5f : 0.0f;
        z1 = z0 + 0.5f;
        ahead = pos.neighbor(0, 0, (data & 3) == 2 ? 1 : -1);
        cuts[0] = {1, pos.neighbor(1, 0, 0), 0.0f, 0.5f};
        cuts[1] = {0, pos.neighbor(-1, 0, 0), 0.5f, 1.0f};
        break;
    }
    // The whole step is written before any neighbour is looked at, so the returns below that
    // report true already have their box.
    out.set(x0, y0, z0, x1, y1, z1);
    if (!_matches(region, ahead, down)) {
        return true;
    }
    const int turned = region.getData(ahead) & 3;
    for (const Cut& cut : cuts) {
        // An identical stair beside the part to be cut continues the row straight, so the step
        // stays whole there. The two cut directions differ, so at most one entry can apply.
        if (turned != cut.neighbourDirection || _identical(region, cut.beside, data)) {
            continue;
        }
        // Directions 0 and 1 have fixed x limits and are cut on z; the others are cut on x.
        if ((data & 3) <= 1) {
            out.set(x0, y0, cut.from, x1, y1, cut.to);
        } else {
            out.set(cut.from, y0, z0, cut.to, y1, z1);
        }
        return false;
    }
    return true;
}

// Finds the quarter that fills an inner corner, looking at the stair behind the low side where
// getStepBox looks ahead. For data 0 the tile at x - 1 with direction 3 adds x 0 to 0.5, z 0 to
// 0.5, level with the step, unless the tile at z - 1 is identical. On false out is left as it was,
// so its content must not be used.
bool StairTile::getCornerBox(TileSource& region, int x, int y, int z, AABB& out) {
    const int data = region.getData(x, y, z);
    const int down = data & 4;
    const float y0 = down != 0 ? 0.0f : 0.5f;
    const float y1 = down != 0 ? 0.5f : 1.0f;
    const TilePos pos(x, y, z);
    struct Corner {
        int neighbourDirection;
        TilePos beside;
        float x0, z0; // the quarter's corner; it is half a unit wide
    };
    TilePos behind;
    Corner corners[2];
    switch (data & 3) {
    case 0:
        behind = pos.neighbor(-1, 0, 0);
        // The beside cell is on the quarter's own side here, whereas in getStepBox it is on the
        // side that gets cut away.
        corners[0] = {3, pos.neighbor(0, 0, -1), 0.0f, 0.0f};
        corners[1] = {2, pos.neighbor(0, 0, 1), 0.0f, 0.5f};
        break;
    case 1:
        behind = pos.neighbor(1, 0, 0);
        corners[0] = {3, pos.neighbor(0, 0, -1), 0.5f, 0.0f};
        corners[1] = {2, pos.neighbor(0, 0, 1), 0.5f, 0.5f};
        break;
    case 2:
        behind = pos.neighbor(0, 0, -1);
        corners[0] = {1, pos.neighbor(-1, 0, 0), 0.0f, 0.0f};
        corners[1] = {0, pos.neighbor(1, 0, 0), 0.5f, 0.0f};
        break;
    default:
        behind = pos.neighbor(0, 0, 1);
        corners[0] = {1, pos.neighbor(-1, 0, 0), 0.0f, 0.5f};
        corners[1] = {0, pos.neighbor(1, 0, 0), 0.5f, 0.5f};
        break;
    }
    if (!_matches(region, behind, down)) {
        return false;
    }
    const int turned = region.getData(behind) & 3;
    for (const Corner& corner : corners) {
        if (turned == corner.neighbourDirection && !_identical(region, corner.beside, data)) {
            out.set(corner.x0, y0, corner.z0, corner.x0 + 0.5f, y1, corner.z0 + 0.5f);
            return true;
        }
    }
    return false;
}

// Bit 0 of i picks the half on x, bit 1 on y and bit 2 on z, for i from 0 to 7. So 5 is the lower
// eighth at x 0.5, z 0.5. The kEmpty table in clip relies on this numbering.
AABB StairTile::octant(int i) {
    const float x = 0.5f * static_cast<float>(i & 1);
    const float y = 0.5f * static_cast<float>(i >> 1 & 1);
    const float z = 0.5f * static_cast<float>(i >> 2 & 1);
    return AABB(x, y, z, x + 0.5f, y + 0.5f, z + 0.5f);
}

const TextureUVSet& StairTile::getTexture(TileSource&, int, int, int, int8_t face) const {
    // The stair's own data holds its direction, so the kind of base tile comes from baseData.
    return baseTile->getTexture(face, baseData);
}

const TextureUVSet& StairTile::getTexture(int8_t face, int) const {
    return baseTile->getTexture(face, baseData);
}

const TextureUVSet& StairTile::getTexture(int8_t face) const {
    return baseTile->getTexture(face, baseData);
}

const AABB& StairTile::getAABB(TileSource&, int x, int y, int z, AABB& buffer, int, bool subBox,
                               int index) const {
    // index counts only for sub-boxes, where it must be an octant number; otherwise the box is the
    // full cell.
    const AABB box = subBox ? octant(index) : AABB(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    buffer = box.move(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return buffer;
}

void StairTile::addAABBs(TileSource& region, int x, int y, int z, const AABB* area,
                         std::vector<AABB>& out) const {
    const TilePos pos(x, y, z);
    AABB box;
    getBaseBox(region, x, y, z, box);
    _add(box, pos, area, out);
    const bool whole = getStepBox(region, x, y, z, box);
    // The step has to be appended before getCornerBox is called, since box is reused.
    _add(box, pos, area, out);
    // A cut step never gets a corner quarter as well, so one stair adds at most three boxes.
    if (whole && getCornerBox(region, x, y, z, box)) {
        _add(box, pos, area, out);
    }
}

bool StairTile::addCollisionShapes(Entity& entity, int x, int y, int z, const AABB* area,
                                   std::vector<AABB>& out) const {
    // An entity without a region adds no boxes, yet the answer is still true.
    if (entity.region != nullptr) {
        addAABBs(*entity.region, x, y, z, area, out);
    }
    return true;
}

// Tests the six filled eighths and keeps the hit farthest from the ray's end, which is the one
// nearest its start. Corner shapes are left out: a stair is hit as if it stood alone.
HitResult StairTile::clip(TileSource& region, int x, int y, int z, const Vec3& from, const Vec3& to, bool,
                          int) const {
    // The two empty octants by d + 4 * upside down.
    static constexpr int kEmpty[8][2] = {{2, 6}, {3, 7}, {2, 3}, {6, 7}, {0, 4}, {1, 5}, {0, 1}, {4, 5}};
    const int data = region.getData(x, y, z);
    const int index = (data & 3) + ((data & 4) != 0 ? 4 : 0);
    const TilePos pos(x, y, z);
    HitResult best;
    float farthest = 0.0f;
    for (int i = 0; i < 8; ++i) {
        // For data 0 octants 2 and 6 are empty, the upper half at x 0 to 0.5; upside down (index
        // 4) it is 0 and 4, the lower half there.
        if (i == kEmpty[index][0] || i == kEmpty[index][1]) {
            continue;
        }
        const HitResult hit = clipBox(octant(i).move(pos.toVec3()), pos, from, to);
        if (!hit.isHit()) {
            continue;
        }
        const float distance = hit.pos.distanceToSqr(to);
        // Starting from 0 with a strict comparison, a hit exactly on the ray's end does not count.
        if (distance > farthest) {
            best = hit;
            farthest = distance;
        }
    }
    return best;
}

int StairTile::getPlacementDataValue(Entity& placer, int, int, int, int8_t face, float, float clickY, float,
                                     int) const {
    static constexpr int kDirection[4] = {2, 1, 3, 0};
    // Upside down when placed against an underside, or against a side above half height; exactly
    // 0.5 stays upright.
    const bool down = face == 0 || (face >= 2 && clickY > 0.5f);
    // Adding 0.5 rounds to the nearest quarter turn and the mask wraps negatives: 0 gives
    // direction 2, 90 gives 1, and -90 gives -1, wrapped to 3, so direction 0.
    const int q = Mth::floorToInt(placer.getRotation().y * 4.0f / 360.0f + 0.5f) & 3;
    return (down ? 4 : 0) | kDirection[q];
}

void StairTile::onPlace(TileSource& region, int x, int y, int z) const {
    // Passes its own position as the changed neighbour, so the stair reacts to its surroundings
    // once before the base tile's placement code runs.
    neighborChanged(region, x, y, z, x, y, z);
    baseTile->onPlace(region, x, y, z);
}

bool StairTile::mayPick(TileSource& region, int data, bool liquid) const {
    return baseTile->mayPick(region, data, liquid);
}

bool StairTile::mayPick(int data, bool liquid) const {
    return baseTile->mayPick(data, liquid);
}

bool StairTile::mayPlace(TileSource& region, int x, int y, int z, int8_t) const {
    // The face is dropped; the base tile judges by position alone.
    return baseTile->mayPlace(region, x, y, z);
}

int StairTile::getTickDelay() const {
    return baseTile->getTickDelay();
}

void StairTile::tick(TileSource& region, int x, int y, int z, Random& random) const {
    // The base tile runs at the stair's position, so id and data it reads there are the stair's.
    // The same holds for the other calls passed on with a position.
    baseTile->tick(region, x, y, z, random);
}

void StairTile::animateTick(TileSource& region, int x, int y, int z, Random& random) const {
    baseTile->animateTick(region, x, y, z, random);
}

void StairTile::destroy(TileSource& region, int x, int y, int z, int data, Player* destroyer) const {
    baseTile->destroy(region, x, y, z, data, destroyer);
}

void StairTile::onRemove(TileSource& region, int x, int y, int z) const {
    baseTile->onRemove(region, x, y, z);
}

int StairTile::getResourceCount(Random& random, int data, int bonus) const {
    // data is the stair's own value, not baseData.
    return baseTile->getResourceCount(random, data, bonus);
}

float StairTile::getExplosionResistance(Entity* source) const {
    return baseTile->getExplosionResistance(source);
}

void StairTile::wasExploded(TileSource& region, int x, int y, int z, Entity* source) const {
    baseTile->wasExploded(region, x, y, z, source);
}

bool StairTile::use(Player& player, int x, int y, int z) const {
    return baseTile->use(player, x, y, z);
}

void StairTile::stepOn(Entity& entity, int x, int y, int z) const {
    baseTile->stepOn(entity, x, y, z);
}

void StairTile::attack(Player& player, int x, int y, int z) const {
    baseTile->attack(player, x, y, z);
}

void StairTile::handleEntityInside(TileSource& region, int x, int y, int z, Entity& entity,
                                   Vec3& motion) const {
    // motion goes on by reference, so a change by the base tile reaches the caller.
    baseTile->handleEntityInside(region, x, y, z, entity, motion);
}
