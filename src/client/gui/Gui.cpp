/*
 * Advances the heads-up display's state once per tick and draws it once per frame. The tick moves
 * timers, chat ages and the hold on a slot, and the frame turns those values into fades, fills and
 * positions, smoothing some with partialTicks. Drawing runs from back to front: full-screen
 * overlays first, then status rows, hot bar and text. Slot drawing and pointer hits share
 * slotCount and the inverse GUI scale, so their geometry must change together. A press only sets
 * the selected slot; the next tick notices the change and raises the name popup.
 */
#include "client/gui/Gui.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "Core/Timing/Timing.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/gui/Font.h"
#include "client/gui/screens/AbstractScreen.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/input/KubrinInputHandler.h"
#include "client/player/LocalPlayer.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/entity/ItemRenderer.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/TextureManager.h"
#include "world/effect/MobEffect.h"
#include "world/entity/player/Player.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr const char* kGuiSheet = "gui/gui.png";
constexpr const char* kIconSheet = "gui/icons.png";

// The shader colour is global, so code that tints or fades must put white back or later draws
// inherit it.
void resetShaderColor() {
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
}

} // namespace

float Gui::vignetteBrightness = 0.0f;

// The seed passes through a signed 64-bit integer because converting a double too large for 32
// bits straight to uint32_t is undefined, while the integer conversion simply wraps.
Gui::Gui(KubrinClient& client)
    : client(client), mobEffectsOverlay(client),
      random(static_cast<uint32_t>(static_cast<int64_t>(Timing::getTimeS() * 1000.0))),
      invertOverlayMaterial(RenderMaterialGroup::common, "ui_invert_overlay"),
      crosshairMaterial(RenderMaterialGroup::common, "ui_crosshair") {}

Gui::~Gui() = default;

void Gui::onConfigChanged(const Config& changed) {
    config = changed;
    _buildPointerMeshes();
    // Both modes give a bar of the same size: 9 cells of 20 units, or 8 plus the extra touch cell,
    // make 180, and the end cap adds 2.
    slotCount = client.isTouchInput() ? 8 : 9;
    chatWidth = changed.guiWidth;
}

void Gui::onAppSuspended() {
    ringMesh.reset();
    discMesh.reset();
    vignetteMesh.reset();
}

int32_t Gui::_guiWidth() const {
    return static_cast<int32_t>(static_cast<float>(client.getWidth()) * invGuiScale);
}

int32_t Gui::_guiHeight() const {
    return static_cast<int32_t>(static_cast<float>(client.getHeight()) * invGuiScale);
}

// The extra touch cell shifts the bar left by half a cell to keep it centred. At a GUI width of
// 320 both modes give 70: 160 - 90, or 160 - 80 - 10.
int32_t Gui::_toolbarX() const {
    return _guiWidth() / 2 - 10 * slotCount - (client.isTouchInput() ? 10 : 0);
}

void Gui::tick() {
    if (tipTime > 0.0f) {
        tipTime -= 1.0f;
    }
    ++tickCount;
    // Counts up and stops at about 2, so going from 0 to the end takes about 40 ticks.
    if (popupTime < 2.0f) {
        popupTime += 0.05f;
    }
    for (ChatLine& line : chatLines) {
        ++line.age;
    }
    Player* player = client.getLocalPlayer();
    if (player == nullptr) {
        return;
    }
    if (player->gameType == 0) {
        _tickHoldToDrop();
    }
    const int32_t selected = player->inventory.selectedSlot;
    // Comparing once per tick catches a selection change whichever code made it. The first slot
    // seen, while lastSelectedSlot is -1, is recorded without a popup, and so is a move to an
    // empty slot.
    if (selected != lastSelectedSlot) {
        if (lastSelectedSlot != -1) {
            if (const ItemInstance* carried = player->getCarriedItem()) {
                showPopupNotice(carried->getName());
            }
        }
        lastSelectedSlot = selected;
    }
}

// The tick that first finds the pointer on a filled slot already counts as 1, so the drop comes on
// the 40th tick of an unbroken hold. Release, leaving the slots or an empty slot falls through to
// the reset at the end.
void Gui::_tickHoldToDrop() {
    Player* player = client.getLocalPlayer();
    const int32_t slot = _isPointerDown() ? getSlotIdAt(pointerX, pointerY) : -1;
    if (player != nullptr && slot >= 0 && slot < slotCount) {
        // An open screen restarts the count on every tick, so it never gets past 1 and nothing is
        // dropped from behind a screen.
        if (slot != holdSlot || client.getScreen() != nullptr) {
            holdTime = 0.0f;
            holdSlot = slot;
        }
        if (player->inventory.getItem(holdSlot) != nullptr) {
            holdTime += 1.0f;
            if (holdTime >= static_cast<float>(kHoldToDropTicks)) {
                player->inventory.dropSlot(holdSlot, false, true, false);
                if (Level* level = client.getLevel()) {
                    level->playSound(*player, "random.pop", 0.3f, 1.0f);
                }
                holdTime = -1.0f;
                holdSlot = -1;
            }
            return;
        }
    }
    holdTime = -1.0f;
    holdSlot = -1;
}

bool Gui::_isPointerDown() const {
    const KubrinInputHandler* input = client.getInputHandler();
    return input != nullptr && input->isPointerHeld();
}

int32_t Gui::getSlotIdAt(int32_t x, int32_t y) const {
    const int32_t h = _guiHeight();
    const auto gy = static_cast<int32_t>(static_cast<float>(y) * invGuiScale);
    if (gy < h - 19 || gy > h) {
        return -1;
    }
    // Measures from 2 units inside the bar's left edge. At a GUI width of 320 with 9 slots this is
    // x - 72, so 72 gives slot 0, 92 gives slot 1 and 252 gives 9, the cell after the last slot.
    const int32_t g = static_cast<int32_t>(static_cast<float>(x) * invGuiScale) - _guiWidth() / 2 +
                      (client.isTouchInput() ? 10 : 0) + 10 * slotCount - 2;
    // Must come before the division, which rounds toward zero: -5 / 20 is 0 and would select the
    // first slot from outside the bar.
    if (g < 0) {
        return -1;
    }
    const int32_t i = g / 20;
    return i <= slotCount ? i : -1;
}

// Works from the stored config, not the live client size, and fills left, right, top, bottom. A
// side of 0 bounds the bar on both sides: at 1280 pixels wide, scale 4 and 9 slots, cx is 642 and
// half is 376, so it spans 266 to 1020.
RectangleArea Gui::getToolbarBounds(int32_t side) const {
    const auto w = static_cast<float>(config.width);
    const auto h = static_cast<float>(config.height);
    const float s = config.guiScale;
    const float cx = static_cast<float>(config.width / 2) + 2.0f;
    const float half = (10.0f * static_cast<float>(slotCount) + 4.0f) * s;
    return {side < 0 ? 0.0f : cx - half, side > 0 ? w : cx + half + 2.0f, h - 25.0f * s, h};
}

void Gui::handleHotbarPointerPress() {
    // Holding a shared pointer keeps the screen object alive until this call returns, even if
    // closeScreen lets go of it.
    const std::shared_ptr<AbstractScreen> screen = client.shareScreen();
    if (!hotbarDrawn || (screen != nullptr && !screen->renderGameBehind())) {
        return;
    }
    const int32_t i = getSlotIdAt(pointerX, pointerY);
    ScreenChooser* chooser = client.getScreenChooser();
    // Tested before the slot range, because in touch mode this cell's index, 8, would also pass
    // the 0 to 9 check below.
    if (i == slotCount) {
        if (chooser == nullptr) {
            return;
        }
        if (screen != nullptr) {
            chooser->closeScreen();
        } else {
            chooser->showInventoryScreen();
        }
    } else if (i >= 0 && i <= 9) {
        if (Player* player = client.getLocalPlayer()) {
            player->inventory.selectedSlot = i;
        }
    }
}

size_t Gui::itemCountToText(char* buffer, int32_t count) {
    if (count < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // Must come before the two-digit case, where count / 10 has to be a single digit.
    if (count >= 100) {
        buffer[0] = '9';
        buffer[1] = '9';
        buffer[2] = '+';
        buffer[3] = '\0';
        return 3;
    }
    if (count >= 10) {
        buffer[0] = static_cast<char>('0' + count / 10);
        buffer[1] = static_cast<char>('0' + count % 10);
        buffer[2] = '\0';
        return 2;
    }
    buffer[0] = static_cast<char>('0' + count);
    buffer[1] = '\0';
    return 1;
}

void Gui::renderSlotText(const ItemInstance* stack, float x, float y, bool force) {
    Font* font = client.getFont();
    if (font == nullptr || stack == nullptr || (stack->count < 2 && !force)) {
        return;
    }
    char text[4];
    // Only the low eight bits are used, so the value is 0 to 255 and the negative case is never
    // reached from here. Four bytes just hold "99+" and its ending zero.
    const size_t length = itemCountToText(text, static_cast<uint8_t>(stack->count));
    constexpr float kGrey = static_cast<float>(0xCC) / 255.0f;
    // A count of 0 gets this far only when force is set.
    const float alpha = stack->count == 0 ? static_cast<float>(0x60) / 255.0f : 1.0f;
    font->drawShadow(std::string(text, length), x, y, Color(kGrey, kGrey, kGrey, alpha));
}

void Gui::render(float partialTicks) {
    Player* player = client.getLocalPlayer();
    if (client.getLevel() == nullptr || player == nullptr) {
        return;
    }
    // renderToolbar sets this again when it runs, so a press after a frame without the bar is
    // ignored.
    hotbarDrawn = false;
    const int32_t w = _guiWidth();
    const int32_t h = _guiHeight();
    _layoutStatusRows();
    AbstractScreen* screen = client.getScreen();
    const Options* options = client.findOptions();
    if (options != nullptr && options->fancyGraphics) {
        float target = 0.0f;
        if (player->region != nullptr && player->region->dimension != nullptr) {
            target = player->region->dimension->getSkyBrightness();
        }
        // Height adds up to 0.7, reached at y = 60. With a sky brightness of 0.2 at y = 30 the
        // target is 0.2 + 0.35 = 0.55.
        target = std::min(target + 0.7f * std::clamp(player->pos.y / 60.0f, 0.0f, 1.0f), 1.0f);
        // Closes 95% of the gap on each frame, not each tick: from 0 toward 0.55 the first step
        // gives 0.5225, so the vignette is drawn at 0.4775.
        vignetteBrightness += (target - vignetteBrightness) * 0.95f;
        renderVignette(1.0f - vignetteBrightness, w, h);
    }
    if (!player->hasEffect(MobEffect::kNausea)) {
        const float portal = _portalTime(*player, partialTicks);
        if (portal > 0.0f) {
            renderPortalOverlay(portal, w, h);
        }
    }
    if (screen == nullptr) {
        renderCrosshair(w, h, partialTicks);
    }
    resetShaderColor();
    const bool hotbarShown = screen == nullptr || screen->allowsHotbarSelection();
    if (player->gameType == 0) {
        if (TextureManager* textures = client.getTextures()) {
            textures->bindTexture(kIconSheet, 0);
        }
        if (hotbarShown) {
            Tessellator& t = Tessellator::instance;
            t.begin(zge::PrimitiveMode::QuadList);
            // While this is on, hearts, bubbles and food add their quads to one batch, sent by the
            // single draw below with the icon sheet bound. The experience bar is drawn after that
            // batch has ended.
            t.keepBatchOpen = true;
            renderHearts();
            renderBubbles();
            renderHunger();
            t.keepBatchOpen = false;
            t.draw(texturedMaterial);
            renderExperienceBar();
        }
    }
    mobEffectsOverlay.render();
    // Drawn before the hot bar, so the bar stays on top of the sleep overlay.
    if (player->getSleepTimer() > 0) {
        renderSleepOverlay(w, h);
    }
    if (hotbarShown) {
        renderToolbar(partialTicks, 0.65f);
    }
    Font* font = client.getFont();
    if (tipTime > 0.0f && font != nullptr) {
        const float x = static_cast<float>(client.getWidth()) * (1.0f / guiScale) * 0.5f - tipWidth * 0.5f;
        const float y = static_cast<float>(client.getHeight() / 2) * (1.0f / guiScale) + 20.0f;
        // Holds at 0.85 until 20 ticks remain, then fades evenly: at 10 ticks left alpha is 0.5 *
        // 0.85 = 0.425.
        font->drawShadow(tipText, x, y, Color(1.0f, 1.0f, 1.0f, std::min(tipTime * 0.05f, 1.0f) * 0.85f));
    }
    if (font != nullptr) {
        // An open screen's own controls take the top-left corner: the chat
        // lines, like the popup, show only over the bare world.
        renderChat(chatScreenOpen || screen != nullptr, *font);
        if (screen == nullptr) {
            renderPopup(w, *font, h - 19);
        }
    }
}

void Gui::renderToolbar(float partialTicks, float alpha) {
    hotbarDrawn = true;
    Player* player = client.getLocalPlayer();
    TextureManager* textures = client.getTextures();
    if (player == nullptr || textures == nullptr) {
        return;
    }
    textures->bindTexture(kGuiSheet, 0);
    const bool touch = client.isTouchInput();
    const int32_t n = slotCount;
    const int32_t x0 = _toolbarX();
    const int32_t h = _guiHeight();
    const int32_t y = h - 22;
    Inventory& inventory = player->inventory;

    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, alpha};
    blit(x0 + 20 * n + (touch ? 20 : 0), y, 180, 0, 2, 22, 0, 0, &texturedAndGlColorMaterial);
    if (touch) {
        // Reuses the picture of the last slot cell for the extra one: with 8 slots, the texels
        // from 140 to 160. The end cap above has already moved 20 units right to make room.
        blit(x0 + 20 * n, y, 20 * n - 20, 0, 20, 22, 0, 0, &texturedAndGlColorMaterial);
    }
    blit(x0, y, 0, 0, 20 * n, 22, 0, 0, &texturedAndGlColorMaterial);

    if (holdSlot >= 0 && inventory.getItem(holdSlot) != nullptr) {
        // The fill grows upward with the hold. The factor 0.025 equals 1 / kHoldToDropTicks, so
        // the two must change together; at a holdTime of 20 the height is 8.5, cut to 8.
        const auto c = static_cast<int32_t>((holdTime + partialTicks) * 17.0f * 0.025f);
        if (holdTime >= 3.0f) {
            zge::currentShaderColor = {0.0f, 1.0f, 0.0f, alpha};
        }
        const auto left = static_cast<float>(x0 + 20 * holdSlot + 3);
        fill(left, static_cast<float>(h - 3 - c), left + 16.0f, static_cast<float>(h - 3),
             Color(0.0f, 1.0f, 0.0f, 0.502f));
    }
    // The frame is 24 wide over a 20-unit cell and starts one unit left and up, so it overlaps its
    // neighbours and has to follow the bar's background.
    blit(x0 + 20 * inventory.selectedSlot - 1, y - 1, 0, 22, 24, 22);
    resetShaderColor();

    if (flashSlot >= 0) {
        const double d = client.getTimeS() - flashStartTime;
        if (d > 0.2) {
            flashSlot = -1;
        } else {
            // Over 0.2 seconds the angle runs to about 4 pi, which makes two pulses. The value
            // starts at 1 and peaks near 161 at 0.05 and 0.15 seconds, an alpha of about 0.63.
            const auto byte = static_cast<int32_t>(
                SineTable::instance().cos(static_cast<float>(d * 62.8)) * -80.0f + 81.0f);
            const auto left = static_cast<float>(x0 + 20 * flashSlot + 3);
            const auto top = static_cast<float>(h - 19);
            fill(left, top, left + 16.0f, top + 16.0f,
                 Color(1.0f, 1.0f, 1.0f, static_cast<float>(byte) / 255.0f));
            resetShaderColor();
        }
    }

    for (int32_t i = 0; i < n; ++i) {
        renderSlot(i, static_cast<float>(x0 + 4 + 20 * i), static_cast<float>(h - 20));
    }

    if (touch) {
        // Bound again because drawing the item icons may have left another texture in place. The
        // mark starts 4 units inside the extra cell and is drawn at half its texel size.
        textures->bindTexture(kGuiSheet, 0);
        blitRaw(texturedMaterial, static_cast<float>(_guiWidth() / 2 + 10 * n - 6),
                static_cast<float>(h - 13), 228, 248, 14.0f, 4.0f, 28, 8);
    }

    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList);
    t.keepBatchOpen = true;
    ItemRenderer& items = *ItemRenderer::getInstance();
    // A separate pass after all the icons puts the bars on top of them and lets every slot share
    // one draw.
    for (int32_t i = 0; i < n; ++i) {
        items.renderDurabilityBar(inventory.getItem(i), static_cast<float>(x0 + 3 + 20 * i),
                                  static_cast<float>(h - 19));
    }
    t.keepBatchOpen = false;
    t.draw(fillGradientMaterial);

    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    // One text unit becomes two screen pixels at any GUI scale, so positions in GUI units are
    // multiplied by guiScale / 2. At scale 4 with x0 = 70, the first count ends at 90 * 2 = 180,
    // and a text 12 wide starts at 168.
    world->scale(Vec3(2.0f * invGuiScale, 2.0f * invGuiScale, 1.0f));
    Font* font = client.getFont();
    if (player->gameType == 0 && font != nullptr) {
        // At the cell's bottom right, as the inventory draws them: the text
        // ends a unit right of the icon and a unit below it.
        const float perUnit = guiScale / 2.0f;
        for (int32_t i = 0; i < n; ++i) {
            const ItemInstance* stack = inventory.getItem(i);
            // Skips empty stacks before measuring; a count of 1 is then dropped by renderSlotText,
            // as force is false.
            if (stack != nullptr && stack->count != 0) {
                char text[4];
                const size_t length = itemCountToText(text, static_cast<uint8_t>(stack->count));
                const auto textWidth = static_cast<float>(font->width(std::string(text, length)));
                renderSlotText(stack, std::trunc(static_cast<float>(x0 + 20 + 20 * i) * perUnit) - textWidth,
                               std::trunc(static_cast<float>(h - 2) * perUnit) - 8.0f, false);
            }
        }
    }
}

void Gui::renderSlot(int32_t slot, float x, float y) {
    Player* player = client.getLocalPlayer();
    TextureManager* textures = client.getTextures();
    if (player == nullptr || textures == nullptr) {
        return;
    }
    const ItemInstance* stack = player->inventory.getItem(slot);
    // A stack can be present without an item, and there is then no icon to look up.
    if (stack == nullptr || stack->item == nullptr) {
        return;
    }
    // Clocks and compasses show the local player's frame.
    const int32_t frame = stack->item->animatesInHotbar ? stack->item->getAnimationFrameFor(player) : 0;
    ItemRenderer::getInstance()->renderGuiItemInAtlas(*textures, stack, frame, x, y, 1.0f, 1.0f, false);
}

float Gui::_portalTime(const Player& player, float partialTicks) const {
    const auto* local = dynamic_cast<const LocalPlayer*>(&player);
    if (local == nullptr) {
        return 0.0f;
    }
    // Blends the last two tick values so the overlay moves smoothly between ticks: from 0.2 to 0.3
    // at half a tick gives 0.25.
    return local->oPortalTime + (local->portalTime - local->oPortalTime) * partialTicks;
}

void Gui::blitRectangleArea(const RectangleArea& area, int32_t u, int32_t v, int32_t uw, int32_t uh) {
    // A default-made rectangle means there is nothing to draw, so the batch gets no vertices.
    if (area == RectangleArea{}) {
        return;
    }
    const float x0 = area.x0 * invGuiScale;
    const float x1 = area.x1 * invGuiScale;
    const float y0 = area.y0 * invGuiScale;
    const float y1 = area.y1 * invGuiScale;
    constexpr float kTexel = 1.0f / 256.0f;
    const float u0 = static_cast<float>(u) * kTexel;
    const float v0 = static_cast<float>(v) * kTexel;
    const float u1 = static_cast<float>(u + uw) * kTexel;
    const float v1 = static_cast<float>(v + uh) * kTexel;
    Tessellator& t = Tessellator::instance;
    // The corners go round from bottom left to bottom right, top right and top left. The batch
    // takes four vertices as one quad, so another order would twist or flip it.
    t.vertexUV(x0, y1, 0.0f, u0, v1);
    t.vertexUV(x1, y1, 0.0f, u1, v1);
    t.vertexUV(x1, y0, 0.0f, u1, v0);
    t.vertexUV(x0, y0, 0.0f, u0, v0);
}
