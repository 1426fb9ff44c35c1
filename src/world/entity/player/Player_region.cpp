#include "world/entity/player/Player.h"

#include "Core/Math/Mth.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/PlayerChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/PacketSender.h"

namespace {

constexpr int32_t kRespawnAreaRadius = 32;
constexpr int32_t kViewMargin = 32;
// A drawn chunk reads the columns around it, and a column is complete only
// once the columns around it are loaded: the local player, whose view is
// drawn, needs two rings of columns past its view, 2 x 16 x sqrt 2 (about
// 45) tiles on a diagonal of the view's disc.
constexpr int32_t kDrawnViewMargin = 48;
constexpr float kMinMove = 16.0f;
// A remote player's area is centred ahead of it and moved in smaller steps:
// its view is not drawn here, but every chunk in it must reach the client
// before the player does.
constexpr float kMinMoveAhead = 8.0f;
// A chunk column that leaves the view is given back only once it lies this
// far outside it, so that a view going back and forth by less keeps what it
// has. A step of the local player's view...
constexpr int32_t kViewKeepMargin = 16;
// ...and, for a remote player, the longest lead and a step more: the lead
// swings the centre by up to that much (the steps lagging behind it) as the
// player stops or sets off, and the chunks it swings back over are still
// held (the client has them: it is not sent them again).
constexpr int32_t kLeadKeepMargin = static_cast<int32_t>(ViewLead::kMaxLead + kMinMoveAhead);

int32_t _viewAreaRadius(const Player& player) {
    return player.viewRadius + (player.isLocalPlayer() ? kDrawnViewMargin : kViewMargin);
}

} // namespace

const std::array<std::array<int32_t, 2>, 57> Player::kTickOffsets = [] {
    std::array<std::array<int32_t, 2>, 57> offsets{};
    size_t next = 0;
    for (int32_t dz = -4; dz <= 4; ++dz) {
        for (int32_t dx = -4; dx <= 4; ++dx) {
            if (dx * dx + dz * dz <= 17) {
                offsets[next++] = {dx, dz};
            }
        }
    }
    return offsets;
}();

void Player::prepareRegion(ChunkSource& parent) {
    if (viewArea == nullptr) {
        viewArea = std::make_unique<PlayerChunkSource>(*this, parent, _viewAreaRadius(*this));
        viewArea->keepMargin = isLocalPlayer() ? kViewKeepMargin : kLeadKeepMargin;
        ownRegion = std::make_unique<TileSource>(*level, *parent.dimension, *viewArea, true, false);
        region = ownRegion.get();
        dimensionId = parent.dimension->id;
        viewArea->centerAt(getPos(), kMinMove);
        chunkPos = ChunkPos(Mth::floorToInt(pos.x) >> 4, Mth::floorToInt(pos.z) >> 4);
        respawnArea = std::make_unique<PlayerChunkSource>(*this, parent, kRespawnAreaRadius);
    } else {
        viewArea->radius = _viewAreaRadius(*this);
        viewArea->lead = ViewLead();
        viewArea->centerAt(getPos(), 0.0f);
    }
    if (const Dimension* dimension = level->getDimension(dimensionId)) {
        preparedDimensionId = dimension->id;
    }
}

void Player::destroyRegion() {
    if (viewArea == nullptr) {
        return;
    }
    // The entities last ticked through this source keep it as their region:
    // they fall back to their dimension's own source. (A level being
    // destroyed keeps no index of its entities.)
    if (ownRegion != nullptr && level != nullptr && !level->destroying) {
        for (const auto& [id, dimension] : level->dimensions) {
            for (const auto& [entityId, entity] : dimension->entitiesById) {
                if (entity->region == ownRegion.get()) {
                    entity->region = dimension->tileSource.get();
                }
            }
        }
    }
    region = nullptr;
    ownRegion.reset();
    viewArea.reset();
    // Its chunks go with the region too: a level being destroyed must not
    // hear of them once its players start to go.
    respawnArea.reset();
}

void Player::discardViewArea() {
    if (viewArea != nullptr) {
        viewArea->stop();
    }
}

void Player::requestChunksAround() {
    if (viewArea == nullptr || !ready) {
        return;
    }
    if (isLocalPlayer()) {
        viewArea->centerAt(getPos(), kMinMove);
    } else {
        viewArea->followAhead(getPos(), kMinMoveAhead);
    }
}

int32_t Player::tickWorld(uint64_t now) {
    if (!tickWorldEnabled || level == nullptr) {
        return 0;
    }
    int32_t count = 0;
    if (region != nullptr) {
        const int32_t cx = Mth::floorToInt(pos.x) >> 4;
        const int32_t cz = Mth::floorToInt(pos.z) >> 4;
        for (const std::array<int32_t, 2>& offset : kTickOffsets) {
            LevelChunk* chunk =
                region->chunkSource->getExistingChunk(ChunkPos(cx + offset[0], cz + offset[1]));
            if (chunk == nullptr) {
                continue;
            }
            const ChunkState state = chunk->getState();
            if (state >= ChunkState::PostProcessed) {
                count += 2;
                if (chunk->lastTick < now) {
                    if (level->isClientSide() || !level->destroying) {
                        chunk->tick(*this, now);
                    } else {
                        chunk->tickTileEntities(*region);
                    }
                }
            } else if (state >= ChunkState::Generated) {
                count += 1;
            }
        }
        tickInRegion(*region);
    }
    if (pendingBatch != nullptr && batchHooks.hasAny != nullptr && batchHooks.hasAny(*pendingBatch)) {
        if (level->isClientSide()) {
            packetSender->send(*pendingBatch);
        } else {
            packetSender->sendTo(owner, *pendingBatch);
        }
        batchHooks.clear(*pendingBatch);
    }
    if (!level->isClientSide() && (!ready || getHealth() < 1.0f) && !positioned) {
        moveToSpawnPosition();
    }
    if (ready && pendingRideId != -1) {
        for (const auto& [id, dimension] : level->dimensions) {
            Entity* vehicle = dimension->getEntity(pendingRideId, false);
            if (vehicle == nullptr) {
                continue;
            }
            if (vehicle->canAddRider(*this) &&
                vehicle->getPos().distanceToSqr(pos) < kMaxRideDistance * kMaxRideDistance) {
                startRiding(*vehicle);
            }
            break;
        }
        pendingRideId = -1;
    }
    return count;
}
