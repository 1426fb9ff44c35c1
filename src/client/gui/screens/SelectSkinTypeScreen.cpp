/*
 * Shows either a choice between two standard skins or, when built with valid false, an error text
 * with an OK button. A press on a skin is remembered and takes effect on release over the same
 * button, which stores the skin, posts an event and leaves through handleBack. OK posts its own
 * event and leaves the same way. The widgets are owned here, while the base screen's lists hold
 * raw pointers to them.
 */
#include "client/gui/screens/SelectSkinTypeScreen.h"

#include "Renderer/RenderDevice.h"
#include "client/KubrinClient.h"
#include "client/SkinRepository.h"
#include "client/gui/components/Label.h"
#include "client/gui/components/SkinsButton.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/online/SnoopClient.h"

SelectSkinTypeScreen::SelectSkinTypeScreen(bool valid, std::string skinVisitId)
    : valid(valid), skinVisitId(std::move(skinVisitId)) {}

SelectSkinTypeScreen::~SelectSkinTypeScreen() {
    okButton.reset();
    label.reset();
    skinButtons.clear();
    header.reset();
}

void SelectSkinTypeScreen::init() {
    header = std::make_unique<Touch::THeader>(0, std::string());
    header->active = false;
    header->width = 66;
    header->height = 26;
    buttons.push_back(header.get());
    SkinRepository* skins = client != nullptr ? client->getSkinRepository() : nullptr;
    if (valid && skins != nullptr) {
        // The order decides the sides: setupPositions puts the first entry, kind 1, on the left
        // and kind 0 on the right.
        for (int32_t kind : {1, 0}) {
            skinButtons.push_back(std::make_shared<SkinsButton>(skins->getStandardSkin(kind), nullptr,
                                                                client->getTextures(), true, false, false));
            guiElements.push_back(skinButtons.back().get());
        }
    } else if (!valid) {
        okButton = std::make_unique<Touch::TButton>(0, "gui.ok", client);
        buttons.push_back(okButton.get());
        tabButtons.push_back(okButton.get());
    }
    if (client != nullptr) {
        label = std::make_shared<Label>(
            *client, valid ? "skins.information.selectSkin" : "skins.information.invalidCustomSkin",
            Color::WHITE, 0, 0, 0, true);
        label->centred = true;
        guiElements.push_back(label.get());
    }
}

void SelectSkinTypeScreen::setupPositions() {
    if (header != nullptr) {
        header->width = width;
    }
    // Both button rows hang below the label, so without it, as when client is null, only the
    // header is sized.
    if (label == nullptr) {
        return;
    }
    label->x = width / 2;
    label->y = (header != nullptr ? header->height : 0) + 20;
    // Width and height are read after this call pair. On a 320 wide screen the label gets 280, and
    // if it keeps that, its left edge lands at 160 - 140 = 20.
    label->setWidth(width - 40);
    label->setupPositions();
    // Centred on its x position.
    label->x = width / 2 - label->width / 2;
    if (valid && skinButtons.size() == 2) {
        const int32_t buttonsY = label->y + label->height + 10;
        // Leaves 20 units between the buttons: at width 320 and button width 60, the left one
        // spans 90 to 150 and the right one starts at 170.
        skinButtons[0]->x = width / 2 - skinButtons[0]->width - 10;
        skinButtons[1]->x = width / 2 + 10;
        for (const auto& button : skinButtons) {
            button->y = buttonsY;
        }
    } else if (okButton != nullptr) {
        okButton->x = width / 2 - okButton->width / 2;
        okButton->y = label->y + label->height + 20;
    }
}

void SelectSkinTypeScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    renderMenuBackground(partialTicks);
    if (zge::RenderDevice::hasInstance()) {
        zge::RenderDevice::getInstance()->getRenderContext()->clearFrame(false, {}, true, 1.0f, true, 0);
    }
    Screen::render(pointerX, pointerY, partialTicks);
}

void SelectSkinTypeScreen::pointerPressed(int32_t x, int32_t y) {
    for (const auto& button : skinButtons) {
        if (button->pointInside(x, y)) {
            pressedSkinButton = button.get();
            break;
        }
    }
    Screen::pointerPressed(x, y);
}

void SelectSkinTypeScreen::pointerReleased(int32_t x, int32_t y) {
    if (pressedSkinButton != nullptr) {
        SkinsButton* pressed = pressedSkinButton;
        // Cleared before the hit test, so a release elsewhere cancels the choice and a later
        // release cannot reuse it.
        pressedSkinButton = nullptr;
        SkinRepository* skins = client != nullptr ? client->getSkinRepository() : nullptr;
        if (pressed->pointInside(x, y) && skins != nullptr) {
            const Skin& skin = pressed->getSkin();
            skins->setSelectedSkin(skin);
            skins->setLastCustomSkin(skin);
            _postUpload({{"skinType", skin.slim == SkinRepository::kSlimArms ? "slim" : "default"},
                         {"source", "file"},
                         {"skinStoreId", skinVisitId}});
            handleBack(true);
            // Skips the base handling, since handleBack has already asked the chooser for another
            // screen.
            return;
        }
    }
    Screen::pointerReleased(x, y);
}

void SelectSkinTypeScreen::buttonClicked(Button* button) {
    if (okButton != nullptr && button == okButton.get()) {
        _postUpload({{"source", "invalid"}, {"skinStoreId", skinVisitId}});
        handleBack(true);
    }
}

// Only the down phase switches screens; the call reports true either way, even without a client or
// chooser.
bool SelectSkinTypeScreen::handleBack(bool isDown) {
    if (isDown && client != nullptr) {
        if (ScreenChooser* chooser = client->getScreenChooser()) {
            chooser->showSkinOptionsScreen();
        }
    }
    return true;
}

void SelectSkinTypeScreen::_postUpload(const std::vector<std::pair<std::string, std::string>>& properties) {
    // Without a client or snoop client the event is dropped silently, and the callers carry on.
    if (SnoopClient* snoop = client != nullptr ? client->getSnoopClient() : nullptr) {
        snoop->postEvent("UploadSkin", properties);
    }
}
