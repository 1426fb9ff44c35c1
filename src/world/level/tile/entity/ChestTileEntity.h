#pragma once

#include "world/entity/EntityTypes.h"
#include "world/item/container/FillingContainer.h"
#include "world/level/tile/entity/TileEntity.h"

#include <memory>

class Player;

// The 27 stacks of a placed chest (type 2, "Chest"). Two adjacent chests
// facing the same way pair into a large chest of 54 slots: the lead half's
// slots come first and the lead saves the partner's position ("pairx",
// "pairz"). The chest counts the players looking into it (the count travels
// as tile event 1) and animates and sounds its lid.
//
// Invariant: a paired chest's partner points back and exactly one of the two
// leads. Either half going (removed, unloaded or destroyed) leaves the other
// single; an unloaded partner is looked for again.
class ChestTileEntity : public TileEntity, public FillingContainer {
public:
    static constexpr int32_t kType = 2;
    static constexpr int32_t kSlots = 27;
    static constexpr int32_t kOpenEvent = 1;
    // Ticks between re-sends of the open count, and from use to container.
    static constexpr int32_t kEventInterval = 80;
    static constexpr int32_t kOpenDelay = 6;

    explicit ChestTileEntity(const TilePos& pos);
    ~ChestTileEntity() override;

    // TileEntity.
    void load(const CompoundTag& tag) override;
    bool save(CompoundTag& tag) const override;
    void tick(TileSource& region) override;
    // Re-sets its own tile (flags 27) when asked to, so that the dimension
    // sends the update packet.
    void onChanged(TileSource& region) override;
    // The base keys and, for a paired lead, the pair keys; no items.
    std::unique_ptr<Packet> getUpdatePacket(TileSource& region) override;
    void onUpdatePacket(const CompoundTag& data) override;
    // Also splits a pair.
    void setRemoved() override;
    // Event 1 carries the open count.
    void triggerEvent(int32_t event, int32_t parameter) override;
    // Host: a single chest pairs with a single neighbour that canPairWith;
    // the neighbour leads.
    void onNeighborChanged(TileSource& region, int32_t x, int32_t y, int32_t z) override;

    // Container, over both halves when paired: 0..26 the lead's slots,
    // 27..53 the other half's. Slots outside the size read null and take no
    // writes.
    ItemInstance* getItem(int32_t slot) override;
    void setItem(int32_t slot, ItemInstance* stack) override;
    void removeItem(int32_t slot, int32_t count) override;
    std::string getName() const override;
    int32_t getContainerSize() const override { return paired != nullptr ? 2 * kSlots : kSlots; }
    int32_t getMaxStackSize() const override { return 64; }
    void startOpen(Player& player) override;
    void stopOpen(Player& player) override;

    // Nothing above the chest keeps its lid shut.
    bool canOpen(Player& player) const;
    // `other` is a single chest beside this one (same y, one step along x or
    // z) with the same facing, and that facing looks across the line that
    // joins them.
    bool canPairWith(const ChestTileEntity* other, TileSource& region) const;
    // One half of pairing: both halves call it.
    void pairWith(ChestTileEntity* other, bool lead);
    // Both halves single again, each its own lead.
    void unpair();
    // Host: the lead lifts its lid and, six ticks later, opens the container
    // for the player.
    void openBy(Player& player);
    // The centre of the chest (both halves) on x and z; y is this chest's.
    Vec3 getCenter() const;

    ChestTileEntity* getPaired() const { return paired; }
    bool isLeadHalf() const { return isLead; }

    float openness = 0.0f;
    float oOpenness = 0.0f;
    int32_t openCount = 0;
    int32_t eventTicker = 0;
    bool tileRefreshPending = false;
    // The partner's position looked for on each tick while pairPending;
    // pendingLead is the role this chest takes then.
    int32_t pairX = 0;
    int32_t pairZ = 0;
    bool pairPending = false;
    bool pendingLead = true;
    // The partner has the same x (the halves lie along z).
    bool pairedAlongZ = false;
    int32_t openDelay = 0;
    // The player waiting for the container, looked up by id on each tick.
    EntityUniqueID pendingOpener = -1;

private:
    // The half and index of a large-chest slot; null outside the size.
    ChestTileEntity* _half(int32_t slot, int32_t& index);
    ChestTileEntity& _lead() { return isLead || paired == nullptr ? *this : *paired; }
    void _playSound(TileSource& region, const char* name) const;
    // The partner went without being removed (unloaded): look for it again.
    void _partnerGone();

    ChestTileEntity* paired = nullptr;
    bool isLead = true;
};
