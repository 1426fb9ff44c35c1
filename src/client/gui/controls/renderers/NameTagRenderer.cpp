/*
 * Looks the name up and measures it anew on every render, then centres box and text on the same
 * point.
 */
#include "client/gui/controls/renderers/NameTagRenderer.h"

#include "Core/Resources/I18n.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/ScreenRenderer.h"
#include "client/gui/controls/UIControl.h"

void NameTagRenderer::render(KubrinClient& client, const std::shared_ptr<UIControl>& owner) {
    text = I18n::get(owner->getPropertyBag().getString("#playername", ""));
    Font& font = *client.getFont();
    const float tw = text.empty() ? 0.0f : static_cast<float>(font.width(text));
    // The wrap width of 1000 is far wider than an ordinary name, which so stays on one line.
    const float th = static_cast<float>(font.wordWrapHeight(text, 1000));
    const float cx = owner->x + owner->width / 2.0f;
    const float cy = owner->y + owner->height / 2.0f;
    // With cx 50 and tw 20 the box runs from 39 to 60 and the text starts at 40.
    ScreenRenderer::singleton().fill(cx - 1.0f - tw / 2.0f, cy - 1.0f - th / 2.0f, cx + tw / 2.0f,
                                     cy + th / 2.0f, Color(0.0f, 0.0f, 0.0f, 0.25f));
    font.draw(text, cx - tw / 2.0f, cy - th / 2.0f, Color::WHITE);
}
