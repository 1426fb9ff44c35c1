#pragma once

#include "world/item/Item.h"

#include <array>

// The bow (id 261): drawn while the use action is held, it shoots an arrow
// on release, the stronger the longer it was drawn, up to a second. Its
// icon runs through three pulling frames while drawn.
class BowItem : public Item {
public:
    static constexpr int kUseDuration = 72000;
    static constexpr int kArrowId = 262;
    static constexpr int kInfinityEnchant = 21;

    explicit BowItem(int n);

    // (s * s + 2 * s) / 3 for s = ticks / 20 seconds, at most 1.
    static float getPowerForTime(int ticksDrawn);

    const TextureUVSet& getIcon(int aux, int frame, bool inInventory) const override;
    ItemInstance& use(ItemInstance& stack, Player& player) const override;
    int getMaxUseDuration() const override;
    int getUseAnimation() const override;
    void releaseUsing(ItemInstance& stack, Player& player, int durationLeft) const override;
    int getAnimationFrameFor(Mob* holder) const override;
    int getEnchantSlot() const override;
    int getEnchantValue() const override;

private:
    std::array<TextureUVSet, 3> pullingIcons;
};
