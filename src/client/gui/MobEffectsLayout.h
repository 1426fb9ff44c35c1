#pragma once

class KubrinClient;

// Where the mob-effect icons stand on the screen.
//
// Stand-in until the HUD exists: it keeps its origin and icon size.
//
// Frame thread only.
class MobEffectsLayout {
public:
    explicit MobEffectsLayout(KubrinClient& client) : client(client) {}
    virtual ~MobEffectsLayout() = default;

    // Counts the active effects and fades their icons; once per tick.
    virtual void tick() {}
    virtual void setOrigin(float x, float y) {
        originX = x;
        originY = y;
    }
    virtual void setIconSize(float size) { iconSize = size; }

    KubrinClient& client;
    float originX = 0.0f;
    float originY = 0.0f;
    float iconSize = 0.0f;
};
