/*
 * Writes the player's own state into a compound tag and restores it from one, each on top of what
 * Mob handles. Loading checks for the keys first, and values that are absent or out of range are
 * skipped, defaulted or clamped. Sleep is not simply copied back but replayed through
 * startSleepInBed or stopSleeping, so the bed position has to be read before that step. Both
 * methods must use the same tag names, or saved worlds lose the value.
 */
#include "world/entity/player/Player.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/entity/ai/attributes/AttributeInstance.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMaxLevel = 24791.0f;

} // namespace

void Player::addAdditionalSaveData(CompoundTag& tag) {
    Mob::addAdditionalSaveData(tag);
    tag.put("Inventory", inventory.save());
    tag.putByte("Sleeping", sleeping ? 1 : 0);
    tag.putShort("SleepTimer", sleepTimer);
    tag.putInt("BedPositionX", bedPosition.x);
    tag.putInt("BedPositionY", bedPosition.y);
    tag.putInt("BedPositionZ", bedPosition.z);
    tag.putInt("SpawnX", respawnPosition.x);
    tag.putInt("SpawnY", respawnPosition.y);
    tag.putInt("SpawnZ", respawnPosition.z);
    tag.putInt("EnchantmentSeed", enchantmentSeed);
    // The key is written only while riding, so its absence on loading means there is no ride to
    // restore.
    if (riding != nullptr) {
        tag.putInt64("RideID", riding->getOrCreateUniqueID());
    }
    tag.putInt("PlayerLevel", getLevel());
    tag.putFloat("PlayerLevelProgress", getAttribute(experienceAttribute).getCurrentValue());
    // The id saved is preparedDimensionId, while loading puts it into dimensionId.
    tag.putInt("DimensionId", preparedDimensionId);
    abilities.addSaveData(tag);
}

void Player::readAdditionalSaveData(const CompoundTag& tag) {
    Mob::readAdditionalSaveData(tag);
    if (tag.contains("Inventory", Tag::List)) {
        inventory.load(tag.getList("Inventory"));
    }
    // Tile positions beyond the world's are not taken: a bed or spawn there
    // would have the region load chunks far out.
    const auto inWorld = [](int32_t x, int32_t z) {
        // Converted to float before taking the absolute value: the absolute value of the smallest
        // int32_t does not fit in an int.
        return std::abs(static_cast<float>(x)) <= kMaxHorizontalCoordinate &&
               std::abs(static_cast<float>(z)) <= kMaxHorizontalCoordinate;
    };
    // All five keys and a position inside the world are needed together; otherwise the bed falls
    // back to (0, 0, 0) and the player loads awake.
    const bool bedKnown = tag.contains("Sleeping") && tag.contains("SleepTimer") &&
                          tag.contains("BedPositionX") && tag.contains("BedPositionY") &&
                          tag.contains("BedPositionZ") &&
                          inWorld(tag.getInt("BedPositionX"), tag.getInt("BedPositionZ"));
    bool wasSleeping = false;
    if (bedKnown) {
        wasSleeping = tag.getBoolean("Sleeping");
        sleepTimer = tag.getShort("SleepTimer");
        bedPosition =
            TilePos(tag.getInt("BedPositionX"), tag.getInt("BedPositionY"), tag.getInt("BedPositionZ"));
    } else {
        bedPosition = TilePos(0, 0, 0);
    }
    if (wasSleeping) {
        // Cleared first because startSleepInBed answers Unable on the host for a player who
        // already sleeps.
        sleeping = false;
        (void)startSleepInBed(bedPosition.x, bedPosition.y, bedPosition.z);
        _applySleepingFlag(true);
    } else {
        stopSleeping(true, true);
        // stopSleeping returns at once for a player who is not asleep, so the synchronised flag is
        // cleared here as well.
        _applySleepingFlag(false);
    }
    entityData.set<TilePos>(kDataBedPosition, bedPosition);
    if (tag.contains("SpawnX") && tag.contains("SpawnY") && tag.contains("SpawnZ") &&
        inWorld(tag.getInt("SpawnX"), tag.getInt("SpawnZ"))) {
        respawnPosition = TilePos(tag.getInt("SpawnX"), tag.getInt("SpawnY"), tag.getInt("SpawnZ"));
    }
    if (tag.contains("PlayerLevel") && tag.contains("PlayerLevelProgress")) {
        // Kept within the attributes' ranges: a level or progress out of
        // them would overflow the requirement or never finish levelling up.
        const float savedLevel = static_cast<float>(tag.getInt("PlayerLevel"));
        const float savedProgress = tag.getFloat("PlayerLevelProgress");
        // For example, a saved level of -5 becomes 0 and one of 30000 becomes 24791.
        getAttribute(levelAttribute).setCurrentValue(std::clamp(savedLevel, 0.0f, kMaxLevel));
        // NaN is replaced before the clamp, since its comparisons are all false and std::clamp
        // would hand it back unchanged.
        getAttribute(experienceAttribute)
            .setCurrentValue(std::isnan(savedProgress) ? 0.0f : std::clamp(savedProgress, 0.0f, 1.0f));
    }
    // The level may also have come with the attributes: the requirement is
    // worked out again.
    xpNeededDirty = true;
    abilities.loadSaveData(tag);
    if (tag.contains("RideID")) {
        // Only the id is kept here; this method does not look the ridden entity up.
        pendingRideId = tag.getInt64("RideID");
    }
    if (tag.contains("EnchantmentSeed")) {
        enchantmentSeed = tag.getInt("EnchantmentSeed");
    }
    if (tag.contains("DimensionId")) {
        // Ids other than 0 and 1 are ignored and dimensionId keeps its value.
        if (const int32_t saved = tag.getInt("DimensionId"); saved == 0 || saved == 1) {
            dimensionId = saved;
        }
    }
    // Comes after the abilities are loaded, so whatever it sets overrides the saved ones.
    setPlayerGameType(gameType);
}
