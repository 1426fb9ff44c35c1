#include "client/player/LocalPlayer.h"

#include "client/renderer/RenderChunkGrid.h"
#include "support/HostLevelTest.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/PlayerChunkSource.h"
#include "world/level/dimension/Dimension.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every chunk a view of `distance` draws around the player (the render
// grid's sphere, at the player's height) has the columns it reads, its own
// and the eight around it, complete in the player's region.
bool drawnChunksHaveTheirColumns(const Player& player, int32_t distance) {
    const TilePos at(player.getPos());
    const RenderChunkGrid grid(at, distance);
    const int32_t cells = distance / 16 + 1;
    for (int32_t cz = (at.z >> 4) - cells; cz <= (at.z >> 4) + cells; ++cz) {
        for (int32_t cx = (at.x >> 4) - cells; cx <= (at.x >> 4) + cells; ++cx) {
            if (!grid.isInSphere(TilePos(cx * 16, at.y, cz * 16))) {
                continue;
            }
            for (int32_t z = cz - 1; z <= cz + 1; ++z) {
                for (int32_t x = cx - 1; x <= cx + 1; ++x) {
                    if (player.region->getChunk(ChunkPos(x, z)) == nullptr) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

} // namespace

class LocalPlayerRegionTest : public HostLevelTest {};

// A column is complete once the columns around it are loaded, so the
// view area reaches two rings of columns past what is drawn, also on the
// diagonals of its disc, and keeps that margin when the view changes.
TEST_F(LocalPlayerRegionTest, EveryDrawnChunkGetsTheColumnsItReadsAlsoAfterTheViewChanged) {
    ServerLevel& host = open();
    auto made = std::make_unique<LocalPlayer>(host, sender);
    made->viewRadius = 48;
    made->setPos(Vec3(8.5f, 80.0f, 8.5f));
    auto& player = static_cast<LocalPlayer&>(host.addPlayer(std::move(made)));
    player.prepareRegion(host.createDimension(0)->getChunkSource());
    pumpUntil([&] { return drawnChunksHaveTheirColumns(player, 48); });

    player.viewRadius = 64;
    player.prepareRegion(*player.viewArea->parent);
    pumpUntil([&] { return drawnChunksHaveTheirColumns(player, 64); });
}
