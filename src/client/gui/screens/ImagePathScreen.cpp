/*
 * Lets the player type a picture path and reports one outcome to the pick's callback, either the
 * picked path or a cancel. The callback pointer doubles as the "pick still open" flag: confirm()
 * and cancel() both clear it, so whichever comes first wins and later calls do nothing. Cancel,
 * back and the destructor all end in cancel().
 */
#include "client/gui/screens/ImagePathScreen.h"

#include "Core/Platform/ImagePickingCallback.h"
#include "client/KubrinClient.h"
#include "client/gui/components/TButton.h"
#include "client/gui/components/TextBox.h"
#include "client/gui/screens/ScreenChooser.h"

namespace {

constexpr int32_t kMaxPathLength = 1024;

} // namespace

ImagePathScreen::ImagePathScreen(ImagePickingCallback& callback) : callback(&callback) {}

ImagePathScreen::~ImagePathScreen() {
    // However the screen goes, the pick ends.
    cancel();
}

void ImagePathScreen::init() {
    header = std::make_unique<Touch::THeader>(0, "skins.picker.title");
    header->active = false;
    buttons.push_back(header.get());
    pathBox =
        std::make_shared<TextBox>(*client, "skins.picker.path", kMaxPathLength, std::string(), nullptr, 1);
    guiElements.push_back(pathBox.get());
    okButton = std::make_unique<Touch::TButton>(2, "gui.ok", client);
    cancelButton = std::make_unique<Touch::TButton>(3, "gui.cancel", client);
    buttons.push_back(okButton.get());
    buttons.push_back(cancelButton.get());
    tabButtons.push_back(okButton.get());
    tabButtons.push_back(cancelButton.get());
}

void ImagePathScreen::setupPositions() {
    // Before init() there are no widgets to place.
    if (header == nullptr) {
        return;
    }
    header->x = 0;
    header->y = 0;
    header->width = width;
    header->height = 26;
    pathBox->x = 20;
    pathBox->y = header->height + 20;
    pathBox->width = width - 40;
    pathBox->setupPositions();
    // The buttons sit 5 to each side of the centre: at width 320 OK ends at 155 and Cancel starts
    // at 165.
    okButton->x = width / 2 - okButton->width - 5;
    cancelButton->x = width / 2 + 5;
    okButton->y = cancelButton->y = pathBox->y + pathBox->height + 16;
}

void ImagePathScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    renderMenuBackground(partialTicks);
    Screen::render(pointerX, pointerY, partialTicks);
}

void ImagePathScreen::confirm() {
    if (callback == nullptr || pathBox == nullptr) {
        return;
    }
    ImagePickingCallback* target = callback;
    // Cleared before the call, so that if the callback closes this screen, the destructor's
    // cancel() finds nothing left to report.
    callback = nullptr;
    target->onImagePicked(pathBox->getText());
}

void ImagePathScreen::cancel() {
    if (callback == nullptr) {
        return;
    }
    ImagePickingCallback* target = callback;
    callback = nullptr;
    target->onImagePickCanceled();
}

void ImagePathScreen::buttonClicked(Button* button) {
    if (okButton != nullptr && button == okButton.get()) {
        confirm();
    } else if (cancelButton != nullptr && button == cancelButton.get()) {
        handleBack(true);
    }
}

bool ImagePathScreen::handleBack(bool isDown) {
    // The release is swallowed; only the press cancels and leaves.
    if (!isDown) {
        return true;
    }
    // The pick ends before the chooser is asked for the next screen, which may replace this one.
    cancel();
    if (client != nullptr) {
        if (ScreenChooser* chooser = client->getScreenChooser()) {
            chooser->showSkinOptionsScreen();
        }
    }
    return true;
}
