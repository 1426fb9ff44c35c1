#include "client/gui/Gui.h"

#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "world/item/ItemInstance.h"

#include <string>

void Gui::onConfigChanged(const Config& changed) {
    config = changed;
    slotCount = client.isTouchMode() ? 8 : 9;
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
