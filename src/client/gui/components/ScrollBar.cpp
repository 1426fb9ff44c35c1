#include "client/gui/components/ScrollBar.h"

#include "client/KubrinClient.h"
#include "client/gui/NinePatch.h"
#include "client/gui/ScreenRenderer.h"

#include <cmath>

ScrollBar::ScrollBar() = default;
ScrollBar::~ScrollBar() = default;

void ScrollBar::tickFade() {
    if (fade == 1) {
        alpha += 0.33f;
        if (alpha >= 1.0f) {
            alpha = 1.0f;
            fade = -1;
        }
    }
    if (fade == 0) {
        alpha -= 0.1f;
        if (alpha <= 0.0f) {
            alpha = 0.0f;
            fade = -1;
        }
    }
}

void ScrollBar::layoutParts(const IntRect& area, float f, int32_t w) {
    if (thumb == nullptr || track == nullptr) {
        return;
    }
    const float base = static_cast<float>(area.x + area.width) + xOffset - static_cast<float>(w / 2);
    const auto wf = static_cast<float>(w);
    RectangleArea& t = track->partArea;
    t.x0 = base + track->x;
    t.x1 = t.x0 + wf;
    t.y0 = static_cast<float>(area.y) + track->y + startOffset;
    t.y1 = static_cast<float>(area.y) + track->y + static_cast<float>(area.height) + endOffset;
    RectangleArea& h = thumb->partArea;
    h.x0 = base + thumb->x;
    h.x1 = h.x0 + wf;
    const float length = (t.y1 - t.y0) * size;
    h.y0 = (1.0f - f) * startOffset + f * endOffset + static_cast<float>(area.y) +
           (static_cast<float>(area.height) - length) * f;
    h.y1 = h.y0 + length;
}

void ScrollBar::render(KubrinClient& client, ScreenRenderer& screen, bool draggable) {
    if (!draggable) {
        if (alpha <= 0.0f) {
            return;
        }
        constexpr float kGrey = static_cast<float>(0xAA) / 255.0f;
        screen.fill(x, y, x + width, y + height,
                    Color(kGrey, kGrey, kGrey, std::trunc(alpha * 255.0f) / 255.0f));
        return;
    }
    if (thumb == nullptr || track == nullptr) {
        return;
    }
    const RectangleArea& t = track->partArea;
    const RectangleArea& h = thumb->partArea;
    if (thumb->layer == nullptr || track->layer == nullptr) {
        const NinePatchFactory factory(*client.getTextures(), "gui/gui.png");
        if (thumb->layer == nullptr) {
            thumb->layer = factory.createLayer({236, 64, 17, 17}, 1, 4, h.x1 - h.x0, h.y1 - h.y0);
        }
        if (track->layer == nullptr) {
            track->layer = style == 2 ? factory.createLayer({200, 46, 16, 16}, 1, 1, t.x1 - t.x0, t.y1 - t.y0)
                                      : factory.createLayer({229, 0, 7, 7}, 0, 1, t.x1 - t.x0, t.y1 - t.y0);
        }
    }
    track->layer->draw(t.x0, t.y0);
    thumb->layer->draw(h.x0, h.y0);
}
