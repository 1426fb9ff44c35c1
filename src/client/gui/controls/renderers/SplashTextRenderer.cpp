#include "client/gui/controls/renderers/SplashTextRenderer.h"

#include "Core/Timing/Timing.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/renderers/SplashTexts.h"
#include "util/Random.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The tilt, and the height of a line of the font without its shadow.
constexpr float kDegrees = -20.0f;
constexpr float kLineHeight = 8.0f;

} // namespace

int32_t SplashTextRenderer::countTexts() {
    int32_t count = 0;
    while (kSplashTexts[count] != nullptr) {
        ++count;
    }
    return count;
}

void SplashTextRenderer::render(KubrinClient& client, const std::shared_ptr<UIControl>& owner) {
    if (textIndex < 0) {
        Random random(static_cast<uint32_t>(static_cast<int64_t>(Timing::getTimeS() * 1000.0)));
        const int32_t count = countTexts();
        textIndex =
            count > 0 ? static_cast<int32_t>(random._genRandInt32() % static_cast<uint32_t>(count)) : 0;
    }
    const char* text = kSplashTexts[textIndex];
    if (text == nullptr) {
        return;
    }
    clock += client.getFrameDuration();
    const float pulse = std::pow(static_cast<float>(std::sin(clock * 3.14 * 2.3)), 4.0f);
    Font& font = *client.getFont();
    const auto textWidth = static_cast<float>(font.width(text));
    if (textWidth <= 0.0f) {
        return;
    }
    float scale = 1.3f + 0.06f * pulse;
    // The control's coordinates are GUI units, so the width it may take is
    // measured in them too: in pixels, a long text at a GUI scale above 1
    // would run past the edge of the screen.
    const float maxWidth = 0.25f * static_cast<float>(client.getWidth()) * invGuiScale;
    if (textWidth > maxWidth) {
        scale *= maxWidth / textWidth;
    }
    // The tilted line with its shadow (a unit right and down) also keeps
    // inside the control, which the screen places clear of its buttons.
    const float radians = kDegrees * 3.14159265f / 180.0f;
    const float c = std::fabs(std::cos(radians));
    const float n = std::fabs(std::sin(radians));
    const float lineWidth = textWidth + 1.0f;
    const float lineHeight = kLineHeight + 1.0f;
    const float boxWidth = lineWidth * c + lineHeight * n;
    const float boxHeight = lineWidth * n + lineHeight * c;
    scale = std::min({scale, owner->width / boxWidth, owner->height / boxHeight});
    if (!(scale > 0.0f)) {
        return;
    }
    // The line is drawn from its top edge down, centred across: shift the
    // origin so that its middle lies on the control's centre.
    const float midX = 0.5f * scale;
    const float midY = 0.5f * lineHeight * scale;
    const float x = owner->x + owner->width / 2.0f - (midX * std::cos(radians) - midY * std::sin(radians));
    const float y = owner->y + owner->height / 2.0f - (midX * std::sin(radians) + midY * std::cos(radians));
    font.drawTransformed(text, x, y, Color(1.0f, 1.0f, 0.0f, 1.0f), kDegrees, scale, true, FLT_MAX);
}
