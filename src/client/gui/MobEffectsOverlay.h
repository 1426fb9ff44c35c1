#pragma once

#include "client/gui/MobEffectIcon.h"

#include <vector>

class KubrinClient;

// Draws the local player's mob-effect icons from the layout's last records:
// a frame and the effect's icon, blinking in its last 200 ticks.
//
// Frame thread only.
class MobEffectsOverlay {
public:
    explicit MobEffectsOverlay(KubrinClient& client) : client(client) {}
    virtual ~MobEffectsOverlay() = default;

    void render();

    KubrinClient& client;
    // By effect id; copied from the layout each tick.
    std::vector<MobEffectIcon> icons;
};
