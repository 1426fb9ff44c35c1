/*
 * Finds a named point of a rectangle and, through it, the position that puts that point at a given
 * spot.
 */
#include "client/gui/controls/AnchorPoint.h"

std::pair<float, float> getAnchorPoint(const LayoutRect& r, AnchorPoint anchor) {
    switch (anchor) {
    case AnchorPoint::TopLeft: return {r.x, r.y};
    case AnchorPoint::TopMiddle: return {r.x + r.width / 2.0f, r.y};
    case AnchorPoint::TopRight: return {r.x + r.width, r.y};
    case AnchorPoint::RightMiddle: return {r.x + r.width, r.y + r.height / 2.0f};
    case AnchorPoint::BottomRight: return {r.x + r.width, r.y + r.height};
    case AnchorPoint::BottomMiddle: return {r.x + r.width / 2.0f, r.y + r.height};
    case AnchorPoint::BottomLeft: return {r.x, r.y + r.height};
    case AnchorPoint::LeftMiddle: return {r.x, r.y + r.height / 2.0f};
    case AnchorPoint::Center: break;
    }
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

// The incoming rect.x and rect.y are ignored, since the anchor is measured on a same-sized
// rectangle at the origin: a 40 x 20 box with Center at (100, 50) lands at (80, 40).
LayoutRect placeAtAnchor(LayoutRect rect, AnchorPoint anchor, float x, float y) {
    const auto [ax, ay] = getAnchorPoint({0.0f, 0.0f, rect.width, rect.height}, anchor);
    rect.x = x - ax;
    rect.y = y - ay;
    return rect;
}
