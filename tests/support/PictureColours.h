#pragma once

#include <cstdint>
#include <cstdlib>

// Colours that the window tests look for in the game's pictures, as pixel
// tests for XScreen::Picture::share.

inline bool isWhite(uint8_t r, uint8_t g, uint8_t b) {
    return r > 200 && g > 200 && b > 200;
}
// The daytime sky.
inline bool isSky(uint8_t r, uint8_t g, uint8_t b) {
    return b > 150 && b > r + 20 && b > g;
}
// Anything drawn that is neither sky nor the black of an empty frame.
inline bool isGround(uint8_t r, uint8_t g, uint8_t b) {
    return !isSky(r, g, b) && (r > 20 || g > 20 || b > 20);
}
// The panels of the menus.
inline bool isPanel(uint8_t r, uint8_t g, uint8_t b) {
    return r > 20 && r < 90 && std::abs(r - g) < 10 && b >= r && b - r < 25;
}
// A text field.
inline bool isField(uint8_t r, uint8_t g, uint8_t b) {
    return r > 40 && r < 75 && std::abs(r - g) < 6 && std::abs(r - b) < 6;
}
// The hearts of the health row.
inline bool isHeart(uint8_t r, uint8_t g, uint8_t b) {
    return r > 170 && g < 70 && b < 70;
}
// The red face of the edit screen's Delete button.
inline bool isRedFace(uint8_t r, uint8_t g, uint8_t b) {
    return r > g + 50 && r > b + 50;
}
// A furnace's fire.
inline bool isFire(uint8_t r, uint8_t g, uint8_t b) {
    return r > 200 && g > 90 && g < 210 && b < 90;
}
// The face of the options screen's category column.
inline bool isCategoryColumn(uint8_t r, uint8_t g, uint8_t b) {
    return std::abs(r - 149) < 12 && std::abs(g - 135) < 12 && std::abs(b - 130) < 12;
}
