#pragma once

#include <cstdint>
#include <memory>

class UIControl;

// What the screen view shares with every component it hands an event to:
// the root of its tree and how much work the view must do next. Components
// raise `dirty`; the view clears it.
struct UIViewContext {
    // Nothing to do.
    static constexpr int32_t kClean = 0;
    // Refresh the bindings and lay the tree out again.
    static constexpr int32_t kRelayout = 1;
    // As kRelayout, then move the focus down once.
    static constexpr int32_t kRelayoutAndFocusDown = 2;

    std::shared_ptr<UIControl> root;
    int32_t dirty = kClean;
};
