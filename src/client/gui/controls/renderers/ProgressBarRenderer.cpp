/*
 * Reads the bar's state from the property bag on every render, turns the two amounts into a ratio
 * and paints filled rectangles over one another, so the order of the fills matters. A plain bar is
 * green on grey; a durability bar adds a black edge and a colour that follows the ratio.
 */
#include "client/gui/controls/renderers/ProgressBarRenderer.h"

#include "client/GuiScale.h"
#include "client/gui/ScreenRenderer.h"
#include "client/gui/controls/UIControl.h"

#include <cmath>

namespace {

// Only a real boolean counts; a number or a missing value gives the fallback.
bool _flag(const PropertyBag& bag, const char* name, bool fallback) {
    const Json::Value& value = bag.get(name);
    return value.isBool() ? value.asBool() : fallback;
}

// Any number or a boolean; 0 otherwise.
double _amount(const PropertyBag& bag, const char* name) {
    const Json::Value& value = bag.get(name);
    if (value.isBool()) {
        return value.asBool() ? 1.0 : 0.0;
    }
    return value.isNumeric() ? value.asDouble() : 0.0;
}

} // namespace

void ProgressBarRenderer::render(KubrinClient&, const std::shared_ptr<UIControl>& owner) {
    const PropertyBag& bag = owner->getPropertyBag();
    if (!_flag(bag, "#progress_bar_visible", false)) {
        return;
    }
    const double total = _amount(bag, "#progress_bar_total_amount");
    const double current = _amount(bag, "#progress_bar_current_amount");
    const bool durability = _flag(bag, "is_durability", false);
    const bool round = _flag(bag, "round_value", false);
    const float width = owner->width + (durability ? 1.0f : 0.0f);
    const float height = owner->height + (durability ? 1.0f : 0.0f);
    float ratio = total > 0.0 ? static_cast<float>(current / total) : 0.0f;
    // A tiny total can push the quotient beyond what a float holds; such a bar is drawn empty.
    if (!std::isfinite(ratio)) {
        ratio = 0.0f;
    }
    const float x0 = snapToPixel(owner->x);
    const float y0 = snapToPixel(owner->y);
    float x1 = snapToPixel(owner->x + width);
    float y1 = snapToPixel(owner->y + height);
    float xf = snapToPixel(owner->x + ratio * width);
    if (round) {
        // Fills whole GUI units instead of snapping to pixels: half of a width of 13 fills 6.
        xf = std::trunc(ratio * width) + owner->x;
    }
    ScreenRenderer& screen = ScreenRenderer::singleton();
    if (!durability) {
        screen.fill(x0, y0, x1, y1, Color(0.3f, 0.3f, 0.3f, 1.0f));
        screen.fill(x0, y0, xf, y1, Color(0.0f, 1.0f, 0.0f, 1.0f));
        return;
    }
    // Closes a gap of less than one unit. It compares with the outer right edge, so it must run
    // before x1 is reduced.
    if (x1 - xf < 1.0f) {
        xf = x1;
    }
    screen.fill(x0, y0, x1, y1, Color(0.0f, 0.0f, 0.0f, 1.0f));
    // Leaves one unit of the black fill showing at the right and bottom.
    x1 -= 1.0f;
    y1 -= 1.0f;
    screen.fill(x0, y0, x1, y1, Color((1.0f - ratio) * 0.25f, 64.0f / 255.0f, 0.0f, 1.0f));
    // Fades from green to red as the ratio falls: 0.75 gives red 0.25 and green 0.75.
    screen.fill(x0, y0, xf, y1, Color(1.0f - ratio, ratio, 0.0f, 1.0f));
}
