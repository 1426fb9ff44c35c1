/*
 * Shapes rails and keeps them supported. Placing a rail builds a short-lived Rail from the level,
 * and settle picks a shape from the neighbours that can still take a link, writes it, then has the
 * linked neighbours reshape themselves through linkTo. A neighbour change goes to checkSupport
 * instead, which either drops the rail or passes the change to a virtual hook. The level is the
 * only shared state: a Rail is a snapshot, so it must be built again to see later writes.
 * Placement, support and reshaping do nothing on a client.
 */
#include "world/level/tile/BaseRailTile.h"

#include "world/level/Level.h"
#include "world/level/TileSource.h"

#include <algorithm>

namespace {

// The id is tested first, so tiles is indexed only with the two rail ids; the cast gives null if
// the entry is empty or of another class.
const BaseRailTile* _railTile(TileID id) {
    return BaseRailTile::isRail(id) ? dynamic_cast<const BaseRailTile*>(Tile::tiles[id]) : nullptr;
}

} // namespace

// The links taken from the data are only where the shape points. Nothing has checked that a rail
// is there, so pruneLinks must run before they are counted.
BaseRailTile::Rail::Rail(TileSource& region, const TilePos& pos) : region(&region), pos(pos) {
    const FullTile there = region.getTileAndData(pos);
    if (const BaseRailTile* tile = _railTile(there.id)) {
        straightOnly = tile->straightOnly;
    }
    linksForShape(there.data);
}

// The rising end of a slope links one tile higher: shape 2 at (10, 64, 5) leads to (9, 64, 5) and
// (11, 65, 5).
void BaseRailTile::Rail::linksForShape(int shape) {
    links.clear();
    const int x = pos.x;
    const int y = pos.y;
    const int z = pos.z;
    switch (shape) {
    case 0: links = {{x, y, z - 1}, {x, y, z + 1}}; break;
    case 1: links = {{x - 1, y, z}, {x + 1, y, z}}; break;
    case 2: links = {{x - 1, y, z}, {x + 1, y + 1, z}}; break;
    case 3: links = {{x - 1, y + 1, z}, {x + 1, y, z}}; break;
    case 4: links = {{x, y + 1, z - 1}, {x, y, z + 1}}; break;
    case 5: links = {{x, y, z - 1}, {x, y + 1, z + 1}}; break;
    case 6: links = {{x + 1, y, z}, {x, y, z + 1}}; break;
    case 7: links = {{x - 1, y, z}, {x, y, z + 1}}; break;
    case 8: links = {{x - 1, y, z}, {x, y, z - 1}}; break;
    case 9: links = {{x + 1, y, z}, {x, y, z - 1}}; break;
    default: break;
    }
}

bool BaseRailTile::Rail::railAtAnyHeight(const TilePos& at) const {
    return isRail(region->getTile(at)) || isRail(region->getTile(at.above())) ||
           isRail(region->getTile(at.below()));
}

// The order decides when rails are stacked: one at the same height wins over one above, and that
// over one below. The result is freshly read, with unpruned links.
std::optional<BaseRailTile::Rail> BaseRailTile::Rail::findRail(const TilePos& at) const {
    for (const TilePos& candidate : {at, at.above(), at.below()}) {
        if (isRail(region->getTile(candidate))) {
            return Rail(*region, candidate);
        }
    }
    return std::nullopt;
}

bool BaseRailTile::Rail::isLinkedTo(const Rail& other) const {
    return hasLinkAt(other.pos.x, other.pos.z);
}

// Height is left out because a link may name the wrong one: a flat rail at the top of a slope
// links to its own height, while the slope's rail lies one tile lower.
bool BaseRailTile::Rail::hasLinkAt(int x, int z) const {
    return std::any_of(links.begin(), links.end(),
                       [&](const TilePos& link) { return link.x == x && link.z == z; });
}

void BaseRailTile::Rail::pruneLinks() {
    for (size_t i = 0; i < links.size();) {
        const std::optional<Rail> found = findRail(links[i]);
        if (found && found->isLinkedTo(*this)) {
            links[i] = found->pos;
            ++i;
        } else {
            // The index stays put here, as erasing moves the next link into this slot.
            links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

int BaseRailTile::Rail::countRailNeighbours() const {
    int count = 0;
    for (const TilePos& side :
         {pos.neighbor(0, 0, -1), pos.neighbor(0, 0, 1), pos.neighbor(-1, 0, 0), pos.neighbor(1, 0, 0)}) {
        count += railAtAnyHeight(side) ? 1 : 0;
    }
    return count;
}

// Meaningful only after pruneLinks: straight from the data, shapes 0 to 9 list two links each, so
// a rail with free ends would refuse newcomers.
bool BaseRailTile::Rail::acceptsLink(const Rail& other) const {
    return isLinkedTo(other) || links.size() != 2;
}

// Prunes a temporary copy; the neighbour in the level is not changed by asking.
bool BaseRailTile::Rail::neighbourAccepts(const TilePos& at) const {
    std::optional<Rail> found = findRail(at);
    if (!found) {
        return false;
    }
    found->pruneLinks();
    return found->acceptsLink(*this);
}

// Curves and -1 pass through unchanged. The second test of each pair wins, so shape 0 with raised
// rails at both -z and +z becomes 5, not 4.
int BaseRailTile::Rail::_slope(int shape) const {
    const auto railAt = [&](int dx, int dz) { return isRail(region->getTile(pos.neighbor(dx, 1, dz))); };
    if (shape == 0) {
        if (railAt(0, -1)) shape = 4;
        if (railAt(0, 1)) shape = 5;
    } else if (shape == 1) {
        if (railAt(1, 0)) shape = 2;
        if (railAt(-1, 0)) shape = 3;
    }
    return shape;
}

// Expects links already pruned and acceptsLink to have agreed. Pushing a rail that is linked
// already does no harm, since only the four side flags are used. With links at +z and +x a plain
// rail becomes curve 6, but a straightOnly one becomes 1, because the east-west test comes last.
void BaseRailTile::Rail::linkTo(const Rail& other) {
    links.push_back(other.pos);
    const bool n = hasLinkAt(pos.x, pos.z - 1);
    const bool s = hasLinkAt(pos.x, pos.z + 1);
    const bool w = hasLinkAt(pos.x - 1, pos.z);
    const bool e = hasLinkAt(pos.x + 1, pos.z);
    int shape = -1;
    if (n || s) shape = 0;
    if (w || e) shape = 1;
    int curve = -1;
    if (!straightOnly) {
        if (s && e && !n && !w) curve = 6;
        if (s && w && !n && !e) curve = 7;
        if (n && w && !s && !e) curve = 8;
        if (n && e && !s && !w) curve = 9;
    }
    // A curve is final; a straight shape may still rise.
    shape = curve >= 0 ? curve : _slope(shape);
    // A link always lies on one of the four sides; a shape is never left
    // unset in the data.
    shape = std::max(shape, 0);
    region->setTileAndData(pos.x, pos.y, pos.z, FullTile(region->getTile(pos), static_cast<uint8_t>(shape)),
                           kUpdateAll);
}

void BaseRailTile::Rail::settle(bool force) {
    const bool n = neighbourAccepts(pos.neighbor(0, 0, -1));
    const bool s = neighbourAccepts(pos.neighbor(0, 0, 1));
    const bool w = neighbourAccepts(pos.neighbor(-1, 0, 0));
    const bool e = neighbourAccepts(pos.neighbor(1, 0, 0));
    // First the clear cases: neighbours along one axis only, or exactly one on each axis.
    int shape = -1;
    if ((n || s) && !w && !e) shape = 0;
    if ((w || e) && !n && !s) shape = 1;
    if (!straightOnly) {
        if (s && e && !n && !w) shape = 6;
        if (s && w && !n && !e) shape = 7;
        if (n && w && !s && !e) shape = 8;
        if (n && e && !s && !w) shape = 9;
    }
    // Three or more sides accept, or a straightOnly rail has both axes. Later assignments override
    // earlier ones: with n, s and w the shape goes 0, 1, 8 and ends as 7. With no neighbour it
    // stays -1 and becomes 0 below.
    if (shape == -1) {
        if (n || s) shape = 0;
        if (w || e) shape = 1;
        if (!straightOnly) {
            if (n && w) shape = 8;
            if (e && n) shape = 9;
            if (w && s) shape = 7;
            if (s && e) shape = 6;
        }
    }
    shape = std::max(_slope(shape), 0);
    linksForShape(shape);
    // Returning here also skips the neighbours, so an unchanged shape does not spread further
    // updates.
    if (!force && region->getData(pos) == shape) {
        return;
    }
    // Must be written before the neighbours are asked: their pruneLinks reads this rail back from
    // the level and drops the link if the old shape does not point at them.
    region->setTileAndData(pos.x, pos.y, pos.z, FullTile(region->getTile(pos), static_cast<uint8_t>(shape)),
                           kUpdateNotOnClient);
    for (const TilePos& link : std::vector<TilePos>(links)) {
        std::optional<Rail> neighbour = findRail(link);
        if (!neighbour) {
            continue;
        }
        neighbour->pruneLinks();
        if (neighbour->acceptsLink(*this)) {
            neighbour->linkTo(*this);
        }
    }
}

BaseRailTile::BaseRailTile(int id, bool straightOnly)
    : Tile(id, *Material::decoration), straightOnly(straightOnly) {
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.125f, 1.0f);
    texture = _getTextureUVCoordinateSet("rail_normal", 0);
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderLayer = 4;
    renderShape = 9;
    thickness = 0.07f;
}

void BaseRailTile::checkSupport(TileSource& region, int x, int y, int z, TileID neighbour) const {
    if (region.level->isClientSide()) {
        return;
    }
    const int data = region.getData(x, y, z);
    // A straightOnly rail keeps its shape in the low three bits, so data 10 is checked as shape 2
    // and needs a solid top at +x. The drop and the hook still get the whole data.
    const int shape = straightOnly ? data & 7 : data;
    const auto topSolid = [&](int dx, int dy, int dz) {
        return region.isTopSolidBlocking(TilePos(x + dx, y + dy, z + dz));
    };
    const bool unsupported = !topSolid(0, -1, 0) || (shape == 2 && !topSolid(1, 0, 0)) ||
                             (shape == 3 && !topSolid(-1, 0, 0)) || (shape == 4 && !topSolid(0, 0, -1)) ||
                             (shape == 5 && !topSolid(0, 0, 1));
    if (unsupported) {
        spawnResources(region, x, y, z, data, 1.0f, 0);
        region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
        return;
    }
    onRailNeighbourChanged(region, x, y, z, data, shape, neighbour);
}

void BaseRailTile::refreshShape(TileSource& region, int x, int y, int z, bool force) const {
    if (region.level->isClientSide()) {
        return;
    }
    Rail(region, TilePos(x, y, z)).settle(force);
}

void BaseRailTile::onRailNeighbourChanged(TileSource&, int, int, int, int, int, TileID) const {}

const AABB& BaseRailTile::getVisualShape(uint8_t data, AABB& buffer, bool) const {
    buffer.set(0.0f, 0.0f, 0.0f, 1.0f, isSlope(data) ? 0.625f : 0.125f, 1.0f);
    return buffer;
}

const AABB& BaseRailTile::getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int, bool picking,
                                  int) const {
    if (!picking) {
        buffer = AABB();
        return buffer;
    }
    const float height = isSlope(region.getData(x, y, z)) ? 0.5f : 0.0625f;
    // Moved to level coordinates, unlike the visual shape, which stays relative to the tile.
    buffer = AABB(0.0f, 0.0f, 0.0f, 1.0f, height, 1.0f)
                 .move(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return buffer;
}

bool BaseRailTile::mayPlace(TileSource& region, int x, int y, int z) const {
    return region.isTopSolidBlocking(TilePos(x, y - 1, z));
}

void BaseRailTile::neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const {
    checkSupport(region, x, y, z, region.getTile(nx, ny, nz));
}

void BaseRailTile::onPlace(TileSource& region, int x, int y, int z) const {
    if (region.level->isClientSide()) {
        return;
    }
    // Forced, because a new rail may already hold the shape that settle chooses, and would then
    // return without joining its neighbours.
    refreshShape(region, x, y, z, true);
    if (straightOnly) {
        // Passes the rail's own id as the neighbour, so a supported straightOnly rail reaches
        // onRailNeighbourChanged once on placement too.
        checkSupport(region, x, y, z, id);
    }
}
