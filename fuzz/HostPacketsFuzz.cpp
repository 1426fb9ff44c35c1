// The host's handling of what a logged-in peer sends: the input is a batch's
// inflated payload (records of a uint32 big-endian length and one message),
// replayed into the host's network handler from the connection of a player
// that has logged in, with each record's id screened as the pump screens
// it. The level ticks after each input; a peer that the handler dropped logs
// in again under a new connection. Nothing the handler does may crash or
// trip a sanitizer, and the handler keeps at most one player per
// connection.

#include "ChunkFuzzWorld.h"
#include "FuzzCheck.h"

#include "support/MemoryLevelStorage.h"

#include "Core/Threading/WorkerPool.h"
#include "game/Kubrin.h"
#include "network/IRakNetInstance.h"
#include "network/ServerNetworkHandler.h"
#include "network/packet/BatchPacket.h"
#include "world/entity/player/Player.h"
#include "world/level/LevelSettings.h"
#include "world/level/ServerLevel.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/PacketSender.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sends nowhere: the fuzzer looks at what the host does, not what it says.
class NoSender : public PacketSender {
public:
    void sendTo(const RakNet::RakNetGUID&, Packet&) override {}
    void send(Packet&) override {}
    void sendBroadcastExcept(const RakNet::RakNetGUID&, Packet&) override {}
};

class HostUnderFuzz {
public:
    static HostUnderFuzz& get() {
        static HostUnderFuzz* const host = new HostUnderFuzz();
        return *host;
    }

    // The connection of a logged-in player, logging one in when there is
    // none.
    RakNet::RakNetGUID loggedIn() {
        if (Player* player = handler->getPlayer(guid); player != nullptr && !player->removed) {
            return guid;
        }
        guid = RakNet::RakNetGUID(guid.g + 1);
        LoginPacket login("Ada", 7, UUID(7, 7), false, std::string(8192, '\x40'));
        handler->handle(guid, login);
        FUZZ_CHECK(handler->getPlayer(guid) != nullptr);
        return guid;
    }

    void tick() {
        nowMs += 50;
        handler->onFrame();
        level->tick();
        WorkerPool::instance()->processMainThread();
    }

    std::unique_ptr<ServerNetworkHandler> handler;
    std::unique_ptr<ServerLevel> level;

private:
    HostUnderFuzz() {
        ChunkFuzzWorld::get();
        WorkerPool::init(1);
        game = std::make_unique<Kubrin>(static_cast<int>(arguments.size()), arguments.data());
        LevelSettings settings;
        settings.generator = GeneratorType::Flat;
        settings.spawnPos = TilePos(8, 4, 8);
        level = std::make_unique<ServerLevel>(sounds, std::make_unique<MemoryLevelStorage>(world), "World",
                                              settings);
        level->packetSender = &sender;
        handler = std::make_unique<ServerNetworkHandler>(*game, *level, nullptr, peer, sender, *game, nullptr);
        handler->clock = [this] { return nowMs; };
        handler->allowIncomingConnections("World");
    }

    std::vector<const char*> arguments{"kubrin", "cores", "1"};
    std::unique_ptr<Kubrin> game;
    MemoryWorld world;
    RecordingSoundPlayer sounds;
    NoSender sender;
    IRakNetInstance peer;
    RakNet::RakNetGUID guid{1000};
    int64_t nowMs = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HostUnderFuzz& host = HostUnderFuzz::get();
    const RakNet::RakNetGUID source = host.loggedIn();
    BatchPacket batch;
    batch.payload.assign(reinterpret_cast<const char*>(data), size);
    batch.replay(source, *host.handler, [&](uint8_t wireId) {
        // As the host's pump screens a message of its own.
        return wireId <= 0x85 || host.handler->allowIncomingPacketId(source, wireId - 0x81);
    });
    host.tick();
    size_t bound = 0;
    for (const std::unique_ptr<Player>& player : host.level->players) {
        bound += player->owner == source && !player->removed ? 1 : 0;
    }
    FUZZ_CHECK(bound <= 1);
    return 0;
}
