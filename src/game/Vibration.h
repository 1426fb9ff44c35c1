#pragma once

#include <cstdint>

// The device's vibration motor, for feedback such as a broken tile. Main
// (user-interface) thread only.
class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void vibrate(int32_t milliseconds) = 0;
};

// A vibration that does nothing: the host's, and any device's without a
// motor.
class NullVibration : public Vibration {
public:
    void vibrate(int32_t milliseconds) override { (void)milliseconds; }
};
