/*
 * Keeps one village's state: its doors, the centre and radius derived from them, head counts,
 * aggressors and player standings. Each tick first prunes doors and aggressors, then now and then
 * recounts villagers and golems around the centre and may spawn a golem. doorSum is the running
 * sum of door positions from which the centre is taken, so code that adds or removes a door must
 * adjust it and then recompute. save and load carry this state through tags, apart from aggressors
 * and door bookings.
 */
#include "world/entity/ai/village/Village.h"

#include "Core/Math/AABB.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "util/Random.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/Mob.h"
#include "world/entity/animal/IronGolem.h"
#include "world/entity/npc/Villager.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr int32_t kBestDoorRangeSqr = 256;
constexpr int32_t kGolemSpawnChance = 7000;
constexpr int32_t kGolemSpawnTries = 10;

} // namespace

TileSource* Village::getRegion() const {
    Dimension* overworld = level->getDimension(0);
    return overworld != nullptr ? &overworld->getTileSource() : nullptr;
}

void Village::tick(int32_t t) {
    currentTick = t;
    // Comes before the counts, because dropping doors can move the centre and radius that the
    // counting box is built from.
    _updateDoors();
    _updateAggressors();
    if (t % 20 == 0) {
        population = _countInBox(Villager::kType);
    }
    if (t % 30 == 0) {
        golemCount = _countInBox(IronGolem::kType);
    }
    // The integer division allows one golem per full ten villagers: 9 allow none, 25 allow two.
    // More than 20 doors are needed as well, and the 1 in 7000 draw is made only when both
    // conditions hold.
    if (golemCount < population / 10 && doors.size() > 20 &&
        level->random._genRandInt32() % static_cast<uint32_t>(kGolemSpawnChance) == 0) {
        TilePos at;
        TileSource* region = getRegion();
        if (region != nullptr && _findGolemSpawnPos(at)) {
            std::unique_ptr<Mob> golem = EntityFactory::createSpawnedEntity(
                IronGolem::kType, *region,
                Vec3(static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z)));
            if (golem != nullptr && level->addEntity(std::move(golem))) {
                // Counted at once, since the next recount may be up to 30 ticks away and another
                // golem could spawn before it.
                ++golemCount;
            }
        }
    }
}

void Village::_updateDoors() {
    // About one tick in 50 clears the bookings of all doors at once, so a booking that was not
    // released does not count forever.
    const bool resetBookings = level->random._genRandInt32() % 50u == 0;
    TileSource* region = getRegion();
    bool removed = false;
    for (auto it = doors.begin(); it != doors.end();) {
        DoorInfo& door = **it;
        if (resetBookings) {
            door.bookings = 0;
        }
        // Without a region no door passes this test, so the whole list is dropped.
        const bool isDoor =
            region != nullptr && region->getTile(door.x, door.y, door.z) == Tile::woodDoor->id;
        if (!isDoor || std::abs(currentTick - door.timestamp) > kDoorTimeout) {
            // Takes the door out of the sum and marks it before the erase; a goal that still
            // shares the record learns from the mark that the village has let go of it.
            doorSum = TilePos(doorSum.x - door.x, doorSum.y - door.y, doorSum.z - door.z);
            door.detached = true;
            it = doors.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed) {
        // Done once after the loop, as each recompute visits all remaining doors.
        _recomputeCentre();
    }
}

void Village::_updateAggressors() {
    for (auto it = aggressors.begin(); it != aggressors.end();) {
        const Mob* mob = _resolveMob(it->first);
        // An aggressor is forgotten when its id no longer resolves to a mob, when it is dead, or
        // when its last offence is too old.
        if (mob == nullptr || !mob->isAlive() || std::abs(currentTick - it->second) > kAggressorTimeout) {
            it = aggressors.erase(it);
        } else {
            ++it;
        }
    }
}

int32_t Village::_countInBox(EntityType type) {
    TileSource* region = getRegion();
    if (region == nullptr) {
        return 0;
    }
    // Reaches the full radius sideways but only 4 above and below the centre, so mobs in deep
    // cellars or high towers are not counted.
    const AABB box(static_cast<float>(center.x - radius), static_cast<float>(center.y - 4),
                   static_cast<float>(center.z - radius), static_cast<float>(center.x + radius),
                   static_cast<float>(center.y + 4), static_cast<float>(center.z + radius));
    return static_cast<int32_t>(region->getEntitiesOfType(type, box).size());
}

bool Village::_findGolemSpawnPos(TilePos& out) {
    // The caller must have checked that getRegion is not null.
    TileSource& region = *getRegion();
    for (int32_t i = 0; i < kGolemSpawnTries; ++i) {
        // x and z fall between -8 and 7 of the centre, y between -3 and 2.
        const int32_t x = center.x + static_cast<int32_t>(level->random._genRandInt32() & 15u) - 8;
        const int32_t y = center.y + static_cast<int32_t>(level->random._genRandInt32() % 6u) - 3;
        const int32_t z = center.z + static_cast<int32_t>(level->random._genRandInt32() & 15u) - 8;
        if (!isInside(x, y, z) || !Tile::solid[region.getTile(x, y - 1, z)]) {
            continue;
        }
        bool clear = true;
        // The golem needs a space 2 by 2 wide and 4 high, reaching from the chosen tile toward
        // lower x and z. The floor is tested under the chosen tile alone.
        for (int32_t bx = x - 1; bx <= x && clear; ++bx) {
            for (int32_t by = y; by <= y + 3 && clear; ++by) {
                for (int32_t bz = z - 1; bz <= z && clear; ++bz) {
                    clear = !Tile::solid[region.getTile(bx, by, bz)];
                }
            }
        }
        if (clear) {
            out = TilePos(x, y, z);
            return true;
        }
    }
    return false;
}

bool Village::isInside(int32_t x, int32_t y, int32_t z) const {
    const float dx = static_cast<float>(center.x) + 0.5f - static_cast<float>(x);
    const float dy = static_cast<float>(center.y) + 0.5f - static_cast<float>(y);
    const float dz = static_cast<float>(center.z) + 0.5f - static_cast<float>(z);
    // The strict comparison means that a village with radius 0 contains nothing.
    return dx * dx + dy * dy + dz * dz < static_cast<float>(radius) * static_cast<float>(radius);
}

void Village::addDoor(std::shared_ptr<DoorInfo> door) {
    doorSum = TilePos(doorSum.x + door->x, doorSum.y + door->y, doorSum.z + door->z);
    lastDoorAddedTick = door->timestamp;
    // The move comes last because it empties the pointer that the lines above read from.
    doors.push_back(std::move(door));
    _recomputeCentre();
}

void Village::_recomputeCentre() {
    const int32_t n = static_cast<int32_t>(doors.size());
    if (n == 0) {
        // A village without doors falls back to the origin with radius 0; this also avoids
        // dividing by zero below.
        center = TilePos(0, 0, 0);
        radius = 0;
        return;
    }
    // Integer division rounds toward zero: a sum of -7 over 2 doors gives -3.
    center = TilePos(doorSum.x / n, doorSum.y / n, doorSum.z / n);
    int64_t farthest = 0;
    for (const std::shared_ptr<DoorInfo>& door : doors) {
        farthest = std::max(farthest, door->distanceToSqr(center.x, center.y, center.z));
    }
    // Rounds up past the farthest door: a squared distance of 2000 has the root 44.7, which gives
    // 45. kMinRadius takes over when that is larger.
    radius = std::max(kMinRadius, static_cast<int32_t>(std::sqrt(static_cast<double>(farthest))) + 1);
}

std::shared_ptr<DoorInfo> Village::getBestDoor(int32_t x, int32_t y, int32_t z) const {
    std::shared_ptr<DoorInfo> best;
    for (const std::shared_ptr<DoorInfo>& door : doors) {
        // Among doors within 16 tiles (256 squared) the least booked wins, and the earlier in the
        // list on a tie. Distance does not matter beyond the limit.
        if (door->distanceToSqr(x, y, z) <= kBestDoorRangeSqr &&
            (best == nullptr || door->bookings < best->bookings)) {
            best = door;
        }
    }
    return best;
}

std::shared_ptr<DoorInfo> Village::getDoorAt(int32_t x, int32_t y, int32_t z) const {
    const float dx = static_cast<float>(center.x) + 0.5f - static_cast<float>(x);
    const float dy = static_cast<float>(center.y) + 0.5f - static_cast<float>(y);
    const float dz = static_cast<float>(center.z) + 0.5f - static_cast<float>(z);
    // A cheap rejection before the list is searched. Unlike in isInside, a position exactly on the
    // radius still passes.
    if (dx * dx + dy * dy + dz * dz > static_cast<float>(radius) * static_cast<float>(radius)) {
        return nullptr;
    }
    for (const std::shared_ptr<DoorInfo>& door : doors) {
        // Accepts a height one tile off, so a query at the other half of the door still finds its
        // record.
        if (door->x == x && door->z == z && std::abs(door->y - y) < 2) {
            return door;
        }
    }
    return nullptr;
}

Mob* Village::_resolveMob(EntityUniqueID id) const {
    TileSource* region = getRegion();
    if (region == nullptr) {
        return nullptr;
    }
    Entity* entity = region->dimension->getEntity(id, false);
    // isMob must be asked before the cast, as the id may belong to an entity of another kind.
    return entity != nullptr && entity->isMob() ? static_cast<Mob*>(entity) : nullptr;
}

void Village::addAggressor(Mob& mob) {
    // A repeated offence overwrites the tick and so restarts the timeout.
    aggressors[mob.getOrCreateUniqueID()] = currentTick;
}

Mob* Village::getClosestAggressor(Mob& to) const {
    Mob* closest = nullptr;
    float best = 0.0f;
    for (const auto& [id, when] : aggressors) {
        Mob* mob = _resolveMob(id);
        if (mob == nullptr) {
            continue;
        }
        const float distance = to.pos.distanceToSqr(mob->pos);
        // The null test lets the first mob found in whatever its distance, since best starts at 0.
        // On a tie the later entry replaces the earlier.
        if (closest == nullptr || distance <= best) {
            closest = mob;
            best = distance;
        }
    }
    return closest;
}

Player* Village::getClosestBadStandingPlayer(Mob& to) const {
    Player* closest = nullptr;
    float best = 0.0f;
    for (const auto& [name, standing] : standings) {
        // Skips standings above kBadStanding; one exactly at that value still counts as bad.
        if (standing >= kBadStanding + 1) {
            continue;
        }
        Player* player = level->getPlayer(name);
        if (player == nullptr) {
            continue;
        }
        const float distance = to.pos.distanceToSqr(player->pos);
        if (closest == nullptr || distance <= best) {
            closest = player;
            best = distance;
        }
    }
    return closest;
}

int32_t Village::getStanding(const std::string& name) const {
    const auto it = standings.find(name);
    // An unknown name reads as 0 and is not added to the map.
    return it != standings.end() ? it->second : 0;
}

int32_t Village::modifyStanding(const std::string& name, int32_t delta) {
    // Added in 64 bits, so a huge delta is clamped and cannot overflow first.
    const int64_t wanted = static_cast<int64_t>(getStanding(name)) + delta;
    const int32_t standing = static_cast<int32_t>(std::clamp<int64_t>(wanted, kMinStanding, kMaxStanding));
    standings[name] = standing;
    return standing;
}

void Village::rewardAllPlayers() {
    for (auto& [name, standing] : standings) {
        // Only players who already have a standing gain the 5 points; others have no entry to
        // raise.
        standing = std::clamp(standing + 5, kMinStanding, kMaxStanding);
    }
}

void Village::save(CompoundTag& tag) const {
    tag.putInt("PopSize", population);
    tag.putInt("Radius", radius);
    tag.putInt("Golems", golemCount);
    tag.putInt("Stable", lastDoorAddedTick);
    // Saved along with the door timestamps, because a door's age is the difference between the
    // two.
    tag.putInt("Tick", currentTick);
    tag.putInt("MTick", noBreedTick);
    tag.putInt("CX", center.x);
    tag.putInt("CY", center.y);
    tag.putInt("CZ", center.z);
    tag.putInt("ACX", doorSum.x);
    tag.putInt("ACY", doorSum.y);
    tag.putInt("ACZ", doorSum.z);
    auto doorList = std::make_unique<ListTag>();
    for (const std::shared_ptr<DoorInfo>& door : doors) {
        auto entry = std::make_unique<CompoundTag>();
        entry->putInt("X", door->x);
        entry->putInt("Y", door->y);
        entry->putInt("Z", door->z);
        entry->putInt("IDX", door->insideX);
        entry->putInt("IDZ", door->insideZ);
        entry->putInt("TS", door->timestamp);
        doorList->add(std::move(entry));
    }
    tag.put("Doors", std::move(doorList));
    auto playerList = std::make_unique<ListTag>();
    for (const auto& [name, standing] : standings) {
        auto entry = std::make_unique<CompoundTag>();
        entry->putString("Name", name);
        entry->putInt("S", standing);
        playerList->add(std::move(entry));
    }
    tag.put("Players", std::move(playerList));
}

void Village::load(const CompoundTag& tag) {
    population = tag.getInt("PopSize");
    radius = tag.getInt("Radius");
    golemCount = tag.getInt("Golems");
    lastDoorAddedTick = tag.getInt("Stable");
    currentTick = tag.getInt("Tick");
    noBreedTick = tag.getInt("MTick");
    center = TilePos(tag.getInt("CX"), tag.getInt("CY"), tag.getInt("CZ"));
    // The sum is read back as stored, and the doors below are pushed directly. Going through
    // addDoor would add each position a second time.
    doorSum = TilePos(tag.getInt("ACX"), tag.getInt("ACY"), tag.getInt("ACZ"));
    const ListTag& doorList = tag.getList("Doors");
    for (int32_t i = 0; i < doorList.size(); ++i) {
        const Tag* element = doorList.get(i);
        // The element must be known to be a compound before the cast below.
        if (element == nullptr || element->getId() != Tag::Compound) {
            continue;
        }
        const auto& entry = static_cast<const CompoundTag&>(*element);
        // Entries are appended to what the list holds, so loading expects a village without doors.
        // Bookings start at 0 again.
        doors.push_back(std::make_shared<DoorInfo>(entry.getInt("X"), entry.getInt("Y"), entry.getInt("Z"),
                                                   entry.getInt("IDX"), entry.getInt("IDZ"),
                                                   entry.getInt("TS")));
    }
    const ListTag& playerList = tag.getList("Players");
    for (int32_t i = 0; i < playerList.size(); ++i) {
        const Tag* element = playerList.get(i);
        if (element == nullptr || element->getId() != Tag::Compound) {
            continue;
        }
        const auto& entry = static_cast<const CompoundTag&>(*element);
        // Clamped in case the stored number lies outside the limits. If a name occurs twice, the
        // last entry wins.
        standings[entry.getString("Name")] = std::clamp(entry.getInt("S"), kMinStanding, kMaxStanding);
    }
}
