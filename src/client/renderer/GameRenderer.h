#pragma once

#include <cstdint>

class KubrinClient;

// The camera and the frame: the level, the held item, the HUD and the
// screen, in that order.
//
// Stand-in until the frame renderer exists: it draws nothing and keeps the
// pointer position and look deltas the input writes.
//
// Frame thread only.
class GameRenderer {
public:
    explicit GameRenderer(KubrinClient& client) : client(client) {}
    virtual ~GameRenderer() = default;

    virtual void tick(int32_t tickIndex, int32_t lastTickIndex) {
        (void)tickIndex;
        (void)lastTickIndex;
    }
    virtual void render(float partialTicks) { (void)partialTicks; }

    KubrinClient& client;
    // In pixels.
    int16_t pointerX = 0;
    int16_t pointerY = 0;
    // The look movement gathered since the camera last turned.
    float lookDeltaX = 0.0f;
    float lookDeltaY = 0.0f;
};
