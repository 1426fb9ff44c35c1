// A real host under the attacks a hostile peer can make, one after another,
// each for a few seconds while an honest player plays: batches that inflate
// to far more than they weigh, join slots held by connect datagrams and by
// connections that never log in, logins under the honest player's name,
// floods of drops, teleports far away every tick, and chat lines that are
// too long and too many.
//
//   build/dev/bench/bench_network_attacks [--seconds 3] [--attack NAME]
//
// For each attack: the host's ticks per second, the honest player's chat
// round trip, the process's memory (the host is most of it), and whether a
// second honest player then logs in within the host's login deadline.

#include "linux/AppPlatform_Linux.h"
#include "linux/HeadlessHost.h"
#include "support/TempFolder.h"

#include "RakNet/BitStream.h"
#include "RakNet/RakPeerInterface.h"
#include "game/GameSession.h"
#include "game/Kubrin.h"
#include "network/NetEventCallback.h"
#include "network/RakNetInstance.h"
#include "network/RakNetPacketSender.h"
#include "network/ServerNetworkHandler.h"
#include "network/packet/BatchPacket.h"
#include "network/packet/PacketCatalogue.h"
#include "world/item/ItemInstance.h"
#include "world/level/ServerLevel.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/tile/Tile.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

long rssMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6) / 1024;
        }
    }
    return -1;
}

// A peer speaking the game's protocol: it logs in (when asked to) and keeps
// what the host tells it. Its pump runs on one thread only.
class Peer : public NetEventCallback {
public:
    Peer(std::string name, uint64_t clientId, bool logsIn)
        : sender(net), name(std::move(name)), clientId(clientId), uuid(clientId, clientId ^ 0x5A5A),
          logsIn(logsIn) {}

    void connect(uint16_t port) {
        state = kConnecting;
        connectedAt = Clock::now();
        net.connect("127.0.0.1", port);
    }
    void pump() { net.runEvents(*this); }
    void send(Packet& packet) { sender.send(packet); }
    void sendBytes(const std::string& bytes) {
        net.getPeer()->Send(bytes.data(), static_cast<uint32_t>(bytes.size()), RakNet::MEDIUM_PRIORITY,
                            RakNet::RELIABLE_ORDERED, 0, RakNet::AddressOrGUID(net.getServerId()), false);
    }

    void onConnect(const RakNet::RakNetGUID&) override {
        state = kConnected;
        if (logsIn) {
            LoginPacket login(name, clientId, uuid, false, std::string(8192, '\x40'));
            sender.send(login);
        }
    }
    void onUnableToConnect() override { state = kGone; }
    void onDisconnect(const RakNet::RakNetGUID&, const std::string&) override { state = kGone; }
    void handle(const RakNet::RakNetGUID&, PlayStatusPacket& packet) override {
        if (packet.status == PlayStatusPacket::LoginSuccess) {
            loggedInMs = msSince(connectedAt);
            net.setAcceptGamePackets(true);
            state = kLoggedIn;
        } else if (packet.status == PlayStatusPacket::PlayerSpawn) {
            spawnedMs = msSince(connectedAt);
            state = kSpawned;
        }
    }
    void handle(const RakNet::RakNetGUID&, StartGamePacket& packet) override { entityId = packet.id; }
    void handle(const RakNet::RakNetGUID&, TextPacket& packet) override {
        const auto it = chatSent.find(packet.message);
        if (packet.source == name && it != chatSent.end()) {
            roundTrips.push_back(msSince(it->second));
            chatSent.erase(it);
        }
    }
    void chat(const std::string& line) {
        chatSent[line] = Clock::now();
        TextPacket packet = TextPacket::createChat(name, line);
        sender.send(packet);
    }

    static constexpr int kIdle = 0, kConnecting = 1, kConnected = 2, kLoggedIn = 3, kSpawned = 4, kGone = -1;

    RakNetInstance net;
    RakNetPacketSender sender;
    std::string name;
    uint64_t clientId;
    UUID uuid;
    bool logsIn;
    std::atomic<int> state{kIdle};
    int64_t entityId = -1;
    Clock::time_point connectedAt;
    double loggedInMs = -1.0;
    double spawnedMs = -1.0;
    std::map<std::string, Clock::time_point> chatSent;
    std::vector<double> roundTrips;
};

// ENet's connect command from a stranger, with a connect id of its own.
std::vector<unsigned char> forgedConnect(uint32_t connectId) {
    std::vector<unsigned char> bytes = {0x0F, 0xFF, 0x82, 0xFF, 0x00, 0x01};
    auto u32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<unsigned char>(v >> shift));
        }
    };
    bytes.insert(bytes.end(), {0x00, 0x00, 0xFF, 0xFF});
    for (uint32_t v : {1400u, 32768u, 1u, 0u, 0u, 5000u, 2u, 2u}) {
        u32(v);
    }
    u32(connectId);
    u32(0);
    return bytes;
}

std::string wire(const Packet& packet) {
    RakNet::BitStream stream;
    PacketCatalogue::write(packet, stream);
    return {reinterpret_cast<const char*>(stream.GetData()), stream.GetNumberOfBytesUsed()};
}

struct Attack {
    std::string name;
    // Peers it needs, made on the main thread (the packet sender sets
    // process-wide hooks as it is made).
    std::function<std::vector<std::unique_ptr<Peer>>()> peers;
    // One step of the attack, on the attacker's thread; `port` the host's.
    std::function<void(std::vector<std::unique_ptr<Peer>>&, uint16_t port, uint64_t step)> step;
};

// A peer that is gone or idle connects again.
void keepConnecting(Peer& peer, uint16_t port) {
    if (peer.state == Peer::kGone || peer.state == Peer::kIdle) {
        peer.connect(port);
    }
    peer.pump();
}

std::vector<Attack> attacks(const Peer& honest) {
    const std::string bomb = [] {
        BatchPacket batch;
        batch.add(TextPacket::createRaw("x"));
        batch.payload += std::string(16 << 20, '\0');
        batch.compress();
        return wire(batch);
    }();
    const std::string honestName = honest.name;
    const uint64_t honestId = honest.clientId;
    auto many = [](int n, const std::string& name, bool logsIn) {
        return [=] {
            std::vector<std::unique_ptr<Peer>> out;
            for (int i = 0; i < n; ++i) {
                out.push_back(std::make_unique<Peer>(name + std::to_string(i), 900 + i, logsIn));
            }
            return out;
        };
    };
    return {
        {"zipbomb", many(4, "Bomb", false),
         [bomb](auto& peers, uint16_t port, uint64_t) {
             for (auto& peer : peers) {
                 keepConnecting(*peer, port);
                 if (peer->state == Peer::kConnected) {
                     for (int i = 0; i < 5; ++i) {
                         peer->sendBytes(bomb);
                     }
                 }
             }
         }},
        {"slots", many(8, "Idle", false),
         [](auto& peers, uint16_t port, uint64_t step) {
             static thread_local int fd = socket(AF_INET, SOCK_DGRAM, 0);
             sockaddr_in to{};
             to.sin_family = AF_INET;
             to.sin_port = htons(port);
             to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
             for (uint32_t i = 0; i < 20; ++i) {
                 const std::vector<unsigned char> bytes = forgedConnect(static_cast<uint32_t>(step * 20 + i));
                 sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
             }
             for (auto& peer : peers) {
                 keepConnecting(*peer, port);
             }
         }},
        {"impersonate",
         [=] {
             std::vector<std::unique_ptr<Peer>> out;
             out.push_back(std::make_unique<Peer>(honestName, honestId, true));
             return out;
         },
         [](auto& peers, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             keepConnecting(peer, port);
             if (step % 40 == 0 && peer.state >= Peer::kConnected) {
                 peer.net.disconnect();
                 peer.state = Peer::kGone;
             }
         }},
        {"drops", many(1, "Dropper", true),
         [](auto& peers, uint16_t port, uint64_t) {
             Peer& peer = *peers[0];
             keepConnecting(peer, port);
             if (peer.state >= Peer::kLoggedIn) {
                 for (int i = 0; i < 5; ++i) {
                     DropItemPacket drop{ItemInstance(*Tile::dirt)};
                     peer.send(drop);
                 }
             }
         }},
        {"teleport", many(1, "Jumper", true),
         [](auto& peers, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             keepConnecting(peer, port);
             if (peer.state >= Peer::kLoggedIn && step % 5 == 0) {
                 MovePlayerPacket move;
                 move.id = peer.entityId;
                 const auto far = static_cast<float>(1000 + (step * 7919) % 200000);
                 move.pos = Vec3(step % 2 == 0 ? far : -far, 80.0f, far);
                 peer.send(move);
             }
         }},
        {"chat", many(1, "Shouter", true),
         [](auto& peers, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             keepConnecting(peer, port);
             if (peer.state >= Peer::kLoggedIn) {
                 TextPacket line = TextPacket::createChat(peer.name, std::string(60000, 'A' + step % 26));
                 peer.send(line);
                 for (int i = 0; i < 5; ++i) {
                     TextPacket burst = TextPacket::createChat(peer.name, "burst " + std::to_string(step));
                     peer.send(burst);
                 }
             }
         }},
    };
}

} // namespace

int main(int argc, char** argv) {
    setenv("KUBRIN_LOOPBACK_ONLY", "1", 1);
    double seconds = 3.0;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::atof(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--attack") == 0) {
            only = argv[i + 1];
        }
    }

    TempFolder storage;
    AppPlatform_Linux::Settings settings;
    settings.storageRoot = storage.path;
    AppPlatform_Linux platform(settings);
    HeadlessHost::Options options;
    options.worldName = "Attacked";
    options.workerCount = 2;
    HeadlessHost host(platform, options);
    std::string error;
    if (!host.open(error)) {
        std::fprintf(stderr, "cannot host: %s\n", error.c_str());
        return 1;
    }
    // Again on a port of its own, so that nothing else on the machine is in
    // the way.
    Kubrin& game = host.getGame();
    game.getPeer().host("Attacked", 0, Kubrin::kMaxHostedPlayers);
    game.getSession()->getServerHandler()->allowIncomingConnections("Attacked");
    const uint16_t port = game.getPeer().getPeer()->GetMyBoundAddress().GetPort();

    // Runs host frames at the game's pace until done() holds or the time is
    // up; what `alongside` does runs on a thread of its own meanwhile.
    auto runHost = [&](double limitS, const std::function<bool()>& done) {
        const Clock::time_point start = Clock::now();
        while (msSince(start) < limitS * 1000.0 && !done()) {
            host.frame();
            const double wait = (1.0 - game.getTimer().alpha) / Kubrin::kTicksPerSecond;
            std::this_thread::sleep_for(std::chrono::duration<double>(std::clamp(wait, 0.001, 0.05)));
        }
    };

    auto honest = std::make_unique<Peer>("Ada", 1, true);
    std::atomic<bool> honestRuns{true};
    std::mutex honestLock;
    std::thread honestThread([&] {
        honest->connect(port);
        Clock::time_point nextChat = Clock::now();
        int line = 0;
        while (honestRuns) {
            {
                std::lock_guard lock(honestLock);
                honest->pump();
                if (honest->state == Peer::kSpawned && Clock::now() >= nextChat) {
                    honest->chat("ping " + std::to_string(line++));
                    nextChat += std::chrono::seconds(1);
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    runHost(60.0, [&] { return honest->state == Peer::kSpawned; });
    if (honest->state != Peer::kSpawned) {
        std::fprintf(stderr, "the honest player did not spawn\n");
        honestRuns = false;
        honestThread.join();
        return 1;
    }
    std::printf("host on port %u; the honest player logged in after %.0f ms and spawned after %.0f ms\n",
                static_cast<unsigned>(port), honest->loggedInMs, honest->spawnedMs);
    // The terrain around the honest player settles first.
    runHost(2.0, [] { return false; });

    bool allMet = true;
    uint64_t joiners = 0;
    for (Attack& attack : attacks(*honest)) {
        if (!only.empty() && attack.name != only) {
            continue;
        }
        std::vector<std::unique_ptr<Peer>> attackers = attack.peers();
        auto second = std::make_unique<Peer>("Bea" + std::to_string(joiners), 100 + joiners, true);
        ++joiners;
        size_t roundTripsBefore;
        {
            std::lock_guard lock(honestLock);
            roundTripsBefore = honest->roundTrips.size();
        }
        const long rssBefore = rssMiB();
        const int32_t ticksBefore = host.getLevel()->getTime();
        std::atomic<bool> attacking{true};
        std::thread attacker([&] {
            uint64_t step = 0;
            while (attacking) {
                attack.step(attackers, port, step++);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            for (auto& peer : attackers) {
                peer->net.disconnect();
            }
        });
        const Clock::time_point start = Clock::now();
        runHost(seconds, [] { return false; });
        const double elapsedS = msSince(start) / 1000.0;
        const int32_t ticks = host.getLevel()->getTime() - ticksBefore;
        const long rssAfter = rssMiB();
        size_t roundTripsAfter;
        {
            std::lock_guard lock(honestLock);
            roundTripsAfter = honest->roundTrips.size();
        }

        // The second player joins while the attack goes on.
        std::atomic<bool> joining{true};
        std::thread joiner([&] {
            second->connect(port);
            while (joining && second->state != Peer::kSpawned && second->state != Peer::kGone) {
                second->pump();
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });
        runHost(ServerNetworkHandler::kLoginDeadlineMs / 1000.0 + 20.0,
                [&] { return second->state == Peer::kSpawned || second->state == Peer::kGone; });
        joining = false;
        joiner.join();
        attacking = false;
        attacker.join();
        second->net.disconnect();
        runHost(0.5, [] { return false; });

        std::vector<double> trips;
        {
            std::lock_guard lock(honestLock);
            // Those of the attack alone: a player's join makes its terrain.
            trips.assign(honest->roundTrips.begin() + static_cast<long>(roundTripsBefore),
                         honest->roundTrips.begin() + static_cast<long>(roundTripsAfter));
        }
        std::sort(trips.begin(), trips.end());
        const double tps = ticks / elapsedS;
        const double worst = trips.empty() ? -1.0 : trips.back();
        const bool joined = second->loggedInMs >= 0.0 && second->loggedInMs < ServerNetworkHandler::kLoginDeadlineMs;
        const bool met = tps >= 19.0 && !trips.empty() && worst < 100.0 && joined && honest->state == Peer::kSpawned;
        allMet = allMet && met;
        std::printf("%-12s %5.1f ticks/s | round trip median %6.1f ms, worst %6.1f ms (%zu lines) | memory %ld -> %ld "
                    "MiB | second player: logged in %s after %.0f ms, spawned after %.0f ms | %s\n",
                    attack.name.c_str(), tps, trips.empty() ? -1.0 : trips[trips.size() / 2], worst, trips.size(),
                    rssBefore, rssAfter, joined ? "in time" : "NOT in time", second->loggedInMs, second->spawnedMs,
                    met ? "met" : "MISSED");
        std::fflush(stdout);
    }
    honestRuns = false;
    honestThread.join();
    honest->net.disconnect();
    return allMet ? 0 : 1;
}
