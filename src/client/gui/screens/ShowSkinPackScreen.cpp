/*
 * Builds a header, a back button and a skin pane for one pack, and turns input into calls on the
 * pane or the screen chooser. init makes the widgets and setupPositions places them. Without a
 * client nothing is built, and without a skin repository there is no pane, so the later methods
 * test the pointers first. The pack is held by reference and its address goes to the pane, so it
 * must outlive the screen.
 */
#include "client/gui/screens/ShowSkinPackScreen.h"

#include "client/KubrinClient.h"
#include "client/SkinRepository.h"
#include "client/gui/components/SkinsPaneStandard.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/online/SnoopClient.h"

ShowSkinPackScreen::ShowSkinPackScreen(const SkinPack& pack, std::string contextText,
                                       int32_t returnToSkinOptions)
    : pack(pack), contextText(std::move(contextText)), returnToSkinOptions(returnToSkinOptions) {}

ShowSkinPackScreen::~ShowSkinPackScreen() = default;

void ShowSkinPackScreen::init() {
    if (client == nullptr) {
        return;
    }
    header = std::make_unique<Touch::THeader>(0, pack.titleKey);
    backButton = std::make_unique<Touch::HeaderButton>(1, *client, "gui.back", false);
    // The lists get plain pointers; the members keep ownership, so a widget must not be reset
    // while it is still listed.
    buttons.push_back(header.get());
    buttons.push_back(backButton.get());
    if (SkinRepository* skins = client->getSkinRepository()) {
        pane = std::make_shared<SkinsPaneStandard>(*skins, client->getTextures(), false, *client, contextText,
                                                   false, &pack);
        if (client->getInputMode() == InputMode::MouseAndKeyboard) {
            pane->extraPaneFlags |= ScrollingPane::DraggableScrollBar;
        }
        guiElements.push_back(pane.get());
    }
    if (SnoopClient* snoop = client->getSnoopClient()) {
        snoop->postEvent("ViewSkinPack", {{"packId", pack.name}});
    }
}

void ShowSkinPackScreen::setupPositions() {
    // A null header means init found no client. Past this check both the client and the back
    // button are set.
    if (header == nullptr) {
        return;
    }
    const InputMode mode = client->getInputMode();
    header->x = 0;
    header->y = 0;
    header->width = width;
    header->height = backButton->height + 8;
    if (pane != nullptr) {
        pane->x = 0;
        pane->y = header->height;
        // With mouse and keyboard, where init turns on the draggable bar, 10 units stay free at
        // the right: a width of 320 gives a pane of 310.
        pane->width = mode == InputMode::MouseAndKeyboard ? width - 10 : width;
        pane->height = height - header->height;
        pane->setupPositions();
    }
    backButton->visible = mode != InputMode::GamePad;
    backButton->active = backButton->visible;
}

void ShowSkinPackScreen::tick() {
    Screen::tick();
    if (pane != nullptr && client != nullptr) {
        pane->tick(*client);
    }
}

void ShowSkinPackScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    renderMenuBackground(partialTicks);
    Screen::render(pointerX, pointerY, partialTicks);
}

void ShowSkinPackScreen::handleButtonPress(KubrinClient& owner, uint16_t buttonId) {
    if (buttonId == _buttonId("button.menu_cancel")) {
        owner.requestBack();
        return;
    }
    if (pane != nullptr) {
        pane->handleButtonPress(owner, buttonId);
    }
}

bool ShowSkinPackScreen::handleBack(bool isDown) {
    if (isDown || client == nullptr) {
        return true;
    }
    if (ScreenChooser* chooser = client->getScreenChooser()) {
        // Any value but 0 leads to the skins options screen; 0 leads to the options screen, which
        // gets the context text back.
        if (returnToSkinOptions != 0) {
            chooser->showSkinOptionsScreen();
        } else {
            chooser->showOptionsScreen(0, 1, contextText);
        }
    }
    return true;
}

void ShowSkinPackScreen::buttonClicked(Button* button) {
    if (backButton != nullptr && button == backButton.get()) {
        // Passes false because handleBack acts on the release and ignores the press.
        handleBack(false);
    }
}

void ShowSkinPackScreen::directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) {
    (void)msSinceLastChange;
    if (pane != nullptr) {
        pane->handleNavigation(stick, direction);
    }
}

bool ShowSkinPackScreen::handleScroll(float delta) {
    ScrollingPane* scrolling = pane != nullptr ? pane->getPane() : nullptr;
    return scrolling != nullptr && scrolling->handleScrollbarDrag(delta, false);
}
