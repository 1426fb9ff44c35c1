#pragma once

#include "client/Options.h"
#include "client/gui/GuiElement.h"
#include "util/Timer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Touch {
class TButton;
}

// Edits a string, bound to a string option or free with an owner callback,
// through the platform's on-screen keyboard and a full-screen editing view
// with a "gui.done" button. A release inside after a press inside, or
// "button.menu_ok" while highlighted, starts editing; the done button,
// "button.menu_ok", "button.menu_cancel" and back end it, telling the owner
// and writing the bound option.
//
// While editing the screen draws renderFocused and sends it the focused
// pointer events and the typed text.
class TextBox : public GuiElement {
public:
    using Clock = Timer::Clock;
    // Told the box's id when editing ends.
    using Callback = std::function<void(int32_t id)>;

    // A free box of at most maxLength code points; `allowed` lists the
    // one-byte characters it takes (empty: every one).
    TextBox(KubrinClient& client, const std::string& labelKey, int32_t maxLength, std::string allowed,
            Callback callback, int32_t id, Clock clock = nullptr);
    // Bound to a string option, at most 16 code points.
    TextBox(KubrinClient& client, const Options::Option* option, const std::string& labelKey,
            std::string allowed, Clock clock = nullptr);
    ~TextBox() override;

    void tick(KubrinClient& client) override;
    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    void renderFocused(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    void pointerPressed(KubrinClient& client, int32_t px, int32_t py) override;
    void pointerReleased(KubrinClient& client, int32_t px, int32_t py) override;
    void focusedPointerPressed(KubrinClient& client, int32_t px, int32_t py) override;
    void focusedPointerReleased(KubrinClient& client, int32_t px, int32_t py) override;
    void handleButtonPress(KubrinClient& client, uint16_t buttonId) override;
    void handleTextChar(KubrinClient& client, const std::string& typed, bool provisionalFlag) override;
    bool handleBack(KubrinClient& client, bool flag) override;
    bool hasFocus() const override { return editing; }
    bool isSelected() const override { return editing; }
    // The platform text field's text, filtered by the allowed characters.
    void setTextboxText(const std::string& fieldText) override;

    // Shows the keyboard and starts editing.
    virtual void focus(KubrinClient& client);
    // Ends editing: the callback, the keyboard hidden, the option written.
    // False when not editing.
    virtual bool loseFocus(KubrinClient& client);

    const std::string& getText() const { return text; }
    void setText(const std::string& value) { text = value; }
    bool isEditing() const { return editing; }
    int32_t getId() const { return id; }
    Touch::TButton& getDoneButton() const { return *doneButton; }

private:
    bool _isAllowedText(const std::string& typed) const;
    void _applyToOption(KubrinClient& client);
    int32_t _screenWidth(const KubrinClient& client) const;

    int32_t id;
    std::unique_ptr<Touch::TButton> doneButton;
    Touch::TButton* pressedButton = nullptr;
    bool pressInside = false;
    const Options::Option* option = nullptr;
    std::string text;
    std::string label;
    bool editing = false;
    int32_t maxLength;
    std::string allowed;
    Callback callback;
    bool provisional = false;
    Clock clock;
};
