/*
 * Applies packets from the host to the client's level, player and screens, and ends or moves the
 * session on a disconnect or redirect. Handlers look up the level, player or entity they need and
 * drop the packet without an answer when it is not there. They share the level link: onRedirect
 * clears it, after which the handlers that test it do nothing, while status and text packets go
 * through the client alone. Failed logins end in onDisconnect, whose disconnectHandled flag lets
 * the screen appear once. Only the item pickup handler uses packetSender.
 */
#include "network/ClientNetworkHandler.h"

#include "game/Kubrin.h"
#include "network/IRakNetInstance.h"
#include "world/entity/ai/attributes/MobAttributeTable.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/net/StatusPackets.h"
#include "world/level/net/TilePackets.h"
#include "world/level/tile/entity/TileEntity.h"

#include <memory>

namespace {

constexpr int32_t kParticleEventBit = 0x4000;
constexpr int32_t kArrowItem = 262;

} // namespace

void ClientNetworkHandler::onDisconnect(const RakNet::RakNetGUID& peer, const std::string& reason) {
    (void)peer;
    const Level* current = client->getLevel();
    // Two levels are compared here: the client's current one and this handler's link. With a null
    // link the disconnect goes on whatever the client holds; with a link set, the client's current
    // level must exist and be a client level.
    if (!((current != nullptr && current->isClientSide()) || level == nullptr)) {
        return;
    }
    Player* localPlayer = client->getLocalPlayer();
    if (level != nullptr) {
        for (const std::unique_ptr<Player>& player : level->players) {
            if (player.get() != localPlayer) {
                player->remove();
            }
        }
    }
    // The flag is tested after the loop, so a repeated disconnect still removes the other players
    // but leaves chat and screen alone.
    if (disconnectHandled) {
        return;
    }
    // Set before the client calls below, so a disconnect raised from inside one of them stops at
    // the check above.
    disconnectHandled = true;
    client->clearChatMessages();
    // An untranslated reason passes through unchanged in both branches; only an empty one is
    // replaced by a key. Leaving is requested just where there is a level to leave.
    if (level != nullptr) {
        client->showDisconnectionScreen(reason.empty() ? "disconnectionScreen.noReason" : reason);
        client->requestLeave();
    } else {
        client->showDisconnectionScreen(reason.empty() ? "disconnectionScreen.disconnected" : reason);
    }
}

void ClientNetworkHandler::onRedirect(const RakNet::SystemAddress& address) {
    // Cleared before the game object is called, so a handler that runs during the redirect finds
    // no level and returns.
    level = nullptr;
    Kubrin* game = client;
    game->redirectTo(address.ToString(), address.GetPort());
}

void ClientNetworkHandler::handle(const RakNet::RakNetGUID& source, PlayStatusPacket& packet) {
    switch (packet.status) {
    // Until this status arrives the peer has not been told by this handler to admit game packets,
    // so it must come before the packets of play.
    case PlayStatusPacket::LoginSuccess: client->getPeer().setAcceptGamePackets(true); break;
    case PlayStatusPacket::LoginFailedClient:
        // Goes through onDisconnect rather than straight to the screen, so its level check and its
        // once-only flag hold for failed logins too.
        onDisconnect(source, "disconnectionScreen.outdatedClient");
        break;
    case PlayStatusPacket::LoginFailedServer:
        onDisconnect(source, "disconnectionScreen.outdatedServer");
        break;
    case PlayStatusPacket::PlayerSpawn:
        // The client hook runs first, then the respawn, and the player is marked ready last.
        // Without a local player the status is dropped and not kept for later.
        if (Player* localPlayer = client->getLocalPlayer()) {
            client->onLocalPlayerReady(*localPlayer);
            localPlayer->respawn();
            localPlayer->markReady();
        }
        break;
    default: break;
    }
}

void ClientNetworkHandler::handle(const RakNet::RakNetGUID& source, TextPacket& packet) {
    (void)source;
    switch (packet.type) {
    // A raw line has no sender, so the name is passed empty; a chat line carries the name from the
    // packet.
    case TextPacket::kRaw: client->addChatMessage("", packet.message); break;
    case TextPacket::kChat: client->addChatMessage(packet.source, packet.message); break;
    case TextPacket::kTranslation: client->addTranslatedMessage(packet.message, packet.parameters); break;
    case TextPacket::kPopup: client->showPopupNotice(packet.message); break;
    case TextPacket::kTip: client->showTipMessage(packet.message); break;
    default: break;
    }
}

void ClientNetworkHandler::handle(const RakNet::RakNetGUID& source, EntityEventPacket& packet) {
    (void)source;
    if (level == nullptr) {
        return;
    }
    if (Entity* entity = level->getEntity(packet.id, false)) {
        // The event is narrowed to a signed byte, so 200 reaches the entity as -56. Overrides of
        // handleEntityEvent must compare against signed values.
        entity->handleEntityEvent(static_cast<int8_t>(packet.event));
    }
}

void ClientNetworkHandler::handle(const RakNet::RakNetGUID& source, RespawnPacket& packet) {
    (void)source;
    Player* localPlayer = client->getLocalPlayer();
    if (level == nullptr || localPlayer == nullptr) {
        return;
    }
    // This only records where to respawn and that the host has answered; the player is not moved
    // here. The position is written before the flag that announces it.
    localPlayer->spawnVec = packet.pos;
    localPlayer->respawnReady = true;
}

void ClientNetworkHandler::handle(const RakNet::RakNetGUID& source, LevelEventPacket& packet) {
    (void)source;
    if (level == nullptr) {
        return;
    }
    // The low 12 bits of a particle event are the particle type: 0x4005 has the bit set and gives
    // type 5. The return keeps such ids from reaching levelEvent.
    if ((packet.eventId & kParticleEventBit) != 0) {
        level->addParticle(static_cast<ParticleType>(packet.eventId & 0xFFF), packet.pos, Vec3(),
                           packet.data);
        return;
    }
    const auto eventId = static_cast<uint16_t>(packet.eventId);
    // The sleep fields are set before the event is passed on, and there is no return here, so
    // levelEvent gets this event as well.
    if (eventId == Level::kEventAllSleeping) {
        if (Player* localPlayer = client->getLocalPlayer()) {
            localPlayer->sleepTimer = 0;
            localPlayer->allSleeping = true;
        }
    }
    level->levelEvent(eventId, packet.pos, packet.data);
}

void ClientNetworkHandler::handle(const RakNet::RakNetGUID& source, SetPlayerGameTypePacket& packet) {
    (void)source;
    if (Player* localPlayer = client->getLocalPlayer(); localPlayer != nullptr && level != nullptr) {
        localPlayer->setPlayerGameType(packet.gameType);
    }
}

void ClientNetworkHandler::handle(const RakNet::RakNetGUID& source, UpdateAttributesPacket& packet) {
    (void)source;
    // On the host's own level the attributes are already the authoritative ones, so the packet is
    // ignored there.
    if (level == nullptr || !level->isClientSide()) {
        return;
    }
    Entity* entity = level->getEntity(packet.id, false);
    // The type bit turns away other entities before the cast; the dynamic_cast then confirms the
    // class, and a mob without an attribute table is skipped.
    if (entity == nullptr || (entity->getEntityTypeId() & kEntityTypeMob) == 0) {
        return;
    }
    auto* mob = dynamic_cast<Mob*>(entity);
    if (mob == nullptr || mob->attributes == nullptr) {
        return;
    }
    for (const UpdateAttributesPacket::Attribute& entry : packet.attributes) {
        (void)mob->attributes->applyUpdate(entry.name, entry.min, entry.max, entry.value);
    }
}

void ClientNetworkHandler::handle(const RakNet::RakNetGUID&, TileEntityDataPacket& packet) {
    // The player comes from the level here, not from the client, because its region is what finds
    // the tile entity.
    Player* local = level != nullptr ? level->getLocalPlayer() : nullptr;
    if (local == nullptr || local->region == nullptr) {
        return;
    }
    if (TileEntity* tileEntity = local->region->getTileEntity(packet.pos)) {
        tileEntity->onUpdatePacket(packet.data);
    }
}

void ClientNetworkHandler::handle(const RakNet::RakNetGUID& source, TakeItemEntityPacket& packet) {
    (void)source;
    if (level == nullptr) {
        return;
    }
    Entity* taken = level->getEntity(packet.itemId, false);
    if (taken == nullptr) {
        return;
    }
    // Stays empty unless the entity is an item or an arrow; for other types the emptiness test
    // below ends the handler before any sound or notice.
    ItemInstance item;
    if (taken->getEntityTypeId() == ItemEntity::kType) {
        // The handler works on its own stack, so adding it to an inventory leaves the entity's
        // stack for showItemTaken to read.
        item = static_cast<ItemEntity*>(taken)->item;
    } else if (taken->getEntityTypeId() == kEntityTypeArrow) {
        // An arrow entity holds no stack to read, so one is made up: a single item 262 with aux 0.
        item = ItemInstance(kArrowItem, 1, 0);
    }
    // All five parts must be blank for the stack to count as empty; a count of 0 alone does not
    // stop the pickup.
    if (item.count == 0 && item.aux == 0 && item.item == nullptr && item.tile == nullptr &&
        !item.hasUserData()) {
        return;
    }
    Entity* taker = level->getEntity(packet.playerId, false);
    if (taker != nullptr && taker->getEntityTypeId() == Player::kType) {
        auto& player = static_cast<Player&>(*taker);
        // Reported before add, so the count is that of the whole pickup, whatever add leaves in
        // item.
        TelemetryEvents::fireItemAcquired(player, item, item.count, TelemetryEvents::kAcquiredPickedUp);
        // On the host a joined player's taking already filled its inventory.
        const bool keptByHost = !level->isClientSide() && !player.isLocalPlayer();
        // The order of the test matters: when the host already holds the items, add is not called,
        // which would give them twice. On a client level add runs for whichever player took the
        // item; on the host, for its local player alone.
        if (!keptByHost && !player.inventory.add(item)) {
            DropItemPacket drop(item);
            packetSender->send(drop);
        }
        // Arrows get no such display, since the cast below is valid for item entities only.
        if (taken->getEntityTypeId() == ItemEntity::kType) {
            client->showItemTaken(*level, static_cast<ItemEntity&>(*taken), player, Vec3(0.0f, -0.6f, 0.0f));
        }
    }
    level->playSound(*taken, "random.pop", 0.2f, 2.0f);
    client->onContainerChanged();
}

void ClientNetworkHandler::handle(const RakNet::RakNetGUID& source, TelemetryEventPacket& packet) {
    (void)source;
    if (level == nullptr) {
        return;
    }
    if (Player* local = client->getLocalPlayer()) {
        (void)local->getOrCreateUniqueID();
    }
    Entity* entity = level->getEntity(packet.id, false);
    if (entity == nullptr || entity->getEntityTypeId() != Player::kType) {
        return;
    }
    auto& player = static_cast<Player&>(*entity);
    switch (packet.type) {
    case TelemetryEventPacket::kAchievement:
        TelemetryEvents::fireAwardAchievement(player, packet.value);
        break;
    case TelemetryEventPacket::kMobInteraction:
        // isMob guards the static_cast; an id that names another kind of entity drops the event.
        if (Entity* mob = level->getEntity(packet.mobId, false); mob != nullptr && mob->isMob()) {
            TelemetryEvents::fireMobInteracted(player, static_cast<Mob&>(*mob), packet.value);
        }
        break;
    case TelemetryEventPacket::kPortalBuilt: TelemetryEvents::firePortalBuilt(player, packet.value); break;
    case TelemetryEventPacket::kDimensionChanged: TelemetryEvents::firePortalUsed(player, packet.to); break;
    case TelemetryEventPacket::kMobKilled:
        // The victim must exist because it is passed by reference. The source goes as a pointer
        // and may be null, as when the killer is no longer in the level.
        if (Entity* victim = level->getEntity(packet.victimId, false)) {
            TelemetryEvents::fireMobKilled(player, level->getEntity(packet.sourceId, false), *victim,
                                           packet.cause);
        }
        break;
    default: break;
    }
}
