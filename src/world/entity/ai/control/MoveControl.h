#pragma once

class Mob;

// Walks a mob toward the wanted position the navigation or a goal set:
// turns it at most 30 degrees a tick, sets its speed and forward input, and
// asks for a jump when the position is above and near.
class MoveControl {
public:
    explicit MoveControl(Mob& mob);
    virtual ~MoveControl() = default;
    virtual void tick();

    void setWantedPosition(float x, float y, float z, float speedModifier);
    bool hasWanted() const { return wanted; }
    float getSpeedModifier() const { return speedModifier; }

    float wantedX = 0.0f;
    float wantedY = 0.0f;
    float wantedZ = 0.0f;

protected:
    Mob& mob;
    float speedModifier = 0.0f;
    bool wanted = false;
};
