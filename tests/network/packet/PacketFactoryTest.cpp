/*
 * Walks through the 256 values a one-byte packet id can take, asks the factory for a packet each
 * time, and checks its fields and the first byte the catalogue writes for it.
 */
#include "network/packet/PacketFactory.h"

#include "RakNet/BitStream.h"
#include "network/packet/BatchPacket.h"
#include "network/packet/PacketCatalogue.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/LevelPackets.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

TEST(PacketFactoryTest, MakesTheKindOfEachProtocolIdAndNothingForTheRest) {
    // Login, add player, move entity, update block, explode, set entity
    // motion, full chunk data and player list may travel in a batch.
    const std::set<int> batchable = {0x82, 0x89, 0x8F, 0x92, 0x94, 0xA1, 0xB0, 0xB4};
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int id = 0; id < 256; ++id) {
        SCOPED_TRACE(id);
        const std::unique_ptr<Packet> packet = PacketFactory::createPacket(static_cast<uint8_t>(id));
        if (id < 0x82 || id > 0xB5) {
            EXPECT_EQ(packet, nullptr);
            continue;
        }
        ASSERT_NE(packet, nullptr);
        // getId() counts from 1 while the wire id starts at 0x82, so 0x82 gives 1 and 0xB5 gives
        // 52.
        EXPECT_EQ(packet->getId(), id - 0x81);
        EXPECT_EQ(packet->batchable, batchable.count(id) == 1);
        EXPECT_EQ(packet->priority, 2);
        EXPECT_EQ(packet->reliability, 3);
        RakNet::BitStream stream;
        PacketCatalogue::write(*packet, stream);
        EXPECT_EQ(stream.GetData()[0], id) << "write starts with the id";
    }
    // The temporary unique_ptr lives until the end of the statement, so the cast looks at a packet
    // that still exists.
    EXPECT_NE(dynamic_cast<LoginPacket*>(PacketFactory::createPacket(0x82).get()), nullptr);
    EXPECT_NE(dynamic_cast<BatchPacket*>(PacketFactory::createPacket(0x85).get()), nullptr);
    EXPECT_NE(dynamic_cast<TextPacket*>(PacketFactory::createPacket(0x86).get()), nullptr);
    EXPECT_NE(dynamic_cast<TelemetryEventPacket*>(PacketFactory::createPacket(0xB5).get()), nullptr);
}

} // namespace
