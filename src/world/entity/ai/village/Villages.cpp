/*
 * Turns positions reported by villagers into villages. requestDoorScan queues positions; tick
 * advances the villages, erases the empty ones, scans around one queued position and hands the
 * doors it found to villages near enough, making new villages where none is. newDoors is filled
 * and emptied within a single tick, while tickCount is the shared clock that stamps doors and is
 * passed to each village.
 */
#include "world/entity/ai/village/Villages.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/DoorTile.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kSkyLookCells = 5;

} // namespace

Villages::Villages(Level& level) : SavedData(kId), level(&level) {
    setDirty();
}

// Each village holds its own unowned level pointer, so all of them must be moved to the new level
// along with this one.
void Villages::setLevel(Level& newLevel) {
    level = &newLevel;
    for (const std::shared_ptr<Village>& village : villages) {
        village->setLevel(newLevel);
    }
}

void Villages::requestDoorScan(int32_t x, int32_t y, int32_t z) {
    // The test is "more than", so a queue of exactly 64 still takes one more and the longest
    // possible queue is 65.
    if (static_cast<int32_t>(doorScanRequests.size()) > kMaxScanRequests) {
        return;
    }
    const TilePos at(x, y, z);
    if (std::find(doorScanRequests.begin(), doorScanRequests.end(), at) == doorScanRequests.end()) {
        doorScanRequests.push_back(at);
    }
}

void Villages::tick() {
    ++tickCount;
    for (const std::shared_ptr<Village>& village : villages) {
        village->tick(tickCount);
    }
    const auto empty =
        std::remove_if(villages.begin(), villages.end(),
                       [](const std::shared_ptr<Village>& village) { return village->canRemove(); });
    // remove_if returns end when no village was empty, so the collection is marked dirty only when
    // one really goes.
    if (empty != villages.end()) {
        villages.erase(empty, villages.end());
        setDirty();
    }
    // The newest request is served first and only one per tick, since a scan reads 32 x 8 x 32 =
    // 8192 tiles. Older requests wait while new ones keep coming.
    if (!doorScanRequests.empty()) {
        const TilePos at = doorScanRequests.back();
        doorScanRequests.pop_back();
        _scan(at);
    }
    // Runs after the scan so that doors found this tick join a village at once, and after the
    // erase so that a village made here has its door before canRemove is next asked.
    _clusterNewDoors();
    // tickCount changes on each tick and a door joining an existing village sets no mark here, so
    // a periodic mark gets such changes saved.
    if (tickCount % 400 == 0) {
        setDirty();
    }
}

void Villages::_scan(const TilePos& at) {
    Dimension* overworld = level->getDimension(0);
    if (overworld == nullptr) {
        return;
    }
    TileSource& region = overworld->getTileSource();
    const TileID door = Tile::woodDoor->id;
    // The ranges are half open: for at.x = 100 the scan covers x 84 to 115, and for at.y = 64 it
    // covers y 60 to 67.
    for (int32_t x = at.x - 16; x < at.x + 16; ++x) {
        for (int32_t y = at.y - 4; y < at.y + 4; ++y) {
            for (int32_t z = at.z - 16; z < at.z + 16; ++z) {
                if (region.getTile(x, y, z) != door) {
                    continue;
                }
                // A known door only has its timestamp renewed. As y rises within a column, the
                // upper half of a door recorded from its lower half is found here too, because
                // _findDoor accepts a difference of one block in y.
                if (std::shared_ptr<DoorInfo> known = _findDoor(x, y, z)) {
                    known->timestamp = tickCount;
                } else {
                    _createDoor(x, y, z);
                }
            }
        }
    }
}

std::shared_ptr<DoorInfo> Villages::_findDoor(int32_t x, int32_t y, int32_t z) const {
    // Doors found earlier in the same scan belong to no village yet, so they are searched before
    // the villages.
    for (const std::shared_ptr<DoorInfo>& door : newDoors) {
        if (door->x == x && door->z == z && std::abs(door->y - y) < 2) {
            return door;
        }
    }
    for (const std::shared_ptr<Village>& village : villages) {
        if (std::shared_ptr<DoorInfo> door = village->getDoorAt(x, y, z)) {
            return door;
        }
    }
    return nullptr;
}

// Uses the overworld without a null test; _scan has already returned if there is none. Counts open
// sky over five tiles on each side of the door to tell inside from outside.
void Villages::_createDoor(int32_t x, int32_t y, int32_t z) {
    TileSource& region = level->getDimension(0)->getTileSource();
    const bool alongZ = (DoorTile::getCompositeData(region, TilePos(x, y, z)) & 1) != 0;
    int32_t n = 0;
    for (int32_t i = 1; i <= kSkyLookCells; ++i) {
        const TilePos before = alongZ ? TilePos(x, y, z - i) : TilePos(x - i, y, z);
        const TilePos after = alongZ ? TilePos(x, y, z + i) : TilePos(x + i, y, z);
        if (region.canSeeSky(before)) {
            --n;
        }
        if (region.canSeeSky(after)) {
            ++n;
        }
    }
    // Equal counts, such as both sides fully open or both fully roofed, show no inside, so no door
    // is recorded. With 1 open tile before and 4 after, n is 3 and the offset is -2, towards the
    // lower coordinate.
    if (n == 0) {
        return;
    }
    // The inside is the side with less sky.
    const int32_t offset = n > 0 ? -2 : 2;
    newDoors.push_back(
        std::make_shared<DoorInfo>(x, y, z, alongZ ? 0 : offset, alongZ ? offset : 0, tickCount));
}

void Villages::_clusterNewDoors() {
    for (std::shared_ptr<DoorInfo>& door : newDoors) {
        Village* home = nullptr;
        // Takes the first village in list order whose centre is within its radius plus 32, not the
        // nearest one. A village made for one door is already in the list when the next door is
        // tried.
        for (const std::shared_ptr<Village>& village : villages) {
            const int32_t reach = village->radius + kClusterDistance;
            const int64_t distance =
                door->distanceToSqr(village->center.x, village->center.y, village->center.z);
            if (distance <= static_cast<int64_t>(reach) * reach) {
                home = village.get();
                break;
            }
        }
        if (home == nullptr) {
            auto made = std::make_shared<Village>(*level);
            home = made.get();
            villages.push_back(std::move(made));
            setDirty();
        }
        // Moving leaves a null pointer in newDoors, so the list must be cleared before _findDoor
        // walks it again.
        home->addDoor(std::move(door));
    }
    newDoors.clear();
}

std::weak_ptr<Village> Villages::getClosestVillage(int32_t x, int32_t y, int32_t z, int32_t range) const {
    std::shared_ptr<Village> closest;
    int64_t best = 0;
    for (const std::shared_ptr<Village>& village : villages) {
        const int64_t dx = village->center.x - x;
        const int64_t dy = village->center.y - y;
        const int64_t dz = village->center.z - z;
        const int64_t distance = dx * dx + dy * dy + dz * dz;
        const int64_t reach = static_cast<int64_t>(range) + village->radius;
        // A village of radius 32 asked with range 16 qualifies up to 48 blocks, a squared distance
        // of 2304. On equal distances the earlier village stays, and best means nothing until
        // closest is set.
        if (reach * reach >= distance && (closest == nullptr || distance < best)) {
            closest = village;
            best = distance;
        }
    }
    // The result does not keep the village alive; a later tick may erase it, so callers must lock
    // it and test for null.
    return closest;
}

// Queued scan positions are not written.
void Villages::save(CompoundTag& tag) {
    tag.putInt("Tick", tickCount);
    auto list = std::make_unique<ListTag>();
    for (const std::shared_ptr<Village>& village : villages) {
        auto entry = std::make_unique<CompoundTag>();
        village->save(*entry);
        list->add(std::move(entry));
    }
    tag.put("Villages", std::move(list));
}

void Villages::load(const CompoundTag& tag) {
    tickCount = tag.getInt("Tick");
    const ListTag& list = tag.getList("Villages");
    for (int32_t i = 0; i < list.size(); ++i) {
        const Tag* element = list.get(i);
        // Other kinds of tag are skipped, which makes the cast below valid. Loaded villages are
        // appended to those already held.
        if (element == nullptr || element->getId() != Tag::Compound) {
            continue;
        }
        auto village = std::make_shared<Village>(*level);
        village->load(static_cast<const CompoundTag&>(*element));
        villages.push_back(std::move(village));
    }
}
