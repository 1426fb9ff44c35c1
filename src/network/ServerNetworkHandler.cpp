/*
 * Runs the host's side of a session, from a new connection to the player's removal. A connection
 * first gets a record with its start time; a login that passes the checks becomes a ServerPlayer,
 * which is sent the level's state, added to the level and later, through its joined callback, told
 * of the entities around it. Two tables have to agree: connections, holding login state and
 * allowances, and level->players. A connection may exist without a player, and then the login
 * deadline applies to it.
 */
#include "network/ServerNetworkHandler.h"

#include "RakNet/RakPeerInterface.h"
#include "game/SkinInfoFactory.h"
#include "nbt/CompoundTag.h"
#include "network/IRakNetInstance.h"
#include "network/ServerPlayer.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/entity/ai/attributes/MobAttributeTable.h"
#include "world/entity/player/Player.h"
#include "world/item/Item.h"
#include "world/level/ChangeDimensionRequest.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/net/StatusPackets.h"
#include "world/level/net/TilePackets.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/storage/SavedPlayerRecords.h"
#include "world/level/tile/entity/SignTileEntity.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr const char* kColorYellow = "\u00a7e";
// A skin of 64 x 32 or 64 x 64 pixels of 4 bytes.
constexpr size_t kSkinBytesNarrow = 8192;
constexpr size_t kSkinBytesWide = 16384;
constexpr int32_t kRendererWide = 27;
constexpr int32_t kRendererSlim = 28;
constexpr uint8_t kCreativeContainer = 121;
constexpr uint16_t kEventRainStart = 3001;
constexpr uint16_t kEventThunderStart = 3002;
// The steady clock does not jump when the system time is changed, so deadlines and allowances are
// not cut short or stretched.
int64_t _steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// A token bucket: each accepted call costs 1, and time refills it up to burst. With burst 5 and
// perSecond 2, five calls pass at once, the sixth is refused, and 500 ms later one more passes. A
// negative left marks a bucket not used yet, which starts full.
bool ServerNetworkHandler::Allowance::take(int64_t nowMs, double burst, double perSecond) {
    if (left < 0.0) {
        left = burst;
    } else if (nowMs > atMs) {
        left = std::min(burst, left + static_cast<double>(nowMs - atMs) * perSecond / 1000.0);
    }
    // Never moves back, so a nowMs earlier than the last one cannot have the same stretch of time
    // credited twice.
    atMs = std::max(atMs, nowMs);
    if (left < 1.0) {
        return false;
    }
    left -= 1.0;
    return true;
}

ServerNetworkHandler::ServerNetworkHandler(Kubrin& game, Level& level, GameMode* gameMode,
                                           IRakNetInstance& peer, PacketSender& packetSender,
                                           SkinInfoFactory& skinInfoFactory, Player* localPlayer)
    : game(&game), level(&level), gameMode(gameMode), peer(&peer), packetSender(&packetSender),
      skinInfoFactory(&skinInfoFactory), ownGuid(RakNet::UNASSIGNED_RAKNET_GUID), localPlayer(localPlayer),
      clock(&_steadyMs) {
    // A new handler starts closed: logins are ignored until allowIncomingConnections is called.
    disallowIncomingConnections();
    if (RakNet::RakPeerInterface* rakPeer = peer.getPeer()) {
        ownGuid = rakPeer->GetMyGUID();
    }
    // Matched by removeListener in the destructor, so the level has to outlive this handler.
    level.addListener(*this);
}

ServerNetworkHandler::~ServerNetworkHandler() {
    level->removeListener(*this);
}

void ServerNetworkHandler::allowIncomingConnections(const std::string& name) {
    peer->announceServer(name);
    incomingAllowed = true;
    // Kept so that later joins and leaves can announce again with a fresh player count.
    serverName = name;
}

void ServerNetworkHandler::disallowIncomingConnections() {
    // ServerAdvertisement::parse refuses an empty name, so searching clients that use it list no
    // such host. Players already in the game stay.
    peer->announceServer("");
    incomingAllowed = false;
}

// Finds or makes the record. The start time is set only when it is made, so repeated calls, such
// as the one at login, do not push the deadline back.
ServerNetworkHandler::Connection& ServerNetworkHandler::_connection(const RakNet::RakNetGUID& peerGuid) {
    auto [it, made] = connections.try_emplace(peerGuid.g);
    if (made) {
        it->second.sinceMs = clock();
    }
    return it->second;
}

// The member pointer selects which of the connection's buckets pays, so chat and relays can be
// limited separately. The host's own player is never limited.
bool ServerNetworkHandler::_allows(const Player& player, Allowance Connection::*allowance,
                                   const HostRules::Rate& rate) {
    if (&player == localPlayer) {
        return true;
    }
    return (_connection(player.owner).*allowance).take(clock(), rate.burst, rate.perSecond);
}

void ServerNetworkHandler::_relayWithin(Player& player, Packet& packet, const Player* except,
                                        Allowance Connection::*allowance) {
    // The allowance is asked last, so a packet with no dimension to go to costs nothing.
    if (player.region == nullptr || player.region->dimension == nullptr ||
        !_allows(player, allowance, HostRules::kRelays)) {
        return;
    }
    player.region->dimension->sendPacketForDimension(packet, except);
}

void ServerNetworkHandler::_dropPendingPastDeadline() {
    const int64_t now = clock();
    // Collected first, because closeConnection erases from the map this loop walks.
    std::vector<RakNet::RakNetGUID> late;
    for (const auto& [g, connection] : connections) {
        if (!connection.loggedIn && now - connection.sinceMs >= kLoginDeadlineMs) {
            late.emplace_back(g);
        }
    }
    for (const RakNet::RakNetGUID& guid : late) {
        closeConnection(guid, "disconnectionScreen.disconnected", true);
    }
}

void ServerNetworkHandler::onNewClient(const RakNet::RakNetGUID& peerGuid) {
    (void)_connection(peerGuid);
    // Room for newcomers: past half the peer wrapper's spare connections,
    // the one waiting longest goes.
    std::vector<std::pair<int64_t, uint64_t>> pending;
    for (const auto& [g, connection] : connections) {
        if (!connection.loggedIn) {
            pending.emplace_back(connection.sinceMs, g);
        }
    }
    // Only connections without a login count here, so logged-in players are never closed to make
    // room.
    if (pending.size() > static_cast<size_t>(IRakNetInstance::kPendingConnections / 2)) {
        // Pairs compare by start time first, so the minimum is the longest wait; equal times are
        // settled by the smaller key.
        const RakNet::RakNetGUID oldest(std::min_element(pending.begin(), pending.end())->second);
        closeConnection(oldest, "disconnectionScreen.disconnected", true);
    }
    // The advertised count comes from the open connections, which have just changed.
    if (incomingAllowed) {
        this->peer->announceServer(serverName);
    }
}

// Also finds a player already marked removed but still in the list, so callers that need a live
// one test removed themselves.
Player* ServerNetworkHandler::getPlayer(const RakNet::RakNetGUID& peerGuid) const {
    for (const std::unique_ptr<Player>& player : level->players) {
        if (player->owner == peerGuid) {
            return player.get();
        }
    }
    return nullptr;
}

// Tells the client why and takes its player out of the game, but leaves the network connection
// open; closeConnection is the one that ends it.
void ServerNetworkHandler::disconnectClient(const RakNet::RakNetGUID& peerGuid, const std::string& text) {
    DisconnectPacket packet(text);
    packetSender->sendTo(peerGuid, packet);
    // Read before onDisconnect, which erases the record. Giving the new record the old start time
    // means a client cannot gain a fresh deadline by failing logins: one refused 3 seconds in
    // still has 3 seconds used up.
    const auto it = connections.find(peerGuid.g);
    const int64_t since = it != connections.end() ? it->second.sinceMs : clock();
    onDisconnect(peerGuid, text);
    // The connection stays, without a player: the login deadline still runs
    // for it.
    connections[peerGuid.g].sinceMs = since;
}

void ServerNetworkHandler::closeConnection(const RakNet::RakNetGUID& peerGuid, const std::string& text,
                                           bool notify) {
    disconnectClient(peerGuid, text);
    if (RakNet::RakPeerInterface* rakPeer = peer->getPeer()) {
        rakPeer->CloseConnection(peerGuid, notify);
    }
    // Has to come last, because disconnectClient puts a record back.
    connections.erase(peerGuid.g);
}

void ServerNetworkHandler::onDisconnect(const RakNet::RakNetGUID& peerGuid, const std::string& reason) {
    (void)reason;
    // The removed test keeps a second call for the same peer from announcing the departure and
    // saving the player again.
    if (Player* player = getPlayer(peerGuid); player != nullptr && !player->removed) {
        TextPacket left = TextPacket::createTranslated(kColorYellow + std::string("%multiplayer.player.left"),
                                                       {player->name});
        packetSender->send(left);
        player->removeAllRiders();
        player->containerMenu.reset();
        if (player->isSleeping()) {
            player->stopSleeping(true, false);
        }
        // What its unfinished edits took out is its own again.
        if (auto* remote = dynamic_cast<ServerPlayer*>(player)) {
            remote->giveBackLoose();
        }
        // Saved once riders, menu, bed and loose items are settled, so the record holds the final
        // state, and before remove() takes the player out of the world.
        if (LevelStorage* storage = level->getLevelStorage()) {
            (void)SavedPlayerRecords::save(*storage, *player);
        }
        player->remove();
    }
    connections.erase(peerGuid.g);
    if (incomingAllowed) {
        this->peer->announceServer(serverName);
    }
}

// Checks run from cheap refusals to those that affect others: open host, no second login from one
// connection, name, duplicates, skin, room. Most refusals go through disconnectClient, which
// leaves the connection to its deadline.
void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, LoginPacket& packet) {
    if (!incomingAllowed) {
        return;
    }
    if (getPlayer(source) != nullptr) {
        return;
    }
    (void)_connection(source);
    // Only noted here; a version mismatch is answered in _onLoginResult, after the name, duplicate
    // and skin checks have had their chance to refuse.
    int32_t status = PlayStatusPacket::LoginSuccess;
    if (packet.protocol < LoginPacket::kProtocol) {
        status = PlayStatusPacket::LoginFailedClient;
    } else if (packet.protocol2 > LoginPacket::kProtocol) {
        status = PlayStatusPacket::LoginFailedServer;
    }
    if (!Player::isValidUserName(packet.name)) {
        disconnectClient(source, "disconnectionScreen.invalidName");
        return;
    }
    // A name is one player's, whatever UUID a login carries, and a UUID is
    // one player's, whatever name it comes with (the UUIDs are on every
    // joiner's player list): a new login takes either over only from a
    // connection that has gone silent.
    std::vector<RakNet::RakNetGUID> silent;
    // There may be two matches, one by name and another by UUID. Every one must be silent, and
    // nobody is closed until the whole list has been looked through, so a refused login throws out
    // no one.
    for (const std::unique_ptr<Player>& player : level->players) {
        if (player->removed || (player->name != packet.name && !(player->clientUUID == packet.uuid))) {
            continue;
        }
        if (player.get() == localPlayer || peer->getMsSinceHeard(player->owner) < kSilentMs) {
            disconnectClient(source, "disconnectionScreen.loggedinOtherLocation");
            return;
        }
        silent.push_back(player->owner);
    }
    // Outside the loop above, since closing a connection removes its player. No notification is
    // sent, as these peers have stopped answering.
    for (const RakNet::RakNetGUID& guid : silent) {
        closeConnection(guid, "disconnectionScreen.loggedinOtherLocation", false);
    }
    if (packet.skin.size() != kSkinBytesNarrow && packet.skin.size() != kSkinBytesWide) {
        disconnectClient(source, "disconnectionScreen.invalidSkin");
        return;
    }
    // Asked after the silent duplicates are closed, so a returning player does not compete with
    // its own old place. A client of the wrong version is told about the version even when the
    // server is full.
    if (status == PlayStatusPacket::LoginSuccess && _isFull()) {
        disconnectClient(source, "disconnectionScreen.serverFull");
        return;
    }
    _onLoginResult(status, source, packet);
}

// Answers the login and, on success, brings the player into the level. The order matters: the
// status goes first, then the level data, and only then is the player added and sent its own
// state.
void ServerNetworkHandler::_onLoginResult(int32_t status, const RakNet::RakNetGUID& peerGuid,
                                          const LoginPacket& login) {
    PlayStatusPacket answer(status);
    packetSender->sendTo(peerGuid, answer);
    if (status != PlayStatusPacket::LoginSuccess) {
        return;
    }
    // From here on the login deadline and the clearing of waiting connections pass this peer by.
    _connection(peerGuid).loggedIn = true;
    std::unique_ptr<ServerPlayer> made = _createPlayer(peerGuid, login);
    const DimensionId dimensionId = made->getDimensionId();
    Dimension* dimension = level->getDimension(dimensionId);
    if (dimension == nullptr) {
        dimension = level->createDimension(dimensionId);
    }
    if (dimension == nullptr) {
        // A saved dimension this world does not have: the player starts in
        // the overworld.
        made->dimensionId = 0;
        dimension = level->createDimension(0);
    }
    // Follows the dimension fallback above, so the region is made for the dimension the player
    // really starts in, the same one _sendLevelData reports.
    made->prepareRegion(dimension->getChunkSource());
    _sendLevelData(*made);
    // Ownership moves to the level and made is empty afterwards, so the rest works through the
    // returned reference.
    auto& player = static_cast<ServerPlayer&>(level->addPlayer(std::move(made)));
    _sendPlayerData(player);
}

std::unique_ptr<ServerPlayer> ServerNetworkHandler::_createPlayer(const RakNet::RakNetGUID& peerGuid,
                                                                  const LoginPacket& login) {
    // Captures this and a copy of the GUID, so the callback must not run once the handler is gone.
    ServerPlayer::JoinedCallback joined = [this, peerGuid](ServerPlayer& player) {
        onPlayerJoined(player, peerGuid);
    };
    std::unique_ptr<SkinInfoData> skinInfo = skinInfoFactory->createSkinInfoData(login.slim ? 1 : 0);
    auto player =
        std::make_unique<ServerPlayer>(*level, *packetSender, level->getLevelData().gameType, peerGuid,
                                       std::move(joined), std::move(skinInfo), login.uuid);
    player->clientId = static_cast<int64_t>(login.clientId);
    player->setName(login.name);
    if (LevelStorage* storage = level->getLevelStorage()) {
        // A record is its owner's: another UUID or name with this client id
        // is a player of its own.
        const auto taken = [this](const std::string& key) {
            // True when another live player already uses the key; one with no savedAs is judged by
            // the key of its client id. The player being made is not in the level yet, so it
            // cannot block itself.
            return std::any_of(level->players.begin(), level->players.end(), [&](const auto& other) {
                return !other->removed && other.get() != localPlayer &&
                       (other->savedAs.empty() ? SavedPlayerRecords::keyOf(static_cast<uint64_t>(other->clientId))
                                               : other->savedAs) == key;
            });
        };
        SavedPlayerRecords::Found found =
            SavedPlayerRecords::find(*storage, login.clientId, login.uuid, login.name, taken);
        // Set even if no record was found, so that the next login sees this key as taken.
        player->savedAs = found.key;
        if (std::unique_ptr<CompoundTag> saved = std::move(found.record)) {
            // A position out of the world is not taken: the player stays at
            // the spawn it was made at, and the rest of the record is read.
            if (!player->load(*saved)) {
                level->addLoadNotice("the saved player \"player_" + found.key + "\" (" + login.name +
                                     ") holds " + Entity::_describePosition(*saved) +
                                     ", which is no position of the world: the player starts at the spawn");
            }
            // Points the first slots at the ones right behind them, replacing any links the record
            // held. With 9 links and 36 slots, link 0 goes to slot 9 and link 8 to slot 17;
            // targets past the end of a smaller container are skipped.
            const auto links = static_cast<int32_t>(player->inventory.links.size());
            for (int32_t j = 0; j < links; ++j) {
                if (links + j < player->inventory.getContainerSize()) {
                    player->inventory.linkSlot(j, links + j);
                }
            }
        }
    }
    player->getOrCreateUniqueID();
    // A height of 255 is treated as no respawn position, so the world spawn is used instead.
    if (!player->hasRespawnPosition() || player->respawnPosition.y == 255) {
        player->setRespawnPosition(level->getLevelData().spawn);
    }
    // Applied after the record is loaded, so the look sent with this login is the one that counts.
    player->skinFlag = login.slim ? 1 : 0;
    player->skin = login.skin;
    if (player->skinInfo != nullptr) {
        player->skinInfo->setSkin(player->skinFlag, login.skin);
    }
    player->rendererId = login.slim ? kRendererSlim : kRendererWide;
    return player;
}

// Describes the world to a client whose player is not in the level yet. StartGamePacket leads,
// carrying the player's id and position; the packets after it fill in spawn, time, difficulty,
// weather, rules and the player list.
void ServerNetworkHandler::_sendLevelData(ServerPlayer& player) {
    const LevelData& data = level->getLevelData();
    StartGamePacket start;
    start.seed = data.seed;
    start.dimension = static_cast<uint8_t>(player.getDimensionId());
    start.generator = static_cast<int32_t>(data.generator);
    start.gameType = player.gameType;
    start.id = player.getOrCreateUniqueID();
    start.spawn = data.spawn;
    start.pos = player.getPos();
    start.loadedInCreative = data.hasBeenLoadedInCreative;
    packetSender->sendTo(player.owner, start);

    SetSpawnPositionPacket spawn(player.respawnPosition);
    packetSender->sendTo(player.owner, spawn);

    // A negative stop time means the day cycle is running.
    SetTimePacket time(level->getTime(), data.dayCycleStopTime < 0);
    packetSender->sendTo(player.owner, time);

    SetDifficultyPacket difficulty(level->getDifficulty());
    packetSender->sendTo(player.owner, difficulty);

    // At most one weather event is sent, and thunder wins over rain. The level is scaled to 16
    // bits: 0.5 becomes 32767, since 32767.5 is rounded down.
    if (data.lightningLevel != 0.0f) {
        LevelEventPacket weather(kEventThunderStart, Vec3(),
                                 static_cast<int32_t>(std::floor(data.lightningLevel * 65535.0f)));
        packetSender->sendTo(player.owner, weather);
    } else if (data.rainLevel > 0.0f) {
        LevelEventPacket weather(kEventRainStart, Vec3(),
                                 static_cast<int32_t>(std::floor(data.rainLevel * 65535.0f)));
        packetSender->sendTo(player.owner, weather);
    }

    const Level::AdventureSettings& rules = level->adventureSettings;
    AdventureSettingsPacket adventure({rules.dayCycleActive, rules.noPvP, rules.noPvM, rules.noMvP,
                                       rules.immutableWorld, rules.rule5, rules.rule6},
                                      player.abilities.mayfly, player.abilities.noClip);
    packetSender->sendTo(player.owner, adventure);

    PlayerListPacket list(PlayerListPacket::Add);
    for (const auto& [uuid, entry] : level->playerList) {
        (void)uuid;
        list.entries.push_back(entry);
    }
    packetSender->sendTo(player.owner, list);
}

// Sends what belongs to the player itself, then the others in its dimension. It runs after
// addPlayer, so the loop over the level's players has to skip the newcomer.
void ServerNetworkHandler::_sendPlayerData(ServerPlayer& player) {
    for (const std::unique_ptr<ActiveMobEffect>& effect : player.activeEffects) {
        if (effect != nullptr) {
            player.onEffectAdded(*effect);
        }
    }
    if (!player.attributes->instances.empty()) {
        UpdateAttributesPacket attributes;
        attributes.id = player.getOrCreateUniqueID();
        for (const AttributeInstance& instance : player.attributes->instances) {
            if (instance.isNull()) {
                continue;
            }
            attributes.attributes.push_back({instance.getCurrentValue(), instance.getMinValue(),
                                             instance.getMaxValue(), instance.getDefinition()->getName()});
        }
        packetSender->sendTo(player.owner, attributes);
    }
    player.sendInventory();
    for (const std::unique_ptr<Player>& other : level->players) {
        if (other.get() == &player || other->removed || other->getDimensionId() != player.getDimensionId()) {
            continue;
        }
        if (std::unique_ptr<Packet> add = other->getAddPacket()) {
            packetSender->sendTo(player.owner, *add);
        }
        // Armour refers to a player the client must already know, so it follows the add packet.
        if (other->getArmorCount() > 0) {
            if (std::unique_ptr<Packet> armor = other->getArmorEquipmentPacket()) {
                packetSender->sendTo(player.owner, *armor);
            }
        }
    }
    // Sent whatever the player's game type is.
    ContainerSetContentPacket creative(kCreativeContainer, Item::creativeItems, 0);
    packetSender->sendTo(player.owner, creative);
}

// Called through the ServerPlayer's joined callback, not from the login itself. Without a
// dimension there are no entities to send, but the join is still announced.
void ServerNetworkHandler::onPlayerJoined(Player& player, const RakNet::RakNetGUID& guid) {
    Dimension* dimension = level->getDimension(player.getDimensionId());
    if (dimension != nullptr) {
        std::vector<Entity*> entities;
        for (const auto& [id, entity] : dimension->entitiesById) {
            (void)id;
            if (entity != &player && entity != nullptr && !entity->removed) {
                entities.push_back(entity);
            }
        }
        // In id order, so that what a client hears does not depend on the
        // map's layout.
        std::sort(entities.begin(), entities.end(),
                  [](const Entity* a, const Entity* b) { return a->uniqueId < b->uniqueId; });
        for (Entity* entity : entities) {
            if (std::unique_ptr<Packet> add = entity->getAddPacket()) {
                packetSender->sendTo(guid, *add);
            }
        }
        // A second pass, because a link names two entities: a rider with id 5 on a mount with id 9
        // would otherwise be linked before the client had heard of 9.
        for (Entity* entity : entities) {
            if (entity->riding != nullptr) {
                SetEntityLinkPacket link(EntityLink{EntityLink::kFirstRider,
                                                    entity->riding->getOrCreateUniqueID(),
                                                    entity->getOrCreateUniqueID()});
                packetSender->sendTo(guid, link);
            }
        }
    }
    TextPacket joined =
        TextPacket::createTranslated(kColorYellow + std::string("%multiplayer.player.joined"), {player.name});
    packetSender->send(joined);
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, TileEntityDataPacket& packet) {
    for (const std::unique_ptr<Player>& player : level->players) {
        if (player->owner != source || player->region == nullptr) {
            continue;
        }
        // An edit that is not accepted gives no packet, and nothing is relayed. An accepted one
        // goes to the dimension except its sender.
        if (const std::unique_ptr<Packet> forwarded = SignTileEntity::acceptEdit(*player, packet)) {
            player->region->dimension->sendPacketForDimension(*forwarded, player.get());
        }
        return;
    }
}

// Neither the host's own player nor silent connections take up a place: with a limit of 4 and four
// remote players, one of them silent, there is room for one more. A limit of 0 or less means no
// limit.
bool ServerNetworkHandler::_isFull() {
    const int32_t limit = peer->getMaxPlayers();
    if (limit <= 0) {
        return false;
    }
    int32_t live = 0;
    for (const std::unique_ptr<Player>& player : level->players) {
        if (player.get() != localPlayer && !player->removed &&
            peer->getMsSinceHeard(player->owner) < kSilentMs) {
            ++live;
        }
    }
    return live >= limit;
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, TextPacket& packet) {
    const Player* player = getPlayer(source);
    // The claimed source has to be the name this connection logged in with, so nobody can speak as
    // another player. Lines starting with a slash are dropped, not shown as chat.
    if (player == nullptr || packet.type != TextPacket::kChat || packet.source != player->name ||
        packet.message.empty() || packet.message[0] == '/') {
        return;
    }
    // Comes after the checks above, so only messages that could be shown use up the allowance.
    if (!_allows(*player, &Connection::chat, HostRules::kChat)) {
        return;
    }
    const std::string typed = HostRules::chatLine(packet.message, player->name);
    if (typed.empty()) {
        return;
    }
    // Built anew from the stored name and the line chatLine returned, so no other field of the
    // client's packet is passed on. It goes to everyone, the speaker included.
    TextPacket chat = TextPacket::createChat(player->name, typed);
    packetSender->send(chat);
}
