#pragma once

#include "Input/BindingFactory.h"

#include <string>

struct Config;
class KubrinInputHandler;

// The game's touch-layout values: what the touch controls show and where.
//
// Stand-in until the touch controls exist: the bool and string bindings
// answer from the input handler's player-state queries ("binding.bool.true"
// is true, unknown names false or ""); every point and area is empty and
// computing the areas does nothing.
class KubrinBindingFactory : public BindingFactory {
public:
    // `input` must outlive the factory.
    explicit KubrinBindingFactory(KubrinInputHandler& input) : input(input) {}

    std::function<bool()> getBoolBinding(const std::string& name) override;
    std::function<std::string()> getStringBinding(const std::string& name) override;
    std::function<ScreenPoint()> getPointBinding(const std::string& name) override;
    std::function<RectangleArea()> getAreaBinding(const std::string& name) override;

    // The touch areas for a new layout.
    void _computeAreas(const Config& config) { (void)config; }

private:
    KubrinInputHandler& input;
};
