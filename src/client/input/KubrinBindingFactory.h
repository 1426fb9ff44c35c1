#pragma once

#include "Input/BindingFactory.h"

#include <array>
#include <string>
#include <string_view>

struct Config;
class KubrinInputHandler;

// The game's touch-layout values: what the touch controls show and where.
// The flags and texts come from the input handler; the rectangles and the
// interact point are computed on every configuration change and read by the
// handed-out functions when they are called, so controls made earlier see the
// new values. Unknown names give false, "", (0, 0) or the empty area.
class KubrinBindingFactory : public BindingFactory {
public:
    enum Area : size_t {
        ToolbarBounds,
        TurnInteract,
        GuiPassthrough,
        ChangingFlightHeight,
        MoveLeft,
        MoveRight,
        MoveUp,
        MoveDown,
        Pause,
        Chat,
        Debug, // never set
        Jump,
        MoveUpLeft,
        MoveUpRight,
        PlayerEffects,
        PaddleRight,
        PaddleRightBorder,
        PaddleLeft,
        PaddleLeftBorder,
        Sneak,
        MobEffects, // written by the HUD's effect layout
        AreaCount,
    };

    // `input` must outlive the factory.
    explicit KubrinBindingFactory(KubrinInputHandler& input) : input(input) {}

    std::function<bool()> getBoolBinding(const std::string& name) override;
    std::function<std::string()> getStringBinding(const std::string& name) override;
    std::function<ScreenPoint()> getPointBinding(const std::string& name) override;
    std::function<RectangleArea()> getAreaBinding(const std::string& name) override;

    // Every area but the debug and mob-effect ones, and the interact point,
    // for the screen size, control scale, GUI scale, handedness and (for the
    // pause button) the local player's game type of `config`.
    void _computeAreas(const Config& config);

    const RectangleArea& getArea(Area which) const { return areas[which]; }
    void setArea(Area which, const RectangleArea& value) { areas[which] = value; }
    ScreenPoint getInteractPoint() const { return interactPoint; }

    // The area's index for a "binding.area." (or "area.toolbar_bounds")
    // name; AreaCount for any other name.
    static Area areaNamed(std::string_view name);

private:
    KubrinInputHandler& input;
    std::array<RectangleArea, AreaCount> areas{};
    ScreenPoint interactPoint;
};
