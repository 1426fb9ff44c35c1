#pragma once

#include "Core/Platform/AppPlatformListener.h"
#include "Input/RectangleArea.h"
#include "Renderer/Mesh.h"
#include "client/gui/ChatLine.h"
#include "client/gui/GuiComponent.h"
#include "client/gui/MobEffectsOverlay.h"
#include "client/input/IConfigListener.h"
#include "client/renderer/renderer/MaterialPtr.h"
#include "util/Random.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Font;
class ItemInstance;
class KubrinClient;
class Player;

// The heads-up display over the played level: the hot bar with its counts,
// durability bars, hold-to-drop and selection popup; the status rows
// (hearts, armour, air, food, experience) and the vignette, portal, sleep
// and crosshair overlays (Gui_status.cpp); the chat, popup and tip lines
// (Gui_chat.cpp); and the mob-effect icons through its overlay.
//
// Positions are GUI units unless said otherwise; W and H are the client's
// pixel size times the inverse GUI scale, truncated.
//
// Frame thread only.
class Gui : public GuiComponent, public IConfigListener, public AppPlatformListener {
public:
    static constexpr int32_t kMaxChatLines = 30;
    static constexpr int32_t kVisibleChatLines = 10;
    static constexpr int32_t kHoldToDropTicks = 40;
    static constexpr int32_t kTipTicks = 40;
    // Air the status rows count ten bubbles against.
    static constexpr int32_t kMaxAirSupply = 300;

    explicit Gui(KubrinClient& client);
    ~Gui() override;

    // Pointer meshes rebuilt; 9 slots, 8 in touch mode; chat as wide as the
    // GUI.
    void onConfigChanged(const Config& changed) override;
    // The cached meshes let go; rebuilt on their next use.
    void onAppSuspended() override;

    // Timers, chat ages, hold-to-drop (survival) and the selection popup.
    virtual void tick();
    // The whole HUD for a running level with a local player.
    virtual void render(float partialTicks);

    // The hot-bar cell under the pixel position: 0 to slotCount - 1, or
    // slotCount for the cell after the last slot; -1 elsewhere.
    int32_t getSlotIdAt(int32_t x, int32_t y) const;
    // The hot bar's rectangle in pixels, 25 GUI units up from the bottom
    // edge: for `side` -1 from the left edge to past the slots, for +1 from
    // before the slots to the right edge.
    RectangleArea getToolbarBounds(int32_t side) const;
    // A primary pointer press in the game at the stored pointer position:
    // selects a slot, or the extra touch cell opens the inventory (closes
    // the screen when one is open). Only after a frame that drew the bar.
    virtual void handleHotbarPointerPress();

    // A "/" line is run as a command (its answer shown) when the level is
    // hosted here; otherwise, and for other lines, the line is shown.
    // Nothing without a font.
    virtual void addMessage(const std::string& sender, const std::string& text);
    void addRawMessage(const std::string& text) { addMessage("", text); }
    virtual void addTranslatedMessage(const std::string& key, const std::vector<std::string>& parameters);
    virtual void showPopupNotice(const std::string& key);
    virtual void showTipMessage(const std::string& text);
    // The one-time error line, once per process.
    void showErrorOnce();
    virtual void clearMessages() { chatLines.clear(); }
    // Kept for the network hook: the lines show by their age alone.
    virtual void showChat() {}

    // The stack's count with shadow at (x, y) in grey 0xCCCCCC, faint
    // (alpha 0x60) for a stack of count 0; nothing for a null stack or a
    // count below 2 unless `force`, nor without a font.
    void renderSlotText(const ItemInstance* stack, float x, float y, bool force);
    // "", one or two digits, or "99+" from 100 on, into `buffer` (4 bytes
    // at least, zero-ended); returns the length.
    static size_t itemCountToText(char* buffer, int32_t count);

    // Drawing steps of render, public for the screens and tests.
    void renderToolbar(float partialTicks, float alpha);
    void renderSlot(int32_t slot, float x, float y);
    void renderChat(bool hidden, Font& font);
    void renderPopup(int32_t width, Font& font, int32_t yBase);
    void renderHearts();
    void renderBubbles();
    void renderHunger();
    void renderExperienceBar();
    void renderSleepOverlay(int32_t w, int32_t h);
    void renderVignette(float strength, int32_t w, int32_t h);
    void renderPortalOverlay(float portalTime, int32_t w, int32_t h);
    void renderCrosshair(int32_t w, int32_t h, float partialTicks);
    // A textured quad of a pixel rectangle into the open tessellator
    // batch, texels (u, v) to (u + uw, v + uh) of a 256-texel sheet.
    static void blitRectangleArea(const RectangleArea& area, int32_t u, int32_t v, int32_t uw, int32_t uh);

    // Status-row layout for this frame.
    void _layoutStatusRows();
    // Up by 0.02, down by 0.04, never past `target` (nor below 0, above 1).
    static float _approach(float current, float target);
    void _buildPointerMeshes();
    void _buildRingMesh(float outer, float inner);
    void _buildDiscMesh(float radius);
    void _tickHoldToDrop();
    // The input's primary pointer is held.
    virtual bool _isPointerDown() const;
    // W and H.
    int32_t _guiWidth() const;
    int32_t _guiHeight() const;
    // The bar's left edge.
    int32_t _toolbarX() const;
    // The player's interpolated portal time, 0 to 1 (0 for a player that
    // keeps none).
    virtual float _portalTime(const Player& player, float partialTicks) const;

    KubrinClient& client;
    Config config;
    int32_t chatWidth = 240;
    // In pixels.
    int16_t pointerX = 0;
    int16_t pointerY = 0;
    // Held while "button.turn_interact" is.
    bool turnInteract = false;
    // Newest first.
    std::vector<ChatLine> chatLines;
    MobEffectsOverlay mobEffectsOverlay;
    Random random;
    int32_t tickCount = 0;
    float popupTime = 2.0f;
    std::string popupText;
    bool hotbarDrawn = false;
    bool chatHidden = false;
    bool chatLocked = false;
    bool chatScreenOpen = false;
    int32_t flashSlot = -1;
    double flashStartTime = -1.0;
    int32_t slotCount = 4;
    int32_t lastSelectedSlot = -1;
    zge::Mesh ringMesh;
    zge::Mesh discMesh;
    zge::Mesh vignetteMesh;
    float lastVignetteAlpha = 0.0f;
    float ringFade = 0.0f;
    bool touchHold = false;
    float holdTime = -1.0f;
    int32_t holdSlot = -1;
    std::string tipText;
    float tipTime = 0.0f;
    float tipWidth = 0.0f;
    // Status rows.
    int32_t statusY = 2;
    int32_t rowStep = 10;
    int32_t iconStep = 8;
    int32_t leftX = 2;
    int32_t rightX = 0;
    bool aboveHotbar = false;
    MaterialPtr invertOverlayMaterial; // "ui_invert_overlay"
    MaterialPtr crosshairMaterial;     // "ui_crosshair"
    // The vignette's smoothed brightness, shared by every HUD.
    static float vignetteBrightness;
};
