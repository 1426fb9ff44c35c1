#pragma once

#include "client/gui/controls/renderers/UICustomRenderer.h"

#include <cstdint>

// One splash text, chosen at random at the first draw and kept for the
// renderer's life, drawn yellow and tilted at the control's centre, gently
// pulsing, never wider than a quarter of the screen's width in GUI units and
// shrunk to keep inside the control's rectangle.
class SplashTextRenderer : public UICustomRenderer {
public:
    // `chosen` is an index into the table, or -1 to choose at the first draw.
    explicit SplashTextRenderer(int32_t chosen = -1) : textIndex(chosen) {}

    void render(KubrinClient& client, const std::shared_ptr<UIControl>& owner) override;

    // The texts in the table.
    static int32_t countTexts();
    int32_t getTextIndex() const { return textIndex; }

private:
    int32_t textIndex;
    double clock = 0.0;
};
