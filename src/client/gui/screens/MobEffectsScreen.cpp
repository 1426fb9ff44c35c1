/*
 * Shows the local player's current effects in a clipped scrolling list, with a close button beside
 * it unless a game pad is in use. displayedEffects is the one filter behind it: tick takes the
 * pane's item count from it, and renderItem calls it again to turn an item's index into an effect,
 * so both must keep using it. init picks the close button's size, which setupPositions then takes
 * off the panel's width before it builds the pane. The close button, a cancel press and a released
 * back all clear the chooser's screen function.
 */
#include "client/gui/screens/MobEffectsScreen.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/GuiScissor.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/gui/Font.h"
#include "client/gui/NinePatch.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/renderer/texture/TextureManager.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/player/Player.h"

#include <algorithm>
#include <optional>

namespace {

constexpr uint32_t kPaneFlags = 2561;
// Caps the entries looked at, not the rows shown: an expired effect among them still uses up a
// place.
constexpr size_t kEffectSlots = 24;

} // namespace

MobEffectsPane::MobEffectsPane(KubrinClient& client, Font& font, const IntRect& area)
    : ScrollingPane(kPaneFlags, area, IntRect{0, 0, 120, 32}, 1, 0), client(client), font(font) {}

// Draws the items inside a scissor that matches the pane's area, so rows scrolled half out of it
// are cut at the edge.
void MobEffectsPane::renderBatch(std::vector<GridItem>& items, float value, float /*scrollX*/,
                                 float /*scrollY*/) {
    std::optional<zge::ScissorScope> scissor;
    // The scissor wants pixels with y counted from the bottom, while area is in GUI units from the
    // top. With scale 2, a client height of 400 and an area from y 6 to 106, the lower edge lies
    // at 400 - 212 = 188.
    scissor.emplace(static_cast<int32_t>(static_cast<float>(area.x) * scale),
                    client.getHeight() -
                        static_cast<int32_t>(static_cast<float>(area.y + area.height) * scale),
                    static_cast<int32_t>(static_cast<float>(area.width) * scale),
                    static_cast<int32_t>(static_cast<float>(area.height) * scale));
    for (GridItem& item : items) {
        renderItem(item, value);
    }
    // Ends the clip before the scroll bar is drawn; the bar fades by its alpha, cut to steps of
    // 1/255.
    scissor.reset();
    if (verticalBar.alpha > 0.0f) {
        const auto right = static_cast<float>(area.x + area.width);
        fill(right - verticalBar.width, verticalBar.y, right, verticalBar.y + verticalBar.height,
             Color(170.0f / 255.0f, 170.0f / 255.0f, 170.0f / 255.0f,
                   static_cast<float>(static_cast<int32_t>(verticalBar.alpha * 255.0f)) / 255.0f));
    }
}

void MobEffectsPane::renderItem(GridItem& item, float /*value*/) {
    const std::vector<const ActiveMobEffect*> shown = MobEffectsScreen::displayedEffects(client);
    // The item count dates from the last tick, and the list may have shrunk since, for instance
    // when an effect ran out. An index past its end draws nothing.
    if (item.index < 0 || static_cast<size_t>(item.index) >= shown.size() ||
        client.getTextures() == nullptr) {
        return;
    }
    const ActiveMobEffect& effect = *shown[static_cast<size_t>(item.index)];
    const MobEffect* type = MobEffect::getById(effect.id);
    const int32_t icon = type != nullptr ? type->getIcon() : 0;
    const auto x = static_cast<int32_t>(item.x);
    const auto y = static_cast<int32_t>(item.y);
    (void)client.getTextures()->bindTexture("gui/gui.png");
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    blit(x, y, 130, 106, 120, 32);
    // Icons sit eight to a row in 18 by 18 cells that start at y 184 of the sheet. Icon 10 is
    // column 2, row 1, so it is read from (36, 202).
    blit(x + 7, y + 7, icon % 8 * 18, icon / 8 * 18 + 184, 18, 18);
    font.drawShadow(effect.getDescription(), static_cast<float>(x + 27), static_cast<float>(y + 7),
                    Color::WHITE);
    font.draw(effect.formatDuration(), static_cast<float>(x + 27), static_cast<float>(y + 18),
              Color(0.5f, 0.5f, 0.5f, 1.0f));
}

MobEffectsScreen::MobEffectsScreen() = default;

MobEffectsScreen::~MobEffectsScreen() = default;

// Returns plain pointers into the player's own list, so a result must be used at once and not kept
// over a change of that list. Without a player the result is empty.
std::vector<const ActiveMobEffect*> MobEffectsScreen::displayedEffects(const KubrinClient& client) {
    std::vector<const ActiveMobEffect*> shown;
    const Player* player = const_cast<KubrinClient&>(client).getLocalPlayer();
    if (player == nullptr) {
        return shown;
    }
    const size_t count = std::min(kEffectSlots, player->activeEffects.size());
    for (size_t i = 0; i < count; ++i) {
        const ActiveMobEffect* effect = player->activeEffects[i].get();
        if (effect == nullptr || effect->duration <= 0) {
            continue;
        }
        const MobEffect* type = MobEffect::getById(effect->id);
        if (type != nullptr && type->getIcon() >= 0) {
            shown.push_back(effect);
        }
    }
    return shown;
}

bool MobEffectsScreen::_leftHanded() const {
    const Options* options = client != nullptr ? client->findOptions() : nullptr;
    return options != nullptr && options->leftHanded;
}

void MobEffectsScreen::init() {
    TextureManager* textures = client->getTextures();
    if (textures == nullptr) {
        return;
    }
    NinePatchFactory factory(*textures, "gui/spritesheet.png");
    panelBackground = factory.createLayer(IntRect{34, 43, 14, 14}, 3, 3, 14, 14);
    // A fifth of the height below the 25 units kept free, less 2, but at most 30: a height of 150
    // gives 23, one of 240 would give 41 and is held at 30.
    closeSize = std::min((height - 25) / 5 - 2, 30);
    const IntRect closeSource = _leftHanded() ? IntRect{65, 55, 14, 14} : IntRect{49, 43, 14, 14};
    closeBackground = factory.createLayer(closeSource, 3, 3, closeSize, closeSize);
    if (client->getInputMode() != InputMode::GamePad) {
        closeButton = std::make_unique<ImageWithBackground>(5, "");
        closeButton->setBackground(*textures, closeSize, closeSize, closeSource, closeSource,
                                   "gui/spritesheet.png");
        closeButton->width = closeSize;
        closeButton->height = closeSize - 1;
        ImageDef def;
        def.textureName = "gui/spritesheet.png";
        def.x = 0;
        def.y = 1;
        def.width = 18.0f;
        def.height = 18.0f;
        def.source = IntRect{60, 0, 18, 18};
        def.hasSource = true;
        closeButton->setImageDef(def, false);
        // The buttons list holds only a plain pointer; closeButton owns the object and must live
        // as long as the list refers to it.
        buttons.push_back(closeButton.get());
    }
}

void MobEffectsScreen::setupPositions() {
    // Leaves 2 units free at either side plus the button. With a width of 320 and a button of 30
    // the panel is 286 wide: right-handed it runs from 32 to 318, left-handed from 2 to 288.
    const int32_t newWidth = width - 4 - closeSize;
    const int32_t newHeight = height - 25;
    if (panelBackground != nullptr && (newWidth != panelWidth || newHeight != panelHeight)) {
        panelBackground->setSize(static_cast<float>(newWidth), static_cast<float>(newHeight));
    }
    panelWidth = newWidth;
    panelHeight = newHeight;
    const bool left = _leftHanded();
    panelX = left ? 2 : closeSize + 2;
    panelY = 2;
    if (closeButton != nullptr) {
        closeButton->x = left ? panelX + panelWidth - 2 : 5;
        closeButton->y = panelY;
    }
    if (client != nullptr && client->getFont() != nullptr) {
        // A new pane replaces the old one at every layout, and the old scroll position goes with
        // it. Its area covers the same height as the dark fill in render: for a screen height of
        // 240, both run from y 6 to 213.
        pane = std::make_unique<MobEffectsPane>(
            *client, *client->getFont(),
            IntRect{(panelWidth - 128) / 2 + panelX + 4, panelY + 4, 120, panelHeight - panelY - 6});
    }
}

void MobEffectsScreen::tick() {
    Screen::tick();
    if (pane == nullptr || client == nullptr) {
        return;
    }
    const auto count = static_cast<int32_t>(displayedEffects(*client).size());
    // Compared with the pane's own count, so a pane just rebuilt by setupPositions is filled on
    // the next tick, while an unchanged list is left alone.
    if (count != pane->getItemCount()) {
        pane->setNumItems(count);
    }
    if ((pane->getFlags() & ScrollingPane::ScrollBars) != 0) {
        pane->updateScrollBounds();
    }
}

void MobEffectsScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    renderBackground();
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    if (panelBackground != nullptr) {
        panelBackground->draw(static_cast<float>(panelX), static_cast<float>(panelY));
    }
    fill(static_cast<float>(panelX + 4), static_cast<float>(panelY + 4),
         static_cast<float>(panelX + panelWidth - 5), static_cast<float>(panelY + panelHeight - 4),
         Color(0.2f, 0.2f, 0.2f, 1.0f));
    if (pane != nullptr && client != nullptr) {
        pane->renderItems(partialTicks, *client);
    }
    Screen::render(pointerX, pointerY, partialTicks);
}

void MobEffectsScreen::directionChanged(int32_t /*stick*/, int32_t direction, int32_t /*msSinceLastChange*/) {
    if (pane == nullptr) {
        return;
    }
    // Direction 1 scrolls up and 2 down; others do nothing. A step is four fifths of a 32 unit
    // row, so five steps move four rows.
    if (direction == 1) {
        pane->scrollUpBy(25.6f);
    } else if (direction == 2) {
        pane->scrollDownBy(25.6f);
    }
}

void MobEffectsScreen::buttonClicked(Button* button) {
    if (button != nullptr && button == closeButton.get() && client != nullptr) {
        if (ScreenChooser* chooser = client->getScreenChooser()) {
            chooser->setScreenFunction(nullptr);
        }
    }
}

void MobEffectsScreen::handleButtonPress(KubrinClient& owner, uint16_t buttonId) {
    Screen::handleButtonPress(owner, buttonId);
    // Passes false, a release, because a pad's cancel comes here as a single press and would
    // otherwise leave the back action waiting.
    if (buttonId == _buttonId("button.menu_cancel")) {
        (void)handleBack(false);
    }
}

bool MobEffectsScreen::handleBack(bool isDown) {
    (void)_backOnRelease(isDown);
    return false;
}

void MobEffectsScreen::backReleased() {
    if (client != nullptr) {
        if (ScreenChooser* chooser = client->getScreenChooser()) {
            chooser->setScreenFunction(nullptr);
        }
    }
}
