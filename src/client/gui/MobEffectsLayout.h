#pragma once

#include "Input/RectangleArea.h"
#include "client/gui/MobEffectIcon.h"

#include <cstdint>
#include <vector>

class KubrinClient;
class Player;

// Where the mob-effect icons stand: each effect's icon fades in while the
// local player has it and out after, and the placed icons stack in columns
// along the right edge (the left one when left-handed), sliding in from it.
// Once per tick the common frame rectangle goes to the input layer's
// "binding.area.mobeffects" and the records to the HUD's overlay.
//
// Frame thread only.
class MobEffectsLayout {
public:
    static constexpr int32_t kIcons = 24;

    explicit MobEffectsLayout(KubrinClient& client);
    virtual ~MobEffectsLayout() = default;

    virtual void tick();
    // The first icon's distance from the top is `y`; `x` is not used.
    virtual void setOrigin(float x, float y) {
        (void)x;
        margin = static_cast<int32_t>(y);
    }
    virtual void setIconSize(float size) { iconSize = static_cast<int32_t>(size); }

    // Fades each icon towards shown or hidden.
    void _updateAlphas(const Player& player);
    // Places the icons that are not faded out, `width` by `height` pixels.
    void _layoutIcons(const Player& player, int32_t width, int32_t height, bool leftHanded);

    KubrinClient& client;
    // Inverted (x0 > x1) while nothing is placed.
    RectangleArea bounds;
    std::vector<MobEffectIcon> icons;
    int32_t activeCount = 0;
    int32_t margin = 0;
    int32_t columnX = 0;
    int32_t iconSize = 0;
};
