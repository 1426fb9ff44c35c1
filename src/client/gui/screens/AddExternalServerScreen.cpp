/*
 * Shows a form with three text boxes and turns their contents into a stored server. init creates
 * the widgets, which this screen owns, and puts raw pointers to them into the inherited lists;
 * setupPositions then places them and render draws them. A click and a controller activation both
 * end in _addServer, which checks the three texts and stays on the form if one fails. Leaving goes
 * through _leave, which asks the screen chooser for the play screen.
 */
#include "client/gui/screens/AddExternalServerScreen.h"

#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/NinePatch.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/Label.h"
#include "client/gui/components/TButton.h"
#include "client/gui/components/TextBox.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/input/KubrinInputHandler.h"
#include "client/renderer/texture/TextureManager.h"
#include "network/ExternalServerFile.h"

#include <cstdint>

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int32_t kMaxPort = 65535;

// A range test takes any char value, including the negative ones that std::isdigit must not be
// given.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

AddExternalServerScreen::AddExternalServerScreen() = default;
AddExternalServerScreen::~AddExternalServerScreen() = default;

// The loop runs one step past the last character and treats the end as a dot, so the last
// component is closed by the same branch as the others. An empty text fails at that step because
// no digit came before it.
bool AddExternalServerScreen::_isValidIPv4(const std::string& text) {
    // The start value is above 255, so a component that was never written fails the range check at
    // the end: "1.2.3" leaves the fourth at UINT32_MAX.
    uint32_t components[4] = {UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
    int32_t count = 0;
    uint32_t value = 0;
    int32_t digits = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const char c = end ? '.' : text[i];
        if (c != '.') {
            // A fourth digit is refused before it is added, which keeps value at 999 or less.
            if (!isDigit(c) || digits == 3) {
                return false;
            }
            value = value * 10 + static_cast<uint32_t>(c - '0');
            ++digits;
            continue;
        }
        // Zero digits means a leading, trailing or doubled dot. The count test has to come before
        // the store below, or a fifth component would be written past the array.
        if (digits == 0 || count == 4) {
            return false;
        }
        components[count++] = value;
        value = 0;
        digits = 0;
    }
    for (const uint32_t component : components) {
        if (component > 255) {
            return false;
        }
    }
    return true;
}

// A colon always leads to false, since _isValidIPv4 takes digits and dots alone, so a port typed
// after a host name is refused. "7host" is refused too because of its first digit, while "host7"
// passes without further checks.
bool AddExternalServerScreen::_isAcceptableAddress(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    const bool looksNumeric = isDigit(text[0]) || (text.size() > 1 && text[0] == '-' && isDigit(text[1]));
    if (looksNumeric || text.find(':') != std::string::npos) {
        return _isValidIPv4(text);
    }
    return true;
}

int32_t AddExternalServerScreen::_parsePort(const std::string& text) {
    // Five digits at most keep the sum at 99999 or less, well inside int32_t. Leading zeros count:
    // "00080" gives 80, but "000080" gives 0.
    if (text.empty() || text.size() > 5) {
        return 0;
    }
    int32_t port = 0;
    for (const char c : text) {
        if (!isDigit(c)) {
            return 0;
        }
        port = port * 10 + (c - '0');
    }
    // Five digits can still be too large: "70000" ends as 0, which _addServer takes as a failure.
    return port >= 1 && port <= kMaxPort ? port : 0;
}

void AddExternalServerScreen::init() {
    KubrinClient& owner = *client;
    header = std::make_unique<Touch::THeader>(0, "externalServerScreen.header");
    header->active = false;
    // Made in gamepad mode too, although it is not listed there, because setupPositions takes the
    // header height from it.
    backButton = std::make_unique<Touch::HeaderButton>(1, owner, "gui.back", false);
    addButton = std::make_unique<Touch::TButton>(2, "externalServerScreen.addServer", client);
    nameLabel = std::make_unique<Label>(owner, "externalServerScreen.serverName", kWhite, 0, 0, -1, true);
    addressLabel =
        std::make_unique<Label>(owner, "externalServerScreen.serverAddress", kWhite, 0, 0, -1, true);
    portLabel = std::make_unique<Label>(owner, "externalServerScreen.serverPort", kWhite, 0, 0, -1, true);
    explanationLabel = std::make_unique<Label>(owner, "externalServerScreen.label", kWhite, 0, 0, 100, true);
    nameBox = std::make_unique<TextBox>(owner, "externalServerScreen.serverNameInput", 16, std::string(),
                                        TextBox::Callback(), 1);
    addressBox = std::make_unique<TextBox>(owner, "externalServerScreen.serverAddressInput", 256,
                                           std::string(), TextBox::Callback(), 2);
    portBox = std::make_unique<TextBox>(owner, "externalServerScreen.serverPortInput", 6, "0123456789",
                                        TextBox::Callback(), 3);
    portBox->setText("19132");
    for (TextBox* box : {nameBox.get(), addressBox.get(), portBox.get()}) {
        box->height = 18;
    }
    // Without a texture manager background stays null, and setupPositions and render test for
    // that.
    if (TextureManager* textures = owner.getTextures()) {
        background =
            NinePatchFactory(*textures, "gui/spritesheet.png").createLayer({34, 43, 14, 14}, 3, 3, 32, 32);
    }

    buttons.push_back(header.get());
    if (owner.getInputMode() != InputMode::GamePad) {
        buttons.push_back(backButton.get());
    }
    buttons.push_back(addButton.get());
    // addButton sits at index 3 here, the number directionChanged writes for direction 4. Keep the
    // two in step when adding a field.
    tabElements = {nameBox.get(), addressBox.get(), portBox.get(), addButton.get()};
    guiElements = {nameLabel.get(), nameBox.get(), addressLabel.get(),    addressBox.get(),
                   portLabel.get(), portBox.get(), explanationLabel.get()};
    textBoxes = {nameBox.get(), addressBox.get(), portBox.get()};
}

void AddExternalServerScreen::setupPositions() {
    // A null header means init has not made the widgets yet, so there is nothing of this form to
    // place.
    if (header == nullptr) {
        Screen::setupPositions();
        return;
    }
    const int32_t w = width;
    const int32_t h = height;
    headerHeight = backButton->height + 8;
    const int32_t hh = headerHeight;
    header->x = 0;
    header->y = 0;
    header->width = w;
    header->height = hh;
    for (GuiElement* element :
         std::initializer_list<GuiElement*>{nameLabel.get(), nameBox.get(), addressLabel.get(),
                                            addressBox.get(), portLabel.get(), portBox.get()}) {
        element->x = 10;
    }
    nameLabel->y = hh + 10;
    nameBox->y = hh + 22;
    // The column starts at 10 and ends at the middle: for w = 320 the boxes run from 10 to 160 and
    // the explanation from 170 to 310.
    nameBox->width = w / 2 - 10;
    // Rows build on the height of the box above. With boxes 18 high, b is hh + 48, the address box
    // sits at hh + 58 and the port box at hh + 94.
    const int32_t b = hh + 22 + nameBox->height + 8;
    addressLabel->y = b;
    addressBox->y = b + 10;
    addressBox->width = w / 2 - 10;
    const int32_t d = addressBox->height;
    portLabel->y = b + d + 18;
    portBox->y = b + d + 28;
    portBox->width = w / 2 - 10;
    explanationLabel->x = w / 2 + 10;
    explanationLabel->y = hh + 10;
    explanationLabel->setWidth(w / 2 - 20);
    Screen::setupPositions();
    // Placed last because it depends on the explanation's height, read after that label has its
    // width and the base layout has run. The division comes first: w = 320 gives 310 / 4 = 77, and
    // 231 as the button's centre.
    addButton->x = (w - 10) / 4 * 3 - addButton->width / 2;
    addButton->y = explanationLabel->y + explanationLabel->height + 30;
    if (background != nullptr) {
        // The panel leaves a margin of 5 on all sides, which matches the offset of 5 in render.
        const float bw = static_cast<float>(w - 10);
        const float bh = static_cast<float>(h - hh - 10);
        if (background->getTargetWidth() != bw || background->getTargetHeight() != bh) {
            background->setSize(bw, bh);
        }
    }
}

void AddExternalServerScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    if (hasFocusedElement()) {
        renderBackground();
    } else {
        renderMenuBackground(partialTicks);
        if (background != nullptr) {
            background->draw(5.0f, static_cast<float>(headerHeight + 5));
        }
    }
    if (font != nullptr && controllerButtonRenderer != nullptr) {
        const int32_t y = static_cast<int32_t>(static_cast<float>(height) * 0.9f);
        controllerButtonRenderer->renderButtonHint(static_cast<int32_t>(static_cast<float>(width) * 0.033f),
                                                   y, 0, "Select");
        controllerButtonRenderer->renderButtonHint(
            font->width("Select") + static_cast<int32_t>(static_cast<float>(width) * 0.08f), y, 1, "Back");
    }
    Screen::render(pointerX, pointerY, partialTicks);
}

// A focused box takes the button and nothing else sees it, so cancel during typing reaches the
// box. Without focus, cancel is passed on as a release, because handleBack does nothing on a
// press.
void AddExternalServerScreen::handleButtonPress(KubrinClient& owner, uint16_t buttonId) {
    for (TextBox* box : {nameBox.get(), addressBox.get(), portBox.get()}) {
        if (box != nullptr && box->hasFocus()) {
            box->handleButtonPress(owner, buttonId);
            return;
        }
    }
    if (buttonId == _buttonId("button.menu_cancel")) {
        (void)handleBack(false);
        return;
    }
    Screen::handleButtonPress(owner, buttonId);
}

bool AddExternalServerScreen::handleBack(bool isDown) {
    if (isDown) {
        return true;
    }
    // The screen is left only if no element had focus, so one call either ends typing or leaves,
    // not both.
    bool hadFocus = false;
    for (GuiElement* element : guiElements) {
        if (element->hasFocus()) {
            hadFocus = true;
            (void)element->handleBack(*client, isDown);
        }
    }
    if (!hadFocus) {
        _leave();
    }
    return true;
}

void AddExternalServerScreen::_leave() {
    if (client != nullptr && client->getScreenChooser() != nullptr) {
        client->getScreenChooser()->showPlayScreen(true);
    }
}

// A failed check returns without a message and leaves the form open with the typed text, ready to
// be corrected.
void AddExternalServerScreen::_addServer() {
    const int32_t port = _parsePort(portBox->getText());
    if (port <= 0) {
        return;
    }
    const std::string& name = nameBox->getText();
    const std::string& address = addressBox->getText();
    if (name.empty() || !_isAcceptableAddress(address)) {
        return;
    }
    if (ExternalServerFile* file = client->getExternalServerFile()) {
        file->addServer(name, address, port);
    }
    _leave();
}

void AddExternalServerScreen::buttonClicked(Button* button) {
    if (button == backButton.get()) {
        _leave();
    } else if (button == addButton.get()) {
        _addServer();
    }
}

bool AddExternalServerScreen::focusedElementActivated(GuiElement* element) {
    if (element == addButton.get()) {
        _addServer();
        return true;
    }
    return false;
}

// Sticks other than 1 are ignored. Directions 3 and 4 just write indices, so updateTabSelection
// has to run after them.
void AddExternalServerScreen::directionChanged(int32_t stick, int32_t direction,
                                               int32_t /*msSinceLastChange*/) {
    if (stick != 1) {
        return;
    }
    if (direction == 1) {
        _selectPreviousTab();
    } else if (direction == 2) {
        _selectNextTab();
    } else if (direction == 3) {
        tabButtonIndex = 0;
    } else if (direction == 4) {
        tabButtonIndex = 3;
        tabElementIndex = 3;
    }
    updateTabSelection();
}
