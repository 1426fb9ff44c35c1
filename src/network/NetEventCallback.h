/*
 * Lets the network layer hand over events and messages without knowing who receives them.
 * Connection events arrive through named operations, while messages arrive through `handle`, where
 * the packet's static type alone picks the overload. No overload passes a message on to another,
 * so whatever an implementation does not override is silently dropped. A new kind of message needs
 * both a forward declaration and an overload here before it can be dispatched.
 */
#pragma once

#include "RakNet/RakNetTypes.h"

#include <cstdint>
#include <string>

// The names are enough, because the handlers take references and their empty bodies never look
// inside. An implementation that reads a packet's fields must include that packet's definition
// itself.
class Player;
struct AddEntityPacket;
struct AddItemEntityPacket;
struct AddPaintingPacket;
struct AddPlayerPacket;
struct AdventureSettingsPacket;
struct AnimatePacket;
struct ChangeDimensionPacket;
struct ContainerClosePacket;
struct ContainerOpenPacket;
struct ContainerSetContentPacket;
struct ContainerSetDataPacket;
struct ContainerSetSlotPacket;
struct DisconnectPacket;
struct DropItemPacket;
struct EntityEventPacket;
struct ExplodePacket;
struct FullChunkDataPacket;
struct HurtArmorPacket;
struct InteractPacket;
struct LevelEventPacket;
struct LoginPacket;
struct MobArmorEquipmentPacket;
struct MobEffectPacket;
struct MoveEntityPacket;
struct MovePlayerPacket;
struct PlayStatusPacket;
struct PlayerActionPacket;
struct PlayerEquipmentPacket;
struct PlayerInputPacket;
struct PlayerListPacket;
struct RemoveBlockPacket;
struct RemoveEntityPacket;
struct RemovePlayerPacket;
struct RespawnPacket;
struct SetDifficultyPacket;
struct SetEntityDataPacket;
struct SetEntityLinkPacket;
struct SetEntityMotionPacket;
struct SetHealthPacket;
struct SetPlayerGameTypePacket;
struct SetSpawnPositionPacket;
struct SetTimePacket;
struct StartGamePacket;
struct TakeItemEntityPacket;
struct TelemetryEventPacket;
struct TextPacket;
struct TileEntityDataPacket;
struct TileEventPacket;
struct UpdateAttributesPacket;
struct UpdateBlockPacket;
struct UseItemPacket;

// The receiving interface of the network layer: the connection events that
// the peer wrapper raises and, for every kind of message but the batch, one
// handle that PacketCatalogue::handle calls with the message (double
// dispatch: the pump, the batch replay and the sender's loop-back all reach
// the handlers this way). Every operation has an empty body
// (allowIncomingPacketId answers false), so an implementation overrides what
// it needs. Frame thread only.
class NetEventCallback {
public:
    // The cast to void in this and the other empty bodies only marks the parameter as used, which
    // keeps compilers from warning about it.
    virtual void onPlayerReady(Player& player) { (void)player; }
    // Virtual, so that an implementation can be deleted through a pointer to this interface.
    virtual ~NetEventCallback() = default;

    virtual void onConnect(const RakNet::RakNetGUID& host) { (void)host; }
    // Carries no peer, unlike the other connection events, so an implementation must know by
    // itself which attempt has failed.
    virtual void onUnableToConnect() {}
    // A separate operation from `onConnect`: a class that plays both host and client has to
    // override both, as neither calls the other.
    virtual void onNewClient(const RakNet::RakNetGUID& peer) { (void)peer; }
    // reason: a localisation key such as "disconnectionScreen.disconnected".
    virtual void onDisconnect(const RakNet::RakNetGUID& peer, const std::string& reason) {
        (void)peer;
        (void)reason;
    }
    // Hands over a network address rather than a GUID; the empty body follows no redirect, so an
    // implementation has to act on it.
    virtual void onRedirect(const RakNet::SystemAddress& address) { (void)address; }
    // On a host, before a message of number 5 or more from `peer` is made,
    // also inside a batch.
    virtual bool allowIncomingPacketId(const RakNet::RakNetGUID& peer, int32_t packetId) {
        (void)peer;
        (void)packetId;
        // Refusal is the default, so an implementation used on a host must override this and
        // answer true for the messages it wants. Overriding a `handle` alone does not change this
        // answer.
        return false;
    }

    // The pattern for all the overloads below: `source` names the peer, and `packet` is a mutable
    // reference, so a handler may change it or move data out of it. A handler that needs the
    // contents after it returns should copy them. In a derived class, declaring any `handle` hides
    // the inherited ones from calls made through that class's own type; calls through this
    // interface still find them all.
    virtual void handle(const RakNet::RakNetGUID& source, RespawnPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, TelemetryEventPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, PlayerListPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, UpdateAttributesPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, ChangeDimensionPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, SetDifficultyPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, FullChunkDataPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, PlayerInputPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, TileEntityDataPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, AnimatePacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, AdventureSettingsPacket& packet) {
        (void)source;
        (void)packet;
    }
    // Content, slot and data messages of a container have an overload each, and the whole-content
    // one is not broken down into calls of the slot one; an implementation that mirrors a
    // container has to treat them separately.
    virtual void handle(const RakNet::RakNetGUID& source, ContainerSetContentPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, ContainerSetSlotPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, ContainerSetDataPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, ContainerClosePacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, ContainerOpenPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, DropItemPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, HurtArmorPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, PlayerActionPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, UseItemPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, InteractPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, SetSpawnPositionPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, SetEntityLinkPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, SetHealthPacket& packet) {
        (void)source;
        (void)packet;
    }
    // Motion, entity data and links also arrive apart from one another, so overriding one leaves
    // the others ignored.
    virtual void handle(const RakNet::RakNetGUID& source, SetEntityMotionPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, SetEntityDataPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, MobArmorEquipmentPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, PlayerEquipmentPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, MobEffectPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, EntityEventPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, TileEventPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, LevelEventPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, ExplodePacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, UpdateBlockPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, SetPlayerGameTypePacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, RemoveBlockPacket& packet) {
        (void)source;
        (void)packet;
    }
    // Players and other entities have separate move messages. An override here does not receive a
    // `MoveEntityPacket`, and the same split holds for the two remove messages below.
    virtual void handle(const RakNet::RakNetGUID& source, MovePlayerPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, MoveEntityPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, RemoveEntityPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, RemovePlayerPacket& packet) {
        (void)source;
        (void)packet;
    }
    // Players, entities, paintings and item entities each have their own add message. Overriding
    // only the one for entities would leave the other three without effect.
    virtual void handle(const RakNet::RakNetGUID& source, AddPlayerPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, AddEntityPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, TakeItemEntityPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, AddPaintingPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, AddItemEntityPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, StartGamePacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, TextPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, SetTimePacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, PlayStatusPacket& packet) {
        (void)source;
        (void)packet;
    }
    // Takes the same `source` and reference as any other message; nothing here makes sure that a
    // login comes first, so an implementation that depends on that order must check it.
    virtual void handle(const RakNet::RakNetGUID& source, LoginPacket& packet) {
        (void)source;
        (void)packet;
    }
    // A message from the peer, distinct from the connection event `onDisconnect`. Neither default
    // calls the other, so cleanup needed in both cases must be reached from both overrides.
    virtual void handle(const RakNet::RakNetGUID& source, DisconnectPacket& packet) {
        (void)source;
        (void)packet;
    }

    // Each frame, before the peer wrapper's message pump.
    virtual void onFrame() {}
};
