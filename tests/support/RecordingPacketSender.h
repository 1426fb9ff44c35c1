/*
 * Records outgoing packets instead of sending them, so that a test can inspect them later. The
 * three send methods only differ in the How value and peer they hand to _record, which clones the
 * packet under its concrete type and appends it to sent. Readers then go through of, which filters
 * that list by type, and as, which gives the typed view of one entry.
 */
#pragma once

#include "RakNet/RakNetTypes.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/net/SetEntityDataPacket.h"
#include "world/level/net/StatusPackets.h"
#include "world/level/net/TilePackets.h"

#include <memory>
#include <string>
#include <vector>

// A packet sender that keeps a copy of every packet it is given, with how
// and to whom it was sent.
class RecordingPacketSender : public PacketSender {
public:
    enum class How {
        To,
        All,
        AllExcept
    };

    struct Sent {
        How how;
        RakNet::RakNetGUID peer; // the target, or the peer left out
        std::shared_ptr<Packet> packet;

        template <typename T>
        const T* as() const {
            // Gives null when the kept copy is not a T. The pointer is owned by packet, so it
            // lives only as long as some entry still shares that copy.
            return dynamic_cast<const T*>(packet.get());
        }
    };

    void sendTo(const RakNet::RakNetGUID& target, Packet& packet) override {
        _record(How::To, target, packet);
    }
    // No single peer applies to a plain send, so the entry carries the unassigned GUID.
    void send(Packet& packet) override { _record(How::All, RakNet::UNASSIGNED_RAKNET_GUID, packet); }
    void sendBroadcastExcept(const RakNet::RakNetGUID& except, Packet& packet) override {
        _record(How::AllExcept, except, packet);
    }

    // The packets of one kind, in the order sent.
    template <typename T>
    std::vector<const Sent*> of() const {
        // The result points into sent. Another recorded packet may reallocate that vector, so call
        // this again after further sends instead of keeping the pointers.
        std::vector<const Sent*> out;
        for (const Sent& s : sent) {
            if (s.as<T>() != nullptr) {
                out.push_back(&s);
            }
        }
        return out;
    }

    std::vector<Sent> sent;

private:
    template <typename T>
    static bool _copy(const Packet& packet, std::shared_ptr<Packet>& out) {
        // The cast also succeeds for a class derived from T, and the copy then holds only the T
        // part. A derived packet type therefore has to be tried before its base.
        if (const auto* typed = dynamic_cast<const T*>(&packet)) {
            out = std::make_shared<T>(*typed);
            return true;
        }
        return false;
    }

    void _record(How how, const RakNet::RakNetGUID& peer, Packet& packet) {
        // The || chain stops at the first type that fits, so exactly one copy is made. Packet
        // comes last because it fits everything: a type missing from the list is kept as a bare
        // Packet, which still counts as an entry but is not found by of or as under its own type.
        // Add new packet types before that last entry.
        std::shared_ptr<Packet> copy;
        (void)(_copy<SetTimePacket>(packet, copy) || _copy<SetDifficultyPacket>(packet, copy) ||
               _copy<LevelEventPacket>(packet, copy) || _copy<EntityEventPacket>(packet, copy) ||
               _copy<TileEventPacket>(packet, copy) || _copy<UpdateBlockPacket>(packet, copy) ||
               _copy<MoveEntityPacket>(packet, copy) || _copy<SetEntityMotionPacket>(packet, copy) ||
               _copy<PlayerListPacket>(packet, copy) || _copy<RemovePlayerPacket>(packet, copy) ||
               _copy<RemoveEntityPacket>(packet, copy) || _copy<ChangeDimensionPacket>(packet, copy) ||
               _copy<MovePlayerPacket>(packet, copy) || _copy<TelemetryEventPacket>(packet, copy) ||
               _copy<MobArmorEquipmentPacket>(packet, copy) || _copy<ExplodePacket>(packet, copy) ||
               _copy<TextPacket>(packet, copy) || _copy<AddEntityPacket>(packet, copy) ||
               _copy<SetEntityLinkPacket>(packet, copy) || _copy<InteractPacket>(packet, copy) ||
               _copy<SetEntityDataPacket>(packet, copy) || _copy<UpdateAttributesPacket>(packet, copy) ||
               _copy<ContainerSetContentPacket>(packet, copy) || _copy<RespawnPacket>(packet, copy) ||
               _copy<SetHealthPacket>(packet, copy) || _copy<AnimatePacket>(packet, copy) ||
               _copy<TakeItemEntityPacket>(packet, copy) || _copy<PlayerActionPacket>(packet, copy) ||
               _copy<PlayStatusPacket>(packet, copy) || _copy<DisconnectPacket>(packet, copy) ||
               _copy<StartGamePacket>(packet, copy) || _copy<SetSpawnPositionPacket>(packet, copy) ||
               _copy<AdventureSettingsPacket>(packet, copy) || _copy<SetPlayerGameTypePacket>(packet, copy) ||
               _copy<ContainerOpenPacket>(packet, copy) || _copy<ContainerClosePacket>(packet, copy) ||
               _copy<ContainerSetSlotPacket>(packet, copy) || _copy<ContainerSetDataPacket>(packet, copy) ||
               _copy<MobEffectPacket>(packet, copy) || _copy<HurtArmorPacket>(packet, copy) ||
               _copy<AddPlayerPacket>(packet, copy) || _copy<LoginPacket>(packet, copy) ||
               _copy<FullChunkDataPacket>(packet, copy) || _copy<TileEntityDataPacket>(packet, copy) ||
               _copy<RemoveBlockPacket>(packet, copy) || _copy<UseItemPacket>(packet, copy) ||
               _copy<PlayerEquipmentPacket>(packet, copy) || _copy<PlayerInputPacket>(packet, copy) ||
               _copy<DropItemPacket>(packet, copy) || _copy<Packet>(packet, copy));
        // The entry holds the copy, never the caller's object, so changing or destroying the
        // packet after the send leaves the record as it was.
        sent.push_back({how, peer, std::move(copy)});
    }
};
