#pragma once

#include "client/gui/screens/Screen.h"

#include <cstdint>
#include <memory>
#include <string>

class Label;
class NinePatchLayer;
class TextBox;
namespace Touch {
class HeaderButton;
class TButton;
class THeader;
} // namespace Touch

// The form that adds an external server to the play list by name, address
// and port, and goes back to the network side of the play screen.
class AddExternalServerScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    AddExternalServerScreen();
    ~AddExternalServerScreen() override;

    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void handleButtonPress(KubrinClient& owner, uint16_t buttonId) override;
    // Acts on the release: ends an entry, else goes back.
    bool handleBack(bool isDown) override;
    void buttonClicked(Button* button) override;
    bool focusedElementActivated(GuiElement* element) override;
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;

    // Exactly four dot-separated components of one to three digits, each at
    // most 255.
    static bool _isValidIPv4(const std::string& text);
    // Not empty, and a dotted address when it looks like one (starts with a
    // digit or "-digit", or holds a colon); a host name as typed.
    static bool _isAcceptableAddress(const std::string& text);
    // The decimal port 1..65535; 0 for anything else.
    static int32_t _parsePort(const std::string& text);

    std::unique_ptr<Touch::THeader> header;
    std::unique_ptr<Touch::HeaderButton> backButton;
    std::unique_ptr<Touch::TButton> addButton;
    std::unique_ptr<Label> nameLabel;
    std::unique_ptr<Label> addressLabel;
    std::unique_ptr<Label> portLabel;
    std::unique_ptr<Label> explanationLabel;
    std::unique_ptr<TextBox> nameBox;
    std::unique_ptr<TextBox> addressBox;
    std::unique_ptr<TextBox> portBox;
    std::unique_ptr<NinePatchLayer> background;

private:
    void _addServer();
    void _leave();
    int32_t headerHeight = 0;
};
