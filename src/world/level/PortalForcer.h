#pragma once

#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"
#include "util/Random.h"
#include "world/level/saveddata/SavedData.h"

#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>

class Entity;
class Level;
class TileSource;

// One lit nether portal: its lowest row, from the tile with the smallest
// coordinate along the portal's axis.
struct PortalRecord {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    // Portal tiles in the row.
    int8_t span = 0;
    // The row's axis: (1, 0) along x, (0, 1) along z.
    int8_t xa = 0;
    int8_t za = 0;

    // x * 8976890 + y * 981131 + z in wrapping 32-bit arithmetic; records
    // are ordered and told apart by it alone.
    static uint32_t keyOf(int32_t x, int32_t y, int32_t z);
    uint32_t key() const { return keyOf(x, y, z); }
    // The tile of the row nearest to the entity; the entity's own tile when
    // the row is empty.
    TilePos getClosestTile(const Entity& entity) const;
};

// Links the two dimensions through their portals: remembers the lit
// portals of each, finds the one nearest to an entity that arrives through a
// portal (or builds one), and places the entity in front of it. Saved under
// "portals" (the records only).
//
// Main (user-interface) thread only.
class PortalForcer : public SavedData {
public:
    static constexpr const char* kId = "portals";
    // 128 tiles.
    static constexpr float kSearchDistanceSq = 16384.0f;
    // Arrival entries older than this many ticks are dropped.
    static constexpr int32_t kArrivalLifetime = 600;
    static constexpr int32_t kCoordinateLimit = 31999872;

    // Where an entity arrived at a column, and when.
    struct Arrival {
        TilePos pos;
        int32_t time = 0;
    };

    explicit PortalForcer(Level& level);

    // Moves the entity, just arrived through a portal, to the nearest portal
    // of its dimension, building one when there is none within 128 tiles.
    void force(Entity& entity);
    // The arrival remembered for the position's column, else the nearest
    // portal tile within 128 tiles (the first of equally near ones). False
    // when there is neither or the dimension is not 0 or 1.
    bool findPortal(int32_t dimension, const Vec3& position, TilePos& out);
    // Builds a portal near the entity: on ground when there is room, else on
    // an obsidian platform at a height of 70 to 118.
    PortalRecord createPortal(Entity& entity);
    // Remembers the arrival and moves the entity in front of the portal tile,
    // turning its motion and yaw to the portal's exit.
    void moveToPortal(Entity& entity, const TilePos& target);
    // Records the portal whose tile is at (x, y, z), walking to its lowest
    // row and first tile; the record already present for that key when
    // there is one.
    PortalRecord addPortalRecord(TileSource& source, int32_t x, int32_t y, int32_t z, int32_t xa, int32_t za);
    void removePortalRecord(TileSource& source, int32_t x, int32_t y, int32_t z);
    // At multiples of 100 ticks, drops the arrivals older than 600 ticks.
    void tick(int32_t time);

    // "PortalRecords": a list of {"DimId", "TpX", "TpY", "TpZ", "Span", "Xa",
    // "Za"}, dimension 0's records first.
    void load(const CompoundTag& tag) override;
    void save(CompoundTag& tag) override;

    // x and z scaled by 1/8 into the nether and by 8 out of it, truncated
    // toward zero and clamped to kCoordinateLimit.
    static Vec3 transformPosition(const Vec3& position, int32_t from, int32_t to);

    Level* level;
    Random random;
    // By dimension: the column (x, 0, z) an entity arrived at.
    std::array<std::unordered_map<TilePos, Arrival>, 2> arrivalCache;
    // By dimension, by key.
    std::array<std::map<uint32_t, PortalRecord>, 2> records;

private:
    // The nine-tile-deep search of createPortal; best gets the site.
    bool _findSite(TileSource& source, const Vec3& e, int32_t r, bool onePlane, TilePos& best,
                   int32_t& bestOrientation);
};
