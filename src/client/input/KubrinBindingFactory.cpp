/*
 * Maps binding names to functions that the touch controls call for their current flags, texts,
 * points and rectangles. The name is looked up once, when the function is made; the value is
 * fetched at each call, from the input handler or from the rectangles stored here. _computeAreas
 * refills those rectangles from a configuration, and functions handed out earlier then return the
 * new ones. The functions hold plain pointers to the handler or the factory, so both must outlive
 * them.
 */
#include "client/input/KubrinBindingFactory.h"

#include "client/Config.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/gui/Gui.h"
#include "client/input/KubrinInputHandler.h"
#include "world/entity/player/Player.h"

#include <algorithm>
#include <utility>

namespace {

// An area missing from this table can't be reached by name: its binding would give the empty area
// even if _computeAreas sets it.
constexpr std::pair<std::string_view, KubrinBindingFactory::Area> kAreaNames[] = {
    {"area.toolbar_bounds", KubrinBindingFactory::ToolbarBounds},
    {"binding.area.turn_interact", KubrinBindingFactory::TurnInteract},
    {"binding.area.gui_passthrough", KubrinBindingFactory::GuiPassthrough},
    {"binding.area.changing_flight_height", KubrinBindingFactory::ChangingFlightHeight},
    {"binding.area.move_left", KubrinBindingFactory::MoveLeft},
    {"binding.area.move_right", KubrinBindingFactory::MoveRight},
    {"binding.area.move_up", KubrinBindingFactory::MoveUp},
    {"binding.area.move_down", KubrinBindingFactory::MoveDown},
    {"binding.area.pause", KubrinBindingFactory::Pause},
    {"binding.area.chat", KubrinBindingFactory::Chat},
    {"binding.area.debug", KubrinBindingFactory::Debug},
    {"binding.area.jump", KubrinBindingFactory::Jump},
    {"binding.area.move_up_left", KubrinBindingFactory::MoveUpLeft},
    {"binding.area.move_up_right", KubrinBindingFactory::MoveUpRight},
    {"binding.area.player_effects", KubrinBindingFactory::PlayerEffects},
    {"binding.area.paddle_right", KubrinBindingFactory::PaddleRight},
    {"binding.area.paddle_right_border", KubrinBindingFactory::PaddleRightBorder},
    {"binding.area.paddle_left", KubrinBindingFactory::PaddleLeft},
    {"binding.area.paddle_left_border", KubrinBindingFactory::PaddleLeftBorder},
    {"binding.area.sneak", KubrinBindingFactory::Sneak},
    {"binding.area.mobeffects", KubrinBindingFactory::MobEffects},
};

// The fields run x0, x1, y0, y1, so {10, 20, 30, 40} grown by 5 becomes {5, 25, 25, 45}.
RectangleArea grown(const RectangleArea& area, float by) {
    return {area.x0 - by, area.x1 + by, area.y0 - by, area.y1 + by};
}

} // namespace

KubrinBindingFactory::Area KubrinBindingFactory::areaNamed(std::string_view name) {
    for (const auto& [areaName, area] : kAreaNames) {
        if (areaName == name) {
            return area;
        }
    }
    return AreaCount;
}

std::function<bool()> KubrinBindingFactory::getBoolBinding(const std::string& name) {
    KubrinInputHandler* handler = &input;
    if (name == "binding.bool.true") {
        return [] { return true; };
    }
    if (name == "binding.bool.is_moving_forward") {
        return [handler] { return handler->isMovingForward(); };
    }
    if (name == "binding.bool.can_interact") {
        return [handler] { return handler->canInteract(); };
    }
    if (name == "binding.bool.show_boat_exit") {
        return [handler] { return handler->showBoatExit(); };
    }
    if (name == "binding.bool.sneaking") {
        return [handler] { return handler->isSneaking(); };
    }
    if (name == "binding.bool.not_sneaking") {
        return [handler] { return !handler->isSneaking(); };
    }
    if (name == "binding.bool.mobeffects") {
        return [handler] { return handler->hasMobEffects(); };
    }
    return [] { return false; };
}

std::function<std::string()> KubrinBindingFactory::getStringBinding(const std::string& name) {
    KubrinInputHandler* handler = &input;
    if (name == "binding.string.interact_text") {
        return [handler] { return handler->getInteractText(); };
    }
    if (name == "binding.string.boat_exit_text") {
        return [handler] { return handler->getBoatExitText(); };
    }
    return [] { return std::string(); };
}

std::function<ScreenPoint()> KubrinBindingFactory::getPointBinding(const std::string& name) {
    if (name == "binding.point.interact") {
        return [this] { return interactPoint; };
    }
    return [] { return ScreenPoint{}; };
}

std::function<RectangleArea()> KubrinBindingFactory::getAreaBinding(const std::string& name) {
    const Area which = areaNamed(name);
    // AreaCount is one past the last element of `areas`, so it must be caught before it is used as
    // an index.
    if (which == AreaCount) {
        return [] { return RectangleArea{}; };
    }
    // Captures the index rather than the rectangle; a captured rectangle would stay at the old
    // layout.
    return [this, which] { return areas[which]; };
}

// The order of steps matters, as later areas are derived from the toolbar, pause and paddle areas.
// The numbers in the comments below assume a right-handed 800 by 480 screen with touch scale 3 and
// GUI scale 2.
void KubrinBindingFactory::_computeAreas(const Config& config) {
    const auto w = static_cast<float>(config.width);
    const auto h = static_cast<float>(config.height);
    const float s = config.touchScale;
    const float g = config.guiScale;
    const bool left = config.options != nullptr && config.options->leftHanded;
    const float c = 16.0f * s;

    // Origin of the 3 by 3 movement pad with cells of c = 48: 8 from the left edge, or 800 - 8 -
    // 144 = 648 when left-handed.
    const float ox = left ? w - 8.0f - 3.0f * c : 8.0f;
    // A portrait screen lifts the pad to 80 above the bottom instead of 8. Here oy = 480 - 144 - 8
    // = 328.
    const float oy = config.height > config.width ? h - 3.0f * c - 80.0f : h - 3.0f * c - 8.0f;
    // `i` is the column and `j` the row from the top, so cell(1, 0) spans x 56 to 104 and y 328 to
    // 376.
    const auto cell = [&](int i, int j) {
        const auto fi = static_cast<float>(i);
        const auto fj = static_cast<float>(j);
        return RectangleArea{ox + fi * c, ox + (fi + 1.0f) * c, oy + fj * c, oy + (fj + 1.0f) * c};
    };

    const Gui* gui = config.client != nullptr ? config.client->getGui() : nullptr;
    areas[ToolbarBounds] = gui != nullptr ? gui->getToolbarBounds(left ? 1 : -1) : RectangleArea{};
    // Ends at the toolbar's top edge, so the toolbar must be set first.
    areas[TurnInteract] = {0.0f, w, 0.0f, areas[ToolbarBounds].y0};
    areas[GuiPassthrough] = {0.0f, w, 0.0f, h};

    // Covers the whole middle column, and so overlaps the up, jump and down cells.
    areas[ChangingFlightHeight] = {ox + c, ox + 2.0f * c, oy, oy + 3.0f * c};
    areas[MoveUp] = cell(1, 0);
    areas[MoveUpLeft] = cell(0, 0);
    areas[MoveUpRight] = cell(2, 0);
    areas[Jump] = cell(1, 1);
    areas[MoveDown] = cell(1, 2);
    areas[MoveLeft] = cell(0, 1);
    areas[MoveRight] = cell(2, 1);

    // The button side is capped by the GUI scale: min(30, 36) = 30, so k = 34 including the gap of
    // 4.
    const float d = std::min(10.0f * s, 18.0f * g);
    const float k = d + 4.0f;
    const Player* player = config.client != nullptr ? config.client->getLocalPlayer() : nullptr;
    // With game type 1 the pause button sits in the corner, x 766 to 796. Otherwise, or without a
    // player, it starts at the middle, 400, with chat to its left at 366 to 396.
    const float m = player != nullptr && player->gameType == 1 ? w - k : w / 2.0f;
    areas[Pause] = {m, m + d, 4.0f, k};
    areas[Chat] = {m - k, m - k + d, 4.0f, 4.0f + d};

    // On the side opposite the movement pad: x 748 to 796 here, 4 to 52 when left-handed.
    const float sx = left ? 4.0f : w - 4.0f - c;
    areas[Sneak] = {sx, sx + c, h - 4.0f - c, h - 4.0f};

    interactPoint = {w / 2.0f, h - 34.0f * g};

    // Hangs below the pause button, so that must already be placed. With ph = 30 it spans y 62 to
    // 214; left-handed moves it to the left edge but keeps this height.
    const RectangleArea& pause = areas[Pause];
    const float ph = pause.y1 - pause.y0;
    const float ux = left ? 8.0f : pause.x0 - 2.0f;
    areas[PlayerEffects] = {ux, ux + ph + 2.0f, pause.y1 + ph - 2.0f, pause.y1 + 6.0f * ph};

    const float v = 32.0f * s;
    const float r = 16.0f * s;
    const float py = h - v - 40.0f;
    // Squares of side v = 2r centred at a tenth and nine tenths of the width: x 32 to 128 and 672
    // to 768.
    areas[PaddleLeft] = {0.1f * w - r, 0.1f * w + r, py, py + v};
    areas[PaddleRight] = {0.9f * w - r, 0.9f * w + r, py, py + v};
    // The border adds half a paddle on each side and isn't clipped to the screen: x runs from -16
    // to 176 here.
    areas[PaddleLeftBorder] = grown(areas[PaddleLeft], r);
    areas[PaddleRightBorder] = grown(areas[PaddleRight], r);
}
