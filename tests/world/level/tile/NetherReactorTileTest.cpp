/*
 * Checks the fixed drops of tile 247 and its choice of texture by data. The first world acts as
 * the host and must end up with nine drops; the second is built as a client level and must stay
 * without any.
 */
#include "world/level/tile/NetherReactorTile.h"

#include "support/TileBehaviourWorld.h"
#include "world/level/Level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(NetherReactorTileTest, ABrokenCoreScattersSixIronAndThreeDiamondsOnTheHostOnly) {
    TileBehaviourWorld world;
    ScopedItem<Item> iron(265);
    const Tile& core = *Tile::tiles[247];
    core.spawnResources(world.region(), 0, 64, 0, 0, 0.0f, 3);
    std::vector<TileBehaviourWorld::Drop> drops = world.drops();
    // Drops are compared as a list, so they are put in id order first; the expected entries that
    // share an id are equal, so their order among themselves does not matter.
    std::sort(drops.begin(), drops.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    EXPECT_EQ(drops, (std::vector<TileBehaviourWorld::Drop>{{264, 1, 0},
                                                            {264, 1, 0},
                                                            {264, 1, 0},
                                                            {265, 1, 0},
                                                            {265, 1, 0},
                                                            {265, 1, 0},
                                                            {265, 1, 0},
                                                            {265, 1, 0},
                                                            {265, 1, 0}}));

    TileBehaviourWorld client({.clientLevel = true});
    core.spawnResources(client.region(), 0, 64, 0, 0, 1.0f, 0);
    EXPECT_TRUE(client.drops().empty());

    const auto& reactor = static_cast<const NetherReactorTile&>(core);
    // Addresses are compared, so getTexture must return a reference into the tile's own array.
    // Data 3 has no texture of its own and uses the first.
    EXPECT_EQ(&core.getTexture(1, 1), &reactor.textures[1]);
    EXPECT_EQ(&core.getTexture(1, 2), &reactor.textures[2]);
    EXPECT_EQ(&core.getTexture(1, 3), &reactor.textures[0]);
    EXPECT_EQ(&core.getTexture(1, 0), &reactor.textures[0]);
}
