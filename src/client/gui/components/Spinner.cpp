/*
 * Draws a busy glyph picked purely from the clock's time, so no frame count is kept between
 * renders.
 */
#include "client/gui/components/Spinner.h"

#include "Core/Timing/Timing.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"

#include <cmath>

Spinner::Spinner(Clock clock)
    : GuiElement(true, 0, 0, 24, 24), clock(clock != nullptr ? clock : &Timing::getTimeS) {}

const char* Spinner::glyphAt(double seconds) {
    static constexpr const char* kGlyphs[] = {"-", "\\", "|", "/"};
    const double frames = std::trunc(seconds * 5.5);
    // Taking the remainder before the cast keeps huge times in range. At 1.0 s, 5.5 truncates to
    // 5, and 5 mod 4 gives "\"; a negative remainder of -1 becomes 3.
    int64_t index = std::isfinite(frames) ? static_cast<int64_t>(std::fmod(frames, 4.0)) : 0;
    if (index < 0) {
        index += 4;
    }
    return kGlyphs[index];
}

void Spinner::render(KubrinClient& client, int32_t /*pointerX*/, int32_t /*pointerY*/) {
    if (!visible) {
        return;
    }
    const std::string glyph = glyphAt(clock());
    Font& font = *client.getFont();
    font.draw(glyph, static_cast<float>(x - font.width(glyph) / 2), static_cast<float>(y), Color::WHITE);
}
