#include "world/entity/player/Player.h"

#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/PlayerChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/PacketSender.h"

#include <cmath>

Player::Player(Level& level) : Mob(level) {}

Player::~Player() {
    destroyRegion();
}

void Player::closeContainer() {
    containerMenu.reset();
}

void Player::stopSleeping(bool, bool updateLevel) {
    sleeping = false;
    sleepTimer = 0;
    if (updateLevel && level != nullptr) {
        level->updateSleepingPlayerList();
    }
}

Player::SleepStatus Player::startSleepInBed(int x, int y, int z) {
    if (level != nullptr && !level->isClientSide() && region != nullptr) {
        if (isSleeping() || !isAlive()) {
            return kSleepUnable;
        }
        const Vec3 at = getPos();
        if (std::fabs(at.x - static_cast<float>(x)) > 3.0f ||
            std::fabs(at.y - static_cast<float>(y)) > 4.0f ||
            std::fabs(at.z - static_cast<float>(z)) > 3.0f) {
            return kSleepTooFar;
        }
        if (!region->dimension->allowsSleeping()) {
            return kSleepWrongDimension;
        }
        if (region->dimension->skyDarken < 4) {
            return kSleepNotNow;
        }
        const AABB around(static_cast<float>(x - 8), static_cast<float>(y - 5), static_cast<float>(z - 8),
                          static_cast<float>(x + 8), static_cast<float>(y + 5), static_cast<float>(z + 8));
        if (!region->getEntitiesOfType(kMobCategoryMonster, around).empty()) {
            return kSleepNotSafe;
        }
    }
    sleeping = true;
    sleepTimer = 0;
    bedPosition = TilePos(x, y, z);
    if (level != nullptr && !level->isClientSide()) {
        level->updateSleepingPlayerList();
    }
    return kSleepOk;
}

void Player::displayClientMessage(const std::string&, const std::vector<std::string>&) {}

void Player::sendNetworkPacket(Packet& packet) {
    if (level != nullptr && level->packetSender != nullptr) {
        level->packetSender->sendTo(owner, packet);
    }
}

void Player::consumeItem(ItemInstance& stack) {
    if (!instabuild) {
        stack.remove(1);
    }
}

void Player::prepareRegion(ChunkSource& parent) {
    if (chunkSource != nullptr) {
        chunkSource->radius = viewRadius;
        chunkSource->centerAt(getPos(), 0.0f);
        return;
    }
    chunkSource = std::make_unique<PlayerChunkSource>(*this, parent, viewRadius + 32);
    ownedRegion = std::make_unique<TileSource>(*level, *parent.dimension, *chunkSource, false, false);
    region = ownedRegion.get();
    chunkSource->centerAt(getPos(), 16.0f);
    spawnChunkSource = std::make_unique<PlayerChunkSource>(*this, parent, 32);
}

void Player::destroyRegion() {
    // The entities last ticked through this source keep it as their region:
    // they fall back to their dimension's own source. (A level being
    // destroyed keeps no index of its entities.)
    if (ownedRegion != nullptr && level != nullptr && !level->destroying) {
        for (const auto& [id, dimension] : level->dimensions) {
            for (const auto& [entityId, entity] : dimension->entitiesById) {
                if (entity->region == ownedRegion.get()) {
                    entity->region = dimension->tileSource.get();
                }
            }
        }
    }
    region = nullptr;
    ownedRegion.reset();
    spawnChunkSource.reset();
    chunkSource.reset();
}

void Player::suspendRegion() {
    if (chunkSource != nullptr) {
        chunkSource->stop();
    }
}

void Player::requestChunksAround() {
    if (chunkSource != nullptr) {
        chunkSource->centerAt(getPos(), 16.0f);
    }
}

int32_t Player::tickWorld(uint64_t currentTick) {
    if (chunkSource == nullptr) {
        return 0;
    }
    int32_t readiness = 0;
    for (LevelChunk* chunk : chunkSource->grid.cells) {
        if (chunk == nullptr) {
            continue;
        }
        const ChunkState state = chunk->getState();
        if (state == ChunkState::Generated || state == ChunkState::PostProcessing) {
            readiness += 1;
        } else if (state == ChunkState::PostProcessed) {
            readiness += 2;
            if (chunk->lastTick < currentTick) {
                chunk->tick(*this, currentTick);
            }
        }
    }
    return readiness;
}

void Player::respawn() {
    respawnReady = false;
    dimensionChangeState = kNoChange;
}
