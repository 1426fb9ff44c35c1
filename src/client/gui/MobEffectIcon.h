#pragma once

#include "Input/RectangleArea.h"

// Where one effect's icon stands and how far it has faded in. Rectangles
// are pixels; the frame's is 2 pixels larger on every side than the icon's.
struct MobEffectIcon {
    float alpha = 0.0f;
    RectangleArea icon;
    RectangleArea background;
};
