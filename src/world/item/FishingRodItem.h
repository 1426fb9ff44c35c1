#pragma once

#include "world/item/Item.h"

#include <array>

// The fishing rod (id 346): one use casts a hook, the next reels it in and
// takes the wear the hook reports.
class FishingRodItem : public Item {
public:
    FishingRodItem();

    ItemInstance& use(ItemInstance& stack, Player& player) const override;
    // Frame 0 the idle rod, 1 the rod with its line out.
    const TextureUVSet& getIcon(int aux, int frame, bool inInventory) const override;
    int getAnimationFrameFor(Mob* holder) const override;
    bool isRotatedInHand() const override;
    bool isHandEquipped() const override;
    bool requiresInteract() const override;
    std::string getInteractText(Player& player) const override;
    int getEnchantSlot() const override;
    int getEnchantValue() const override;

private:
    std::array<TextureUVSet, 2> frames;
};
