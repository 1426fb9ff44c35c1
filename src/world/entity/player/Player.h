#pragma once

#include "Core/Math/TilePos.h"
#include "Core/Math/UUID.h"
#include "RakNet/RakNetTypes.h"
#include "world/entity/Mob.h"
#include "world/entity/ai/attributes/AttributeDefinition.h"
#include "world/item/BaseContainerMenu.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ChunkSource;
class ItemInstance;
class Packet;
class PlayerChunkSource;
class TileSource;

// A player in the level: who it is on the network, its region (the chunks
// around it and the source it reads and writes them through), its sleep and
// its dimension change. Holds the container menu it has open, which the
// chunk closes when the tile entity shown is removed.
//
// Stand-in until players exist: the operations the level relies on, with
// plain defaults that the kinds of player override.
//
// Main (user-interface) thread only.
class Player : public Mob {
public:
    static constexpr EntityType kType = 319;
    // The dimension-change states.
    enum : int32_t {
        kNoChange = 0,
        kChangeRequested = 1,
        kChanging = 2
    };
    // The answers of startSleepInBed.
    enum SleepStatus : int32_t {
        kSleepOk = 0,
        kSleepWrongDimension = 1,
        kSleepNotNow = 2,
        kSleepTooFar = 3,
        kSleepUnable = 4,
        kSleepNotSafe = 5,
    };

    // The player's own attributes, all synchronised: "player.hunger" 20 in
    // 0 .. 20, "player.saturation" 5 in 0 .. 20, "player.exhastion" 0 in
    // 0 .. 5, "player.level" 0 in 0 .. 24791, "player.experience" 0 in 0 .. 1.
    static const AttributeDefinition hungerAttribute;
    static const AttributeDefinition saturationAttribute;
    static const AttributeDefinition exhaustionAttribute;
    static const AttributeDefinition levelAttribute;
    static const AttributeDefinition experienceAttribute;

    // In the level, without a region until prepareRegion.
    explicit Player(Level& level);
    // Drops the region first: its source reads through the chunk view.
    ~Player() override;

    EntityType getEntityTypeId() const override { return kType; }
    // Closes the open container menu.
    virtual void closeContainer();
    virtual bool isLocalPlayer() const { return false; }
    bool isSleeping() const override { return sleeping; }
    virtual void stopSleeping(bool forceful, bool updateLevel);
    // Lies down in the bed whose head is at (x, y, z). Stand-in until
    // players exist: on a host with a region it refuses a player asleep or
    // dead (kSleepUnable), more than 3 tiles away in x or z or 4 in y
    // (kSleepTooFar), in a dimension without sleep, by day (sky darkening
    // below 4) and with a monster within 8 tiles across and 5 up or down;
    // otherwise, and always on a client, the player sleeps with that bed.
    virtual SleepStatus startSleepInBed(int x, int y, int z);
    // Shows a text (a localisation key such as "%tile.bed.occupied") to this
    // player; nothing in the base.
    virtual void displayClientMessage(const std::string& text, const std::vector<std::string>& parameters);
    // The 3 by 3 crafting screen (the workbench passes 1) and the
    // stonecutter's; nothing in the base.
    virtual void openCrafting(int /*size*/) {}
    virtual void openStonecutter(int /*x*/, int /*y*/, int /*z*/) {}
    // The sleep timer, reported only while sleepFade is set.
    int32_t getSleepTimer() const { return sleepFade ? sleepTimer : 0; }
    // Sends to this player's own connection through the level's sender.
    virtual void sendNetworkPacket(Packet& packet);
    // Takes one item from the stack, which becomes null when it runs out;
    // nothing with instant building.
    virtual void consumeItem(ItemInstance& stack);
    // The stack of the selected hot-bar slot; null when there is none (and,
    // in this stand-in, always: players carry no inventory yet).
    virtual ItemInstance* getCarriedItem() { return nullptr; }
    // Opens the anvil screen for the anvil at pos; nothing yet, as players
    // have no screens.
    virtual void openAnvil(const TilePos&) {}

    // The region. Without one: a chunk view of radius viewRadius + 32 over
    // `parent` (the chain top of the player's dimension), the player's
    // source over it, centred on the player (at least 16 tiles moved), and a
    // second view of radius 32. With one: its radius becomes viewRadius and
    // it is centred at once.
    virtual void prepareRegion(ChunkSource& parent);
    virtual void destroyRegion();
    // During a dimension change: the view stops following the player and
    // gives its chunks back.
    virtual void suspendRegion();
    // Keeps the view centred on the player.
    virtual void requestChunksAround();
    // Ticks the ready chunks of the view that were not ticked at
    // currentTick; the readiness count: 1 per loading chunk, 2 per ready one.
    virtual int32_t tickWorld(uint64_t currentTick);
    virtual void respawn();
    // Copies the respawn position (or the level's spawn) into the spawn
    // point; moveToSpawnPosition takes the player there once its chunk is
    // ready.
    virtual void updateSpawnVec() {}
    virtual void moveToSpawnPosition() {}
    virtual void setPlayerGameType(int32_t type) { gameType = type; }
    void setRespawnPosition(const TilePos& position) { respawnPosition = position; }
    bool hasRespawnPosition() const { return respawnPosition.y >= 0; }

    std::string name;
    UUID uuid;
    // The player's connection: where sendNetworkPacket and the dimension's
    // packets go.
    RakNet::RakNetGUID owner;
    uint8_t skinFlag = 0;
    std::string skin;
    // Unset while y is negative.
    TilePos respawnPosition{0, -1, 0};
    int32_t respawnDimension = 0;
    int32_t dimensionChangeState = kNoChange;
    // Its client asked to respawn.
    bool respawnReady = false;
    bool sleeping = false;
    // The head of the bed the player sleeps or slept in.
    TilePos bedPosition{0, 0, 0};
    int32_t sleepTimer = 0;
    bool sleepFade = false;
    int32_t foodLevel = 20;
    bool invulnerable = false;
    // Instant building (creative play): placing and using items costs none
    // and wears nothing.
    bool instabuild = false;
    int32_t gameType = 0;
    // The view radius in tiles.
    int32_t viewRadius = 64;

    // Null when none is open.
    std::unique_ptr<BaseContainerMenu> containerMenu;
    // The region; region (the entity's) points at ownedRegion. Declared in
    // this order so that the source goes before the views.
    std::unique_ptr<PlayerChunkSource> chunkSource;
    std::unique_ptr<PlayerChunkSource> spawnChunkSource;
    std::unique_ptr<TileSource> ownedRegion;
};
