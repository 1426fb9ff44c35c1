/*
 * Draws a skin entry as a clipped model preview with a label and, depending on its state, a focus
 * and a selection frame. isActive picks the rule for the current input mode, and the border,
 * animation, pose and label follow its answer. The animation advances by the time between render
 * calls, so walkTime and lastTime carry over from frame to frame. The entry owns its model and
 * skin data but only points at the skin and the focus slot, which must both outlive it.
 */
#include "client/gui/components/SkinsButton.h"

#include "Core/Math/SineTable.h"
#include "Core/Resources/I18n.h"
#include "Core/Timing/Timing.h"
#include "Renderer/GuiScissor.h"
#include "Renderer/Matrix.h"
#include "Renderer/MatrixStack.h"
#include "client/ClientSkinInfoData.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/SkinRepository.h"
#include "client/gui/Font.h"
#include "client/renderer/model/PlayerModel.h"
#include "client/renderer/texture/TextureManager.h"
#include "util/Random.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Paints a border of thickness t inside the rectangle. The horizontal strips fit between the
// vertical ones, so no corner is painted twice and a translucent colour stays even.
void _frame(GuiComponent& painter, int32_t x, int32_t y, int32_t w, int32_t h, int32_t t,
            const Color& color) {
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    painter.fill(f(x), f(y), f(x + t), f(y + h), color);
    painter.fill(f(x + w - t), f(y), f(x + w), f(y + h), color);
    painter.fill(f(x + t), f(y), f(x + w - t), f(y + t), color);
    painter.fill(f(x + t), f(y + h - t), f(x + w - t), f(y + h), color);
}

} // namespace

// The random start of walkTime gives entries created together different animation phases. Without
// showModel or a texture manager no picture is set here.
SkinsButton::SkinsButton(const Skin& skin, SkinsButton* const* focusSlot, TextureManager* textures,
                         bool showModel, bool /*flag*/, bool customEntry)
    : GuiElement(true, 0, 0, kWidth, kHeight), label(I18n::get(skin.titleKey)),
      model(std::make_unique<PlayerModel>(0.0f, skin.slim == SkinRepository::kSlimArms)),
      skinData(std::make_unique<ClientSkinInfoData>(skin.slim, textures)), skin(&skin), focusSlot(focusSlot),
      showModel(showModel), customEntry(customEntry), startTime(Timing::getTimeS()),
      walkTime(Random::global().nextFloat() * 100.0f), lastTime(startTime) {
    if (showModel && textures != nullptr) {
        const TextureData& image = textures->getTextureData(skin.texturePath);
        skinData->setSkin(skin.slim, std::string(image.pixels.begin(), image.pixels.end()));
    }
}

SkinsButton::~SkinsButton() = default;

bool SkinsButton::isActive(const KubrinClient& client) const {
    if (client.getInputMode() == InputMode::GamePad) {
        // The slot is read on each call, so the entry notices a focus change without being told.
        return focusSlot != nullptr && *focusSlot == this;
    }
    const SkinRepository* skins = client.getSkinRepository();
    // This compares addresses: the entry must refer to the repository's own skin object, as an
    // equal copy would never count as selected.
    return skins != nullptr && &skins->getSelectedSkin() == skin;
}

std::string SkinsButton::labelText(const KubrinClient& client) const {
    if (!skin->isCustom()) {
        return label;
    }
    if (!customEntry) {
        return I18n::get(skin->slim == SkinRepository::kSlimArms ? "skin.name.wren" : "skin.name.rowan");
    }
    // The active custom entry offers browsing because choosing it while it has the focus opens the
    // picker, see SkinsPaneStandard::select.
    return isActive(client) ? I18n::get("skins.browse") : label;
}

void SkinsButton::render(KubrinClient& client, int32_t /*pointerX*/, int32_t /*pointerY*/) {
    const SkinRepository* skins = client.getSkinRepository();
    const bool selected = skins != nullptr && &skins->getSelectedSkin() == skin;
    const bool active = isActive(client);
    // The border is taken off the clip's width, half on each side, so a wider border narrows the
    // strip in which model and label show.
    const int32_t border = active ? 8 : selected ? 4 : 2;
    {
        const int32_t screenHeight = client.getHeight();
        // The scissor's vertical position is measured from the bottom of the screen in pixels. On
        // a screen 480 high at scale 2, an entry at y 10 with height 65 starts at 480 - 150 = 330.
        const zge::ScissorScope clip(static_cast<int32_t>(static_cast<float>(border / 2 + x) * guiScale),
                                     screenHeight -
                                         static_cast<int32_t>(static_cast<float>(y + height) * guiScale),
                                     static_cast<int32_t>(static_cast<float>(width - border) * guiScale),
                                     static_cast<int32_t>(static_cast<float>(height) * guiScale));
        const double now = Timing::getTimeS();
        if (active) {
            walkTime += static_cast<float>((now - lastTime) * 9.0);
        }
        // Updated for inactive entries too; otherwise the whole idle time would be added to
        // walkTime at once when the entry becomes active.
        lastTime = now;
        const double sway = std::fmod(now - startTime, kTwoPi);
        const float tilt = active ? 0.0f : 20.0f * static_cast<float>(std::sin(sway));
        if (showModel) {
            _renderModel(client, active, tilt);
        }
        if (Font* font = client.getFont()) {
            const std::string text = labelText(client);
            const int32_t textWidth = font->width(text);
            float shift = static_cast<float>(textWidth) / 2.0f;
            // At the standard width of 48, labels of 33 units or more swing sideways so that their
            // ends come into view. A label of 60 with a border of 2 moves by up to 6 + 1 + 1 = 8
            // units either way.
            if (textWidth > width - textWidth / 2) {
                shift +=
                    (static_cast<float>(textWidth - width) / 2.0f + static_cast<float>(border / 2) + 1.0f) *
                    SineTable::instance().sin(static_cast<float>(now));
            }
            font->drawShadow(text, static_cast<float>(x + width / 2) - shift,
                             static_cast<float>(y + height - 12), Color::WHITE);
        }
    }
    if (client.getInputMode() == InputMode::GamePad && focusSlot != nullptr && *focusSlot == this) {
        _frame(*this, x + 3, y + 3, width - 6, height - 6, 1, Color::WHITE);
    }
    if (selected) {
        _frame(*this, x, y, width, height, 2, Color(0.5f, 0.5f, 0.5f, 1.0f));
    }
}

// Draws the model in GUI units with y growing downwards, so the entry's own x and y can place it.
// It pushes fresh projection, world and view matrices and so doesn't depend on what the caller had
// set.
void SkinsButton::_renderModel(KubrinClient& client, bool active, float tilt) {
    const float guiWidth = std::trunc(static_cast<float>(client.getWidth()) * invGuiScale);
    const float guiHeight = std::trunc(static_cast<float>(client.getHeight()) * invGuiScale);
    zge::MatrixStack::Ref projection = zge::projectionMatrixStack.pushIdentity();
    *projection = zge::Matrix::ortho(0.0f, guiWidth, guiHeight, 0.0f, 0.0001f, 30.0f);
    const TextureResource& texture = skinData->getTextureResource();
    // Skips the bind when this skin's texture is already in slot 0, and leaves the slot alone when
    // the entry has no skin.
    if (skinData->hasSkin() && TextureResource::getBoundTexture(0) != &texture) {
        texture.bind(0);
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.pushIdentity();
    world->scale(Vec3(1.8f, 1.8f, -1.8f));
    zge::MatrixStack::Ref view = zge::viewMatrixStack.pushIdentity();
    view->translate(Vec3(static_cast<float>(x + width / 2), static_cast<float>(y + 18), -15.0f));
    if (!active) {
        view->rotate(-10.0f, Vec3(1.0f, 0.0f, 0.0f));
    }
    view->rotate(tilt, Vec3(0.0f, 1.0f, 0.0f));
    model->renderPreview(active ? 0.0f : walkTime, active);
}
