#pragma once

#include "world/entity/player/Player.h"
#include "world/item/IContainerListener.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>

class SkinInfoData;

// A connected client's player as the host keeps it: a full player of the
// host's level whose input arrives from its client, and which itself tells
// that client what only it must learn (its containers, armour damage, game
// type, chat lines, waking up, knock-back) and every client its effects. It
// starts once, when the world around it is ready.
//
// Main (user-interface) thread only.
class ServerPlayer : public Player, public IContainerListener {
public:
    // A start needs more readiness than this (2 a ready chunk, 1 a loading
    // one, over the 57 chunks around the player).
    static constexpr int32_t kStartReadiness = 104;
    static constexpr int32_t kViewRadius = 100;
    static constexpr int32_t kPortalCooldown = 300;
    // Container ids run 2 .. 99, then 1, 2, ...
    static constexpr int32_t kContainerIdLimit = 100;

    using JoinedCallback = std::function<void(ServerPlayer&)>;

    // `owner`: the client's connection. `joined` runs once, when the player
    // starts.
    ServerPlayer(Level& level, PacketSender& sender, int32_t gameType, const RakNet::RakNetGUID& owner,
                 JoinedCallback joined, std::unique_ptr<SkinInfoData> skinInfo, const UUID& clientUUID);
    ~ServerPlayer() override;

    // Entity.
    void tick() override;
    void changeDimension(int32_t dimension) override;
    // Mob.
    void knockback(Entity* attacker, int32_t damage, float dx, float dz) override;
    void aiStep() override;
    void hurtArmor(int32_t damage) override;
    void onEffectAdded(const ActiveMobEffect& effect) override;
    void onEffectUpdated(const ActiveMobEffect& effect) override;
    void onEffectRemoved(const ActiveMobEffect& effect) override;
    // Player. The world's tick around the player, then startIfReady with
    // its readiness.
    int32_t tickWorld(uint64_t now) override;
    bool hasResource(int32_t id) override;
    void openContainer(ChestTileEntity& chest) override;
    void openFurnace(FurnaceTileEntity& furnace) override;
    void openAnvil(const TilePos& pos) override;
    void openBrewingStand(BrewingStandTileEntity& brewingStand) override;
    void displayClientMessage(const std::string& key) override;
    void displayClientMessage(const std::string& key, const std::vector<std::string>& parameters);
    void stopSleeping(bool forceful, bool updateLevel) override;
    void changeGameType(int32_t type) override;
    void closeContainer() override;

    // IContainerListener: the open menu's content to the client.
    void refreshContainer(BaseContainerMenu& menu, const std::vector<ItemInstance>& items) override;
    void slotChanged(BaseContainerMenu& menu, int32_t slot, const ItemInstance& item, bool unsent) override;
    void setContainerData(BaseContainerMenu& menu, int32_t property, int32_t value) override;

    // Once, when `readiness` is above kStartReadiness and the player stands
    // at its spawn: the joined callback, then the player spawns (respawn)
    // and its client hears PlayStatus 3.
    void startIfReady(int32_t readiness);

    JoinedCallback joined;
    bool waitingToStart = true;
    bool wasOnGround = false;
    // The last container id handed out.
    int32_t containerCounter = 1;
    std::unique_ptr<SkinInfoData> skinInfo;
    // The tick count of the last use of an item in the air, and the
    // direction its client gave.
    int64_t lastItemUseTick = INT32_MIN;
    Vec3 itemUseDirection;

private:
    // Sends the open packet and makes `menu` the open one under a new id.
    void _open(std::unique_ptr<BaseContainerMenu> menu, int16_t size, const TilePos& pos);
};
