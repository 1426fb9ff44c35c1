#pragma once

#include "world/entity/player/Player.h"
#include "world/entity/player/RegionListener.h"
#include "world/item/ItemInstance.h"
#include "world/level/net/LevelPackets.h"

#include <array>
#include <cstdint>
#include <vector>

class KubrinClient;

// The player this client controls: it takes its movement from the client's
// input, loads its surroundings before it starts (the progress screen
// follows its loading state), sprints on a double tap of forward and flies
// on a double jump, jumps one-tile steps by itself, and reports its game
// (start, a heartbeat a minute, the end) and what it does to the usage
// reports. On a client copy of a level it sends what it does to the host;
// on the hosting device the player behaviour applies directly.
//
// Not built: the bed and sign screens, the ride paddles' game-pad powers
// and the host's dimension changes (the stand-in's paddle bits and boat
// mapping stay).
class LocalPlayer : public Player, public RegionListenerSet {
public:
    // The loading states.
    enum : int32_t {
        kWaitingForWorld = 1,
        kWaitingAfterDimensionChange = 2,
        kReady = 4,
    };
    // Chunks of the surroundings table counted for the progress bar, and
    // the count at which the player starts.
    static constexpr float kProgressChunks = 114.0f;
    static constexpr int32_t kReadyCount = 105;
    static constexpr uint64_t kHeartbeatTicks = 1200;
    static constexpr int32_t kTapWindow = 7;
    static constexpr int32_t kSprintTicks = 600;

    // `client` (may be null) hears of rides and readiness, gives the view
    // radius (its render distance) and takes the reports; it must outlive
    // the player. Sends "GameSessionStart".
    LocalPlayer(Level& level, PacketSender& sender, int32_t gameType = 0, KubrinClient* client = nullptr,
                const RakNet::RakNetGUID& owner = RakNet::RakNetGUID(), const UUID& clientUUID = UUID());
    // Sends "GameSessionComplete"; the next game gets a new game id. The
    // region listeners hear that the region goes.
    ~LocalPlayer() override;

    bool isLocalPlayer() const override { return true; }
    // The region listeners (the other players' copies) hear it first.
    void destroyRegion() override;
    void addRegionListener(RegionListener& listener) override;
    void removeRegionListener(RegionListener& listener) override;

    // Entity, Mob and Player.
    void move(float dx, float dy, float dz) override;
    void tick() override;
    int32_t tickWorld(uint64_t now) override;
    void aiStep() override;
    void serverAiStep() override;
    void swing() override;
    void setSneaking(bool value) override;
    void setSprinting(bool value) override;
    // A boat boarded switches the input to the boat's mapping; the ride
    // starts counting.
    bool startRiding(Entity& vehicle) override;
    // The input goes back to walking (and the screen's mapping, with one);
    // the ride is reported.
    void stopRiding(bool exitOffset) override;
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    void dropItem(const ItemInstance* item, bool randomThrow) override;
    void setArmor(int32_t slot, const ItemInstance* item) override;
    void addMovementExhaustion(float dx, float dy, float dz) override;
    void respawn() override;
    // A food eaten up is reported first (onEaten).
    void completeUsingItem() override;
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // The container screens; none while the player builds instantly
    // (creative). The workbench (kind 1) opens crafting kind 2, anything
    // else kind 0; the stone cutter kind 3.
    void openCrafting(int32_t kind) override;
    void openStonecutter(int32_t x, int32_t y, int32_t z) override;
    void openContainer(ChestTileEntity& chest) override;
    void openFurnace(FurnaceTileEntity& furnace) override;
    void openAnvil(const TilePos& position) override;
    void openBrewingStand(BrewingStandTileEntity& stand) override;
    // On a client copy the host hears that the open menu closed; the
    // screen closes.
    void closeContainer() override;

    // Marks the player ready, tells the client, state 4, reset for respawn
    // (not fully).
    void onPlayerReady();
    // The host said the player spawned: onPlayerReady.
    void markReady() override { onPlayerReady(); }
    // The eaten food's reports: the rotten-flesh achievement, the use.
    void onEaten(const ItemInstance& food);

    // Bit 0 the left paddle, bit 1 the right one.
    void onInputPressed(int32_t index) { inputPresses |= 1u << (index & 1); }
    void onInputReleased(int32_t index) { inputPresses &= ~(1u << (index & 1)); }

    KubrinClient* client;
    // Auto-jump enabled: "options.autojump" or touch input, each world tick.
    bool autoJump = false;
    uint32_t inputPresses = 0;

    // 1 waiting for the world around the player, 2 waiting again after a
    // dimension change, 4 ready (0, 3 and 5 are the progress screen's own).
    int32_t loadingState = kWaitingForWorld;
    // The loaded share of the surroundings, 0 to about 1.
    float loadingProgress = 0.0f;
    // After a dimension change on a client copy: tell the host once the
    // chunks are there.
    bool respawnAfterChange = false;
    float portalTime = 0.0f;
    float oPortalTime = 0.0f;
    int32_t sprintTime = 0;
    int32_t sprintTapWindow = 0;
    int32_t flightTapWindow = 0;
    // 1 when an auto jump is due; counts down in move.
    int32_t autoJumpCounter = 0;
    uint64_t playTicks = 0;
    MoveEntityData lastSentMove;
    // Forces the next movement packet (mode 1).
    bool sendMovementNow = false;
    ItemInstance lastSentCarried;
    std::array<ItemInstance, 4> lastSentArmor;
    int32_t lastArmorTypeHash = 0;
    Vec3 rideStart;
    float rideDistance = 0.0f;
    int32_t rideStartTime = 0;
    // Not owned.
    std::vector<RegionListener*> regionListeners;

private:
    void _notifyRegionListeners();
    bool _isClientCopy() const;
    void _send(Packet& packet);
    bool _canSprint() const;
    bool _blind() const;
    void _autoJumpTest(float dx, float dz);
    void _tickUse();
    void _sendMovement();
    void _sendEquipment();
    void _reportSession(const char* event);
};
