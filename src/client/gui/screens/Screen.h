#pragma once

#include "client/gui/GuiComponent.h"
#include "client/gui/screens/AbstractScreen.h"
#include "client/renderer/renderer/MaterialPtr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Button;
class ControllerButtonRenderer;
class Font;
class GuiElement;
class TextBox;

// A classic screen built in code from widgets: it ticks, draws and feeds
// its elements, moves a keyboard and game-pad focus through two tab lists,
// turns the polled pointer and stick state into presses, clicks and
// direction events, and draws the two menu backgrounds (the tiled dirt and
// the turning panorama).
//
// The subclass owns its widgets and keeps them alive as long as the screen;
// the five lists hold plain pointers, and a widget may stand in several of
// them (a button in `buttons` and `tabButtons`, and in `guiElements` when it
// needs ticking or text).
//
// Frame thread only.
class Screen : public AbstractScreen, public GuiComponent {
public:
    using AbstractScreen::init;
    using AbstractScreen::render;

    // The panorama's angle clock, shared by every screen.
    static float panoramaSpin;

    Screen();
    ~Screen() override;

    // Stores the client, its font and the size, then init, setupPositions
    // and updateTabSelection, then a new game-pad hint renderer.
    void init(KubrinClient& owner, int32_t guiWidth, int32_t guiHeight) override;
    void setSize(int32_t guiWidth, int32_t guiHeight) override;
    // Every text box loses focus.
    void onFocusLost() override;
    void tick() override;
    // pollPointer then pollSticks.
    void updateInput() override;
    void render(UIRenderContext& context, int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void handleButtonPress(KubrinClient& owner, uint16_t buttonId) override;
    void handlePointerLocation(int16_t x, int16_t y) override;
    void handlePointerButton(bool pressed) override;
    // Index 0 and 1: sticks 1 and 2; index 2: the wheel, to handleScroll.
    void handleDirection(int32_t index, float x, float y) override;
    // The first element that uses it; true then.
    bool handleBack(bool isDown) override;
    // The classic screens' back convention: the press is taken and ignored,
    // the release runs backReleased; both count as handled.
    bool _backOnRelease(bool isDown);
    virtual void backReleased() {}
    void handleTextChar(const std::string& text, bool provisional) override;
    void setTextboxText(const std::string& text) override;
    // The option "gfx_fancygraphics": the world stays visible behind.
    bool renderGameBehind() const override;

    // Only the focused elements' overlays while one has focus; else every
    // element, then every button that its screen does not draw itself.
    virtual void render(int32_t pointerX, int32_t pointerY, float partialTicks);
    // Subclasses build their widgets here.
    virtual void init() {}
    // Every element lays itself out.
    virtual void setupPositions();
    virtual void pollPointer();
    virtual void pollSticks();
    // A black veil (alpha 127/255) over the game when it shows behind, else
    // the dirt.
    virtual void renderBackground();
    virtual void renderDirtBackground();
    virtual void renderMenuBackground(float partialTicks);
    // The answer of a confirmation screen this screen opened.
    virtual void confirmResult(bool answer, int32_t dialogId);
    // Pixels to GUI units in integer arithmetic: x x width / client width,
    // y x height / client height - 1. Unchanged before init or while the
    // client has no size.
    void toGuiCoordinates(int32_t& x, int32_t& y) const;
    virtual bool hasFocusedElement() const;
    // A text box of the screen ended its entry.
    virtual void onTextBoxChanged(int32_t textBoxId);
    virtual void selectTab(int32_t kind);
    // The mouse wheel; true when used.
    virtual bool handleScroll(float delta);
    // A pointer position in pixels, pressed or released.
    virtual void handlePointerAt(int32_t x, int32_t y, bool down);
    // Marks the focused tab entries (nothing in touch mode).
    virtual void updateTabSelection();
    virtual void buttonClicked(Button* button);
    // True when the focused element acted on the menu-ok press itself.
    virtual bool focusedElementActivated(GuiElement* element);
    virtual void pointerPressed(int32_t x, int32_t y);
    virtual void pointerReleased(int32_t x, int32_t y);
    // Direction codes of ScreenInputState::getStickDirection; stick 1 up
    // and down move the focus.
    virtual void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange);
    virtual void directionRepeated(int32_t stick, int32_t direction, int32_t msSinceLastChange);

    // Both tab indices one forward or back, each wrapping in its list.
    void _selectNextTab();
    void _selectPreviousTab();
    void _pollStick(int32_t stick);
    // A grey bar 100 wide under the centre and a green one `progress` (0 to
    // 100) long over it.
    void _renderProgressBar(float progress);
    // The client's button id for the name; 65535 when unknown.
    uint16_t _buttonId(const std::string& name) const;
    // The client's clock in milliseconds, truncated to 32 bits.
    int32_t _nowMs() const;

    std::vector<Button*> buttons;
    std::vector<TextBox*> textBoxes;
    std::vector<Button*> tabButtons;
    std::vector<GuiElement*> tabElements;
    std::vector<GuiElement*> guiElements;
    int32_t tabButtonIndex = 0;
    int32_t tabElementIndex = 0;
    std::unique_ptr<ControllerButtonRenderer> controllerButtonRenderer;
    Font* font = nullptr;
    // Pressed by the pointer, clicked when released over it.
    Button* pressedButton = nullptr;
    bool lastPointerDown = false;
    bool pressHeldAtOpen = false;
    // The last direction code per stick (absent counts as 0).
    std::unordered_map<int32_t, int32_t> lastStickDirection;
    MaterialPtr cubemapMaterial;

private:
    void _moveTabs(bool next);
};
