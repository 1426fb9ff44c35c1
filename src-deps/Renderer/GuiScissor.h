#pragma once

#include <cstdint>

namespace zge {

// The GUI's clipping: while enabled, every material bind turns scissoring
// on with this rectangle (pixels, bottom-left origin). Frame thread only.
struct GuiScissor {
    bool enabled = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

extern GuiScissor guiScissor;

// Clips what a scrolling pane draws while the scope lives.
class ScissorScope {
public:
    ScissorScope(int32_t x, int32_t y, int32_t width, int32_t height);
    ~ScissorScope();
    ScissorScope(const ScissorScope&) = delete;
    ScissorScope& operator=(const ScissorScope&) = delete;

private:
    bool active = false;
};

} // namespace zge
