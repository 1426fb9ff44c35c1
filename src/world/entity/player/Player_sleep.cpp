/*
 * Runs a player's sleep in a bed and the choice of the place where the player appears or respawns.
 * startSleepInBed and stopSleeping switch the state, _tickSleep advances the timer and wakes the
 * player on the host, and waking makes the bed's surroundings the respawn position.
 * moveToSpawnPosition is meant to be called repeatedly: it returns early while the chunks it needs
 * are not ready, and otherwise fills spawnVec and sets positioned. respawn then moves the player
 * to spawnVec and clears positioned for the next time. The member sleeping, the synchronised flag
 * and the bed position in entityData have to change together.
 */
#include "world/entity/player/Player.h"

#include "Core/Math/AABB.h"
#include "Core/Math/Mth.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/level/ChunkPos.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/PlayerChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/net/StatusPackets.h"
#include "world/level/tile/BedTile.h"
#include "world/level/tile/Tile.h"

#include <cstdlib>

namespace {

constexpr int32_t kBedTileId = 26;
constexpr int32_t kReviveEvent = 18;
constexpr int32_t kMobEffectCount = 24;
// One past the highest tile: columns are searched downwards from 127. A target height of 128 or
// more marks a spawn whose height is not known yet.
constexpr int32_t kTopOfWorld = 128;
// Passed to centerAt with each new centre of the respawn area.
constexpr float kMinMove = 16.0f;
// How far from a spawn column over water or lava the placement looks for
// dry ground: wider than a pond, within the respawn area's decorated chunks.
constexpr int32_t kDrySearchRadius = 16;

// x and z are fractions of a tile added to the bed's position, while offset is kept apart in
// bedOffset and does not move the player.
struct BedPlacement {
    float x;
    float z;
    Vec3 offset;
};

// By the bed's direction: where the player lies inside the tile, and the
// offset to the head half.
constexpr BedPlacement kBedPlacements[4] = {
    {0.5f, 0.9f, Vec3(0.0f, 0.0f, -1.8f)},
    {0.1f, 0.5f, Vec3(1.8f, 0.0f, 0.0f)},
    {0.5f, 0.1f, Vec3(0.0f, 0.0f, 1.8f)},
    {0.9f, 0.5f, Vec3(-1.8f, 0.0f, 0.0f)},
};

// The player's dimension: its region's, else the level's of its id.
Dimension* _dimensionOf(const Player& player) {
    // The region comes first, so the level is asked only for a player without one. The result is
    // null when neither is set, and callers check for that.
    if (player.region != nullptr) {
        return player.region->dimension;
    }
    return player.level != nullptr ? player.level->getDimension(player.getDimensionId()) : nullptr;
}

// The tile's integer coordinates as floats, with no half tile added; moveToSpawnPosition adds its
// own 0.5 to x and z.
Vec3 _centre(const TilePos& pos) {
    return Vec3(static_cast<float>(pos.x), static_cast<float>(pos.y), static_cast<float>(pos.z));
}

// The tile over the top of column (x, z), water counted as its top (the
// spawn's own rule), when that is dry ground: the top is a tile that blocks
// motion, with no liquid where the feet and the head stand over it, below
// the top of the world (a limited world's border is no ground). -1 when it
// is not, or when the column's chunk is not decorated yet.
int32_t _dryTop(TileSource& source, ChunkSource& area, int32_t x, int32_t z) {
    // The chunk is checked before any tile is read, so an undecorated column is never judged by
    // terrain that may still change.
    const LevelChunk* chunk = area.getExistingChunk(ChunkPos(TilePos(x, 0, z)));
    if (chunk == nullptr || chunk->getState() < ChunkState::PostProcessed) {
        return -1;
    }
    const int32_t top = source.getTopSolidBlock(TilePos(x, kTopOfWorld - 1, z), true);
    // Leaves 1 to 126, so that both the ground at top - 1 and the head at top + 1 lie within 0 to
    // 127.
    if (top <= 0 || top >= kTopOfWorld - 1) {
        return -1;
    }
    if (!source.getMaterial(x, top - 1, z).blocksMotion || source.getMaterial(x, top, z).liquid ||
        source.getMaterial(x, top + 1, z).liquid) {
        return -1;
    }
    return top;
}

// Column (x, z) of a spawn, moved to the nearest dry ground within
// kDrySearchRadius when it stands over water or lava; where there is none,
// it stays. The height is that of the spawn's rule: the tile over the top,
// plus one.
TilePos _onDryGround(TileSource& source, ChunkSource& area, int32_t x, int32_t z) {
    // The squared distance of the best column so far, or -1 while none is found.
    int32_t best = -1;
    // The fallback is the original column, used as it stands when the search finds nothing.
    TilePos found(x, source.getTopSolidBlock(TilePos(x, kTopOfWorld - 1, z), true) + 1, z);
    // Ring by ring outwards, until no column of the next ring can be nearer.
    for (int32_t ring = 0; ring <= kDrySearchRadius && (best < 0 || ring * ring < best); ++ring) {
        for (int32_t dz = -ring; dz <= ring; ++dz) {
            for (int32_t dx = -ring; dx <= ring; ++dx) {
                const int32_t distance = dx * dx + dz * dz;
                // Skips the inside of the square, which earlier rings covered, and columns no
                // nearer than the best. On a tie the first one found stays.
                if ((std::abs(dx) != ring && std::abs(dz) != ring) || (best >= 0 && distance >= best)) {
                    continue;
                }
                if (const int32_t top = _dryTop(source, area, x + dx, z + dz); top >= 0) {
                    best = distance;
                    found = TilePos(x + dx, top + 1, z + dz);
                }
            }
        }
    }
    return found;
}

} // namespace

// Changes only the synchronised flag, not the member sleeping, which callers set themselves.
void Player::_applySleepingFlag(bool value) {
    if (value) {
        entityData.setFlag(kDataPlayerFlags, kPlayerFlagSleeping);
    } else {
        entityData.clearFlag(kDataPlayerFlags, kPlayerFlagSleeping);
    }
}

// The timer has two phases. Asleep, it climbs to kSleepDuration and stays there; awake, a timer
// above zero goes on to kSleepDuration + kWakeUpDuration and then drops to 0. Only the host
// decides when to wake the player.
void Player::_tickSleep() {
    if (sleeping) {
        if (sleepTimer < kSleepDuration) {
            ++sleepTimer;
        }
        if (level != nullptr && !level->isClientSide()) {
            // A missing region counts as a missing bed, so it also wakes the player, and
            // forcefully, which skips the waking phase.
            if (!checkBed(false)) {
                stopSleeping(true, true);
            } else if (const Dimension* dimension = _dimensionOf(*this);
                       dimension != nullptr && dimension->getSkyDarken() < 4) {
                // Daylight uses the same limit of 4 as startSleepInBed, so a player is not put to
                // bed only to be woken on the next tick by an unchanged sky. Not forceful, so the
                // waking phase runs.
                stopSleeping(false, true);
            }
        }
        return;
    }
    if (sleepTimer > 0 && ++sleepTimer >= kSleepDuration + kWakeUpDuration) {
        sleepTimer = 0;
    }
    // No swinging at a tile until the waking phase is over.
    if (sleepTimer == 0 && destroying) {
        swing();
    }
}

// Puts the player to bed at (x, y, z). The conditions are tested only on the host and with a
// region; a client applies the sleep without them. They all come before the first change, so a
// refusal leaves the player untouched.
SleepStatus Player::startSleepInBed(int32_t x, int32_t y, int32_t z) {
    const bool host = level != nullptr && !level->isClientSide();
    if (host && region != nullptr) {
        if (sleeping || !isAlive()) {
            return SleepStatus::Unable;
        }
        if (std::abs(pos.x - static_cast<float>(x)) > 3.0f ||
            std::abs(pos.y - static_cast<float>(y)) > 4.0f ||
            std::abs(pos.z - static_cast<float>(z)) > 3.0f) {
            return SleepStatus::TooFar;
        }
        const Dimension* dimension = _dimensionOf(*this);
        if (dimension == nullptr || !dimension->allowsSleeping()) {
            return SleepStatus::WrongDimension;
        }
        if (dimension->getSkyDarken() < 4) {
            return SleepStatus::NoSleep;
        }
        // Reaches 8 tiles sideways and 5 up and down from the bed's corner. For a bed at (100, 64,
        // 200) that is (92, 59, 192) to (108, 69, 208); one monster inside is enough to refuse.
        const AABB around(static_cast<float>(x - 8), static_cast<float>(y - 5), static_cast<float>(z - 8),
                          static_cast<float>(x + 8), static_cast<float>(y + 5), static_cast<float>(z + 8));
        if (!region->getEntitiesOfType(kMobCategoryMonster, around).empty()) {
            return SleepStatus::NotSafe;
        }
    }
    setSize(0.2f, 0.2f);
    heightOffset = 0.2f;
    // The shift rounds down for negative tiles too: 100 >> 4 is 6 and -1 >> 4 is -1. The tile data
    // is read only when its chunk is there.
    if (region != nullptr && region->getChunk(x >> 4, z >> 4) != nullptr) {
        // The low two bits are the direction, which keeps the index within the table. With
        // direction 0, a bed at (100, 64, 200) puts the player at (100.5, 64.9375, 200.9).
        const BedPlacement& placement = kBedPlacements[region->getData(x, y, z) & 3];
        bedOffset = placement.offset;
        setPos(static_cast<float>(x) + placement.x, static_cast<float>(y) + 0.9375f,
               static_cast<float>(z) + placement.z);
    } else {
        // Without the chunk the direction is unknown, so the player lies in the middle of the tile
        // and bedOffset keeps its former value.
        setPos(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.0625f, static_cast<float>(z) + 0.5f);
    }
    sleepTimer = 0;
    sleeping = true;
    bedPosition = TilePos(x, y, z);
    motion = Vec3();
    if (host) {
        // Comes after sleeping is set, so that the level can count this player as asleep.
        level->updateSleepingPlayerList();
    }
    entityData.set<TilePos>(kDataBedPosition, bedPosition);
    _applySleepingFlag(true);
    return SleepStatus::Ok;
}

// Wakes the player, stands them beside the bed and makes that spot the respawn position. Does
// nothing when not asleep, so it may be called freely. forceful drops the waking phase;
// updateLevel has the host refresh its list of sleepers.
void Player::stopSleeping(bool forceful, bool updateLevel) {
    if (!sleeping) {
        return;
    }
    setSize(0.6f, 1.8f);
    // Set before the move below, which adds heightOffset to the tile's height.
    heightOffset = kEyeHeight;
    if (region != nullptr && region->getTile(bedPosition) == kBedTileId) {
        BedTile::markOccupied(*region, bedPosition.x, bedPosition.y, bedPosition.z, false);
        TilePos standUp = bedPosition;
        if (!BedTile::findWakeUpSpot(*region, bedPosition.x, bedPosition.y, bedPosition.z, standUp)) {
            // With no free spot the player stands at the bed itself, whatever the search left in
            // standUp.
            standUp = bedPosition;
        }
        setPos(static_cast<float>(standUp.x) + 0.5f, static_cast<float>(standUp.y) + heightOffset + 0.1f,
               static_cast<float>(standUp.z) + 0.5f);
    }
    sleeping = false;
    if (updateLevel && level != nullptr && !level->isClientSide()) {
        level->updateSleepingPlayerList();
    }
    // Starting from kSleepDuration lets _tickSleep count through the waking phase; 0 means there
    // is none.
    sleepTimer = static_cast<int16_t>(forceful ? 0 : kSleepDuration);
    // Searched separately from the move above, because the respawn position is set even when the
    // bed tile is gone. Without a region or a free spot it is the bed's own position.
    TilePos respawnAt = bedPosition;
    if (region == nullptr ||
        !BedTile::findWakeUpSpot(*region, bedPosition.x, bedPosition.y, bedPosition.z, respawnAt)) {
        respawnAt = bedPosition;
    }
    setRespawnPosition(respawnAt);
    _applySleepingFlag(false);
    allSleeping = false;
}

float Player::getSleepRotation() {
    if (!sleeping || region == nullptr) {
        return 0.0f;
    }
    static constexpr float kRotations[4] = {90.0f, 0.0f, 270.0f, 180.0f};
    // Indexed by the bed's direction: 0 gives 90 degrees, 1 gives 0, 2 gives 270 and 3 gives 180.
    return kRotations[region->getData(bedPosition) & 3];
}

// Tells whether a bed tile still stands at bedPosition. With useRespawnArea it looks through the
// chunks around the respawn point instead of the player's region, and level must then be set.
bool Player::checkBed(bool useRespawnArea) {
    if (useRespawnArea) {
        Dimension* dimension = _dimensionOf(*this);
        if (respawnArea == nullptr || dimension == nullptr) {
            return false;
        }
        TileSource source(*level, *dimension, *respawnArea, true, false);
        return source.getTile(bedPosition) == kBedTileId;
    }
    return region != nullptr && region->getTile(bedPosition) == kBedTileId;
}

// Stores the position before saving the game and then moves the respawn area there, so its chunks
// can be used by moveToSpawnPosition.
void Player::setRespawnPosition(const TilePos& position) {
    respawnPosition = position;
    if (level != nullptr) {
        (void)level->saveGameData();
    }
    if (respawnArea != nullptr) {
        respawnArea->centerAt(_centre(position), kMinMove);
    }
}

void Player::updateSpawnVec() {
    const TilePos at =
        hasRespawnPosition() || level == nullptr ? respawnPosition : level->getLevelData().spawn;
    spawnVec = _centre(at);
}

// Picks a target, waits for its chunk, corrects it to dry ground and free height, and sends the
// result to the owner. An early return changes neither spawnVec nor positioned, so a later call
// can try again.
void Player::moveToSpawnPosition() {
    // Waits while the player's dimension is not the prepared one, since the respawn area's chunks
    // would not match.
    if (level == nullptr || getDimensionId() != preparedDimensionId) {
        return;
    }
    Dimension* dimension = _dimensionOf(*this);
    if (dimension == nullptr || respawnArea == nullptr) {
        return;
    }
    const TilePos sharedSpawn = level->getLevelData().spawn;
    TilePos target;
    // A player already placed, or alive and ready, stays where they are and skips the chunk and
    // bed checks.
    if (positioned || (ready && isAlive())) {
        target = TilePos(pos);
    } else {
        if (isAlive()) {
            target = TilePos(pos);
        } else {
            target = hasRespawnPosition() ? respawnPosition : sharedSpawn;
        }
        const LevelChunk* chunk = respawnArea->getExistingChunk(ChunkPos(target));
        if (chunk == nullptr || chunk->getState() < ChunkState::PostProcessed) {
            // Asks for the area around the target and leaves the rest to a later call.
            respawnArea->centerAt(_centre(target), kMinMove);
            return;
        }
        // A dead player whose bed is gone falls back to the shared spawn, and the old bed is
        // forgotten. As the chunk checked above belonged to the old target, the area has to be
        // moved when the two differ.
        if (!isAlive() && !checkBed(true)) {
            respawnPosition = sharedSpawn;
            bedPosition = TilePos(0, 0, 0);
            if (!(sharedSpawn == target)) {
                respawnArea->centerAt(_centre(sharedSpawn), kMinMove);
                if (!spawnOffsetPending) {
                    return;
                }
            }
        }
    }
    TileSource source(*level, *dimension, *respawnArea, true, false);
    // A spawn's column (its height not known) over water or lava would put
    // the player in it: it stands on the nearest dry ground instead.
    if (target.y >= kTopOfWorld) {
        target = _onDryGround(source, *respawnArea, target.x, target.z);
    }
    if (spawnOffsetPending) {
        spawnOffsetPending = false;
        // Shifts the column by 5 tiles in x, once, and looks for dry ground from there.
        target = _onDryGround(source, *respawnArea, target.x + 5, target.z);
    }
    // The respawn area is searched first; the player's own region serves only when that gives no
    // free height.
    std::vector<TileSource*> sources{&source};
    if (region != nullptr) {
        sources.push_back(region);
    }
    (void)findFreeHeight(target, sources);
    spawnVec = Vec3(static_cast<float>(target.x) + 0.5f, static_cast<float>(target.y) + kEyeHeight,
                    static_cast<float>(target.z) + 0.5f);
    positioned = true;
    RespawnPacket packet(spawnVec);
    packetSender->sendTo(owner, packet);
}

// Lifts the player's box one tile at a time until it touches nothing, starting one below target.y.
// That undoes the extra one added by _onDryGround: with a top of 64 the target is 65, the first
// try is at 64, and if free the feet go to 64. A source lacking chunks at the start is passed
// over, and target is unchanged when false is returned.
bool Player::findFreeHeight(TilePos& target, const std::vector<TileSource*>& sources) {
    const Vec3 size = bb.max - bb.min;
    const Vec3 low(static_cast<float>(target.x), static_cast<float>(target.y - 1),
                   static_cast<float>(target.z));
    for (TileSource* source : sources) {
        AABB box(low, low + size);
        if (!source->hasChunksAt(box)) {
            continue;
        }
        while (box.min.y <= static_cast<float>(kTopOfWorld)) {
            if (source->fetchAABBs(box, false).empty()) {
                target.y = static_cast<int32_t>(box.min.y);
                return true;
            }
            box = box.move(0.0f, 1.0f, 0.0f);
        }
    }
    return false;
}

// Brings the player back at spawnVec, which must have been worked out beforehand. Health is read
// before the reset, so the full reset happens only when it is below 1. A ready client tells the
// host, while the host sends the owner the new health.
void Player::respawn() {
    reset();
    resetForRespawn(getWholeHealth() < 1);
    if (getHealth() >= 1.0f) {
        deathTime = 0;
    }
    setPos(spawnVec);
    // The old position is moved as well, so that the jump does not look like a movement from the
    // place of death.
    posOld = spawnVec;
    if (level != nullptr && level->isClientSide()) {
        if (ready) {
            PlayerActionPacket packet(getOrCreateUniqueID(), PlayerActionPacket::Respawn, TilePos(0, 0, 0),
                                      -1);
            packetSender->send(packet);
        }
    } else if (level != nullptr) {
        SetHealthPacket packet(getWholeHealth());
        packetSender->sendTo(owner, packet);
    }
    positioned = false;
    respawnReady = false;
}

// The first part restores pose and movement for everyone; the rest, only with full, clears
// effects, attributes, experience and score. A sleeping player keeps the lying size.
void Player::resetForRespawn(bool full) {
    motion = Vec3();
    xRot = 0.0f;
    interpolator.steps = 0;
    if (!sleeping) {
        heightOffset = kEyeHeight;
        setSize(0.6f, 1.8f);
        if (level != nullptr) {
            dead = false;
        }
    }
    immobile = false;
    if (!full) {
        return;
    }
    entityData.set<int32_t>(kDataEffectColor, 0);
    // Covers ids 0 to 23; an effect with a higher id needs a larger kMobEffectCount to be cleared.
    for (int32_t id = 0; id < kMobEffectCount; ++id) {
        removeEffect(id);
    }
    entityData.set<int32_t>(kDataEffectColor, 0);
    getAttribute(SharedAttributes::health).resetToMaxValue();
    getAttribute(hungerAttribute).resetToDefaultValue();
    getAttribute(exhaustionAttribute).resetToDefaultValue();
    getAttribute(saturationAttribute).resetToDefaultValue();
    resetExperience();
    score = 0;
    fireTicks = 0;
    deathTime = 0;
    sleeping = false;
    fallDistance = 0.0f;
    if (level != nullptr && !level->isClientSide()) {
        level->broadcastEntityEvent(*this, kReviveEvent);
    }
}
