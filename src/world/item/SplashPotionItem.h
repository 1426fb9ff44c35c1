#pragma once

#include "world/item/PotionItem.h"

// The splash potion (id 438): thrown instead of drunk; the potion bursts
// where it lands. Its hover text shows the splash durations.
class SplashPotionItem : public PotionItem {
public:
    explicit SplashPotionItem(int n);

    const TextureUVSet& getIcon(int aux, int frame, bool inInventory) const override;
    // Plays the throw, launches a ThrownPotion on the host and, unless the
    // player builds instantly, uses one up.
    ItemInstance& use(ItemInstance& stack, Player& player) const override;

private:
    std::array<TextureUVSet, kIconCount> icons;
};
