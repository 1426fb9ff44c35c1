// The host's admission of game packets, what joined players hold, use and
// drop, the per-frame flush and the level's announcements to the players.

#include "network/ServerNetworkHandler.h"

#include "RakNet/RakPeerInterface.h"
#include "game/GameMode.h"
#include "game/Kubrin.h"
#include "network/IRakNetInstance.h"
#include "network/ServerPlayer.h"
#include "network/packet/BatchPacket.h"
#include "util/StringByteOutput.h"
#include "world/entity/EntityTypes.h"
#include "world/entity/player/Player.h"
#include "world/item/AnvilMenu.h"
#include "world/item/ContainerMenus.h"
#include "world/item/container/Container.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/net/TilePackets.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int32_t kLastPacketId = 52;
constexpr int32_t kFirstInventorySlot = 9;
constexpr uint8_t kInventoryContainer = 0;
constexpr uint8_t kArmorContainer = 120;
constexpr uint8_t kCraftingContainer = 122;
constexpr size_t kCraftingCells = 9;
// A player's chunks go out in batches of about three: each batch is
// compressed on a worker of its own, so a view's worth of chunks that became
// ready at once (as a player sets off) is compressed on several workers at
// once and its first chunks reach the client early, instead of all of them
// waiting for one long compression. zlib looks back only 32 KiB, so the
// split costs next to nothing in size. Well under what a client accepts
// (BatchPacket::kMaxPayloadBytes).
constexpr size_t kMaxBatchBytes = 256 * 1024;

bool _finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float _distanceTo(const Entity& entity, float x, float y, float z) {
    const Vec3& pos = entity.getPos();
    const float dx = pos.x - x;
    const float dy = pos.y - y;
    const float dz = pos.z - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool _withinReach(const Entity& entity, const TilePos& pos) {
    return _distanceTo(entity, static_cast<float>(pos.x), static_cast<float>(pos.y),
                       static_cast<float>(pos.z)) <= HostRules::kHostReach;
}

} // namespace

bool ServerNetworkHandler::allowIncomingPacketId(const RakNet::RakNetGUID& source, int32_t packetId) {
    const char* refusal = nullptr;
    if (packetId > kLastPacketId) {
        refusal = "disconnectionScreen.unknownPacket";
    } else if (packetId >= 1 && packetId <= 4) {
        return true;
    } else if (getPlayer(source) == nullptr) {
        refusal = "disconnectionScreen.unexpectedPacket";
    } else {
        return true;
    }
    // Closed after the disconnect message went out, so that the client
    // shows why.
    closeConnection(source, refusal, true);
    return false;
}

void ServerNetworkHandler::onFrame() {
    _dropPendingPastDeadline();
    _bringDownSilentPlayers();
    for (auto& [id, dimension] : level->dimensions) {
        (void)id;
        dimension->flushPendingPackets();
    }
}

Player* ServerNetworkHandler::_matchingPlayer(const RakNet::RakNetGUID& source, EntityUniqueID id) const {
    Player* player = getPlayer(source);
    return player != nullptr && player->getOrCreateUniqueID() == id ? player : nullptr;
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, PlayerEquipmentPacket& packet) {
    Player* player = _matchingPlayer(source, packet.id);
    if (player == nullptr || player == localPlayer) {
        return;
    }
    Inventory& inventory = player->inventory;
    const ItemInstance* held =
        packet.slot < inventory.getContainerSize() ? inventory.getItem(packet.slot) : nullptr;
    const bool emptyHand =
        held == nullptr || held->isNull() || (packet.item.valid && packet.item.getId() == 0);
    // Others see what the host knows is in that slot.
    packet.item = emptyHand ? ItemInstance() : *held;
    const auto selected = static_cast<size_t>(inventory.selectedSlot);
    if (emptyHand) {
        if (selected < inventory.links.size()) {
            inventory.links[selected] = -1;
        }
    } else {
        if (packet.selectedSlot <= HostRules::kMaxHotbarSlot) {
            inventory.selectedSlot = packet.selectedSlot;
        }
        inventory.linkSlot(inventory.selectedSlot, packet.slot);
    }
    _relayWithin(*player, packet, player, &Connection::relayedEquipment);
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, MobArmorEquipmentPacket& packet) {
    Player* player = _matchingPlayer(source, packet.id);
    if (player != nullptr && player != localPlayer) {
        // Others see what the host knows it wears.
        for (size_t slot = 0; slot < packet.armor.size() && slot < player->armor.size(); ++slot) {
            packet.armor[slot] = player->armor[slot];
        }
        _relayWithin(*player, packet, player, &Connection::relayedEquipment);
    }
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, UseItemPacket& packet) {
    Player* player = getPlayer(source);
    if (player == nullptr || !player->isAlive() || !packet.item.valid) {
        return;
    }
    if (!_allows(*player, &Connection::uses, HostRules::kUses)) {
        return;
    }
    if ((packet.face & 0x80) != 0) {
        auto* remote = dynamic_cast<ServerPlayer*>(player);
        if (remote == nullptr ||
            static_cast<int64_t>(player->tickCount) - remote->lastItemUseTick < HostRules::kUseInAirTicks) {
            return;
        }
        const Vec3 direction(static_cast<float>(packet.x) / 32768.0f, static_cast<float>(packet.y) / 32768.0f,
                             static_cast<float>(packet.z) / 32768.0f);
        const float length = direction.length();
        // A zero direction has no way to point.
        if (!(length > 0.0f) || !std::isfinite(length)) {
            return;
        }
        // What is used is the stack the host knows is held, never the
        // packet's.
        ItemInstance* held = remote->heldFor(packet.item);
        if (held == nullptr) {
            remote->inventoryStale = true;
            return;
        }
        remote->lastItemUseTick = player->tickCount;
        remote->itemUseDirection = direction * (1.0f / length);
        if (gameMode != nullptr) {
            (void)gameMode->useItem(*player, *held);
            remote->clearUsedUp();
        }
        return;
    }
    const TilePos pos(packet.x, packet.y, packet.z);
    auto* user = player != localPlayer ? dynamic_cast<ServerPlayer*>(player) : nullptr;
    // A remote player reaches as far as its game mode lets it break, from
    // where the host has its eyes.
    if (player->region == nullptr ||
        !(user != nullptr ? user->isWithinReach(pos) : _withinReach(*player, pos)) ||
        !_finite(packet.playerPos) || !_finite(packet.click)) {
        if (user != nullptr && player->region != nullptr) {
            user->inventoryStale = true;
            _sendTileBack(*user, pos.relative(static_cast<int32_t>(packet.face)));
        }
        return;
    }
    TileSource& region = *player->region;
    const TileID id = region.getTile(pos);
    if (id == HostRules::kInvisibleTile) {
        return;
    }
    if (user != nullptr) {
        // What it cannot see it cannot use, nor build on.
        if (!user->canSee(pos)) {
            user->inventoryStale = true;
            _sendTileBack(*user, pos.relative(static_cast<int32_t>(packet.face)));
            return;
        }
        user->craftingOpened = false;
    }
    if (const Tile* tile = Tile::tiles[id];
        id != 0 && tile != nullptr && tile->use(*player, pos.x, pos.y, pos.z)) {
        if (user != nullptr && user->craftingOpened) {
            user->craftingTable = pos;
            user->craftingTableOpen = true;
        }
        return;
    }
    if (gameMode == nullptr) {
        return;
    }
    auto* remote = dynamic_cast<ServerPlayer*>(player);
    ItemInstance* held = remote != nullptr ? remote->heldFor(packet.item) : &packet.item;
    if (held == nullptr) {
        // Nothing of that kind in hand: the client's picture of the place
        // and of its hand is put right.
        if (!packet.item.isNull() && packet.item.count > 0) {
            remote->inventoryStale = true;
            _sendTileBack(*remote, pos.relative(static_cast<int32_t>(packet.face)));
        }
        return;
    }
    // The tile goes where the host has the player, its body where its
    // last move taken put it: the position the client claims in the packet
    // is not read.
    const Vec3 saved = player->getPos();
    player->setPos(user != nullptr ? user->getTakenEyes() : packet.playerPos);
    const Vec3 hit(static_cast<float>(pos.x) + packet.click.x, static_cast<float>(pos.y) + packet.click.y,
                   static_cast<float>(pos.z) + packet.click.z);
    (void)gameMode->useItemOn(*player, held, pos, packet.face, hit);
    player->setPos(saved);
    if (remote != nullptr) {
        remote->clearUsedUp();
    }
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, DropItemPacket& packet) {
    Player* player = getPlayer(source);
    if (packet.item.item == nullptr && packet.item.tile == nullptr) {
        return;
    }
    if (player == nullptr || !player->isAlive() || !_allows(*player, &Connection::drops, HostRules::kDrops)) {
        return;
    }
    auto* remote = dynamic_cast<ServerPlayer*>(player);
    if (remote == nullptr) {
        player->dropItem(&packet.item, packet.type != 0);
        return;
    }
    // Only what the player has falls.
    ItemInstance dropped = remote->takeForDrop(packet.item);
    if (dropped.isNull() || dropped.count == 0) {
        remote->inventoryStale = true;
        return;
    }
    player->dropItem(&dropped, packet.type != 0);
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, ContainerClosePacket& packet) {
    (void)packet;
    if (Player* player = getPlayer(source); player != nullptr && player != localPlayer) {
        player->containerMenu.reset();
    }
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, ContainerSetContentPacket& packet) {
    Player* player = getPlayer(source);
    if (player == nullptr) {
        return;
    }
    if (packet.containerId == kCraftingContainer) {
        // The crafting screen's grid and then what it made.
        auto* remote = dynamic_cast<ServerPlayer*>(player);
        if (remote != nullptr && player != localPlayer && packet.items.size() > kCraftingCells) {
            const std::vector<ItemInstance> grid(packet.items.begin(), packet.items.begin() + kCraftingCells);
            const std::vector<ItemInstance> results(packet.items.begin() + kCraftingCells,
                                                    packet.items.end());
            if (!remote->craft(grid, results)) {
                remote->inventoryStale = true;
            }
        }
        return;
    }
    if (packet.containerId != kInventoryContainer) {
        return;
    }
    std::vector<int32_t>& links = player->inventory.links;
    for (size_t i = 0; i < packet.hotbar.size() && i < links.size(); ++i) {
        links[i] = packet.hotbar[i];
    }
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, ContainerSetSlotPacket& packet) {
    Player* player = getPlayer(source);
    if (player == nullptr) {
        return;
    }
    if (packet.item.item == nullptr && packet.item.tile == nullptr) {
        packet.item = ItemInstance();
    }
    if (auto* remote = dynamic_cast<ServerPlayer*>(player); remote != nullptr && player != localPlayer) {
        const BaseContainerMenu* menu = remote->containerMenu.get();
        const bool chest = menu != nullptr && menu->containerId == packet.containerId &&
                           menu->type == BaseContainerMenu::kContainer &&
                           packet.containerId != kInventoryContainer && packet.containerId != kArmorContainer;
        if (remote->editSlot(packet.containerId, packet.slot, packet.item) && chest) {
            game->onContainerChanged();
        }
        return;
    }
    if (packet.containerId == kInventoryContainer) {
        const int32_t slot = packet.slot + kFirstInventorySlot;
        if (packet.slot >= 0 && slot < player->inventory.getContainerSize()) {
            player->inventory.setItem(slot, &packet.item);
        }
        return;
    }
    if (packet.containerId == kArmorContainer) {
        if (packet.slot >= 0 && packet.slot <= 3) {
            player->setArmor(packet.slot, &packet.item);
        }
        return;
    }
    BaseContainerMenu* menu = player->containerMenu.get();
    if (menu == nullptr || menu->containerId != packet.containerId) {
        return;
    }
    // Each menu ignores slots it does not have.
    switch (menu->type) {
    case BaseContainerMenu::kFurnace:
    case BaseContainerMenu::kBrewingStand:
    case BaseContainerMenu::kAnvil: menu->setSlot(packet.slot, packet.item); break;
    case BaseContainerMenu::kContainer:
        menu->setSlot(packet.slot, packet.item);
        game->onContainerChanged();
        break;
    default: break;
    }
}

void ServerNetworkHandler::onEntityAdded(Entity& entity) {
    std::unique_ptr<Packet> add = entity.getAddPacket();
    if (add == nullptr) {
        return;
    }
    auto* mob = dynamic_cast<Mob*>(&entity);
    std::unique_ptr<Packet> armor =
        mob != nullptr && mob->getArmorTypeHash() != 0 ? mob->getArmorEquipmentPacket() : nullptr;
    for (const std::unique_ptr<Player>& player : level->players) {
        if (player.get() == &entity || player->getDimensionId() != entity.getDimensionId()) {
            continue;
        }
        packetSender->sendTo(player->owner, *add);
        if (armor != nullptr) {
            packetSender->sendTo(player->owner, *armor);
        }
    }
}

void ServerNetworkHandler::onEntityRemoved(Entity& entity) {
    Dimension* dimension = level->getDimension(entity.getDimensionId());
    if (dimension == nullptr) {
        return;
    }
    auto* player = dynamic_cast<Player*>(&entity);
    // A client that does not know the id removes the player of the UUID: when
    // another player has taken that UUID over, only the id is named.
    const bool uuidInPlay =
        player != nullptr &&
        std::any_of(level->players.begin(), level->players.end(), [&](const auto& other) {
            return other.get() != player && !other->removed && other->clientUUID == player->clientUUID;
        });
    if (player != nullptr && entity.getEntityTypeId() == Player::kType && !uuidInPlay) {
        RemovePlayerPacket packet(entity.getOrCreateUniqueID(), player->clientUUID);
        dimension->sendPacketForDimension(packet, nullptr);
    } else {
        RemoveEntityPacket packet(entity.getOrCreateUniqueID());
        dimension->sendPacketForDimension(packet, nullptr);
    }
}

void ServerNetworkHandler::onChunkLoaded(Player& player, LevelChunk& chunk) {
    auto* batch = dynamic_cast<BatchPacket*>(player.pendingBatch.get());
    if (&player == localPlayer || batch == nullptr || chunk.dimension == nullptr ||
        chunk.dimension->id != player.getDimensionId()) {
        return;
    }
    std::string data;
    StringByteOutput out(data);
    chunk.serializeNetwork(out);
    FullChunkDataPacket packet(chunk.position, std::move(data));
    if (!batch->payload.empty() && batch->payload.size() + packet.data.size() > kMaxBatchBytes) {
        packetSender->sendTo(player.owner, *batch);
        batch->clear();
    }
    batch->add(packet);
}
