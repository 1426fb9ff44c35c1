#pragma once

#include <cstdint>

class KubrinClient;
class Options;

// The layout record handed by value to every IConfigListener after a size,
// input or option change.
struct Config {
    int32_t width = 0;
    int32_t height = 0;
    // Pixels per GUI unit and its inverse.
    float guiScale = 1.0f;
    float invGuiScale = 1.0f;
    // width and height times the inverse GUI scale, truncated.
    int32_t guiWidth = 0;
    int32_t guiHeight = 0;
    float touchScale = 1.0f;
    float invTouchScale = 1.0f;
    KubrinClient* client = nullptr;
    Options* options = nullptr;
};
