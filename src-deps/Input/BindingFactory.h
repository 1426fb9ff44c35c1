#pragma once

#include "Input/RectangleArea.h"

#include <functional>
#include <string>

// Turns the touch-layout names of a mapping ("binding.bool.",
// "binding.string.", "binding.point.", "binding.area.") into live values.
// Implemented by the game layer; the functions may be called every frame.
class BindingFactory {
public:
    virtual ~BindingFactory() = default;

    virtual std::function<bool()> getBoolBinding(const std::string& name) = 0;
    virtual std::function<std::string()> getStringBinding(const std::string& name) = 0;
    virtual std::function<ScreenPoint()> getPointBinding(const std::string& name) = 0;
    virtual std::function<RectangleArea()> getAreaBinding(const std::string& name) = 0;
};
