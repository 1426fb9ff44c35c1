#pragma once

#include "Core/Math/TilePos.h"
#include "Core/Math/UUID.h"
#include "Core/Math/Vec3.h"
#include "RakNet/RakNetTypes.h"
#include "world/entity/Mob.h"
#include "world/entity/ai/attributes/AttributeDefinition.h"
#include "world/entity/player/Abilities.h"
#include "world/entity/player/Inventory.h"
#include "world/item/BaseContainerMenu.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BrewingStandTileEntity;
class ChestTileEntity;
class EnchantingTableEntity;
class ChunkSource;
class Container;
class FurnaceTileEntity;
class ItemInstance;
class Packet;
class PacketSender;
class PlayerChunkSource;
namespace Social::Telemetry {
class EventManager;
}
class SignTileEntity;
class Tile;
class TileEntity;
class TileSource;

// The result of Player::startSleepInBed.
enum class SleepStatus : int32_t {
    Ok = 0,
    WrongDimension = 1,
    // It is day.
    NoSleep = 2,
    TooFar = 3,
    // Asleep already, or dead.
    Unable = 4,
    // A monster is near.
    NotSafe = 5,
};

// A person in the world: a Mob with a name, an inventory, abilities, hunger
// and experience attributes, a bed and a respawn point, an item in use and
// two chunk views (one that follows it, one around its respawn point). The
// client's own player, other players as a client sees them and connected
// players as the host sees them derive from it; host and client run the
// same code, and what thinks, damages or heals runs only on the host.
//
// The files: Player.cpp (construction, ticking, items, death, packets),
// Player_experience.cpp (attributes, food, experience, combat, mining),
// Player_sleep.cpp (sleeping, spawn and respawn), Player_save.cpp and
// Player_region.cpp (chunk views and the world's tick around it).
//
// Main (user-interface) thread only.
class Player : public Mob {
public:
    static constexpr EntityType kType = 319;
    // Synchronised items.
    static constexpr uint8_t kDataPlayerFlags = 16;
    static constexpr uint8_t kDataBedPosition = 17;
    static constexpr int32_t kPlayerFlagSleeping = 1;
    // The dimension-change states.
    enum : int32_t {
        kNoChange = 0,
        kChangeRequested = 1,
        kChanging = 2
    };
    static constexpr float kEyeHeight = 1.62f;
    static constexpr int32_t kMaxNameLength = 16;
    static constexpr int32_t kSleepDuration = 100;
    static constexpr int32_t kWakeUpDuration = 10;
    static constexpr int32_t kPigType = 5900;
    static constexpr float kMaxRideDistance = 10.0f;
    // Ticks: the portal cooldown after a trip, and the one a dimension
    // change starts with (standing in the portal arrived in brings it down to
    // the first).
    static constexpr int32_t kPortalCooldown = 10;
    static constexpr int32_t kTripPortalCooldown = 300;
    // The entity event of an item's use done (eating, drinking).
    static constexpr uint8_t kEventItemUsed = 9;
    // The 57 chunk offsets (dx, dz) with dx * dx + dz * dz <= 17, by dz then
    // dx: the chunks tickWorld ticks around the player's.
    static const std::array<std::array<int32_t, 2>, 57> kTickOffsets;

    // The player's own attributes, all synchronised: "player.hunger" 20 in
    // 0 .. 20, "player.saturation" 5 in 0 .. 20, "player.exhastion" 0 in
    // 0 .. 5, "player.level" 0 in 0 .. 24791, "player.experience" 0 in 0 .. 1.
    static const AttributeDefinition hungerAttribute;
    static const AttributeDefinition saturationAttribute;
    static const AttributeDefinition exhaustionAttribute;
    static const AttributeDefinition levelAttribute;
    static const AttributeDefinition experienceAttribute;

    // In the level without a region, at its spawn + (0.5, 1, 0.5); `sender`
    // carries the player's own packets and must outlive it.
    Player(Level& level, PacketSender& sender, int32_t gameType, const RakNet::RakNetGUID& owner,
           const UUID& clientUUID);
    // Drops the regions first: their source reads through the chunk views.
    ~Player() override;

    // Every attribute at its default, health full, the bobbing, swing,
    // score and experience cleared, a fresh enchantment seed.
    void _reset();

    // Entity.
    EntityType getEntityTypeId() const override { return kType; }
    // Also dead.
    void remove() override;
    // Skipped during a dimension change.
    void checkTileCollisions() override;
    std::unique_ptr<Packet> getAddPacket() override;
    void tick() override;
    void rideTick() override;
    float getHeadHeight() const override { return 0.12f; }
    bool isImmobile() const override;
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    // Event 9 completes the item in use.
    void handleEntityEvent(int8_t event) override;
    void awardKillScore(Entity&, int32_t points) override { score += points; }
    int32_t getPortalWaitTime() const override { return abilities.invulnerable ? 0 : 80; }
    // Kept full while the player stands in a portal, so that a player steps
    // out of the one it arrived in and may go back half a second later.
    int32_t getPortalCooldown() const override { return kPortalCooldown; }
    void lavaHurt() override;
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Mob.
    void die(const EntityDamageSource& source) override;
    bool isSleeping() const override { return sleeping; }
    float getSpeed() const override;
    void travel(float strafe, float forward) override;
    // The concrete kinds call it from their own step.
    void aiStep() override;
    void jumpFromGround() override;
    // What the selected hot-bar entry shows; null while the hands are busy.
    const ItemInstance* getCarriedItem() const override;
    int32_t getItemUseTicksLeft() const override { return itemUseDuration; }
    // The armour items worn are dropped, then every armour slot emptied.
    void dropEquipment(int32_t looting) override;
    // Container 0 (the 45 real slots and the hot-bar links) and container
    // 120 (the armour), to the owner.
    void sendInventory() override;
    // No AI: only the swing.
    void serverAiStep() override;
    // A player has no goals: its own input steers it.
    bool usesGoalAi() const override { return false; }
    // min(7 * level, 100).
    int32_t getExperienceReward() const override;
    void registerAttributes() override;

    // The player's own operations.

    virtual void prepareRegion(ChunkSource& parent);
    virtual void destroyRegion();
    // The level's dimension change: the view gives its chunks back and stops
    // following the player.
    virtual void discardViewArea();
    // Counts and ticks the chunks around the player, ticks the player,
    // flushes its batch, places it and restores its saved ride; the count
    // of loading (1) and ready (2) chunks.
    virtual int32_t tickWorld(uint64_t now);
    virtual void requestChunksAround();
    virtual void setName(const std::string& value);
    virtual void addMovementExhaustion(float dx, float dy, float dz);
    virtual void respawn();
    virtual bool hasResource(int32_t id);
    virtual void completeUsingItem();
    virtual void drop(ItemInstance* stack) { dropItem(stack, false); }
    // The workbench passes 1.
    virtual void openCrafting(int32_t) {}
    virtual void openStonecutter(int32_t, int32_t, int32_t) {}
    // The screens of a tile entity's container (a chest half, a furnace, a
    // brewing stand); host and local screens override them.
    virtual void openContainer(ChestTileEntity&) {}
    virtual void openFurnace(FurnaceTileEntity&) {}
    virtual void openEnchanter(EnchantingTableEntity&) {}
    virtual void openAnvil(const TilePos&) {}
    virtual void openBrewingStand(BrewingStandTileEntity&) {}
    // The sign editor. The base marks the sign as this player's to edit once
    // (SignTileEntity::acceptEdit); overrides call it.
    virtual void openTextEdit(SignTileEntity& sign);
    virtual void startDestroying() { destroying = true; }
    virtual void stopDestroying() { destroying = false; }
    virtual void displayClientMessage(const std::string&) {}
    virtual SleepStatus startSleepInBed(int32_t x, int32_t y, int32_t z);
    virtual void stopSleeping(bool forceful, bool updateLevel);
    // The sleep timer, reported only while every player sleeps.
    virtual int32_t getSleepTimer() const { return allSleeping ? sleepTimer : 0; }
    virtual bool isLocalPlayer() const { return false; }
    // The client's telemetry event manager for its local player; null for
    // every other player.
    Social::Telemetry::EventManager* getEventing() const { return eventing; }
    void setEventing(Social::Telemetry::EventManager* manager) { eventing = manager; }
    virtual void markReady() {}
    // Creative (1) sets invulnerable, mayfly and instabuild; survival (0)
    // clears them and flying; the game type is kept either way.
    virtual void setPlayerGameType(int32_t type);
    virtual void changeGameType(int32_t type) { setPlayerGameType(type); }
    // Host: the critical-hit animation to everybody.
    virtual void crit(Entity& target);
    // Sends to this player's own connection through the level's sender.
    virtual void sendNetworkPacket(Packet& packet);
    virtual void closeContainer();

    // Item use.
    bool isUsingItem() const;
    // Nothing when the same stack is in use already.
    void startUsingItem(const ItemInstance& item, int32_t duration);
    void stopUsingItem();
    // One item less, nothing with instant building.
    virtual void consumeItem(ItemInstance& stack);
    void spawnEatEffects(const ItemInstance& stack, int32_t count);
    // Tells the dimension's players that this player picked the entity up.
    void take(Entity& item);
    bool interact(Entity& target);
    // 1 to 16 of A-Z, a-z, 0-9, space, '_', '(' and ')'.
    static bool isValidUserName(const std::string& name);
    // The stack of the selected hot-bar entry; null while the hands are
    // busy or without one.
    ItemInstance* getSelectedItem();

    // Sleeping, spawn and respawn (Player_sleep.cpp).
    float getSleepRotation();
    bool checkBed(bool useRespawnArea);
    // Saves the game data at once.
    void setRespawnPosition(const TilePos& position);
    bool hasRespawnPosition() const { return respawnPosition.y >= 0; }
    virtual void updateSpawnVec();
    virtual void moveToSpawnPosition();
    bool findFreeHeight(TilePos& target, const std::vector<TileSource*>& sources);
    void resetForRespawn(bool full);

    // Food, experience and combat (Player_experience.cpp).
    float getDestroySpeed(const Tile& tile);
    bool canDestroy(const Tile& tile);
    bool attack(Entity& target);
    void eat(int32_t nutrition, float saturationModifier);
    virtual void addExhaustion(float amount);
    void causeJumpExhaustion();
    void addExperience(int32_t points);
    void addLevels(int32_t levels);
    int32_t getXpNeededForNextLevel();
    void resetExperience();
    bool isHurt() const;
    int32_t getLevel() const;
    // The requirement of a level: 2L + 7 to 14, 5L - 38 to 29, then 9L - 158.
    static int32_t xpNeededForLevel(int32_t level);

    // Fields, in declaration order.

    bool handsBusy = false;
    int32_t takeXpDelay = 0;
    int32_t lastLevelUpSoundTick = 0;
    bool xpNeededDirty = false;
    int32_t xpNeededCache = 7;
    int32_t dimensionChangeState = kNoChange;
    // Kills and experience ever gained.
    int32_t score = 0;
    float oBob = 0.0f;
    float bob = 0.0f;
    std::string name;
    Abilities abilities;
    // Null when none is open.
    std::unique_ptr<BaseContainerMenu> containerMenu;
    // The player's connection: where sendNetworkPacket and the dimension's
    // packets go.
    RakNet::RakNetGUID owner;
    int64_t clientId = 0;
    UUID clientUUID;
    // A joined player's: the key of its saved record on the host (see
    // SavedPlayerRecords); empty for the key of its client id.
    std::string savedAs;
    Inventory inventory;
    // Another peer holds its items: the inventory takes everything and
    // stores nothing.
    bool remoteInventory = false;
    // The region: the view that follows the player, the view around its
    // respawn point and the player's own source over the first, which is
    // the entity's region. Declared so that the source goes first.
    std::unique_ptr<PlayerChunkSource> viewArea;
    std::unique_ptr<PlayerChunkSource> respawnArea;
    std::unique_ptr<TileSource> ownRegion;
    TilePos bedPosition{0, 0, 0};
    // From the bed tile to its head half, for the renderer.
    Vec3 bedOffset;
    Vec3 spawnVec;
    bool tickWorldEnabled = true;
    // The skin as its client described it.
    uint8_t skinFlag = 0;
    std::string skin;
    bool positioned = false;
    // The next placement moves 5 along +x.
    bool spawnOffsetPending = false;
    // Saved as "DimensionId".
    int32_t preparedDimensionId = 2;
    bool ready = false;
    // Its client asked to respawn (the level's dimension change).
    bool respawnReady = false;
    ItemInstance itemInUse;
    int32_t itemUseDuration = 0;
    int16_t sleepTimer = 0;
    // The view radius in tiles.
    int32_t viewRadius = 0;
    PacketSender* packetSender; // not owned
    // Messages collected for this player during a tick; tickWorld sends and
    // empties it. Made by the network layer's batch maker (null without).
    std::unique_ptr<Packet> pendingBatch;
    // Unset while y is negative.
    TilePos respawnPosition{0, -1, 0};
    bool sleeping = false;
    bool allSleeping = false;
    bool destroying = false;
    int32_t gameType;
    int32_t enchantmentSeed = 0;
    EntityUniqueID pendingRideId = -1;
    // The fishing hook this player has out, -1 for none.
    EntityUniqueID fishingHookId = -1;

    // How the player's pending batch is made, held and emptied: the network
    // layer installs its own; without one the player collects nothing.
    struct BatchHooks {
        std::unique_ptr<Packet> (*make)() = nullptr;
        bool (*hasAny)(const Packet& batch) = nullptr;
        void (*clear)(Packet& batch) = nullptr;
    };
    static BatchHooks batchHooks;

private:
    Social::Telemetry::EventManager* eventing = nullptr; // not owned

    void _applySleepingFlag(bool value);
    void _tickSleep();
};
