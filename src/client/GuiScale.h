#pragma once

// The process-wide GUI scale: screen pixels per GUI unit, and its inverse.
// The inverse is 1/3 until the client's first size change; the client sets
// both on every change of the window size or of the GUI scale. Pixel
// positions become GUI units by multiplying with the inverse; GUI
// coordinates snap to whole pixels as trunc(value x scale) x inverse.
// User-interface thread only.
extern float guiScale;
extern float invGuiScale;

// Sets both from the scale (which must be above 0).
void setGuiScale(float scale);
// trunc(value x guiScale) x invGuiScale, without undefined conversions.
float snapToPixel(float value);
