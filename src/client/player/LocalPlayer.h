#pragma once

#include "world/entity/player/Player.h"
#include "world/entity/player/RegionListener.h"
#include "world/item/ContainerMenus.h"
#include "world/item/IContainerListener.h"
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
// Its inventory menu reports its changed slots to the host from a client
// copy. A change of dimension waits in state 2 until the new surroundings
// are loaded; the client re-points its renderers around it.
class LocalPlayer : public Player, public RegionListenerSet, public IContainerListener {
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
    using Entity::setPos;
    // Then the chunk view follows (at 16 tiles or more from its centre).
    void setPos(float x, float y, float z) override;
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
    // A screen that closes on hurt closes (with its container) first.
    void actuallyHurt(int32_t damage, const EntityDamageSource& source) override;
    // On the host: 4 void damage; dying above its own respawn column moves
    // the next placement aside and places the player.
    void outOfWorld() override;
    // Through a portal on the host: the level carries it out and the client
    // re-points its renderers.
    void changeDimension(int32_t dimension) override;
    void handleChangeDimensionPacket(const ChangeDimensionPacket& packet) override {
        applyChangeDimension(packet);
    }
    // The host moved the player: the level carries the change out at the
    // packet's position, the player waits in state 2 under a progress screen
    // (kind 1 on the host, 0 on a client copy).
    void applyChangeDimension(const ChangeDimensionPacket& packet);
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
    void openEnchanter(EnchantingTableEntity& table) override;
    // The sign-editing screen for a sign.
    void openTextEdit(SignTileEntity& sign) override;
    // Asleep: the in-bed screen opens.
    SleepStatus startSleepInBed(int32_t x, int32_t y, int32_t z) override;
    // A client copy tells the host; the screen closes.
    void stopSleeping(bool forceful, bool updateLevel) override;
    // Crit particles follow the target.
    void crit(Entity& target) override;
    // The translated line to the HUD.
    void displayClientMessage(const std::string& key) override;
    // Its own unique id (assigned on first use): this side simulates the
    // player, on a client copy too (its moves set its ground, which its
    // jumps and its breaking speed go by).
    EntityUniqueID getControllingPlayer() { return getOrCreateUniqueID(); }
    EntityUniqueID getControllingEntityId() const override {
        return const_cast<LocalPlayer*>(this)->getOrCreateUniqueID();
    }
    // The player's inventory menu: on a client copy a changed slot goes to
    // the host as container 0.
    void slotChanged(BaseContainerMenu& menu, int32_t slot, const ItemInstance& item, bool unsent) override;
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

    // The rowing buttons (0 left, 1 right; others are ignored): a press
    // while down, and a release, latch the paddle.
    void onInputPressed(int32_t index);
    void onInputReleased(int32_t index);
    // In a boat: the paddles row from the buttons, or with a game pad from
    // the movement; then as Player.
    void rideTick() override;

    KubrinClient* client;
    // Auto-jump enabled: "options.autojump" or touch input, each world tick.
    bool autoJump = false;
    // Bit i for paddle i: its button is down, and latched.
    uint8_t paddleDown = 0;
    uint8_t paddleLatched = 0;
    // A paddle moved in the last ride tick.
    bool moving = false;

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
    // Ticks left for the second press of a double tap. A window does not run
    // down over the rest of the frame it opened in (`...TapOpening`): those
    // ticks catch up on time that passed before the first press was read, so
    // on a slow frame they would close it before the second press could come.
    int32_t sprintTapWindow = 0;
    int32_t flightTapWindow = 0;
    bool sprintTapOpening = false;
    bool flightTapOpening = false;
    // 1 when an auto jump is due; counts down in move.
    int32_t autoJumpCounter = 0;
    uint64_t playTicks = 0;
    MoveEntityData lastSentMove;
    // Forces the next movement packet (mode 1).
    bool sendMovementNow = false;
    ItemInstance lastSentCarried;
    std::array<ItemInstance, 4> lastSentArmor;
    // Over the player's inventory; the player listens.
    InventoryMenu inventoryMenu;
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
    // The tick is the first of its frame (or runs outside a client's frame).
    bool _firstTickOfFrame() const;
    bool _blind() const;
    void _autoJumpTest(float dx, float dz);
    void _tickUse();
    void _sendMovement();
    void _sendEquipment();
    void _reportSession(const char* event);
};
