/*
 * Draws a control's text, translated through I18n, in the rectangle the control has at that
 * moment. Both methods lock the weak owner link anew, so nothing is cached between draws.
 */
#include "client/gui/controls/TextComponent.h"

#include "Core/Resources/I18n.h"
#include "client/gui/UIRenderContext.h"
#include "client/gui/controls/UIControl.h"

std::string TextComponent::getDisplayText() const {
    const std::shared_ptr<UIControl> owner = lockOwner();
    // Without an owner there is no bag, so a "#" text is itself looked up as a key.
    if (!text.empty() && text[0] == '#' && owner != nullptr) {
        return I18n::get(owner->getPropertyBag().getString(text, ""));
    }
    return I18n::get(text);
}

void TextComponent::render(UIRenderContext& context) {
    const std::shared_ptr<UIControl> owner = lockOwner();
    if (owner == nullptr) {
        return;
    }
    const RectangleArea rect{owner->x, owner->x + owner->width, owner->y, owner->y + owner->height};
    context.setColor(color);
    context.setAlpha(alpha);
    if (shadow) {
        context.drawTextWithShadow(rect, getDisplayText(), alignment, fontSize);
    } else {
        context.drawText(rect, getDisplayText(), alignment, fontSize);
    }
}
