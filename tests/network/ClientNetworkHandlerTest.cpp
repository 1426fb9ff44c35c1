#include "network/ClientNetworkHandler.h"

#include "nbt/CompoundTag.h"
#include "support/TileBehaviourWorld.h"
#include "world/level/net/TilePackets.h"
#include "world/level/tile/entity/SignTileEntity.h"

#include <gtest/gtest.h>

TEST(ClientNetworkHandlerTest, TheHostsTileEntityStateReachesTheOneInTheLocalPlayersRegion) {
    TileBehaviourWorld world;
    world.addPlayer<TestPlayer>("local", 3, Vec3(0.5f, 64.0f, 0.5f), true);
    ClientNetworkHandler handler(world.sender, &world.world.level);
    world.set({2, 64, 2}, {63, 0});
    CompoundTag data;
    data.putString("id", "Sign");
    data.putString("Text1", "from the host, cut here");
    TileEntityDataPacket packet({2, 64, 2}, std::move(data));
    handler.handle(RakNet::RakNetGUID(1), packet);
    const auto* sign = TileEntity::as<SignTileEntity>(world.region().getTileEntity({2, 64, 2}));
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->lines[0], "from the host, ");

    // No tile entity there, or no level: nothing happens.
    packet.pos = TilePos(5, 64, 5);
    handler.handle(RakNet::RakNetGUID(1), packet);
    ClientNetworkHandler unbound(world.sender, nullptr);
    unbound.handle(RakNet::RakNetGUID(1), packet);
}
