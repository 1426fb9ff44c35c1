#include "client/gui/Gui.h"

#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "world/item/ItemInstance.h"

#include <string>

void Gui::onConfigChanged(const Config& changed) {
    config = changed;
    slotCount = client.isTouchMode() ? 8 : 9;
}

RectangleArea Gui::getToolbarBounds(int32_t side) const {
    const auto w = static_cast<float>(config.width);
    const auto h = static_cast<float>(config.height);
    const float g = config.guiScale;
    const float slots = (10.0f * static_cast<float>(slotCount) + 4.0f) * g;
    if (side > 0) {
        return {w * 0.5f + 2.0f - slots, w, h - 25.0f * g, h};
    }
    return {0.0f, w * 0.5f + 4.0f + slots, h - 25.0f * g, h};
}

void Gui::renderSlotText(const ItemInstance* stack, float x, float y, bool force) {
    Font* font = client.getFont();
    if (font == nullptr || stack == nullptr || (stack->count < 2 && !force)) {
        return;
    }
    constexpr float kGrey = static_cast<float>(0xCC) / 255.0f;
    const float alpha = stack->count == 0 ? static_cast<float>(0x60) / 255.0f : 1.0f;
    font->drawShadow(std::to_string(stack->count), x, y, Color(kGrey, kGrey, kGrey, alpha));
}
