#pragma once

#include "client/gui/GuiElement.h"
#include "util/Timer.h"

// A one-glyph busy indicator: "-", "\", "|", "/" in turn, 5.5 a second,
// centred on x.
class Spinner : public GuiElement {
public:
    using Clock = Timer::Clock;

    // Seconds from the clock (Timing::getTimeS without one).
    explicit Spinner(Clock clock = nullptr);

    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;

    // The glyph shown `seconds` after the clock's start.
    static const char* glyphAt(double seconds);

private:
    Clock clock;
};
