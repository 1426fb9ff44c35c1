#pragma once

#include "client/gui/screens/Screen.h"

#include <cstdint>
#include <string>
#include <utility>

// The choice of the model (classic or slim) of a custom skin image.
//
// Stand-in until the custom skin type screen exists: what it was opened with.
class SelectSkinTypeScreen : public Screen {
public:
    SelectSkinTypeScreen(int32_t skinKind, std::string file) : skinKind(skinKind), file(std::move(file)) {}

    int32_t skinKind;
    std::string file;
};
