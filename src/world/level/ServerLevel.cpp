/*
 * Extends the level tick with villages, sleeping and difficulty. Sleeping takes two stages that
 * share allPlayersSleeping: updateSleepingPlayerList sets it when the last awake player lies down
 * and restarts the timers, and a later tick finds every timer full, moves the time to morning and
 * calls wakeUpAllPlayers, which clears the flag again. A difficulty change goes to the spawner
 * first, then to the packet sender, and last to the monsters already present.
 */
#include "world/level/ServerLevel.h"

#include "world/entity/Entity.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/village/Villages.h"
#include "world/entity/player/Player.h"
#include "world/level/Spawner.h"
#include "world/level/Weather.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PacketSender.h"
#include "world/level/storage/LevelStorage.h"

#include <algorithm>

namespace {

constexpr int32_t kFullSleepTime = 100;

} // namespace

ServerLevel::ServerLevel(SoundPlayer& soundPlayer, std::unique_ptr<LevelStorage> storage,
                         const std::string& name, const LevelSettings& settings)
    : Level(soundPlayer, std::move(storage), name, settings, false) {}

ServerLevel::~ServerLevel() = default;

void ServerLevel::tick() {
    Level::tick();
    villages->tick();
    if (areAllPlayersAsleep()) {
        // Rounds up to the next multiple of kDayLength. With a day length D, a time of 2D + 5
        // becomes 3D, and a time of exactly 2D also becomes 3D.
        const int32_t morning = (levelData.time + kDayLength) / kDayLength * kDayLength;
        // Stored as it is: the next tick wraps a morning of 153600 to 1.
        levelData.time = morning;
        if (packetSender != nullptr) {
            SetTimePacket packet(morning, levelData.dayCycleStopTime < 0);
            packetSender->send(packet);
        }
        wakeUpAllPlayers();
    }
}

bool ServerLevel::areAllPlayersAsleep() const {
    if (!allPlayersSleeping || isClient) {
        return false;
    }
    // std::all_of is true for an empty list; updateSleepingPlayerList sets the flag tested above
    // only when there is at least one player.
    return std::all_of(players.begin(), players.end(), [](const std::unique_ptr<Player>& player) {
        return player->isSleeping() && player->getSleepTimer() >= kFullSleepTime;
    });
}

void ServerLevel::updateSleepingPlayerList() {
    const bool wasSleeping = allPlayersSleeping;
    allPlayersSleeping = !players.empty() && std::all_of(players.begin(), players.end(),
                                                         [](const std::unique_ptr<Player>& player) {
                                                             return player->isSleeping();
                                                         });
    // Goes on only when the state changes to all asleep. A repeated call while everyone sleeps
    // must not zero the timers, or the wait would begin again.
    if (wasSleeping || !allPlayersSleeping) {
        return;
    }
    broadcastLevelEvent(kEventAllSleeping, Vec3(), 0, nullptr);
    for (const std::unique_ptr<Player>& player : players) {
        player->sleepTimer = 0;
        player->allSleeping = true;
    }
}

void ServerLevel::wakeUpAllPlayers() {
    allPlayersSleeping = false;
    for (const std::unique_ptr<Player>& player : players) {
        if (!player->isSleeping()) {
            continue;
        }
        player->stopSleeping(false, false);
        if (difficulty == 0) {
            player->getAttribute(SharedAttributes::health).resetToMaxValue();
            player->getAttribute(Player::hungerAttribute).resetToMaxValue();
            player->sendDirtyData();
        }
    }
    for (auto& [id, dimension] : dimensions) {
        dimension->getWeather().stop();
    }
}

void ServerLevel::setDifficulty(int32_t newDifficulty) {
    if (newDifficulty == difficulty) {
        return;
    }
    difficulty = newDifficulty;
    spawner->allowMonsters = newDifficulty != 0;
    if (packetSender != nullptr) {
        SetDifficultyPacket packet(newDifficulty);
        packetSender->send(packet);
    }
    // The monsters stay in game type 1 and while the level is being destroyed. The first test
    // reads the flag set above, so that assignment has to come earlier.
    if (spawner->allowMonsters || levelData.gameType == 1 || destroying) {
        return;
    }
    for (auto& [id, dimension] : dimensions) {
        // Each removal changes the index: the walk starts over.
        for (bool removed = true; removed;) {
            removed = false;
            for (const auto& [entityId, entity] : dimension->entitiesById) {
                if (entity->isType(kMobCategoryMonster)) {
                    // The removal invalidates the walk over entitiesById, so the loop is left
                    // before its iterator advances. If each call takes out one of three monsters,
                    // four passes run, the last finding none.
                    forceRemoveEntity(*entity);
                    removed = true;
                    break;
                }
            }
        }
    }
}
