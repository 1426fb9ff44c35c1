#pragma once

#include "Input/RectangleArea.h"
#include "client/gui/IntRect.h"

#include <cstdint>
#include <memory>

class KubrinClient;
class NinePatchLayer;
class ScreenRenderer;

// A scroll indicator of a scrolling pane, or one part (thumb or track) of a
// draggable bar. Only the vertical indicator has the two parts.
//
// Frame thread only.
struct ScrollBar {
    ScrollBar();
    ~ScrollBar();
    ScrollBar(const ScrollBar&) = delete;
    ScrollBar& operator=(const ScrollBar&) = delete;

    // Once per game tick: fading in by 0.33, out by 0.1.
    void tickFade();
    // Places the track and the thumb of a draggable bar `w` wide right of
    // the area, the thumb at fraction `f` of the way down.
    void layoutParts(const IntRect& area, float f, int32_t w);
    // Not draggable: the indicator as a grey fill at its alpha. Draggable:
    // the track's nine-patch, then the thumb's, made at their first draw
    // from "gui/gui.png".
    void render(KubrinClient& client, ScreenRenderer& screen, bool draggable);

    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // The thumb's length as a fraction of the track.
    float size = 1.0f;
    float alpha = 0.0f;
    // 1 fading in, 0 fading out, -1 idle.
    int32_t fade = -1;
    // Owners move the draggable track with these.
    float xOffset = 0.0f;
    float endOffset = 0.0f;
    float startOffset = 0.0f;
    bool grabbed = false;
    // 2 selects the framed track.
    int32_t style = 0;
    std::unique_ptr<NinePatchLayer> layer;
    RectangleArea partArea;
    std::shared_ptr<ScrollBar> thumb;
    std::shared_ptr<ScrollBar> track;
};
