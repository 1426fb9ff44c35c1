/*
 * Checks where a host's sender delivers packets: to clients over real loopback connections, and
 * back to observers registered on the host itself. The fixture starts the worker pool, a host with
 * two clients and a sender, and its pumpUntil runs the pool's main-thread work along with the
 * peers. Batches take a detour through a worker while single packets go straight out, which is why
 * several tests depend on the order of events. Absence is shown with settle(), which waits for a
 * later marker to arrive.
 */
#include "network/RakNetPacketSender.h"

#include "Core/Threading/WorkerPool.h"
#include "RakNet/BitStream.h"
#include "network/packet/BatchPacket.h"
#include "support/NetworkPeers.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/StatusPackets.h"
#include "world/level/storage/ZlibCompressor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using RakNet::RakNetGUID;

namespace {

// A raw text message `size` bytes long (id byte, type and length included).
TextPacket sizedText(size_t size, bool batchable, int32_t n) {
    // The four bytes taken off are the id, the type and a two-byte length, so size 256 gives 252
    // characters of text. The number comes first and keeps messages of equal size apart; size must
    // leave room for it.
    std::string message = std::to_string(n);
    message.resize(size - 4, '.');
    TextPacket packet = TextPacket::createRaw(message);
    packet.batchable = batchable;
    return packet;
}

// Records the first byte of every message a peer takes.
class FirstBytes : public PacketObserver {
public:
    void packetReceived(const RakNetGUID&, RakNet::BitStream& message) override {
        uint8_t id = 0;
        message.Read(id);
        ids.push_back(id);
    }
    std::vector<uint8_t> ids;
};

// The pool has to be running before the sender exists and has to outlast it. The sender in turn
// uses game.host.instance, which outlives it because game is declared first.
class RakNetPacketSenderTest : public testing::Test {
protected:
    void SetUp() override {
        WorkerPool::init(2);
        ASSERT_TRUE(game.start(5, 2));
        for (auto& c : game.clients) {
            c->instance.setAcceptGamePackets(true);
        }
        sender = std::make_unique<RakNetPacketSender>(game.host.instance);
        sender->addLocalObserver(observer);
    }
    void TearDown() override {
        // Reset by hand, since observer is declared after sender and would otherwise be destroyed
        // while the sender still refers to it.
        sender.reset();
        WorkerPool::shutdown();
    }

    NetworkPeer& client(size_t i) { return *game.clients[i]; }

    // Hides the free pumpUntil. Without processMainThread in the loop a compressed batch would not
    // get out, and waiting for it would time out.
    bool pumpUntil(const std::function<bool()>& done) {
        return pollUntil(
            [&] {
                WorkerPool::instance()->processMainThread();
                for (NetworkPeer* p : game.all()) {
                    p->pump();
                }
            },
            done);
    }

    // Sends a marker to every client and waits for it, so that whatever was
    // sent before has arrived.
    bool settle() {
        // Markers count down from -1, so they differ from each other and from the positive values
        // the tests send, and a count of exactly 1 is meaningful.
        ++markers;
        SetHealthPacket marker(-markers);
        for (auto& c : game.clients) {
            // Sent to each client by GUID, which does not loop back, so the last event the
            // observer holds is still the one under test.
            sender->sendTo(c->guid(), marker);
        }
        const std::string seen = "health " + std::to_string(-markers);
        return pumpUntil([&] {
            for (auto& c : game.clients) {
                if (c->callback.count(seen) != 1) {
                    return false;
                }
            }
            return true;
        });
    }

    HostAndClients game;
    std::unique_ptr<RakNetPacketSender> sender;
    RecordingNetEventCallback observer;
    int32_t markers = 0;
};

} // namespace

TEST_F(RakNetPacketSenderTest, TargetsAndTheLocalLoopBack) {
    const RakNetGUID own = game.host.guid();
    struct Case {
        const char* what;
        std::function<void(Packet&)> send;
        bool first, second, observers;
    };
    // The observers stand for the host as a target: they hear a packet when the host is among
    // those it goes to. Leaving the host out silences them, and leaving out the first client does
    // not.
    const Case cases[] = {
        {"send", [&](Packet& p) { sender->send(p); }, true, true, true},
        {"broadcast except the host", [&](Packet& p) { sender->sendBroadcastExcept(own, p); }, true, true,
         false},
        {"to the host", [&](Packet& p) { sender->sendTo(own, p); }, false, false, true},
        {"broadcast except the first", [&](Packet& p) { sender->sendBroadcastExcept(client(0).guid(), p); },
         false, true, true},
        {"to the first", [&](Packet& p) { sender->sendTo(client(0).guid(), p); }, true, false, false},
    };
    // Each case sends its own value, starting at 101, so a late packet cannot be taken for the
    // next case's.
    int32_t health = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetHealthPacket packet(++health);
        c.send(packet);
        ASSERT_TRUE(settle());
        const std::string seen = "health " + std::to_string(health);
        EXPECT_EQ(client(0).callback.count(seen), c.first ? 1u : 0u);
        EXPECT_EQ(client(1).callback.count(seen), c.second ? 1u : 0u);
        ASSERT_EQ(observer.count(seen), c.observers ? 1u : 0u);
        if (c.observers) {
            EXPECT_EQ(observer.events.back().source, own) << "as if from the host itself";
        }
    }

    // A client's send goes to its host and never to its own observers.
    RakNetPacketSender clientSender(client(0).instance);
    RecordingNetEventCallback clientObserver;
    clientSender.addLocalObserver(clientObserver);
    game.host.callback.allowIncoming = true;
    SetHealthPacket toHost(7);
    clientSender.send(toHost);
    ASSERT_TRUE(pumpUntil([&] { return game.host.callback.count("health 7") == 1; }));
    // Over the wire the source is the client, whereas a looped-back packet carries the host's own
    // GUID.
    EXPECT_EQ(game.host.callback.events.back().source, client(0).guid());
    EXPECT_TRUE(clientObserver.events.empty());
}

TEST_F(RakNetPacketSenderTest, LongBatchableMessagesGoInABatchThatIsNeverLoopedBack) {
    FirstBytes wire;
    client(0).instance.setPacketObserver(&wire);
    struct Case {
        size_t size;
        bool batchable;
        uint8_t expectedWireId;
    };
    // The id seen on the wire tells the two ways apart: 0x86 is the text message itself and 0x85
    // the batch around it. The client's callback gets the same text in both cases.
    const Case cases[] = {
        {256, true, 0x86},   // exactly 256 bytes goes alone
        {257, true, 0x85},   // one more goes in a batch
        {1000, false, 0x86}, // not batchable: alone at any size
    };
    int32_t n = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Emptied for each case, so the front element is the first message this send put on the
        // wire.
        wire.ids.clear();
        TextPacket packet = sizedText(c.size, c.batchable, ++n);
        sender->send(packet);
        const std::string seen = "text " + packet.message;
        ASSERT_TRUE(pumpUntil([&] { return client(0).callback.count(seen) == 1; }));
        ASSERT_FALSE(wire.ids.empty());
        EXPECT_EQ(wire.ids.front(), c.expectedWireId);
        EXPECT_EQ(observer.count(seen), c.expectedWireId == 0x85 ? 0u : 1u);
    }
    // The observer is a local variable, so the client has to let go of it before the test returns.
    client(0).instance.setPacketObserver(nullptr);
}

TEST_F(RakNetPacketSenderTest, AnUncompressedBatchIsCompressedOnAWorkerAndOvertaken) {
    // The counter is shared by the whole process, so the test compares the growth and not the
    // total.
    const uint64_t rawBefore = packetCompressor.bytesIn.load();
    BatchPacket batch;
    batch.add(SetHealthPacket(42));
    // Read before clear() empties the payload.
    const size_t rawSize = batch.payload.size();
    sender->send(batch);
    batch.clear(); // the caller may reuse it at once
    SetHealthPacket direct(43);
    sender->send(direct);
    ASSERT_TRUE(pumpUntil([&] { return client(0).callback.count("health 42") == 1; }));
    const std::vector<std::string> seen = client(0).callback.whats();
    // No main-thread work runs between the two sends, so the direct packet goes first even if the
    // worker finishes at once.
    EXPECT_EQ(std::vector<std::string>(seen.end() - 2, seen.end()),
              (std::vector<std::string>{"health 43", "health 42"}));
    EXPECT_EQ(observer.count("health 42"), 0u) << "a batch is never looped back";
    EXPECT_EQ(observer.count("health 43"), 1u);
    EXPECT_GE(packetCompressor.bytesIn.load() - rawBefore, rawSize);
}

TEST_F(RakNetPacketSenderTest, ABatchQueuedWhenTheSenderGoesIsDropped) {
    BatchPacket batch;
    batch.add(SetHealthPacket(50));
    sender->send(batch);
    // The batch is still in the pool's hands here. sync() below waits for the worker, and
    // processMainThread then runs what is left of the task with the sender gone.
    sender.reset();
    WorkerPool::instance()->getWorkers(WorkerRole::Streaming)[0]->sync();
    WorkerPool::instance()->processMainThread();
    // A new sender is needed for settle(), whose markers show that the dropped batch is not merely
    // late.
    sender = std::make_unique<RakNetPacketSender>(game.host.instance);
    ASSERT_TRUE(settle());
    EXPECT_EQ(client(0).callback.count("health 50"), 0u);
}

TEST_F(RakNetPacketSenderTest, RemovingAnObserverRemovesEveryEntry) {
    RecordingNetEventCallback twice;
    sender->addLocalObserver(twice);
    sender->addLocalObserver(twice);
    SetHealthPacket first(1);
    sender->sendTo(game.host.guid(), first);
    // Loopback happens inside sendTo, so nothing has to be pumped. Two entries mean two calls, and
    // a single removal below ends both.
    EXPECT_EQ(twice.count("health 1"), 2u);
    sender->removeLocalObserver(twice);
    SetHealthPacket second(2);
    sender->sendTo(game.host.guid(), second);
    EXPECT_EQ(twice.count("health 2"), 0u);
    EXPECT_EQ(observer.count("health 2"), 1u);
}
