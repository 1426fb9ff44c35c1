#pragma once

#include "Core/Math/Color.h"
#include "client/gui/GuiComponent.h"
#include "client/gui/IntRect.h"

#include <cstdint>
#include <memory>
#include <string>

class KubrinClient;
class NinePatchLayer;

// One classic widget: a rectangle in GUI units with its active and visible
// flags, drawn as a flat fill or a nine-patch background, and the table of
// operations that screens call with pointer, button, text and back events.
// The base's operations do nothing. Positions are set by the owning
// screen's layout code.
//
// While an element reports hasFocus, screens send presses and releases only
// to its focused operations, text to handleTextChar and draw it through
// renderFocused. Screens that move game-pad navigation set `highlighted`
// directly and call onHighlightChanged on each element whose flag changed.
//
// Frame thread only.
class GuiElement : public GuiComponent {
public:
    GuiElement(bool active, int32_t x, int32_t y, int32_t width, int32_t height);
    ~GuiElement() override;

    virtual void tick(KubrinClient& client);
    // The flat fill when any channel of the fill colour is not zero, else the
    // background sized to the element.
    virtual void render(KubrinClient& client, int32_t pointerX, int32_t pointerY);
    virtual void renderFocused(KubrinClient& client, int32_t pointerX, int32_t pointerY);
    virtual void setupPositions();
    virtual void pointerPressed(KubrinClient& client, int32_t x, int32_t y);
    virtual void pointerReleased(KubrinClient& client, int32_t x, int32_t y);
    virtual void focusedPointerPressed(KubrinClient& client, int32_t x, int32_t y);
    virtual void focusedPointerReleased(KubrinClient& client, int32_t x, int32_t y);
    virtual void handleButtonPress(KubrinClient& client, uint16_t buttonId);
    virtual void handleTextChar(KubrinClient& client, const std::string& text, bool provisional);
    // True when the back event was used.
    virtual bool handleBack(KubrinClient& client, bool flag);
    virtual void setKeyboardHeight(KubrinClient& client, int32_t height);
    // Half-open: x <= px < x + width and y <= py < y + height.
    virtual bool pointInside(int32_t px, int32_t py) const;
    virtual bool hasFocus() const;
    virtual void setTextboxText(const std::string& text);
    // Being edited or chosen.
    virtual bool isSelected() const;
    virtual void setSelected(bool value);
    // A game-pad direction offered to the element; true when it used it.
    virtual bool handleNavigation(int32_t stick, int32_t direction);
    // A white outline from (x - n, y - n) to (x + width + n, y + height + n).
    virtual void drawSelected(int32_t n);
    virtual void drawInsetFrame(int32_t n);
    // A white outline from (x - 3, y - 2) to (x + width + 5, y + height - 1).
    virtual void drawFocusFrame();
    virtual void onHighlightChanged();
    // Screens look into the children of containers.
    virtual bool isContainer() const;

    // Replaces the background by a nine-patch of `source` in the texture,
    // with those borders, at the element's size; the fill becomes
    // transparent.
    void setBackground(KubrinClient& client, const std::string& textureName, const IntRect& source,
                       int32_t borderX, int32_t borderY);

    bool active;
    bool visible = true;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    Color fillColor = Color::TRANSPARENT;
    // Drawn when the fill colour is transparent.
    std::unique_ptr<NinePatchLayer> background;
    // The current target of game-pad navigation.
    bool highlighted = false;
    bool selected = false;

protected:
    // The client's input mode is GamePad.
    static bool isGamePadMode(const KubrinClient& client);
};
