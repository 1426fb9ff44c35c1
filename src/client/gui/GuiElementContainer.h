#pragma once

#include "client/gui/GuiElement.h"

#include <memory>
#include <vector>

// A classic widget holding others: every operation is forwarded to the
// children in list order, and moving the container (set x and y, then
// setupPositions) moves them with it, keeping their offsets.
//
// Operations run over a copy of the list, so a child that removes itself or
// a sibling from its handler stays alive until the call returns and the
// walk still reaches every child that was there when it began.
//
// Frame thread only.
class GuiElementContainer : public GuiElement {
public:
    using Children = std::vector<std::shared_ptr<GuiElement>>;

    // Inactive, at (0, 0).
    GuiElementContainer(int32_t width, int32_t height);

    void tick(KubrinClient& client) override;
    // The element's own fill or background, then every child.
    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    void renderFocused(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    // Moves every child by the container's move since the last layout, then
    // lays each one out.
    void setupPositions() override;
    void pointerPressed(KubrinClient& client, int32_t x, int32_t y) override;
    void pointerReleased(KubrinClient& client, int32_t x, int32_t y) override;
    void focusedPointerPressed(KubrinClient& client, int32_t x, int32_t y) override;
    void focusedPointerReleased(KubrinClient& client, int32_t x, int32_t y) override;
    void handleButtonPress(KubrinClient& client, uint16_t buttonId) override;
    void handleTextChar(KubrinClient& client, const std::string& text, bool provisional) override;
    // Asks every child; true when any answered true.
    bool handleBack(KubrinClient& client, bool flag) override;
    void setKeyboardHeight(KubrinClient& client, int32_t height) override;
    bool hasFocus() const override;
    void setTextboxText(const std::string& text) override;
    bool isContainer() const override;

    // Moves the child by the container's position, then appends it.
    virtual void addChild(std::shared_ptr<GuiElement> child);
    // The first child that is the same object; the others keep their order.
    virtual void removeChild(const std::shared_ptr<GuiElement>& child);
    virtual void clearChildren();

    const Children& getChildren() const { return children; }

protected:
    Children children;
    // Where the children were last laid out.
    int32_t lastX = 0;
    int32_t lastY = 0;
};
