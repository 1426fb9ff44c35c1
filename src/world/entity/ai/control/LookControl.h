#pragma once

class Entity;
class Mob;

// Turns a mob's head (and its pitch) toward a wanted point, within limits
// per tick; without one the head drifts back to the body.
class LookControl {
public:
    explicit LookControl(Mob& mob) : mob(mob) {}
    virtual void tick();
    virtual ~LookControl() = default;

    // A mob's eyes, or the middle of another entity's box.
    void setLookAt(Entity& entity, float yawLimit, float pitchLimit);
    void setLookAt(float x, float y, float z, float yawLimit, float pitchLimit);
    bool hasWanted() const { return wanted; }

    float yawLimit = 0.0f;
    float pitchLimit = 0.0f;
    float wantedX = 0.0f;
    float wantedY = 0.0f;
    float wantedZ = 0.0f;

protected:
    Mob& mob;
    bool wanted = false;
};
