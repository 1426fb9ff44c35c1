#include "client/gui/controls/renderers/SplashTextRenderer.h"

#include "Core/Timing/Timing.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/renderers/SplashTexts.h"
#include "util/Random.h"

#include <cmath>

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
    // The control's coordinates are GUI units, so the width it may take is
    // measured in them too: in pixels, a long text at a GUI scale above 1
    // would run past the edge of the screen. A quarter of the width, tilted
    // and pulsing, keeps it between the Play button's label and the edge.
    const float maxWidth = 0.25f * static_cast<float>(client.getWidth()) * invGuiScale;
    client.getFont()->drawTransformed(text, owner->x + owner->width / 2.0f, owner->y + owner->height / 2.0f,
                                      Color(1.0f, 1.0f, 0.0f, 1.0f), -20.0f, 1.3f + 0.06f * pulse, true,
                                      maxWidth);
}
