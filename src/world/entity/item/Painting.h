#pragma once

#include "world/entity/item/HangingEntity.h"

#include <cstdint>
#include <memory>
#include <string>

struct PaintingMotive;
class TileSource;

// A picture hung on a wall: its motive is one of PaintingMotive::getAll,
// chosen at random among the placeable ones that fit where it hangs.
//
// Used by the thread that ticks its level.
class Painting : public HangingEntity {
public:
    static constexpr EntityType kType = 0x53;
    static constexpr int32_t kItemId = 321;

    // For loading: no motive until the save names one.
    explicit Painting(TileSource& region);
    // Hung by the painting item at the anchor: a motive that fits, drawn
    // from the shared entity generator.
    Painting(TileSource& region, int32_t x, int32_t y, int32_t z, int32_t direction);
    // A client's copy from its add packet: the motive of that name.
    Painting(TileSource& region, int32_t x, int32_t y, int32_t z, int32_t direction,
             const std::string& motiveName);

    // Tries each placeable motive in list order, keeps those that survive
    // and picks one of them (the first listed when none fits), facing the
    // direction.
    void chooseMotive(int32_t direction);

    std::unique_ptr<Packet> getAddPacket() override;
    float getShadowRadius() const override { return 0.0f; }
    EntityType getEntityTypeId() const override { return kType; }
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;
    // The motive's size; 0 without one.
    int32_t getWidth() const override;
    int32_t getHeight() const override;
    // One painting item, unless the level is creative.
    void dropItem() override;

    // Never owned; null until set.
    const PaintingMotive* motive = nullptr;
};
