#pragma once

#include "support/ChunkNeighborhood.h"
#include "support/RecordingPacketSender.h"
#include "support/TestPlayer.h"
#include "world/level/TileSource.h"

#include <memory>

// A player standing at (8, 65, 8) in a ChunkNeighborhood's region (3 by 3
// chunks of air around the origin) whose packets a RecordingPacketSender
// keeps; a host level unless asked for a client one.
class PlayerWorld {
public:
    explicit PlayerWorld(bool client = false, int32_t gameType = 0,
                         ChunkState state = ChunkState::PostProcessed)
        : world({.state = state, .clientLevel = client}) {
        world.level.packetSender = &sender;
        player = TestPlayer::make(world.level, "bruno", 7, false, gameType);
        player->region = world.region.get();
        player->setPos(Vec3(8.0f, 65.0f, 8.0f));
    }

    ChunkNeighborhood world;
    RecordingPacketSender sender;
    std::unique_ptr<TestPlayer> player;
};
