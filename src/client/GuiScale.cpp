/*
 * Holds the GUI scale with its inverse and snaps GUI coordinates to whole pixels.
 */
#include "client/GuiScale.h"

#include "Core/Math/Mth.h"

float invGuiScale = 1.0f / 3.0f;
float guiScale = 3.0f;

void setGuiScale(float scale) {
    guiScale = scale;
    invGuiScale = 1.0f / scale;
}

float snapToPixel(float value) {
    // At scale 3, 1.5 becomes 4.5, is cut to pixel 4 and returns as 1.333.
    return static_cast<float>(Mth::truncToInt(value * guiScale)) * invGuiScale;
}
