/*
 * Finds, builds and records portals, and sets an arriving entity down beside one. force asks
 * findPortal first, which looks in the arrival cache and then in the records; failing that,
 * createPortal looks for room with _findSite, builds the frame and records it. moveToPortal then
 * picks a free side, turns the entity's motion and yaw, and caches the arrival. Records are saved
 * with the level, the cache is not and expires in tick. Both are arrays indexed by dimension, 0 or
 * 1.
 */
#include "world/level/PortalForcer.h"

#include "Core/Math/Mth.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/entity/Entity.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Horizontal directions: 0 +z, 1 -x, 2 -z, 3 +x.
constexpr int32_t kStepX[4] = {0, -1, 0, 1};
constexpr int32_t kStepZ[4] = {1, 0, -1, 0};
// The tables are indexed by direction: kClockwise[0] is 1, so a quarter turn clockwise from +z
// gives -x, seen from above.
constexpr int32_t kClockwise[4] = {1, 2, 3, 0};
constexpr int32_t kCounterClockwise[4] = {3, 0, 1, 2};
constexpr int32_t kOpposite[4] = {2, 3, 0, 1};

// Longer rows than this are not walked: a row of portal tiles that long can
// only come from a damaged world.
constexpr int32_t kMaxRowWalk = 128;

// Guards each index into records and arrivalCache, which have slots for these two dimensions.
bool _isDimension(int32_t dimension) {
    return dimension == 0 || dimension == 1;
}

TileID _portalId() {
    return Tile::portal != nullptr ? Tile::portal->id : 90;
}

bool _isPortal(TileSource& source, int32_t x, int32_t y, int32_t z) {
    return source.getTile(x, y, z) == _portalId();
}

// Squared distance from the tile's centre to p, so limits compared with it must be squared too.
float _distanceSq(int32_t x, int32_t y, int32_t z, const Vec3& p) {
    const float dy = static_cast<float>(y) + 0.5f - p.y;
    const float dx = static_cast<float>(x) + 0.5f - p.x;
    const float dz = static_cast<float>(z) + 0.5f - p.z;
    return dy * dy + dx * dx + dz * dz;
}

// The row direction of an orientation: a = o mod 2, b = 1 - a, both negated
// for o mod 4 above 1.
void _axisOf(int32_t orientation, int32_t& a, int32_t& b) {
    // Gives (0, 1), (1, 0), (0, -1) and (-1, 0) for o = 0 to 3, and repeats from 4 on, so callers
    // may pass r + 3 without reducing it.
    a = orientation % 2;
    b = 1 - a;
    if (orientation % 4 > 1) {
        a = -a;
        b = -b;
    }
}

// Height is dropped, so arrivals at any y of the same column share one cache entry.
TilePos _column(const Vec3& p) {
    return {Mth::floorToInt(p.x), 0, Mth::floorToInt(p.z)};
}

} // namespace

// Computed unsigned, so negative coordinates and overflow wrap in a defined way. For (1, 2, 3) the
// key is 8976890 + 1962262 + 3 = 10939155.
uint32_t PortalRecord::keyOf(int32_t x, int32_t y, int32_t z) {
    return static_cast<uint32_t>(x) * 8976890u + static_cast<uint32_t>(y) * 981131u +
           static_cast<uint32_t>(z);
}

TilePos PortalRecord::getClosestTile(const Entity& entity) const {
    const Vec3& e = entity.getPos();
    // The answer for a record with span 0, where the loop does not run: the entity's own tile.
    TilePos best(e);
    float bestDistance = 0.0f;
    bool found = false;
    for (int32_t i = 0; i < span; ++i) {
        const int32_t tx = x + i * xa;
        const int32_t tz = z + i * za;
        const float d = _distanceSq(tx, y, tz, e);
        if (!found || d < bestDistance) {
            found = true;
            bestDistance = d;
            best = TilePos(tx, y, tz);
        }
    }
    return best;
}

PortalForcer::PortalForcer(Level& level) : SavedData(kId), level(&level), random(level.getSeed()) {}

// The search starts from the entity's present dimension and position, so both must already be
// those of the arrival side.
void PortalForcer::force(Entity& entity) {
    TilePos target;
    if (!findPortal(entity.getDimensionId(), entity.getPos(), target)) {
        target = createPortal(entity).getClosestTile(entity);
    }
    moveToPortal(entity, target);
}

// Leaves out untouched when it returns false. A cached column answers at once, without a distance
// test.
bool PortalForcer::findPortal(int32_t dimension, const Vec3& position, TilePos& out) {
    if (!_isDimension(dimension)) {
        return false;
    }
    const auto cached = arrivalCache[dimension].find(_column(position));
    if (cached != arrivalCache[dimension].end()) {
        out = cached->second.pos;
        return true;
    }
    bool found = false;
    float bestDistance = 0.0f;
    for (const auto& [key, record] : records[dimension]) {
        for (int32_t i = 0; i < record.span; ++i) {
            const int32_t tx = record.x + i * record.xa;
            const int32_t tz = record.z + i * record.za;
            const float d = _distanceSq(tx, record.y, tz, position);
            // The limit applies to each tile, not to the portal as a whole, so a wide portal can
            // be found by its near end alone.
            if (d > kSearchDistanceSq) {
                continue;
            }
            if (!found || d < bestDistance) {
                found = true;
                bestDistance = d;
                out = TilePos(tx, record.y, tz);
            }
        }
    }
    return found;
}

// Scans 33 by 33 columns around e for the nearest floor with room for a frame. With onePlane false
// it wants a space three tiles deep; with onePlane true just the frame's own plane. best and
// bestOrientation are written only when a site fits.
bool PortalForcer::_findSite(TileSource& source, const Vec3& e, int32_t r, bool onePlane, TilePos& best,
                             int32_t& bestOrientation) {
    const TilePos origin(e);
    const TileID air = 0;
    bool found = false;
    float bestDistance = 0.0f;
    const int32_t orientations = onePlane ? 2 : 4;
    const int32_t planes = onePlane ? 1 : 3;
    for (int32_t x = origin.x - 16; x <= origin.x + 16; ++x) {
        for (int32_t z = origin.z - 16; z <= origin.z + 16; ++z) {
            for (int32_t y = kChunkHeight - 1; y >= 0; --y) {
                if (source.getTile(x, y, z) != air) {
                    continue;
                }
                // Drops to the lowest tile of this run of air, so each run is tested once, at its
                // floor. With stone up to 63 and air above, y goes from the top to 64, is tested
                // there, and the outer loop goes on at 63.
                while (y > 0 && source.getTile(x, y - 1, z) == air) {
                    --y;
                }
                // All orientations of one tile have the same distance and the comparison below is
                // strict, so the first that fits wins; starting at the random r varies which way
                // portals face.
                for (int32_t o = r; o < r + orientations; ++o) {
                    int32_t a = 0;
                    int32_t b = 0;
                    if (onePlane) {
                        a = o % 2;
                        b = 1 - a;
                    } else {
                        _axisOf(o, a, b);
                    }
                    bool usable = true;
                    for (int32_t i = 0; i < planes && usable; ++i) {
                        for (int32_t j = 0; j < 4 && usable; ++j) {
                            for (int32_t k = -1; k < 4 && usable; ++k) {
                                // j runs along the row from one tile before the site to two past
                                // it, i steps sideways and k upwards, with k = -1 the floor. For o
                                // = 1 (a = 1, b = 0) the row covers x - 1 to x + 2 and the planes
                                // z, z - 1 and z - 2. The planes lie to one side only, which is
                                // why the deep search tries four orientations and the flat one
                                // two.
                                const TilePos p(x + (j - 1) * a + i * b, y + k, z + (j - 1) * b - i * a);
                                usable = k == -1 ? source.getMaterial(p).solid : source.getTile(p) == air;
                            }
                        }
                    }
                    if (!usable) {
                        continue;
                    }
                    const float d = _distanceSq(x, y, z, e);
                    if (!found || d < bestDistance) {
                        found = true;
                        bestDistance = d;
                        best = TilePos(x, y, z);
                        // o can reach r + 3 = 6, so it is reduced to the range the caller expects.
                        bestOrientation = onePlane ? o % 2 : o % 4;
                    }
                }
            }
        }
    }
    return found;
}

// Builds a portal near the entity and returns its record. Without a region nothing is built and a
// default record comes back.
PortalRecord PortalForcer::createPortal(Entity& entity) {
    if (entity.region == nullptr) {
        return {};
    }
    TileSource& source = *entity.region;
    const Vec3& e = entity.getPos();
    const int32_t r = static_cast<int32_t>(random._genRandInt32() & 3u);
    TilePos site;
    int32_t orientation = 0;
    // The flat search runs only when the deep one found nothing, so a roomy site is preferred even
    // if a tight one is nearer.
    const bool found =
        _findSite(source, e, r, false, site, orientation) || _findSite(source, e, r, true, site, orientation);
    int32_t a = 0;
    int32_t b = 0;
    if (!found) {
        const TilePos origin(e);
        // Keeps the forced site between 70 and 118: an entity at y 20 gets 70, one at 125 gets
        // 118, where the frame's top row is at 121.
        site = TilePos(origin.x, std::clamp(origin.y, 70, 118), origin.z);
        _axisOf(0, a, b);
        // An obsidian floor under an air space, edged with netherrack where
        // there is nothing to stand on.
        for (int32_t m = -1; m <= 1; ++m) {
            for (int32_t j = 0; j <= 1; ++j) {
                for (int32_t k = -1; k <= 2; ++k) {
                    const TileID id = k == -1 ? Tile::obsidian->id : 0;
                    source.setTileAndData(site.x + j * a + m * b, site.y + k, site.z + j * b - m * a,
                                          FullTile(id, 0), kUpdateAll);
                }
            }
        }
        for (int32_t along = -1; along <= 2; ++along) {
            for (int32_t across = -2; across <= 2; ++across) {
                // Leaves out the four corners of the 4 by 5 patch. Of the 16 tiles left, the
                // middle 6 are obsidian already, and the frame's bottom row later replaces the
                // netherrack at across 0.
                if ((across == -2 || across == 2) && (along == -1 || along == 2)) {
                    continue;
                }
                const TilePos p(site.x + along * a + across * b, site.y - 1, site.z + along * b - across * a);
                if (source.getTile(p) == 0) {
                    source.setTileAndData(p.x, p.y, p.z, FullTile(Tile::netherrack->id, 0), kUpdateAll);
                }
            }
        }
    } else {
        _axisOf(orientation, a, b);
    }
    // 1 for a row along x, 2 for a row along z.
    const uint8_t portalData = a != 0 ? 1 : 2;
    for (int32_t pass = 0; pass < 4; ++pass) {
        for (int32_t j = 0; j < 4; ++j) {
            for (int32_t k = -1; k < 4; ++k) {
                // Of the 4 by 5 tiles, 14 are frame and the 2 by 3 inside is portal.
                const bool frame = j == 0 || j == 3 || k == -1 || k == 3;
                const FullTile tile =
                    frame ? FullTile(Tile::obsidian->id, 0) : FullTile(_portalId(), portalData);
                source.setTileAndData(site.x + (j - 1) * a, site.y + k, site.z + (j - 1) * b, tile,
                                      kUpdateListeners);
            }
        }
        // A separate loop, so neighbours are told only after the frame and its inside are all in
        // place; told tile by tile, they would react to a half-built portal.
        for (int32_t j = 0; j < 4; ++j) {
            for (int32_t k = -1; k < 4; ++k) {
                source.updateNeighborsAt(TilePos(site.x + (j - 1) * a, site.y + k, site.z + (j - 1) * b));
            }
        }
    }
    // Records take a positive axis. With a = -1 and the site at x 10, the portal tiles are at 10
    // and 9; addPortalRecord walks back to 9 and counts a span of 2.
    return addPortalRecord(source, site.x, site.y, site.z, std::abs(a), std::abs(b));
}

// Sets the entity down in front of the portal that holds target, on a side with room, and carries
// its motion and yaw through the turn between the two portals.
void PortalForcer::moveToPortal(Entity& entity, const TilePos& target) {
    const Vec3 e = entity.getPos();
    TilePos t = target;
    const int32_t dimension = entity.getDimensionId();
    if (_isDimension(dimension)) {
        // Keyed by the column the entity came in on, before it is moved. An existing entry stays,
        // with its first time, so reuse does not extend its life.
        arrivalCache[dimension].try_emplace(_column(e), Arrival{t, level->getTime()});
    }
    Vec3 p = t.center();
    TileSource* source = entity.region;
    int32_t w = -1;
    if (source != nullptr) {
        // w becomes the side to leave by, square to the row, chosen so that its counterclockwise
        // neighbour points at the other portal tile. A portal tile at z + 1 gives w = 1 (-x) and
        // w2 = 0 (+z).
        if (_isPortal(*source, t.x, t.y, t.z + 1)) {
            w = 1;
        } else if (_isPortal(*source, t.x, t.y, t.z - 1)) {
            w = 3;
        } else if (_isPortal(*source, t.x + 1, t.y, t.z)) {
            w = 0;
        } else if (_isPortal(*source, t.x - 1, t.y, t.z)) {
            w = 2;
        }
    }
    // No portal tile beside the target, hence no row to face away from: the entity is put at the
    // tile's centre and keeps its rotation.
    if (w < 0) {
        entity.lerpMotion(Vec3());
        entity.moveTo(p.x, p.y, p.z, entity.yRot, entity.xRot);
        return;
    }
    int32_t w2 = kCounterClockwise[w];
    // Checks the target's level and the one above, so the entity has room two tiles high.
    const auto blocked = [&](int32_t dx, int32_t dz) {
        return source->getTile(t.x + dx, t.y, t.z + dz) != 0 ||
               source->getTile(t.x + dx, t.y + 1, t.z + dz) != 0;
    };
    // blocked1 is the space in front of the neighbouring portal tile, blocked2 the one in front of
    // the target itself.
    bool blocked1 = blocked(kStepX[w] + kStepX[w2], kStepZ[w] + kStepZ[w2]);
    bool blocked2 = blocked(kStepX[w], kStepZ[w]);
    // Tries the other side. Both directions flip and t moves to the neighbouring tile, so that w2
    // still points at the other tile of the pair. With tiles at z 5 and 6, t at 5 and w = 1, this
    // gives w = 3, w2 = 2 and t at 6.
    if (blocked1 && blocked2) {
        w = kOpposite[w];
        w2 = kOpposite[w2];
        t = TilePos(t.x - kStepX[w2], t.y, t.z - kStepZ[w2]);
        p.x -= static_cast<float>(kStepX[w2]);
        p.z -= static_cast<float>(kStepZ[w2]);
        blocked1 = blocked(kStepX[w] + kStepX[w2], kStepZ[w] + kStepZ[w2]);
        blocked2 = blocked(kStepX[w], kStepZ[w]);
    }
    // f1 shifts along the row and f2 out of the portal. By default the entity stands between the
    // two tiles, half a tile out: from x 10.5, z 5.5 with w = 1 it goes to x 10, z 6.
    float f1 = 0.5f;
    float f2 = 0.5f;
    // No room on this side either, so it stays in the portal's plane.
    if (blocked1 && blocked2) {
        f2 = 0.0f;
    } else if (blocked1) {
        // Only the neighbour's front is blocked: stay level with the target. In the opposite case
        // below, a full tile along the row reaches the neighbour's free front.
        f1 = 0.0f;
    } else if (blocked2) {
        f1 = 1.0f;
    }
    p.x += static_cast<float>(kStepX[w2]) * f1 + static_cast<float>(kStepX[w]) * f2;
    p.z += static_cast<float>(kStepZ[w2]) * f1 + static_cast<float>(kStepZ[w]) * f2;

    const int32_t entrance = entity.portalEntranceDir & 3;
    const Vec3 m = entity.getMotion();
    float mx = m.x;
    float mz = m.z;
    // Turns the horizontal motion by the angle from entrance to w; the vertical part is kept.
    // Entering along +z with motion (0, 1) and leaving by w = 1 gives (-1, 0), which is -x.
    if (w == kOpposite[entrance]) {
        mx = -m.x;
        mz = -m.z;
    } else if (w == kClockwise[entrance]) {
        mx = -m.z;
        mz = m.x;
    } else if (w != entrance) {
        mx = m.z;
        mz = -m.x;
    }
    entity.lerpMotion(Vec3(mx, m.y, mz));
    // Each direction step is 90 degrees, in line with the motion: entrance 0 and w = 3 add 270, a
    // quarter turn the other way.
    const float yaw = entity.yRot - static_cast<float>(entrance * 90) + static_cast<float>(w * 90);
    entity.moveTo(p.x, p.y, p.z, yaw, entity.xRot);
}

// Moves to the portal's lowest row and then to the low end of that row, so any tile of one portal
// leads to the same record. xa and za must not be negative, or the walk ends at the high end.
PortalRecord PortalForcer::addPortalRecord(TileSource& source, int32_t x, int32_t y, int32_t z, int32_t xa,
                                           int32_t za) {
    while (y > 0 && _isPortal(source, x, y - 1, z)) {
        --y;
    }
    const bool hasAxis = xa != 0 || za != 0;
    for (int32_t n = 0; hasAxis && n < kMaxRowWalk && _isPortal(source, x - xa, y, z - za); ++n) {
        x -= xa;
        z -= za;
    }
    // Stays 1 when both axes are 0; the walk needs a direction, and without one it would test the
    // same tile again and again.
    int32_t span = 1;
    while (hasAxis && span < kMaxRowWalk && _isPortal(source, x + span * xa, y, z + span * za)) {
        ++span;
    }
    // The count can reach 128, one more than int8_t holds, hence the cap at 127.
    const PortalRecord record{
        x, y, z, static_cast<int8_t>(std::min(span, 127)), static_cast<int8_t>(xa), static_cast<int8_t>(za)};
    const int32_t dimension = source.dimension->id;
    if (!_isDimension(dimension)) {
        return record;
    }
    setDirty();
    // A portal already recorded under this key keeps its old record, and that one is returned.
    return records[dimension].try_emplace(record.key(), record).first->second;
}

// Matches only the record's own start tile, since the key is built from it; other tiles of the
// portal remove nothing and do not mark the data dirty.
void PortalForcer::removePortalRecord(TileSource& source, int32_t x, int32_t y, int32_t z) {
    const int32_t dimension = source.dimension->id;
    if (_isDimension(dimension) && records[dimension].erase(PortalRecord::keyOf(x, y, z)) > 0) {
        setDirty();
    }
}

void PortalForcer::tick(int32_t time) {
    // The sweep runs at multiples of 100 only, so an entry can outlast kArrivalLifetime until the
    // next one.
    if (time % 100 != 0) {
        return;
    }
    for (auto& cache : arrivalCache) {
        std::erase_if(cache, [&](const auto& entry) { return entry.second.time < time - kArrivalLifetime; });
    }
}

void PortalForcer::load(const CompoundTag& tag) {
    for (auto& set : records) {
        set.clear();
    }
    const ListTag& list = tag.getList("PortalRecords");
    for (int32_t i = 0; i < list.size(); ++i) {
        const Tag* element = list.get(i);
        // The cast below relies on this test; elements of another type are skipped.
        if (element->getId() != Tag::Compound) {
            continue;
        }
        const auto& entry = static_cast<const CompoundTag&>(*element);
        const int32_t dimension = entry.getInt("DimId");
        if (!_isDimension(dimension)) {
            continue;
        }
        const PortalRecord record{entry.getInt("TpX"),   entry.getInt("TpY"), entry.getInt("TpZ"),
                                  entry.getByte("Span"), entry.getByte("Xa"), entry.getByte("Za")};
        // Of two entries with the same key, the first read stays.
        records[dimension].try_emplace(record.key(), record);
    }
}

void PortalForcer::save(CompoundTag& tag) {
    if (level->isClientSide()) {
        return;
    }
    auto list = std::make_unique<ListTag>();
    for (int32_t dimension = 0; dimension < 2; ++dimension) {
        for (const auto& [key, record] : records[dimension]) {
            auto entry = std::make_unique<CompoundTag>();
            // Both dimensions share one list, so each entry names its own, which load needs to
            // sort them again.
            entry->putInt("DimId", dimension);
            entry->putInt("TpX", record.x);
            entry->putInt("TpY", record.y);
            entry->putInt("TpZ", record.z);
            entry->putByte("Span", record.span);
            entry->putByte("Xa", record.xa);
            entry->putByte("Za", record.za);
            list->add(std::move(entry));
        }
    }
    tag.put("PortalRecords", std::move(list));
}

// Scales x and z by 1/8 from dimension 0 to 1 and by 8 the other way; y is kept. Results are cut
// towards zero: 100.7 becomes 12 and -100.7 becomes -12. Other pairs keep the scale of 1 but are
// still clamped and cut.
Vec3 PortalForcer::transformPosition(const Vec3& position, int32_t from, int32_t to) {
    Vec3 out = position;
    float scale = 1.0f;
    if (from == 0 && to == 1) {
        scale = 0.125f;
    } else if (from == 1 && to == 0) {
        scale = 8.0f;
    }
    const auto transform = [scale](float v) {
        const double limit = kCoordinateLimit;
        const double scaled = static_cast<double>(v * scale);
        // NaN clamps to the lower limit.
        const double clamped = scaled >= -limit ? std::min(scaled, limit) : -limit;
        // The clamp has to come first, so that the conversion to an integer gets a value within
        // kCoordinateLimit.
        return static_cast<float>(Mth::truncToInt(clamped));
    };
    out.x = transform(position.x);
    out.z = transform(position.z);
    return out;
}
