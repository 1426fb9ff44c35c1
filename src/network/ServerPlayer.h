#pragma once

#include "network/ItemLedger.h"
#include "network/PlayerMoveCheck.h"
#include "network/VehicleMoveCheck.h"
#include "world/entity/player/Player.h"
#include "world/item/IContainerListener.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>

class AABB;
class SkinInfoData;
class Tile;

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
    void openContainer(ChestTileEntity& chest) override;
    void openFurnace(FurnaceTileEntity& furnace) override;
    void openAnvil(const TilePos& pos) override;
    void openBrewingStand(BrewingStandTileEntity& brewingStand) override;
    // The host opens no menu for a crafting table; it notes that one opened
    // (the handler notes where).
    void openCrafting(int32_t kind) override;
    // Entity: the record holds what is loose in free inventory slots (the
    // player itself keeps it loose).
    void addAdditionalSaveData(CompoundTag& tag) override;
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
    // Its client says the item in use is used up (eating, drinking: the
    // only entity event a client reports of its player). The use completes
    // once the host's own count of its time has run out as well, at once
    // when it has; with nothing in use nothing happens. The completion goes
    // to the players of its dimension, its own client among them, but not
    // to the host's own player.
    void askUseDone();
    bool useDoneAsked = false;

    // Reach, from the eyes where its client last had them: the game's pick
    // range (5.7 blocks with mouse and keyboard, the longest a survival
    // player has; 12 for a creative one) and kReachMargin for moves still
    // on their way (ServerPlayer_actions.cpp).
    static constexpr float kSurvivalReach = 5.7f;
    static constexpr float kCreativeReach = 12.0f;
    static constexpr float kReachMargin = 1.0f;
    // Where the host has the eyes as its client last had them: where the
    // last move taken goes, or the position once the player got there.
    Vec3 getTakenEyes() const;
    // To the nearest point of the tile's cell.
    bool isWithinReach(const TilePos& tile) const;
    // To the nearest point of the target's box, widened as the pick widens
    // it.
    bool isWithinReach(const Entity& target) const;

    // Sight, from the eyes where the host has them or where its client last
    // had them: a ray reaches a point of a face of the tile turned towards
    // the eyes (its centre or near a corner), or a point of the target's
    // box, through no tile that is drawn as a whole opaque cube (plants,
    // glass, fences, liquids and the like are seen through). The target
    // tile itself and the tile of the eyes do not count.
    bool canSee(const TilePos& tile) const;
    bool canSee(const Entity& target) const;

    // Breaking: a survival client starts on a tile (its start action) and
    // breaks it once the tile's breaking time with what it holds has gone.
    // The host takes the break after kBreakPercent of that time since the
    // start, less kBreakLatencyMs for the packets' uneven travel.
    static constexpr int64_t kBreakPercent = 70;
    static constexpr int64_t kBreakLatencyMs = 200;
    // Milliseconds of the handler's clock.
    void startBreaking(const TilePos& tile, int64_t nowMs);
    // Whether a break of `tile` at `pos` now is in its time; a tile that
    // breaks at the first hit always is.
    bool mayBreak(const TilePos& pos, const Tile& tile, int64_t nowMs);
    // A break taken: another at the same place (gravel falling in) is timed
    // from now, as its client times it.
    void broke(const TilePos& pos, int64_t nowMs);
    // What its client takes to break `tile` with what it holds, standing
    // (the host's view of the ground lags its client's): 0 for a tile that
    // breaks at the first hit, INT64_MAX for one that never breaks.
    int64_t getBreakingMs(const Tile& tile);

    // What the host takes of its moves, and of those of the boat it steers.
    PlayerMoveCheck moves;
    VehicleMoveCheck vehicleMoves;
    // The host keeps the player's ground and fall from the moves it takes
    // (its client's word on either counts for nothing): a move from `from`
    // to `to` that moves took. Landing hurts as a local player's landing
    // does: the fall so far, the last step to the ground left out as far as
    // a fall's next tick would have gone.
    void tookMove(const Vec3& from, const Vec3& to);
    // The fall of the host's copy ends at `feet`-level eyes `to`: the fall
    // damage (and what the tile landed on does) is dealt there.
    void landAt(const Vec3& to);
    // Silent in the air for this long, a survival player is brought down.
    static constexpr int64_t kSilentInAirMs = 1000;
    // Where the player would come to rest falling from `from` (its eyes),
    // at most kMaxDrop blocks down.
    static constexpr float kMaxDrop = 256.0f;
    Vec3 groundBelow(const Vec3& from);
    // The last move's drop while falling.
    float lastDrop = 0.0f;
    bool breaking = false;
    TilePos breakingTile;
    int64_t breakingSinceMs = 0;

    // Items (ServerPlayer_items.cpp). Container ids of the client's edits.
    static constexpr int32_t kInventoryContainer = 0;
    static constexpr int32_t kArmorContainer = 120;
    // An edit whose items have not come loose this many ticks later is
    // refused.
    static constexpr int32_t kEditWaitTicks = 10;
    static constexpr size_t kMaxWaitingEdits = 64;
    // Crafts of the client's own grid one edit may stand for (a whole
    // stack of results).
    static constexpr int kMaxCraftsAtOnce = 64;
    // A menu closes when the player's distance to the centre of what it
    // shows grows past this.
    static constexpr float kMenuReach = 8.0f;

    // The client's edit of one slot of its inventory (container 0, slots
    // counted after the hot-bar links), its armour (120) or its open menu,
    // taken as a move of items the host can account for. What does not
    // balance at once waits a little for its other half; the client hears
    // the true content of what it got wrong. True when a slot changed.
    bool editSlot(int32_t containerId, int32_t slot, const ItemInstance& item);
    // The client made `results` from the grid its crafting screen showed
    // (ingredients first, nine cells): the host makes the first recipe with
    // those results whose ingredients the player holds, taking them from
    // its inventory. False when none.
    bool craft(const std::vector<ItemInstance>& grid, const std::vector<ItemInstance>& results);
    // A stack of the kind of `named`, at most its count, out of the loose
    // items (what the client's own grid makes is crafted there first), else
    // the held slot, else any slot; a creative player's is made. Empty when
    // the player has none.
    ItemInstance takeForDrop(const ItemInstance& named);
    // The held stack when it is of the kind of `named` (an empty `named`
    // wants an empty hand), else null.
    ItemInstance* heldFor(const ItemInstance& named);
    // Clears the held slot once its stack is used up.
    void clearUsedUp();
    // Closes the open menu once the player or what it shows is out of reach.
    void checkMenuStillValid();
    // Sends the true content of what the client got wrong, once a tick
    // (refusing the edits that waited too long first). What a client takes
    // out stays loose (on its pointer, in its own crafting grid) until an
    // edit puts it down or the player leaves.
    void sendCorrections();
    // What the ledger holds loose goes back into the inventory, and what
    // does not fit is dropped at the player (all of it with `dropAll`);
    // its client hears the inventory's true content.
    void giveBackLoose(bool dropAll = false);
    // Whether a crafting table the player opened stands within kMenuReach.
    bool hasCraftingTableWithinReach() const;
    // The crafting table the player opened last, and whether one opened.
    TilePos craftingTable;
    bool craftingTableOpen = false;
    bool craftingOpened = false;

    ItemLedger items;
    bool inventoryStale = false;
    bool menuStale = false;
    // The place of what the open menu shows.
    TilePos menuPos;
    bool menuHasPos = false;

private:
    struct WaitingEdit {
        int32_t containerId;
        int32_t slot;
        ItemInstance item;
        int32_t sinceTick;
        // What the slot held before the edit emptied it to wait.
        ItemInstance released;
    };
    // An anvil's result on offer when its input was taken out: the next
    // take of the result pays with it.
    struct AnvilOffer {
        ItemInstance input;
        ItemInstance material;
        ItemInstance result;
        int32_t materialCount = 0;
        int32_t cost = 0;
    };

    ItemLedger::Edit _applyEdit(int32_t containerId, int32_t slot, const ItemInstance& item, bool& changed);
    ItemLedger::Edit _applyOnce(int32_t containerId, int32_t slot, const ItemInstance& item, bool& changed);
    bool _takeAnvilResult(const ItemInstance& item);
    // A grid of the client's own crafted `wanted` from what it let go of:
    // the first recipe of that result whose ingredients are loose is made
    // there, once. False when none.
    bool _craftFromLoose(const ItemInstance& wanted);
    void _retryWaiting();
    // Waiting edits whose time ran out are refused: what each emptied its
    // slot of goes back there, or into the inventory, or falls at the
    // player.
    void _dropStaleEdits();
    // Refuses a waiting edit.
    void _refuse(const WaitingEdit& edit);
    // The stack in a slot of the inventory, the armour or the open menu;
    // false when there is no such slot.
    bool _slotContent(int32_t containerId, int32_t slot, ItemInstance& out);
    void _setSlotContent(int32_t containerId, int32_t slot, const ItemInstance& stack);
    // Into the inventory, the rest dropped at the player.
    void _giveBack(ItemInstance stack);

    std::vector<WaitingEdit> waiting;
    std::unique_ptr<AnvilOffer> anvilOffer;

    void _completeUse();
    bool _eyesWithinReach(const AABB& box) const;
    // Whether a ray from `eyes` to `point` passes no hiding tile other than
    // `target` (null for none).
    bool _clearSight(const Vec3& eyes, const Vec3& point, const TilePos* target) const;
    // Sends the open packet and makes `menu` the open one under a new id.
    void _open(std::unique_ptr<BaseContainerMenu> menu, int16_t size, const TilePos& pos);
};
