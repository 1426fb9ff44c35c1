#pragma once

#include "world/item/Item.h"

#include <array>

// The clock (id 347) and the compass (id 345): held, their icon follows the
// time of day or the way to the world spawn with a damped swing, each holder
// keeping its own, and spins at random where there is no day cycle. In an
// inventory they show their plain icon.
class ClockItem : public Item {
public:
    static constexpr int kFrames = 64;

    ClockItem();

    const TextureUVSet& getIcon(int aux, int frame, bool inInventory) const override;
    // Swings the holder's needle one step and answers its frame, 0 to 63.
    int getAnimationFrameFor(Mob* holder) const override;

private:
    std::array<TextureUVSet, kFrames> frames;
};

class CompassItem : public Item {
public:
    static constexpr int kFrames = 32;

    CompassItem();

    const TextureUVSet& getIcon(int aux, int frame, bool inInventory) const override;
    // Swings the holder's needle one step and answers its frame, 0 to 31.
    int getAnimationFrameFor(Mob* holder) const override;

private:
    std::array<TextureUVSet, kFrames> frames;
};
