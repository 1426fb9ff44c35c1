#pragma once

#include <cstdint>

class Entity;

// Glides a client copy to a position received from the host: each tick
// covers 1/steps of what is left. Mobs, boats and minecarts own one and set
// it in their lerpTo.
struct EntityInterpolator {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float xRot = 0.0f;
    float yRot = 0.0f;
    // Ticks left; nothing happens below 1.
    int32_t steps = 0;
    // Whether a step down adds to the entity's fall; the host keeps a joined
    // player's fall from the moves it takes instead.
    bool addsFall = true;

    // One step: the position, the fall it makes and the rotation (the yaw
    // the short way round; relative to the vehicle when its riders' rotation
    // is).
    void tick(Entity& entity);
};
