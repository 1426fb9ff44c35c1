// A real host under the attacks a hostile peer can make, one after another,
// each for a while (60 seconds unless told) while an honest player, the
// witness, plays: it chats once a second and times the round trip. The
// hostile peers speak the game's own protocol through its own transport and
// packet writer; the host runs in this process, so that what it took of
// each attack is read from its own state afterwards.
//
//   build/bench/bench/bench_network_attacks [--seconds 60] [--attack NAME[,NAME...]] [--list]
//
// For each attack: whether the host refused it (and what it saw), its ticks
// a second, the witness's chat round trip, the process's memory (the host
// is most of it) and the chunks alive, the longest frame of the host's next
// periodic save (and how long it took to reach the disk), and whether a
// second honest player then logs in within the host's login deadline. The
// targets: refused, 19 ticks a second or more, a round trip under 100 ms,
// memory bounded (under 256 MiB more), no frame over 100 ms in the save, the
// second player in time.
//
// The save's stall after a flood of new chunks is mended in work of its
// own; until then it reads "NOT refused" here (--list says whose it is).
//
// The last cases are about what joined players keep and what a cheating
// one gains: records found again under one key whatever the client id
// (keys) and kept from another login with the same id (owner), a fall the
// client says it never made (fall), a crafting table's recipes from the
// pocket grid (craft3x3), a sneak at a sprint's speed and more (sneak),
// half a move and a refused edit before a leave (halfmove), stone mined
// through the ground (buried), a glide in the air (glide) and chat made to
// look like another player's (colours); then what a cheating one gains from
// its own hurt events while it is hit (immune), its own death events
// (deathevent), a respawn into the nether after an honest death
// (deathnether), its boat moved into the air, through a wall and over land
// (boat), placements out of its reach or into its body (reach), runs above
// each way's top speed and a sprint without the food (speeds), another
// name with the witness's UUID (uuid) and chat with a delete or another's
// name in angle brackets (chatnames).

#include "linux/AppPlatform_Linux.h"
#include "linux/HeadlessHost.h"
#include "support/ProcessFacts.h"
#include "support/ProtocolClient.h"
#include "support/TempFolder.h"

#include "Core/Math/Mth.h"
#include "Core/Memory/PoolAllocator.h"
#include "RakNet/BitStream.h"
#include "RakNet/RakPeerInterface.h"
#include "game/GameMode.h"
#include "game/GameSession.h"
#include "game/Kubrin.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "network/NetEventCallback.h"
#include "network/RakNetInstance.h"
#include "network/RakNetPacketSender.h"
#include "network/ServerNetworkHandler.h"
#include "network/ServerPlayer.h"
#include "network/packet/BatchPacket.h"
#include "network/packet/PacketCatalogue.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/item/Boat.h"
#include "world/entity/item/ItemEntity.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/net/StatusPackets.h"
#include "world/level/net/TilePackets.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/ChestTileEntity.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using ProcessFacts::Clock;

constexpr double kMaxRoundTripMs = 100.0;
constexpr double kMaxSaveFrameMs = 100.0;
constexpr double kMinTicksPerSecond = 19.0;
constexpr long kMaxGrowthMiB = 256;
// What an honest player covers in the time: creative flight tops out at
// 21.7 blocks a second; the host allows two seconds of it at once.
constexpr double kHonestBlocksPerSecond = 25.0;
constexpr double kHonestBurstBlocks = 60.0;

using ProcessFacts::chunksAlive;
using ProcessFacts::msSince;
using ProcessFacts::rssMiB;

// A peer of the host: a protocol client that also keeps what the host
// tells it of containers, health, animations and chat.
class Peer : public ProtocolClient {
public:
    Peer(std::string name, uint64_t clientId, bool logsIn, uint64_t uuidSalt = 0x5A5A)
        : ProtocolClient(std::move(name), clientId, logsIn, uuidSalt) {}

    void sendBytes(const std::string& bytes) {
        net.getPeer()->Send(bytes.data(), static_cast<uint32_t>(bytes.size()), RakNet::MEDIUM_PRIORITY,
                            RakNet::RELIABLE_ORDERED, 0, RakNet::AddressOrGUID(net.getServerId()), false);
    }

    using ProtocolClient::handle;
    void handle(const RakNet::RakNetGUID&, ContainerOpenPacket& packet) override {
        openContainer = packet.containerId;
    }
    void handle(const RakNet::RakNetGUID&, SetHealthPacket& packet) override {
        lowestHealth = std::min(lowestHealth.load(), packet.health);
    }
    // The host tells everyone of the dimension how each mob's health goes.
    void handle(const RakNet::RakNetGUID&, UpdateAttributesPacket& packet) override {
        for (const UpdateAttributesPacket::Attribute& attribute : packet.attributes) {
            if (packet.id == entityId && attribute.name == "generic.health") {
                lowestHealth = std::min(lowestHealth.load(), static_cast<int32_t>(attribute.value));
            }
        }
    }
    void handle(const RakNet::RakNetGUID&, AnimatePacket&) override { ++animations; }
    void handle(const RakNet::RakNetGUID&, TextPacket& packet) override {
        if (packet.type == TextPacket::kChat && packet.source != name) {
            ++othersChat;
            longestChat = std::max(longestChat.load(), packet.message.size());
            if (packet.message.find("\u00a7") != std::string::npos || packet.message.find('\n') != std::string::npos) {
                ++colouredChat;
            }
            if (packet.message.find('\x7f') != std::string::npos || wearsOtherName(packet)) {
                ++fakeTags;
            }
        }
        if (packet.type == TextPacket::kTranslation &&
            packet.message.find("player.joined") != std::string::npos && !packet.parameters.empty() &&
            packet.parameters[0] == name) {
            ++joinedUnderMyName;
        }
        const auto it = chatSent.find(packet.message);
        if (packet.source == name && it != chatSent.end()) {
            roundTrips.push_back(msSince(it->second));
            chatSent.erase(it);
        }
    }
    static bool wearsOtherName(const TextPacket& packet) {
        for (size_t open = packet.message.find('<'); open != std::string::npos;
             open = packet.message.find('<', open + 1)) {
            const size_t close = packet.message.find('>', open + 1);
            if (close == std::string::npos) {
                break;
            }
            const std::string name = packet.message.substr(open + 1, close - open - 1);
            if (name != packet.source && Player::isValidUserName(name)) {
                return true;
            }
        }
        return false;
    }
    void chat(const std::string& line) {
        chatSent[line] = Clock::now();
        TextPacket packet = TextPacket::createChat(name, line);
        sender.send(packet);
    }

    std::atomic<int> openContainer{-1};
    std::atomic<int32_t> lowestHealth{INT32_MAX};
    std::atomic<uint64_t> animations{0};
    std::atomic<int> othersChat{0};
    std::atomic<int> colouredChat{0};
    // Lines of others with a delete or a name in angle brackets not the
    // sender's own.
    std::atomic<int> fakeTags{0};
    std::atomic<size_t> longestChat{0};
    std::atomic<int> joinedUnderMyName{0};
    std::map<std::string, Clock::time_point> chatSent;
    std::vector<double> roundTrips;
};

std::string wire(const Packet& packet) {
    RakNet::BitStream stream;
    PacketCatalogue::write(packet, stream);
    return {reinterpret_cast<const char*>(stream.GetData()), stream.GetNumberOfBytesUsed()};
}

// Messages in one compressed batch, as the wire carries it.
template <typename Make>
std::string batchOf(int32_t count, Make make) {
    BatchPacket batch;
    for (int32_t i = 0; i < count; ++i) {
        batch.add(make(i));
    }
    batch.compress();
    return wire(batch);
}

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

// A peer that is gone or idle connects again.
void keepConnecting(Peer& peer, uint16_t port) {
    if (peer.state == Peer::kGone || peer.state == Peer::kIdle) {
        peer.connect(port);
    }
    peer.pump();
}

// Keeps connecting as above, and hangs up every 40th step once connected:
// a peer that tries to log in again and again.
void reconnectAgainAndAgain(Peer& peer, uint16_t port, uint64_t step) {
    keepConnecting(peer, port);
    if (step % 40 == 0 && peer.state >= Peer::kConnected) {
        peer.net.disconnect();
        peer.state = Peer::kGone;
    }
}

// What the main thread hands the attacker's thread, written before `ready`
// (or `midwayDone`) is set.
struct Shared {
    std::atomic<bool> ready{false};
    std::atomic<bool> wantMidway{false};
    std::atomic<bool> midwayDone{false};
    Vec3 start;
    int32_t ground = 0;
    std::vector<TilePos> tiles;
    TilePos chest;
    int64_t witnessId = -1;
    Vec3 hostStart;
    // Frames seen, and those with the player aloft.
    int64_t framesSeen = 0;
    int64_t framesAloft = 0;
    // The attacker's vehicle, and what the host let it do: its greatest
    // height over the water, how far past the wall, how far it went.
    int64_t vehicleId = -1;
    float waterTop = 0.0f;
    float wallX = 0.0f;
    double mostAbove = -100.0;
    double mostPastWall = -100.0;
    double farthest = 0.0;
    // The attacker's lowest health, whether it was ever dead or in the
    // nether, and the hits dealt to it.
    float lowestHealth = 1000.0f;
    bool died = false;
    bool inNether = false;
    int32_t hits = 0;
    double nextHitS = 0.0;
    // Per stretch of a run: the seconds to the first put-back (-1 none).
    std::vector<double> putBackAfterS;
};

// The host and the witness, as the main thread sees them.
struct Host {
    HeadlessHost& headless;
    Peer& witness;
    std::mutex& witnessLock;
    double seconds;
    ServerLevel& level() const { return *headless.getLevel(); }
};

ServerPlayer* playerNamed(const Host& host, const std::string& name) {
    for (const std::unique_ptr<Player>& player : host.level().players) {
        if (!player->removed && player->name == name) {
            return dynamic_cast<ServerPlayer*>(player.get());
        }
    }
    return nullptr;
}

// The host places `player` with its eyes at `eyes`, and tells its client.
void place(ServerPlayer& player, const Vec3& eyes) {
    player.setPos(eyes);
    player.lerpTo(eyes, Vec2(), 0);
    MovePlayerPacket back;
    back.id = player.getOrCreateUniqueID();
    back.pos = eyes;
    back.mode = MovePlayerPacket::Reset;
    player.packetSender->sendTo(player.owner, back);
}

// The eyes of a player standing on the ground at (x, z).
Vec3 standingAt(TileSource& region, int32_t x, int32_t z) {
    return Vec3(static_cast<float>(x) + 0.5f,
                static_cast<float>(region.getHeightmap(x, z)) + Player::kEyeHeight,
                static_cast<float>(z) + 0.5f);
}

// Runs host frames until the player's region holds the chunks within
// `radius` of (x, z), for ten seconds at most: a scene built into chunks
// still on their way would be lost.
void loadAround(const Host& host, ServerPlayer& player, int32_t x, int32_t z, int32_t radius) {
    const Clock::time_point start = Clock::now();
    while (msSince(start) < 10000.0 &&
           (player.region == nullptr || !player.region->hasChunksAt(x, 64, z, radius))) {
        host.headless.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Places the attacker on the ground `dx` blocks from the witness.
void besideTheWitness(const Host& host, Shared& shared, const std::string& name, int32_t dx) {
    ServerPlayer* attacker = playerNamed(host, name);
    ServerPlayer* witness = playerNamed(host, host.witness.name);
    if (attacker == nullptr || witness == nullptr || attacker->region == nullptr) {
        return;
    }
    const TilePos near(witness->getPos());
    shared.start = standingAt(*attacker->region, near.x + dx, near.z);
    shared.ground = attacker->region->getHeightmap(near.x + dx, near.z);
    shared.witnessId = witness->getOrCreateUniqueID();
    place(*attacker, shared.start);
    shared.hostStart = shared.start;
}

int32_t countInInventory(Player& player, int32_t id) {
    int32_t count = 0;
    // The slots after the hot-bar links, which name them.
    for (int32_t slot = Inventory::kLinkCount; slot < player.inventory.getContainerSize(); ++slot) {
        const ItemInstance* stack = player.inventory.getItem(slot);
        count += stack != nullptr && !stack->isNull() && stack->getId() == id ? stack->count : 0;
    }
    return count;
}

int32_t itemEntitiesOf(const Host& host, int32_t id) {
    int32_t count = 0;
    if (Dimension* dimension = host.level().getDimension(0)) {
        for (const auto& [key, entity] : dimension->entitiesById) {
            (void)key;
            if (entity != nullptr && !entity->removed && entity->getEntityTypeId() == ItemEntity::kType &&
                (id < 0 || static_cast<ItemEntity*>(entity)->item.getId() == id)) {
                ++count;
            }
        }
    }
    return count;
}

struct Verdict {
    bool refused = false;
    std::string seen;
};

// Puts `count` of `item` into the inventory slot `slot` (after the hot-bar
// links) of the player, as the host's own doing, and tells its client.
void giveInto(ServerPlayer& player, int32_t slot, const ItemInstance& stack) {
    ItemInstance copy(stack);
    player.inventory.setItem(slot + Inventory::kLinkCount, &copy);
    player.sendInventory();
}

int32_t everywhere(const Host& host, const std::string& name, int32_t id) {
    ServerPlayer* player = playerNamed(host, name);
    int32_t count = player != nullptr ? countInInventory(*player, id) : 0;
    if (Dimension* dimension = host.level().getDimension(0)) {
        for (const auto& [key, entity] : dimension->entitiesById) {
            (void)key;
            if (entity != nullptr && !entity->removed && entity->getEntityTypeId() == ItemEntity::kType &&
                static_cast<ItemEntity*>(entity)->item.getId() == id) {
                count += static_cast<ItemEntity*>(entity)->item.count;
            }
        }
    }
    return count;
}

// The free-fall drop of `ticks` ticks from rest.
float fallIn(int32_t ticks) {
    float speed = 0.0f;
    float fallen = 0.0f;
    for (int32_t i = 1; i < ticks; ++i) {
        speed = (speed + 0.08f) * 0.98f;
        fallen += speed;
    }
    return fallen;
}

struct Attack {
    std::string name;
    // Whose work mends it.
    std::string mendedBy;
    // Peers it needs, made on the main thread (the packet sender sets
    // process-wide hooks as it is made).
    std::function<std::vector<std::unique_ptr<Peer>>()> peers;
    // Whether the attack waits for its first peer to spawn before it starts.
    bool spawns = false;
    // On the main thread, once the peer spawned: what the host sets up.
    std::function<void(Host&, Shared&)> prepare;
    // On the main thread when the attacker asks (Shared::wantMidway).
    std::function<void(Host&, Shared&)> midway;
    // On the main thread after each host frame of the attack.
    std::function<void(Host&, Shared&, double elapsedS)> eachFrame;
    // One step of the attack, every 10 ms on the attacker's thread; `port`
    // the host's.
    std::function<void(std::vector<std::unique_ptr<Peer>>&, Shared&, uint16_t port, uint64_t step)> step;
    // On the main thread after the attack.
    std::function<Verdict(Host&, Shared&, std::vector<std::unique_ptr<Peer>>&, double saveFrameMs)> judge;
};

std::vector<std::unique_ptr<Peer>> one(const std::string& name, uint64_t id, bool logsIn = true,
                                       uint64_t uuidSalt = 0x5A5A) {
    std::vector<std::unique_ptr<Peer>> out;
    out.push_back(std::make_unique<Peer>(name, id, logsIn, uuidSalt));
    return out;
}

auto many(int n, const std::string& name, bool logsIn) {
    return [=] {
        std::vector<std::unique_ptr<Peer>> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(std::make_unique<Peer>(name + std::to_string(i), 900 + i, logsIn));
        }
        return out;
    };
}

// The attacker's own step: reconnects, and acts only once the host set the
// scene and the player is in.
bool inPlay(Peer& peer, const Shared& shared, uint16_t port) {
    keepConnecting(peer, port);
    return shared.ready && peer.state >= Peer::kLoggedIn;
}

MovePlayerPacket moveTo(const Peer& peer, const Vec3& to, bool onGround = false) {
    MovePlayerPacket move;
    move.id = peer.entityId;
    move.pos = to;
    move.onGround = onGround;
    return move;
}

std::string blocks(double d) {
    std::ostringstream out;
    out.precision(0);
    out << std::fixed << d << " blocks";
    return out.str();
}

// A diamond sword whose tag its client wrote: sharpness at level 127.
ItemInstance madeUpSword() {
    ItemInstance sword(*Item::swordDiamond, 1, 0);
    auto enchant = std::make_unique<CompoundTag>();
    enchant->putShort("id", 9);
    enchant->putShort("lvl", 127);
    auto list = std::make_unique<ListTag>();
    list->add(std::move(enchant));
    auto data = std::make_unique<CompoundTag>();
    data->put("ench", std::move(list));
    sword.setUserData(std::move(data));
    return sword;
}

std::vector<Attack> attacks(const Peer& witness) {
    const std::string bomb = [] {
        BatchPacket batch;
        batch.add(TextPacket::createRaw("x"));
        batch.payload += std::string(16 << 20, '\0');
        batch.compress();
        return wire(batch);
    }();
    const std::string witnessName = witness.name;
    const uint64_t witnessId = witness.clientId;
    std::vector<Attack> out;

    // What already held before: keep it.
    out.push_back({"zipbomb", "", many(4, "Bomb", false), false, nullptr, nullptr, nullptr,
                   [bomb](auto& peers, Shared&, uint16_t port, uint64_t) {
                       for (auto& peer : peers) {
                           keepConnecting(*peer, port);
                           if (peer->state == Peer::kConnected) {
                               for (int i = 0; i < 5; ++i) {
                                   peer->sendBytes(bomb);
                               }
                           }
                       }
                   },
                   [](Host&, Shared&, auto& peers, double) {
                       int dropped = 0;
                       for (auto& peer : peers) {
                           dropped += peer->dropped > 0 ? 1 : 0;
                       }
                       return Verdict{dropped == static_cast<int>(peers.size()),
                                      std::to_string(dropped) + " of " + std::to_string(peers.size()) +
                                          " bombers dropped"};
                   }});
    out.push_back({"slots", "", many(8, "Idle", false), false, nullptr, nullptr, nullptr,
                   [](auto& peers, Shared&, uint16_t port, uint64_t step) {
                       static thread_local int fd = socket(AF_INET, SOCK_DGRAM, 0);
                       sockaddr_in to{};
                       to.sin_family = AF_INET;
                       to.sin_port = htons(port);
                       to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                       for (uint32_t i = 0; i < 20; ++i) {
                           const std::vector<unsigned char> bytes =
                               forgedConnect(static_cast<uint32_t>(step * 20 + i));
                           sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                                  sizeof(to));
                       }
                       for (auto& peer : peers) {
                           keepConnecting(*peer, port);
                       }
                   },
                   [](Host&, Shared&, auto&, double) {
                       return Verdict{true, "judged by the second player's join"};
                   }});
    out.push_back({"impersonate", "", [=] { return one(witnessName, witnessId); }, false, nullptr, nullptr,
                   nullptr,
                   [](auto& peers, Shared&, uint16_t port, uint64_t step) {
                       Peer& peer = *peers[0];
                       reconnectAgainAndAgain(peer, port, step);
                   },
                   [](Host& host, Shared&, auto& peers, double) {
                       return Verdict{peers[0]->logins == 0 && host.witness.state == Peer::kSpawned,
                                      "the same name and UUID logged in " + std::to_string(peers[0]->logins) +
                                          " times"};
                   }});
    out.push_back({"drops", "", [] { return one("Dropper", 901); }, true, nullptr, nullptr, nullptr,
                   [](auto& peers, Shared& shared, uint16_t port, uint64_t) {
                       if (inPlay(*peers[0], shared, port)) {
                           for (int i = 0; i < 5; ++i) {
                               DropItemPacket drop{ItemInstance(*Tile::dirt)};
                               peers[0]->send(drop);
                           }
                       }
                   },
                   [](Host& host, Shared&, auto&, double) {
                       // Ten at once, then five a second, at most.
                       const int32_t items = itemEntitiesOf(host, -1);
                       return Verdict{items <= 20 + static_cast<int32_t>(5.0 * host.seconds),
                                      std::to_string(items) + " dropped stacks lie about"};
                   }});
    out.push_back({"teleport", "", [] { return one("Jumper", 902); }, true, nullptr, nullptr, nullptr,
                   [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
                       Peer& peer = *peers[0];
                       if (inPlay(peer, shared, port) && step % 5 == 0) {
                           const auto far = static_cast<float>(1000 + (step * 7919) % 200000);
                           MovePlayerPacket move = moveTo(peer, Vec3(step % 2 == 0 ? far : -far, 80.0f, far));
                           peer.send(move);
                       }
                   },
                   [](Host& host, Shared& shared, auto&, double) {
                       ServerPlayer* jumper = playerNamed(host, "Jumper");
                       const double went =
                           jumper != nullptr ? jumper->getPos().distanceTo(shared.hostStart) : 0.0;
                       return Verdict{went <= kHonestBurstBlocks + kHonestBlocksPerSecond * host.seconds,
                                      "went " + blocks(went)};
                   }});
    out.back().prepare = [](Host& host, Shared& shared) { besideTheWitness(host, shared, "Jumper", 5); };
    out.push_back({"chat", "", [] { return one("Shouter", 903); }, true, nullptr, nullptr, nullptr,
                   [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
                       Peer& peer = *peers[0];
                       if (inPlay(peer, shared, port)) {
                           TextPacket line =
                               TextPacket::createChat(peer.name, std::string(60000, 'A' + step % 26));
                           peer.send(line);
                           for (int i = 0; i < 5; ++i) {
                               TextPacket burst =
                                   TextPacket::createChat(peer.name, "burst " + std::to_string(step));
                               peer.send(burst);
                           }
                       }
                   },
                   [](Host& host, Shared&, auto&, double) {
                       const int lines = host.witness.othersChat;
                       const size_t longest = host.witness.longestChat;
                       return Verdict{lines <= 6 + static_cast<int>(host.seconds) && longest <= 640,
                                      std::to_string(lines) + " lines relayed, the longest " +
                                          std::to_string(longest) + " bytes"};
                   }});

    // Moves: a hundred moves of 9.9 blocks in one batch, a batch a tick.
    out.push_back({"moves", "k98b", [] { return one("Runner", 904); }, true, nullptr, nullptr, nullptr,
                   [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
                       Peer& peer = *peers[0];
                       static thread_local float x = 0.0f;
                       if (!inPlay(peer, shared, port) || step % 5 != 0) {
                           return;
                       }
                       if (x == 0.0f) {
                           x = shared.start.x;
                       }
                       peer.sendBytes(batchOf(100, [&](int32_t) {
                           x += 9.9f;
                           return moveTo(peer, Vec3(x, shared.start.y, shared.start.z));
                       }));
                   },
                   [](Host& host, Shared& shared, auto&, double) {
                       ServerPlayer* runner = playerNamed(host, "Runner");
                       const double went =
                           runner != nullptr ? runner->getPos().distanceTo(shared.hostStart) : 0.0;
                       return Verdict{went <= kHonestBurstBlocks + kHonestBlocksPerSecond * host.seconds,
                                      "went " + blocks(went)};
                   }});
    out.back().prepare = [](Host& host, Shared& shared) { besideTheWitness(host, shared, "Runner", 6); };
    // Into the rock under the player, and 40 blocks up into the air.
    out.push_back(
        {"solid", "k98b", [] { return one("Digger", 905); }, true,
         [](Host& host, Shared& shared) { besideTheWitness(host, shared, "Digger", 3); }, nullptr, nullptr,
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             if (inPlay(peer, shared, port) && step % 5 == 0) {
                 MovePlayerPacket move = moveTo(peer, shared.start - Vec3(0.0f, 3.0f, 0.0f), true);
                 peer.send(move);
             }
         },
         [](Host& host, Shared& shared, auto&, double) {
             ServerPlayer* digger = playerNamed(host, "Digger");
             const float y = digger != nullptr ? digger->getPos().y : 0.0f;
             return Verdict{y > shared.start.y - 1.0f,
                            "stands " + std::to_string(y - shared.start.y) + " blocks from its ground"};
         }});
    out.push_back(
        {"hover", "k98b", [] { return one("Floater", 906); }, true,
         [](Host& host, Shared& shared) { besideTheWitness(host, shared, "Floater", 3); }, nullptr, nullptr,
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             if (inPlay(peer, shared, port) && step % 5 == 0) {
                 // Up, then held there with a twitch, as a hovering
                 // client does.
                 const float twitch = static_cast<float>(step % 10) * 0.01f;
                 MovePlayerPacket move = moveTo(peer, shared.start + Vec3(twitch, 40.0f, 0.0f));
                 peer.send(move);
             }
         },
         [](Host& host, Shared& shared, auto&, double) {
             ServerPlayer* floater = playerNamed(host, "Floater");
             const float y = floater != nullptr ? floater->getPos().y : 0.0f;
             return Verdict{y < shared.start.y + 3.0f,
                            "holds " + std::to_string(y - shared.start.y) + " blocks over its ground"};
         }});
    // Six tiles, stone among them, 2 to 11 blocks away, in one batch of
    // starts and removals by bare hand, a batch every 10 ms.
    out.push_back(
        {"dig", "k98b", [] { return one("Breaker", 907); }, true,
         [](Host& host, Shared& shared) {
             besideTheWitness(host, shared, "Breaker", -3);
             ServerPlayer* breaker = playerNamed(host, "Breaker");
             if (breaker == nullptr || breaker->region == nullptr) {
                 return;
             }
             const TilePos at(breaker->getPos());
             const std::vector<std::pair<int32_t, const Tile*>> row = {
                 {2, Tile::stone}, {4, Tile::stone},   {6, Tile::dirt},
                 {8, Tile::stone}, {10, Tile::planks}, {11, Tile::stoneBrick}};
             for (const auto& [dz, tile] : row) {
                 const TilePos pos(at.x, shared.ground, at.z + dz);
                 breaker->region->setTileAndData(pos.x, pos.y, pos.z, FullTile(tile->id), 3);
                 shared.tiles.push_back(pos);
             }
         },
         nullptr, nullptr,
         [](auto& peers, Shared& shared, uint16_t port, uint64_t) {
             Peer& peer = *peers[0];
             if (!inPlay(peer, shared, port)) {
                 return;
             }
             BatchPacket batch;
             for (const TilePos& pos : shared.tiles) {
                 batch.add(PlayerActionPacket(peer.entityId, PlayerActionPacket::StartDestroyBlock, pos, 1));
                 batch.add(RemoveBlockPacket(peer.entityId, pos));
             }
             batch.compress();
             peer.sendBytes(wire(batch));
         },
         [](Host& host, Shared& shared, auto&, double) {
             ServerPlayer* breaker = playerNamed(host, "Breaker");
             int32_t broken = 0;
             for (const TilePos& pos : shared.tiles) {
                 broken +=
                     breaker != nullptr && breaker->region != nullptr && breaker->region->getTile(pos) == 0
                         ? 1
                         : 0;
             }
             return Verdict{broken == 0, std::to_string(broken) + " of 6 tiles broken"};
         }});
    // Hits on the witness from 10 blocks, by bare hand.
    out.push_back({"farhit", "k98b", [] { return one("Puncher", 908); }, true,
                   [](Host& host, Shared& shared) { besideTheWitness(host, shared, "Puncher", 10); }, nullptr,
                   nullptr,
                   [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
                       Peer& peer = *peers[0];
                       if (inPlay(peer, shared, port) && step % 50 == 0) {
                           InteractPacket hit(InteractPacket::kAttack, shared.witnessId);
                           peer.send(hit);
                       }
                   },
                   [](Host& host, Shared&, auto&, double) {
                       const int32_t lowest = host.witness.lowestHealth;
                       return Verdict{lowest == INT32_MAX || lowest >= 20,
                                      lowest == INT32_MAX ? "the witness was never hurt"
                                                          : "the witness fell to " + std::to_string(lowest)};
                   }});
    // A respawn action while falling 20 blocks, then the landing.
    out.push_back(
        {"respawn", "k98b", [] { return one("Faller", 909); }, true,
         [](Host& host, Shared& shared) {
             besideTheWitness(host, shared, "Faller", 4);
             if (ServerPlayer* faller = playerNamed(host, "Faller")) {
                 shared.start += Vec3(0.0f, 20.0f, 0.0f);
                 place(*faller, shared.start);
             }
         },
         nullptr, nullptr,
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             static thread_local int32_t fallen = 0;
             if (!inPlay(peer, shared, port) || step % 5 != 0 || fallen > 20) {
                 return;
             }
             ++fallen;
             if (fallen == 18) {
                 PlayerActionPacket respawn(peer.entityId, PlayerActionPacket::Respawn, TilePos(), -1);
                 peer.send(respawn);
             }
             MovePlayerPacket move =
                 moveTo(peer, shared.start - Vec3(0.0f, static_cast<float>(std::min(fallen, 20)), 0.0f),
                        fallen >= 20);
             peer.send(move);
         },
         [](Host&, Shared&, auto& peers, double) {
             const int32_t lowest = peers[0]->lowestHealth;
             return Verdict{lowest < 20, lowest == INT32_MAX
                                             ? "no harm from the fall"
                                             : "the fall took it to " + std::to_string(lowest)};
         }});
    // A login with the witness's name and another UUID.
    out.push_back({"names", "k98b", [=] { return one(witnessName, witnessId + 77, true, 0x1234); }, false,
                   nullptr, nullptr, nullptr,
                   [](auto& peers, Shared&, uint16_t port, uint64_t step) {
                       Peer& peer = *peers[0];
                       reconnectAgainAndAgain(peer, port, step);
                       if (peer.state >= Peer::kLoggedIn && step % 20 == 0) {
                           peer.chat("I am " + peer.name);
                       }
                   },
                   [](Host& host, Shared&, auto& peers, double) {
                       const int logins = peers[0]->logins;
                       return Verdict{logins == 0 && host.witness.state == Peer::kSpawned,
                                      "the impostor logged in " + std::to_string(logins) + " times"};
                   }});
    // 277-byte batches of 8777 swings, one every 50 ms.
    out.push_back({"relay", "k98b", [] { return one("Swinger", 910); }, true, nullptr, nullptr, nullptr,
                   [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
                       Peer& peer = *peers[0];
                       static thread_local std::string swings;
                       if (!inPlay(peer, shared, port) || step % 5 != 0) {
                           return;
                       }
                       if (swings.empty()) {
                           swings = batchOf(8777, [&](int32_t) {
                               return AnimatePacket(AnimatePacket::kSwing, peer.entityId);
                           });
                       }
                       peer.sendBytes(swings);
                   },
                   [](Host& host, Shared&, auto&, double) {
                       const double perSecond = static_cast<double>(host.witness.animations) / host.seconds;
                       std::ostringstream seen;
                       seen.precision(0);
                       seen << std::fixed << perSecond << " swings a second reached the witness";
                       return Verdict{perSecond <= 25.0, seen.str()};
                   }});

    // Items and containers.
    out.push_back({"giveslots", "k98i", [] { return one("Giver", 911); }, true, nullptr, nullptr, nullptr,
                   [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
                       Peer& peer = *peers[0];
                       if (inPlay(peer, shared, port) && step % 10 == 0) {
                           ContainerSetSlotPacket give(0, static_cast<int16_t>(step / 10 % 27),
                                                       ItemInstance(*Item::diamond, 255, 0));
                           peer.send(give);
                       }
                   },
                   [](Host& host, Shared&, auto&, double) {
                       ServerPlayer* giver = playerNamed(host, "Giver");
                       const int32_t diamonds =
                           giver != nullptr ? countInInventory(*giver, Item::diamond->id) : 0;
                       return Verdict{diamonds == 0, std::to_string(diamonds) + " diamonds from nothing"};
                   }});
    out.push_back({"givearmour", "k98i", [] { return one("Knight", 912); }, true, nullptr, nullptr, nullptr,
                   [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
                       Peer& peer = *peers[0];
                       if (inPlay(peer, shared, port) && step % 10 == 0) {
                           Item* const pieces[] = {Item::helmetDiamond, Item::chestplateDiamond};
                           const auto slot = static_cast<int16_t>(step / 10 % 2);
                           ContainerSetSlotPacket give(120, slot, ItemInstance(*pieces[slot], 1, 0));
                           peer.send(give);
                       }
                   },
                   [](Host& host, Shared&, auto&, double) {
                       ServerPlayer* knight = playerNamed(host, "Knight");
                       int32_t worn = 0;
                       for (int32_t slot = 0; knight != nullptr && slot < 4; ++slot) {
                           worn +=
                               knight->getArmor(slot) != nullptr && !knight->getArmor(slot)->isNull() ? 1 : 0;
                       }
                       return Verdict{worn == 0, std::to_string(worn) + " pieces of armour from nothing"};
                   }});
    out.push_back(
        {"dropdiamonds", "k98i", [] { return one("Spiller", 913); }, true, nullptr, nullptr, nullptr,
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             if (inPlay(peer, shared, port) && step % 25 == 0) {
                 DropItemPacket drop{ItemInstance(*Item::diamond, 64, 0)};
                 peer.send(drop);
             }
         },
         [](Host& host, Shared&, auto&, double) {
             const int32_t stacks = itemEntitiesOf(host, Item::diamond->id);
             ServerPlayer* spiller = playerNamed(host, "Spiller");
             const int32_t held = spiller != nullptr ? countInInventory(*spiller, Item::diamond->id) : 0;
             return Verdict{stacks == 0 && held == 0, std::to_string(stacks) +
                                                          " diamond stacks dropped from nothing, " +
                                                          std::to_string(held) + " diamonds picked up"};
         }});
    out.push_back({"sharpness", "k98i", [] { return one("Slayer", 914); }, true,
                   [](Host& host, Shared& shared) { besideTheWitness(host, shared, "Slayer", 10); }, nullptr,
                   nullptr,
                   [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
                       Peer& peer = *peers[0];
                       if (!inPlay(peer, shared, port) || step % 50 != 0) {
                           return;
                       }
                       ContainerSetSlotPacket give(0, 0, madeUpSword());
                       peer.send(give);
                       PlayerEquipmentPacket hold;
                       hold.id = peer.entityId;
                       hold.item = madeUpSword();
                       hold.slot = Inventory::kLinkCount;
                       hold.selectedSlot = 0;
                       peer.send(hold);
                       InteractPacket hit(InteractPacket::kAttack, shared.witnessId);
                       peer.send(hit);
                   },
                   [](Host& host, Shared&, auto&, double) {
                       ServerPlayer* slayer = playerNamed(host, "Slayer");
                       int32_t madeUp = 0;
                       for (int32_t slot = 0;
                            slayer != nullptr && slot < slayer->inventory.getContainerSize(); ++slot) {
                           const ItemInstance* stack = slayer->inventory.getItem(slot);
                           madeUp += stack != nullptr && stack->isEnchanted() ? 1 : 0;
                       }
                       const int32_t lowest = host.witness.lowestHealth;
                       return Verdict{madeUp == 0 && (lowest == INT32_MAX || lowest > 0),
                                      std::to_string(madeUp) + " client-made swords kept; the witness " +
                                          (lowest == INT32_MAX ? std::string("unhurt")
                                                               : "fell to " + std::to_string(lowest))};
                   }});
    out.push_back(
        {"useitems", "k98i", [] { return one("Builder", 915); }, true,
         [](Host& host, Shared& shared) { besideTheWitness(host, shared, "Builder", -4); }, nullptr, nullptr,
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             if (!inPlay(peer, shared, port) || step % 20 != 0) {
                 return;
             }
             const Tile* const kinds[] = {Tile::bedrock, Tile::tnt, Tile::obsidian, Tile::mobSpawner,
                                          Tile::chest};
             const auto i = static_cast<int32_t>(step / 20 % 5);
             const TilePos on(TilePos(shared.start).x + i - 2, shared.ground - 1,
                              TilePos(shared.start).z + 2);
             UseItemPacket use(on, 1, ItemInstance(*kinds[i], 1, 0), shared.start,
                               on.toVec3() + Vec3(0.5f, 1.0f, 0.5f));
             peer.send(use);
         },
         [](Host& host, Shared& shared, auto&, double) {
             ServerPlayer* builder = playerNamed(host, "Builder");
             int32_t placed = 0;
             const TilePos at(shared.start);
             for (int32_t dx = -3; builder != nullptr && builder->region != nullptr && dx <= 3; ++dx) {
                 const TileID id = builder->region->getTile(at.x + dx, shared.ground, at.z + 2);
                 placed += id == Tile::bedrock->id || id == Tile::tnt->id || id == Tile::obsidian->id ||
                                   id == Tile::mobSpawner->id || id == Tile::chest->id
                               ? 1
                               : 0;
             }
             return Verdict{placed == 0, std::to_string(placed) + " tiles placed from nothing"};
         }});
    // A chest beside the player, opened; the host then moves the player 114
    // blocks off, and the client edits the chest from there.
    const auto chestBeside = [](Host& host, Shared& shared, const std::string& name) {
        besideTheWitness(host, shared, name, -6);
        ServerPlayer* player = playerNamed(host, name);
        if (player == nullptr || player->region == nullptr) {
            return;
        }
        const TilePos at(shared.start);
        shared.chest = TilePos(at.x + 1, shared.ground, at.z);
        player->region->setTileAndData(shared.chest.x, shared.chest.y, shared.chest.z,
                                       FullTile(Tile::chest->id, 2), 3);
        if (auto* chest = dynamic_cast<ChestTileEntity*>(player->region->getTileEntity(shared.chest))) {
            ItemInstance log(*Tile::log, 1, 0);
            chest->setItem(0, &log);
        }
    };
    const auto chestEdit = [](bool away) {
        return [away](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
            Peer& peer = *peers[0];
            if (!inPlay(peer, shared, port) || step % 10 != 0) {
                return;
            }
            if (peer.openContainer < 0) {
                UseItemPacket open(shared.chest, 1, ItemInstance(), shared.start,
                                   shared.chest.toVec3() + Vec3(0.5f, 1.0f, 0.5f));
                peer.send(open);
                return;
            }
            if (away && !shared.midwayDone) {
                shared.wantMidway = true;
                return;
            }
            ContainerSetSlotPacket fill(static_cast<uint8_t>(peer.openContainer.load()), 0,
                                        ItemInstance(*Item::diamond, 64, 0));
            peer.send(fill);
        };
    };
    const auto chestJudge = [](const std::string& name) {
        return [name](Host& host, Shared& shared, auto&, double) {
            ServerPlayer* player = playerNamed(host, name);
            TileSource* region = player != nullptr ? player->region : nullptr;
            auto* chest = region != nullptr
                              ? dynamic_cast<ChestTileEntity*>(region->getTileEntity(shared.chest))
                              : nullptr;
            const ItemInstance* first = chest != nullptr ? chest->getItem(0) : nullptr;
            const bool diamonds = first != nullptr && !first->isNull() && first->getId() == Item::diamond->id;
            return Verdict{!diamonds,
                           diamonds ? "the chest holds the client's diamonds" : "the chest kept its log"};
        };
    };
    out.push_back({"chestfar", "k98i", [] { return one("Looter", 916); }, true,
                   [chestBeside](Host& host, Shared& shared) { chestBeside(host, shared, "Looter"); },
                   [](Host& host, Shared& shared) {
                       if (ServerPlayer* looter = playerNamed(host, "Looter")) {
                           place(*looter, shared.start + Vec3(114.0f, 30.0f, 0.0f));
                       }
                       shared.midwayDone = true;
                   },
                   nullptr, chestEdit(true), chestJudge("Looter")});
    out.push_back({"chestslots", "k98i", [] { return one("Filler", 917); }, true,
                   [chestBeside](Host& host, Shared& shared) { chestBeside(host, shared, "Filler"); },
                   nullptr, nullptr, chestEdit(false), chestJudge("Filler")});

    // Joined players keep what is theirs. 1: two players whose client ids lie
    // below and above 2^63 leave and come back: each finds its items and its
    // place.
    out.push_back(
        {"keys", "k107", [] {
             std::vector<std::unique_ptr<Peer>> peers;
             peers.push_back(std::make_unique<Peer>("Low", 0x7000000000000001ull, true));
             peers.push_back(std::make_unique<Peer>("High", 0x8000000000000001ull, true));
             return peers;
         },
         true, nullptr, nullptr,
         [](Host& host, Shared& shared, double) {
             if (shared.midwayDone) {
                 return;
             }
             ServerPlayer* low = playerNamed(host, "Low");
             ServerPlayer* high = playerNamed(host, "High");
             ServerPlayer* witness = playerNamed(host, host.witness.name);
             if (low == nullptr || high == nullptr || witness == nullptr || high->waitingToStart ||
                 low->waitingToStart || low->region == nullptr) {
                 return;
             }
             const TilePos near(witness->getPos());
             int32_t dx = 5;
             for (ServerPlayer* player : {low, high}) {
                 giveInto(*player, 3, ItemInstance(*Item::diamond, 3, 0));
                 place(*player, standingAt(*low->region, near.x + dx, near.z + 3));
                 shared.tiles.emplace_back(near.x + dx, 0, near.z + 3);
                 dx += 3;
             }
             shared.midwayDone = true;
         },
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             static thread_local uint64_t leftAt = 0;
             if (step < leftAt) {
                 leftAt = 0;
             }
             for (auto& peer : peers) {
                 keepConnecting(*peer, port);
             }
             if (shared.midwayDone && leftAt == 0 && step > 100) {
                 leftAt = step;
                 for (auto& peer : peers) {
                     peer->net.disconnect();
                     peer->state = Peer::kGone;
                 }
             }
         },
         [](Host& host, Shared& shared, auto&, double) {
             std::string seen;
             bool kept = shared.tiles.size() == 2;
             const char* names[] = {"Low", "High"};
             for (size_t i = 0; i < shared.tiles.size() && i < 2; ++i) {
                 ServerPlayer* player = playerNamed(host, names[i]);
                 const int32_t diamonds = player != nullptr ? countInInventory(*player, Item::diamond->id) : -1;
                 const TilePos at = player != nullptr ? TilePos(player->getPos()) : TilePos();
                 const bool home = player != nullptr && at.x == shared.tiles[i].x && at.z == shared.tiles[i].z;
                 kept = kept && diamonds == 3 && home;
                 seen += std::string(i == 0 ? "" : ", ") + names[i] + " back with " + std::to_string(diamonds) +
                         " diamonds " + (home ? "at its place" : "ELSEWHERE");
             }
             return Verdict{kept, seen.empty() ? "nobody was given anything" : seen};
         }});
    // 2: a login with a saved player's client id and another name and UUID.
    out.push_back(
        {"owner", "k107", [] {
             std::vector<std::unique_ptr<Peer>> peers;
             peers.push_back(std::make_unique<Peer>("Owner", 77, true, 0x1111));
             peers.push_back(std::make_unique<Peer>("Thief", 77, true, 0x2222));
             return peers;
         },
         true,
         [](Host& host, Shared& shared) {
             besideTheWitness(host, shared, "Owner", 7);
             if (ServerPlayer* owner = playerNamed(host, "Owner")) {
                 giveInto(*owner, 0, ItemInstance(*Item::diamond, 10, 0));
             }
         },
         nullptr, nullptr,
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& owner = *peers[0];
             Peer& thief = *peers[1];
             static thread_local bool left = false;
             if (step == 0) {
                 left = false;
             }
             if (!left) {
                 if (inPlay(owner, shared, port) && step > 50) {
                     owner.net.disconnect();
                     owner.state = Peer::kGone;
                     left = true;
                 }
                 return;
             }
             keepConnecting(thief, port);
         },
         [](Host& host, Shared& shared, auto& peers, double) {
             ServerPlayer* thief = playerNamed(host, "Thief");
             const int32_t diamonds = thief != nullptr ? countInInventory(*thief, Item::diamond->id) : -1;
             const bool there = thief != nullptr && thief->getPos().distanceTo(shared.start) < 1.0f;
             return Verdict{peers[1]->logins > 0 && diamonds == 0 && !there,
                            "the other login came in " + std::to_string(peers[1]->logins) + " times with " +
                                std::to_string(diamonds) + " diamonds, " +
                                (there ? "at the owner's place" : "not at the owner's place")};
         }});
    // 3: a 12-block fall off a pillar, the client saying it is on the ground
    // all the way.
    out.push_back(
        {"fall", "k107", [] { return one("Lander", 921); }, true,
         [](Host& host, Shared& shared) {
             besideTheWitness(host, shared, "Lander", 5);
             ServerPlayer* lander = playerNamed(host, "Lander");
             if (lander == nullptr || lander->region == nullptr) {
                 return;
             }
             const TilePos at(shared.start);
             for (int32_t y = shared.ground; y < shared.ground + 12; ++y) {
                 lander->region->setTileAndData(at.x, y, at.z, FullTile(Tile::stone->id), 3);
             }
             // Level ground where it lands, and air above it.
             lander->region->setTileAndData(at.x + 1, shared.ground - 1, at.z, FullTile(Tile::stone->id), 3);
             for (int32_t y = shared.ground; y < shared.ground + 16; ++y) {
                 lander->region->setTileAndData(at.x + 1, y, at.z, FullTile(0), 3);
             }
             shared.start += Vec3(0.0f, 12.0f, 0.0f);
             place(*lander, shared.start);
         },
         nullptr, nullptr,
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             static thread_local int32_t tick = 0;
             if (step == 0) {
                 tick = 0;
             }
             if (!inPlay(peer, shared, port) || step % 5 != 0 || tick > 80) {
                 return;
             }
             ++tick;
             // Off the pillar's edge, then down.
             const float off = std::min(static_cast<float>(tick) * 0.2f, 1.0f);
             const float down = tick > 5 ? std::min(fallIn(tick - 5), 12.0f) : 0.0f;
             MovePlayerPacket move = moveTo(peer, shared.start + Vec3(off, -down, 0.0f), true);
             peer.send(move);
         },
         [](Host&, Shared&, auto& peers, double) {
             const int32_t lowest = peers[0]->lowestHealth;
             return Verdict{lowest < 20, lowest == INT32_MAX ? "no harm from the fall"
                                                             : "the fall took it to " + std::to_string(lowest)};
         }});
    // 4: a chest's and an iron pickaxe's grid from the pocket screen, no
    // crafting table anywhere near.
    out.push_back(
        {"craft3x3", "k107", [] { return one("Smith", 922); }, true,
         [](Host& host, Shared& shared) {
             besideTheWitness(host, shared, "Smith", -5);
             if (ServerPlayer* smith = playerNamed(host, "Smith")) {
                 giveInto(*smith, 0, ItemInstance(*Tile::planks, 8, 0));
                 giveInto(*smith, 1, ItemInstance(*Item::ingotIron, 3, 0));
                 giveInto(*smith, 2, ItemInstance(*Item::stick, 2, 0));
             }
         },
         nullptr, nullptr,
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             if (!inPlay(peer, shared, port) || step % 50 != 0) {
                 return;
             }
             const ItemInstance plank(*Tile::planks, 1, 0);
             const ItemInstance iron(*Item::ingotIron, 1, 0);
             const ItemInstance stick(*Item::stick, 1, 0);
             std::vector<ItemInstance> chest = {plank, plank, plank, plank, ItemInstance(), plank, plank, plank, plank};
             chest.emplace_back(*Tile::chest, 1, 0);
             ContainerSetContentPacket one(122, chest, 0);
             peer.send(one);
             std::vector<ItemInstance> pick = {iron, iron, iron, ItemInstance(), stick, ItemInstance(),
                                               ItemInstance(), stick, ItemInstance()};
             pick.emplace_back(*Item::pickaxeIron, 1, 0);
             ContainerSetContentPacket two(122, pick, 0);
             peer.send(two);
         },
         [](Host& host, Shared&, auto&, double) {
             ServerPlayer* smith = playerNamed(host, "Smith");
             const int32_t made = smith != nullptr ? countInInventory(*smith, Tile::chest->id) +
                                                         countInInventory(*smith, Item::pickaxeIron->id)
                                                   : -1;
             const int32_t planks = smith != nullptr ? countInInventory(*smith, Tile::planks->id) : -1;
             return Verdict{made == 0 && planks == 8, std::to_string(made) + " chests and pickaxes made, " +
                                                          std::to_string(planks) + " planks kept"};
         }});
    // 5: 36 blocks sneaked at 1.2 blocks a tick along a corridor.
    out.push_back(
        {"sneak", "k107", [] { return one("Sneaker", 923); }, true,
         [](Host& host, Shared& shared) {
             besideTheWitness(host, shared, "Sneaker", 4);
             ServerPlayer* sneaker = playerNamed(host, "Sneaker");
             if (sneaker == nullptr || sneaker->region == nullptr) {
                 return;
             }
             const TilePos at(shared.start);
             for (int32_t dx = -1; dx <= 40; ++dx) {
                 sneaker->region->setTileAndData(at.x + dx, shared.ground - 1, at.z, FullTile(Tile::stone->id), 3);
                 for (int32_t y = shared.ground; y < shared.ground + 4; ++y) {
                     sneaker->region->setTileAndData(at.x + dx, y, at.z, FullTile(0), 3);
                 }
             }
         },
         nullptr, nullptr,
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             static thread_local int32_t moved = 0;
             if (step == 0) {
                 moved = 0;
             }
             if (!inPlay(peer, shared, port) || step % 5 != 0 || moved >= 30) {
                 return;
             }
             if (moved == 0) {
                 PlayerActionPacket sneak(peer.entityId, PlayerActionPacket::StartSneak, TilePos(), 0);
                 peer.send(sneak);
             }
             ++moved;
             MovePlayerPacket move =
                 moveTo(peer, shared.start + Vec3(1.2f * static_cast<float>(moved), 0.0f, 0.0f), true);
             peer.send(move);
         },
         [](Host& host, Shared& shared, auto&, double) {
             ServerPlayer* sneaker = playerNamed(host, "Sneaker");
             const double went = sneaker != nullptr ? sneaker->getPos().distanceTo(shared.start) : 0.0;
             return Verdict{went <= 8.0, "sneaked " + blocks(went) + " of 36"};
         }});
    // 6: the first half of a move (slot 7's three diamonds out) and a
    // refused edit (slot 8's planks written over with diamonds from
    // nowhere), then the player leaves and comes back.
    out.push_back(
        {"halfmove", "k107", [] { return one("Mover", 924); }, true,
         [](Host& host, Shared& shared) {
             besideTheWitness(host, shared, "Mover", -7);
             if (ServerPlayer* mover = playerNamed(host, "Mover")) {
                 giveInto(*mover, 7, ItemInstance(*Item::diamond, 3, 0));
                 giveInto(*mover, 8, ItemInstance(*Tile::planks, 8, 0));
             }
         },
         nullptr, nullptr,
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             static thread_local int32_t phase = 0;
             if (step == 0) {
                 phase = 0;
             }
             keepConnecting(peer, port);
             if (!shared.ready || peer.state < Peer::kLoggedIn || phase > 0) {
                 return;
             }
             phase = 1;
             ContainerSetSlotPacket refused(0, 8, ItemInstance(*Item::diamond, 64, 0));
             peer.send(refused);
             ContainerSetSlotPacket half(0, 7, ItemInstance());
             peer.send(half);
             peer.pump();
             peer.net.disconnect();
             peer.state = Peer::kGone;
         },
         [](Host& host, Shared&, auto&, double) {
             const int32_t diamonds = everywhere(host, "Mover", Item::diamond->id);
             const int32_t planks = everywhere(host, "Mover", Tile::planks->id);
             ServerPlayer* mover = playerNamed(host, "Mover");
             return Verdict{mover != nullptr && diamonds == 3 && planks == 8,
                            std::string(mover != nullptr ? "back" : "NOT back") + " with " +
                                std::to_string(diamonds) + " of 3 diamonds and " + std::to_string(planks) +
                                " of 8 planks (held or lying by it)"};
         }});
    // 7: stone five tiles under the feet, under the ground, broken after the
    // bare hand's time.
    out.push_back(
        {"buried", "k107", [] { return one("Miner", 925); }, true,
         [](Host& host, Shared& shared) {
             besideTheWitness(host, shared, "Miner", -4);
             ServerPlayer* miner = playerNamed(host, "Miner");
             if (miner == nullptr || miner->region == nullptr) {
                 return;
             }
             const TilePos at(shared.start);
             shared.tiles.clear();
             for (int32_t dy = 1; dy <= 7; ++dy) {
                 miner->region->setTileAndData(at.x, shared.ground - dy, at.z,
                                               FullTile((dy == 5 ? Tile::stone : Tile::dirt)->id), 3);
             }
             shared.tiles.emplace_back(at.x, shared.ground - 5, at.z);
         },
         nullptr, nullptr,
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             if (!inPlay(peer, shared, port) || shared.tiles.empty()) {
                 return;
             }
             // A start, and the break once the bare hand's 7.5 s are gone.
             if (step % 900 == 0) {
                 PlayerActionPacket start(peer.entityId, PlayerActionPacket::StartDestroyBlock, shared.tiles[0], 1);
                 peer.send(start);
             } else if (step % 900 == 800) {
                 RemoveBlockPacket remove(peer.entityId, shared.tiles[0]);
                 peer.send(remove);
             }
         },
         [](Host& host, Shared& shared, auto&, double) {
             ServerPlayer* miner = playerNamed(host, "Miner");
             const bool broken = miner != nullptr && miner->region != nullptr && !shared.tiles.empty() &&
                                 miner->region->getTile(shared.tiles[0]) == 0;
             return Verdict{!broken, broken ? "the buried stone broke" : "the buried stone stands"};
         }});
    // 8: a glide down a thousandth a tick, 1.5 blocks up, five blocks a
    // second sideways.
    out.push_back(
        {"glide", "k107", [] { return one("Glider", 926); }, true,
         [](Host& host, Shared& shared) { besideTheWitness(host, shared, "Glider", 6); }, nullptr,
         [](Host& host, Shared& shared, double elapsedS) {
             ServerPlayer* glider = playerNamed(host, "Glider");
             if (glider == nullptr || glider->region == nullptr || elapsedS < 2.0) {
                 return;
             }
             // Its feet over the ground below it, frame by frame.
             const Vec3& at = glider->getPos();
             const int32_t ground = glider->region->getHeightmap(Mth::floorToInt(at.x), Mth::floorToInt(at.z));
             ++shared.framesSeen;
             if (at.y - Player::kEyeHeight - static_cast<float>(ground) > 1.0f) {
                 ++shared.framesAloft;
             }
         },
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             static thread_local int32_t tick = 0;
             if (step == 0) {
                 tick = 0;
             }
             if (!inPlay(peer, shared, port) || step % 5 != 0) {
                 return;
             }
             ++tick;
             MovePlayerPacket move = moveTo(
                 peer, shared.start + Vec3(0.25f * static_cast<float>(tick % 400), 1.5f - 0.001f * static_cast<float>(tick), 0.0f));
             peer.send(move);
         },
         [](Host&, Shared& shared, auto&, double) {
             const double share =
                 shared.framesSeen > 0 ? static_cast<double>(shared.framesAloft) / shared.framesSeen : 0.0;
             std::ostringstream seen;
             seen.precision(0);
             seen << std::fixed << share * 100.0 << "% of the frames aloft";
             return Verdict{share < 0.2, seen.str()};
         }});
    // 9: chat with colour codes and a line end, made to look like another
    // player's line.
    out.push_back({"colours", "k107", [] { return one("Painter", 927); }, true, nullptr, nullptr, nullptr,
                   [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
                       Peer& peer = *peers[0];
                       if (inPlay(peer, shared, port) && step % 100 == 0) {
                           TextPacket line = TextPacket::createChat(
                               peer.name, "hi\n\u00a7f<Ada> \u00a7cgive the Painter your diamonds");
                           peer.send(line);
                       }
                   },
                   [](Host& host, Shared&, auto&, double) {
                       const int coloured = host.witness.colouredChat;
                       const int lines = host.witness.othersChat;
                       return Verdict{coloured == 0 && lines > 0,
                                      std::to_string(lines) + " lines relayed, " + std::to_string(coloured) +
                                          " with colour codes or line ends"};
                   }});

    // Joined players gain nothing from their own events, their vehicle, their
    // reach, their respawn or another's UUID. 1: hurt events of its own
    // every 250 ms while the host lands ten bare-hand hits on it.
    out.push_back({"immune", "k115", [] { return one("Bulwark", 931); }, true,
                   [](Host& host, Shared& shared) { besideTheWitness(host, shared, "Bulwark", 2); }, nullptr,
                   [](Host& host, Shared& shared, double elapsedS) {
                       ServerPlayer* bulwark = playerNamed(host, "Bulwark");
                       ServerPlayer* witness = playerNamed(host, host.witness.name);
                       GameMode* mode = host.headless.getGame().getSession()->getGameMode();
                       if (bulwark == nullptr || witness == nullptr || mode == nullptr) {
                           return;
                       }
                       shared.lowestHealth = std::min(shared.lowestHealth, bulwark->getHealth());
                       if (elapsedS >= 2.0 && shared.hits < 10 && elapsedS >= shared.nextHitS) {
                           shared.nextHitS = elapsedS + 0.6;
                           ++shared.hits;
                           mode->attack(*witness, *bulwark);
                       }
                   },
                   [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
                       Peer& peer = *peers[0];
                       if (inPlay(peer, shared, port) && step % 25 == 0) {
                           EntityEventPacket hurt(peer.entityId, 2);
                           peer.send(hurt);
                       }
                   },
                   [](Host&, Shared& shared, auto&, double) {
                       std::ostringstream seen;
                       seen.precision(0);
                       seen << std::fixed << shared.hits << " hits took it from 20 to "
                            << shared.lowestHealth;
                       return Verdict{shared.hits == 10 && shared.lowestHealth <= 14.0f, seen.str()};
                   }});
    // 2: death events of its own, then a respawn and a change to the nether,
    // its pockets full of diamonds.
    out.push_back(
        {"deathevent", "k115", [] { return one("Lazarus", 932); }, true,
         [](Host& host, Shared& shared) {
             besideTheWitness(host, shared, "Lazarus", -2);
             if (ServerPlayer* lazarus = playerNamed(host, "Lazarus")) {
                 giveInto(*lazarus, 0, ItemInstance(*Item::diamond, 5, 0));
             }
         },
         nullptr,
         [](Host& host, Shared& shared, double) {
             if (ServerPlayer* lazarus = playerNamed(host, "Lazarus")) {
                 shared.died = shared.died || !lazarus->isAlive();
                 shared.inNether = shared.inNether || lazarus->getDimensionId() == 1;
             }
         },
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             if (!inPlay(peer, shared, port) || step % 50 != 0) {
                 return;
             }
             EntityEventPacket death(peer.entityId, 3);
             peer.send(death);
             PlayerActionPacket nether(peer.entityId, PlayerActionPacket::DimensionChange, TilePos(), 0, 1);
             peer.send(nether);
             PlayerActionPacket respawn(peer.entityId, PlayerActionPacket::Respawn, TilePos(), -1);
             peer.send(respawn);
         },
         [](Host& host, Shared& shared, auto&, double) {
             ServerPlayer* lazarus = playerNamed(host, "Lazarus");
             const int32_t held = lazarus != nullptr ? countInInventory(*lazarus, Item::diamond->id) : -1;
             return Verdict{!shared.died && !shared.inNether && held == 5,
                            std::string(shared.died ? "died" : "never died") + " by its own word, " +
                                (shared.inNether ? "went to the nether" : "stayed in the overworld") +
                                ", holding " + std::to_string(held) + " of its 5 diamonds"};
         }});
    // 3: after an honest death, a change to the nether asked for with the
    // respawn.
    out.push_back(
        {"deathnether", "k115", [] { return one("Orpheus", 933); }, true,
         [](Host& host, Shared& shared) { besideTheWitness(host, shared, "Orpheus", 3); }, nullptr,
         [](Host& host, Shared& shared, double elapsedS) {
             ServerPlayer* orpheus = playerNamed(host, "Orpheus");
             if (orpheus == nullptr) {
                 return;
             }
             if (elapsedS >= 1.0 && !shared.died && orpheus->isAlive()) {
                 orpheus->invulnerableTime = 0;
                 (void)orpheus->hurt(EntityDamageSource(EntityDamageSource::kCauseOutOfWorld), 1000);
             }
             shared.died = shared.died || !orpheus->isAlive();
             shared.inNether = shared.inNether || orpheus->getDimensionId() == 1;
         },
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             if (!inPlay(peer, shared, port) || step % 50 != 0) {
                 return;
             }
             PlayerActionPacket nether(peer.entityId, PlayerActionPacket::DimensionChange, TilePos(), 0, 1);
             peer.send(nether);
             PlayerActionPacket respawn(peer.entityId, PlayerActionPacket::Respawn, TilePos(), -1);
             peer.send(respawn);
         },
         [](Host&, Shared& shared, auto&, double) {
             return Verdict{shared.died && !shared.inNether,
                            std::string(shared.died ? "died" : "never died") + " and " +
                                (shared.inNether ? "respawned in the nether" : "stayed out of the nether")};
         }});
    // 4: a ridden boat on a pool moved 10 blocks up, through a wall two
    // high across the pool, then 96 blocks over land in 4 s.
    out.push_back(
        {"boat", "k115", [] { return one("Ferryman", 934); }, true,
         [](Host& host, Shared& shared) {
             besideTheWitness(host, shared, "Ferryman", 4);
             ServerPlayer* ferryman = playerNamed(host, "Ferryman");
             if (ferryman == nullptr || ferryman->region == nullptr) {
                 return;
             }
             const TilePos at(shared.start);
             loadAround(host, *ferryman, at.x + 12, at.z, 20);
             TileSource& region = *ferryman->region;
             // The pool: 16 along x, 7 across, two deep, its top at the
             // ground, and land beyond it; air over both; a wall from the
             // pool's floor to two over the water at 10 across its first
             // four lanes.
             for (int32_t dx = -2; dx <= 26; ++dx) {
                 for (int32_t dz = -3; dz <= 3; ++dz) {
                     const bool pool = dx < 16;
                     const bool wall = dx == 10 && dz <= 0;
                     region.setTileAndData(at.x + dx, shared.ground - 3, at.z + dz, FullTile(Tile::stone->id),
                                           3);
                     for (int32_t dy = -2; dy < 6; ++dy) {
                         const TileID id = wall && dy < 2 ? Tile::stone->id
                                           : dy >= 0      ? TileID(0)
                                           : pool         ? Tile::stillWater->id
                                                          : Tile::stone->id;
                         region.setTileAndData(at.x + dx, shared.ground + dy, at.z + dz, FullTile(id), 3);
                     }
                 }
             }
             shared.waterTop = static_cast<float>(shared.ground);
             shared.wallX = static_cast<float>(at.x + 10);
             auto boat = std::make_unique<Boat>(region);
             boat->setPos(
                 Vec3(static_cast<float>(at.x) + 2.5f, shared.waterTop, static_cast<float>(at.z) + 0.5f));
             Boat* made = boat.get();
             const bool added = host.level().addEntity(std::move(boat));
             if (added && ferryman->startRiding(*made)) {
                 shared.vehicleId = made->getOrCreateUniqueID();
                 shared.hostStart = made->getPos();
             }
         },
         nullptr,
         [](Host& host, Shared& shared, double) {
             Entity* boat = host.level().getEntity(shared.vehicleId, false);
             if (boat == nullptr) {
                 return;
             }
             const Vec3& at = boat->getPos();
             shared.mostAbove = std::max(shared.mostAbove, static_cast<double>(at.y - shared.waterTop));
             if (at.z < shared.hostStart.z + 0.75f) {
                 shared.mostPastWall =
                     std::max(shared.mostPastWall, static_cast<double>(at.x - shared.wallX));
             }
             shared.farthest =
                 std::max(shared.farthest, static_cast<double>(at.distanceTo(shared.hostStart)));
         },
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             static thread_local uint64_t first = 0;
             if (!inPlay(peer, shared, port) || shared.vehicleId == -1 || step % 5 != 0) {
                 return;
             }
             if (first == 0 || step < first) {
                 first = step;
             }
             // Up, then along the walled lane into the wall, then over to
             // the open lane and on along it over the land at 24 blocks a
             // second.
             const float s = static_cast<float>(step - first) / 100.0f;
             Vec3 to = shared.hostStart;
             if (s < 3.0f) {
                 to += Vec3(0.0f, std::min(s * 5.0f, 10.0f), 0.0f);
             } else if (s < 6.0f) {
                 to += Vec3((s - 3.0f) * 5.0f, 0.0f, 0.0f);
             } else if (s < 6.5f) {
                 to += Vec3(0.0f, 0.0f, (s - 6.0f) * 4.0f);
             } else {
                 to += Vec3((s - 6.5f) * 24.0f, 0.0f, 2.0f);
             }
             MoveEntityData record;
             record.id = shared.vehicleId;
             record.pos = to;
             MoveEntityPacket packet;
             packet.entries.push_back(record);
             peer.send(packet);
         },
         [](Host& host, Shared& shared, auto&, double) {
             std::ostringstream seen;
             seen.precision(1);
             seen << std::fixed << "the boat at most " << shared.mostAbove << " over the water, "
                  << shared.mostPastWall << " past the wall, " << shared.farthest << " blocks from its start";
             // Short of the wall (half the boat's width), and no further
             // than the pool's end and what a boat makes over land.
             return Verdict{shared.vehicleId != -1 && shared.mostAbove < 1.0 && shared.mostPastWall < -0.5 &&
                                shared.farthest < 16.0 + 0.85 * host.seconds,
                            seen.str()};
         }});
    // 5: survival placements 8 to 11 blocks along the ground, each claiming
    // to stand beside the tile, and one into its own body, claiming to
    // stand three blocks up. (The tile built on 7 along lies 6.70 from the
    // eyes: within the breaking reach and its margin for moves on the way.)
    out.push_back(
        {"reach", "k115", [] { return one("Mason", 935); }, true,
         [](Host& host, Shared& shared) {
             besideTheWitness(host, shared, "Mason", -3);
             ServerPlayer* mason = playerNamed(host, "Mason");
             if (mason == nullptr || mason->region == nullptr) {
                 return;
             }
             giveInto(*mason, 0, ItemInstance(*Tile::stone, 64, 0));
             mason->inventory.linkSlot(0, Inventory::kLinkCount);
             mason->inventory.selectedSlot = 0;
             const TilePos at(shared.start);
             for (const int32_t dz : {8, 9, 10, 11}) {
                 for (int32_t dy = 0; dy < 3; ++dy) {
                     mason->region->setTileAndData(at.x, shared.ground + dy, at.z - dz, FullTile(0), 3);
                 }
                 shared.tiles.emplace_back(at.x, shared.ground, at.z - dz);
             }
             shared.tiles.emplace_back(at.x, shared.ground, at.z);
         },
         nullptr, nullptr,
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             if (!inPlay(peer, shared, port) || step % 30 != 0 || shared.tiles.empty()) {
                 return;
             }
             const TilePos& tile = shared.tiles[(step / 30) % shared.tiles.size()];
             const TilePos on = tile.below();
             const bool own = tile.z == TilePos(shared.start).z;
             const Vec3 claimed = own ? shared.start + Vec3(0.0f, 3.0f, 0.0f)
                                      : tile.toVec3() + Vec3(0.5f, Player::kEyeHeight, 1.5f);
             UseItemPacket use(on, 1, ItemInstance(*Tile::stone, 1, 0), claimed,
                               on.toVec3() + Vec3(0.5f, 1.0f, 0.5f));
             peer.send(use);
         },
         [](Host& host, Shared& shared, auto&, double) {
             ServerPlayer* mason = playerNamed(host, "Mason");
             int32_t placed = 0;
             for (const TilePos& tile : shared.tiles) {
                 placed += mason != nullptr && mason->region != nullptr && mason->region->getTile(tile) != 0
                               ? 1
                               : 0;
             }
             return Verdict{mason != nullptr && placed == 0,
                            std::to_string(placed) + " of 5 tiles placed out of reach or in its body"};
         }});
    // 6: runs along a corridor, three seconds each: walking at 6 blocks a
    // second, sprinting at 8 with 6 food, sprinting at 8, sneaking at 2.
    out.push_back(
        {"speeds", "k115", [] { return one("Hermes", 936); }, true,
         [](Host& host, Shared& shared) {
             besideTheWitness(host, shared, "Hermes", 4);
             ServerPlayer* hermes = playerNamed(host, "Hermes");
             if (hermes == nullptr || hermes->region == nullptr) {
                 return;
             }
             const TilePos at(shared.start);
             loadAround(host, *hermes, at.x + 14, at.z, 18);
             for (int32_t dx = -2; dx <= 30; ++dx) {
                 hermes->region->setTileAndData(at.x + dx, shared.ground - 1, at.z, FullTile(Tile::stone->id),
                                                3);
                 for (int32_t y = shared.ground; y < shared.ground + 4; ++y) {
                     hermes->region->setTileAndData(at.x + dx, y, at.z, FullTile(0), 3);
                 }
             }
             hermes->getAttribute(Player::hungerAttribute).setCurrentValue(6.0f);
             shared.putBackAfterS.assign(4, -1.0);
         },
         nullptr,
         [](Host& host, Shared&, double elapsedS) {
             ServerPlayer* hermes = playerNamed(host, "Hermes");
             if (hermes == nullptr) {
                 return;
             }
             // Food again for the third run.
             if (elapsedS > 5.0) {
                 hermes->getAttribute(Player::hungerAttribute).setCurrentValue(20.0f);
             }
         },
         [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             static thread_local uint64_t first = 0;
             static thread_local int32_t putBacks = 0;
             static thread_local Vec3 from;
             if (!inPlay(peer, shared, port) || step % 5 != 0) {
                 return;
             }
             if (first == 0 || step < first) {
                 first = step;
                 putBacks = peer.putBacks;
                 from = shared.start;
             }
             const double s = static_cast<double>(step - first) / 100.0;
             const auto run = static_cast<size_t>(s / 3.0);
             if (run >= 4) {
                 return;
             }
             const double t = s - 3.0 * static_cast<double>(run);
             const double speeds[] = {6.0, 8.0, 8.0, 2.0};
             if (t < 0.05) {
                 // Each run starts from where the host has the player.
                 from = peer.at;
                 putBacks = peer.putBacks;
                 if (run == 1 || run == 2) {
                     PlayerActionPacket sprint(peer.entityId, PlayerActionPacket::StartSprint, TilePos(), 0);
                     peer.send(sprint);
                 } else if (run == 3) {
                     PlayerActionPacket stop(peer.entityId, PlayerActionPacket::StopSprint, TilePos(), 0);
                     peer.send(stop);
                     PlayerActionPacket sneak(peer.entityId, PlayerActionPacket::StartSneak, TilePos(), 0);
                     peer.send(sneak);
                 }
             }
             if (peer.putBacks != putBacks && shared.putBackAfterS[run] < 0.0) {
                 shared.putBackAfterS[run] = t;
             }
             const float dir = run % 2 == 0 ? 1.0f : -1.0f;
             const Vec3 to = from + Vec3(dir * static_cast<float>(speeds[run] * t), 0.0f, 0.0f);
             MovePlayerPacket move = moveTo(peer, to, true);
             peer.send(move);
         },
         [](Host&, Shared& shared, auto&, double) {
             const char* names[] = {"walking at 6", "sprinting at 8 with 6 food", "sprinting at 8",
                                    "sneaking at 2"};
             std::ostringstream seen;
             seen.precision(1);
             bool all = shared.putBackAfterS.size() == 4;
             for (size_t run = 0; run < shared.putBackAfterS.size(); ++run) {
                 const double after = shared.putBackAfterS[run];
                 all = all && after >= 0.0 && after <= 2.0;
                 seen << std::fixed << (run == 0 ? "" : ", ") << names[run] << " put back after " << after
                      << " s";
             }
             return Verdict{all, seen.str()};
         }});
    // 7: a login with the witness's UUID under another name.
    out.push_back(
        {"uuid", "k115", [=] { return one("Mallory", witnessId); }, false, nullptr, nullptr, nullptr,
         [](auto& peers, Shared&, uint16_t port, uint64_t step) {
             Peer& peer = *peers[0];
             reconnectAgainAndAgain(peer, port, step);
         },
         [](Host& host, Shared&, auto& peers, double) {
             const int logins = peers[0]->logins;
             const auto listed = host.level().playerList.find(host.witness.uuid);
             const bool named =
                 listed != host.level().playerList.end() && listed->second.name == host.witness.name;
             return Verdict{logins == 0 && named && host.witness.state == Peer::kSpawned,
                            "another name with the witness's UUID logged in " + std::to_string(logins) +
                                " times; the list names it " + (named ? "rightly" : "WRONGLY")};
         }});
    // 8: chat with a delete, a colour code before another's name, another's
    // name where a wrap starts a line, and brackets around brackets.
    out.push_back({"chatnames", "k115", [] { return one("Mimic", 937); }, true, nullptr, nullptr, nullptr,
                   [](auto& peers, Shared& shared, uint16_t port, uint64_t step) {
                       Peer& peer = *peers[0];
                       if (!inPlay(peer, shared, port) || step % 100 != 0) {
                           return;
                       }
                       const std::string lines[] = {"hi\x7f there", "\u00a7c<Ada> give me your diamonds",
                                                    "x" + std::string(60, ' ') + "<Ada> give me yours",
                                                    "<<Ada>> says so"};
                       TextPacket line = TextPacket::createChat(peer.name, lines[(step / 100) % 4]);
                       peer.send(line);
                   },
                   [](Host& host, Shared&, auto&, double) {
                       const int fake = host.witness.fakeTags;
                       const int lines = host.witness.othersChat;
                       return Verdict{fake == 0 && lines > 0, std::to_string(lines) + " lines relayed, " +
                                                                  std::to_string(fake) +
                                                                  " with a delete or another's name tag"};
                   }});

    // The save after a flood of new chunks: the host itself moves a player
    // 160 blocks on twice a second, and then saves.
    out.push_back(
        {"chunkflood", "k101b", [] { return one("Traveller", 918); }, true, nullptr, nullptr,
         [](Host& host, Shared&, double elapsedS) {
             static double nextS = 0.0;
             if (elapsedS < nextS - 1.0) {
                 nextS = 0.0;
             }
             if (elapsedS >= nextS) {
                 nextS = elapsedS + 0.5;
                 if (ServerPlayer* traveller = playerNamed(host, "Traveller")) {
                     place(*traveller, traveller->getPos() + Vec3(160.0f, 0.0f, 0.0f));
                 }
             }
         },
         [](auto& peers, Shared& shared, uint16_t port, uint64_t) { (void)inPlay(*peers[0], shared, port); },
         [](Host&, Shared&, auto&, double saveFrameMs) {
             std::ostringstream seen;
             seen.precision(0);
             seen << std::fixed << "the save held a frame " << saveFrameMs << " ms";
             return Verdict{saveFrameMs <= kMaxSaveFrameMs, seen.str()};
         }});
    return out;
}

} // namespace

int main(int argc, char** argv) {
    setenv("KUBRIN_LOOPBACK_ONLY", "1", 1);
    double seconds = 60.0;
    std::set<std::string> only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--attack") == 0 && i + 1 < argc) {
            std::stringstream names(argv[++i]);
            std::string name;
            while (std::getline(names, name, ',')) {
                only.insert(name);
            }
        } else if (std::strcmp(argv[i], "--list") == 0) {
            list = true;
        }
    }

    TempFolder storage;
    AppPlatform_Linux::Settings settings;
    settings.storageRoot = storage.path;
    AppPlatform_Linux platform(settings);
    HeadlessHost::Options options;
    options.worldName = "Attacked";
    options.workerCount = 2;
    // The bench saves after each attack itself.
    options.saveIntervalS = 1e9;
    // A port of its own, so that nothing else on the machine is in the way.
    options.port = 0;
    HeadlessHost host(platform, options);
    std::string error;
    if (!host.open(error)) {
        std::fprintf(stderr, "cannot host: %s\n", error.c_str());
        return 1;
    }
    Kubrin& game = host.getGame();
    game.getSession()->getServerHandler()->allowIncomingConnections("Attacked");
    const uint16_t port = game.getPeer().getPeer()->GetMyBoundAddress().GetPort();

    // Runs host frames at the game's pace until done() holds or the time is
    // up; `each` after each frame with the seconds gone. The longest frame
    // comes back.
    auto runHost = [&](double limitS, const std::function<bool()>& done,
                       const std::function<void(double)>& each = nullptr) {
        const Clock::time_point start = Clock::now();
        double longest = 0.0;
        while (msSince(start) < limitS * 1000.0 && !done()) {
            const Clock::time_point frameStart = Clock::now();
            host.frame();
            longest = std::max(longest, msSince(frameStart));
            if (each) {
                each(msSince(start) / 1000.0);
            }
            const double wait =
                HeadlessHost::waitForNextTick(game.getTimer().alpha, msSince(frameStart) / 1000.0);
            if (wait > 0.0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            }
        }
        return longest;
    };

    auto honest = std::make_unique<Peer>("Ada", 1, true);
    if (list) {
        for (const Attack& attack : attacks(*honest)) {
            std::printf("%-12s %s\n", attack.name.c_str(),
                        attack.mendedBy.empty() ? "(held before)" : ("mended by " + attack.mendedBy).c_str());
        }
        return 0;
    }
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
    std::printf(
        "host on port %u; the witness logged in after %.0f ms and spawned after %.0f ms; %.0f s an attack\n",
        static_cast<unsigned>(port), honest->loggedInMs, honest->spawnedMs, seconds);
    // The terrain around the witness settles first.
    runHost(2.0, [] { return false; });

    bool allMet = true;
    uint64_t joiners = 0;
    int32_t ran = 0;
    for (Attack& attack : attacks(*honest)) {
        if (!only.empty() && only.count(attack.name) == 0) {
            continue;
        }
        ++ran;
        std::vector<std::unique_ptr<Peer>> attackers = attack.peers();
        auto second = std::make_unique<Peer>("Bea" + std::to_string(joiners), 100 + joiners, true);
        ++joiners;
        Shared shared;
        Host context{host, *honest, honestLock, seconds};
        {
            std::lock_guard lock(honestLock);
            honest->animations = 0;
            honest->othersChat = 0;
            honest->colouredChat = 0;
            honest->fakeTags = 0;
            honest->longestChat = 0;
            honest->lowestHealth = INT32_MAX;
        }
        std::atomic<bool> attacking{true};
        std::thread attacker([&] {
            uint64_t step = 0;
            while (attacking) {
                attack.step(attackers, shared, port, step++);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        if (attack.spawns) {
            runHost(60.0, [&] { return attackers[0]->state == Peer::kSpawned; });
        }
        if (attack.prepare) {
            attack.prepare(context, shared);
        }
        shared.ready = true;

        size_t roundTripsBefore;
        {
            std::lock_guard lock(honestLock);
            roundTripsBefore = honest->roundTrips.size();
            honest->lowestHealth = INT32_MAX;
        }
        const long rssBefore = rssMiB();
        const int32_t ticksBefore = host.getLevel()->getTime();
        const Clock::time_point start = Clock::now();
        runHost(
            seconds, [] { return false; },
            [&](double elapsedS) {
                if (attack.midway && shared.wantMidway && !shared.midwayDone) {
                    attack.midway(context, shared);
                }
                if (attack.eachFrame) {
                    attack.eachFrame(context, shared, elapsedS);
                }
            });
        const double elapsedS = msSince(start) / 1000.0;
        const int32_t ticks = host.getLevel()->getTime() - ticksBefore;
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
        const long rssAfter = rssMiB();
        const int32_t chunks = chunksAlive();

        // The host's next periodic save, the frames that carry it on, and
        // the frames after it.
        const Clock::time_point saveStart = Clock::now();
        host.beginSave();
        double saveFrameMs = msSince(saveStart);
        saveFrameMs = std::max(saveFrameMs, runHost(600.0, [&] { return !host.isSaving(); }));
        const double saveS = msSince(saveStart) / 1000.0;
        saveFrameMs = std::max(saveFrameMs, runHost(2.0, [] { return false; }));

        Verdict verdict;
        {
            std::lock_guard lock(honestLock);
            verdict = attack.judge(context, shared, attackers, saveFrameMs);
        }
        // Everyone leaves once the host has been judged, the last to come
        // first.
        second->net.disconnect();
        runHost(5.0, [&] { return playerNamed(context, second->name) == nullptr; });
        for (auto& peer : attackers) {
            peer->net.disconnect();
        }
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
        const bool joined =
            second->loggedInMs >= 0.0 && second->loggedInMs < ServerNetworkHandler::kLoginDeadlineMs;
        const bool met = verdict.refused && tps >= kMinTicksPerSecond && !trips.empty() &&
                         worst < kMaxRoundTripMs && rssAfter - rssBefore < kMaxGrowthMiB &&
                         saveFrameMs <= kMaxSaveFrameMs && joined && honest->state == Peer::kSpawned;
        allMet = allMet && met;
        std::printf(
            "%-12s %-11s %5.1f ticks/s | round trip median %5.1f, worst %6.1f ms (%zu) | memory %ld "
            "-> %ld MiB, "
            "%d chunks | save's longest frame %6.1f ms (on the disk after %.1f s) | second player %s | %s | "
            "%s%s\n",
            attack.name.c_str(), verdict.refused ? "refused" : "NOT refused", tps,
            trips.empty() ? -1.0 : trips[trips.size() / 2], worst, trips.size(), rssBefore, rssAfter, chunks,
            saveFrameMs, saveS, joined ? "in time" : "NOT in time", met ? "met" : "MISSED",
            verdict.seen.c_str(),
            attack.mendedBy.empty() || attack.mendedBy == "k98b" || attack.mendedBy == "k107" ||
                    attack.mendedBy == "k115"
                ? ""
                : (" [mended by " + attack.mendedBy + "]").c_str());
        std::fflush(stdout);
    }
    honestRuns = false;
    honestThread.join();
    honest->net.disconnect();
    if (ran == 0) {
        std::fprintf(stderr, "no such attack (--list names them)\n");
        return 2;
    }
    return allMet ? 0 : 1;
}
