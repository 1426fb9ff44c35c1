#pragma once

#include <cstdint>
#include <utility>

// A rectangle of the control tree: its top-left corner and its size, in GUI
// units.
struct LayoutRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const LayoutRect&) const = default;
};

// A named point of a rectangle, clockwise from the top-left corner
// ("anchor_from", "anchor_to").
enum class AnchorPoint : uint8_t {
    TopLeft = 0,
    TopMiddle = 1,
    TopRight = 2,
    RightMiddle = 3,
    BottomRight = 4,
    BottomMiddle = 5,
    BottomLeft = 6,
    LeftMiddle = 7,
    Center = 8,
};

// The directions in which the user may drag a control ("draggable").
enum class DragDirection : uint8_t {
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Both = 3,
};

std::pair<float, float> getAnchorPoint(const LayoutRect& rect, AnchorPoint anchor);
// Moves the rectangle, keeping its size, so that its anchor point lies at
// (x, y).
LayoutRect placeAtAnchor(LayoutRect rect, AnchorPoint anchor, float x, float y);
