/*
 * Holds the one shared scissor rectangle, which a scope fills on construction and disables on
 * destruction.
 */
#include "Renderer/GuiScissor.h"

zge::GuiScissor zge::guiScissor;

zge::ScissorScope::ScissorScope(int32_t x, int32_t y, int32_t width, int32_t height) : active(true) {
    guiScissor = GuiScissor{true, x, y, width, height};
}

zge::ScissorScope::~ScissorScope() {
    if (active) {
        guiScissor.enabled = false;
    }
}
