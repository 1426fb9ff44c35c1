/*
 * Sends 100 batches of 20 health packets from a host while pool workers compress them, then counts
 * the packets that reach one client.
 */
#include "network/RakNetPacketSender.h"

#include "Core/Threading/WorkerPool.h"
#include "network/packet/BatchPacket.h"
#include "support/NetworkPeers.h"
#include "world/level/net/StatusPackets.h"

#include <gtest/gtest.h>

// Batches compressed on the streaming workers while the frame thread pumps
// and sends: every one arrives, and the caller's batch is reused at once.
TEST(RakNetPacketSenderStressTest, BatchesCompressedOnWorkersAllArrive) {
    WorkerPool::init(3);
    {
        // The inner block destroys the sender and the peers before the pool is shut down.
        HostAndClients game;
        ASSERT_TRUE(game.start(5, 1));
        NetworkPeer& client = *game.clients[0];
        client.instance.setAcceptGamePackets(true);
        RakNetPacketSender sender(game.host.instance);
        constexpr int kBatches = 100;
        BatchPacket batch;
        for (int i = 0; i < kBatches; ++i) {
            for (int j = 0; j < 20; ++j) {
                // The values run from 0 to 1999 without a repeat: batch 3, packet 4 carries 64.
                batch.add(SetHealthPacket(i * 20 + j));
            }
            sender.send(batch);
            batch.clear();
            // The pool's main-thread work runs between the sends, so finished batches and new ones
            // overlap.
            WorkerPool::instance()->processMainThread();
            game.host.pump();
        }
        size_t healths = 0;
        ASSERT_TRUE(pollUntil(
            [&] {
                WorkerPool::instance()->processMainThread();
                for (NetworkPeer* p : game.all()) {
                    p->pump();
                }
                // The callback keeps all its events, so the count starts again from zero in each
                // round.
                healths = 0;
                for (const auto& e : client.callback.events) {
                    healths += e.what.rfind("health ", 0) == 0 ? 1 : 0;
                }
            },
            [&] { return healths == kBatches * 20; }, std::chrono::seconds(60)));
    }
    WorkerPool::shutdown();
}
