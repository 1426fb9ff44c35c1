/*
 * Draws the sleeping overlay and turns its button or a back release into a wake-up call on the
 * local player. Both routes meet in handleBack(), which does not close the screen itself.
 */
#include "client/gui/screens/InBedScreen.h"

#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/TButton.h"
#include "world/entity/player/Player.h"

InBedScreen::InBedScreen() = default;

InBedScreen::~InBedScreen() = default;

void InBedScreen::init() {
    stopSleepingButton = std::make_unique<Touch::TButton>(1, "multiplayer.stopSleeping", client);
    buttons.push_back(stopSleepingButton.get());
    tabButtons.push_back(stopSleepingButton.get());
}

void InBedScreen::setupPositions() {
    Screen::setupPositions();
    if (stopSleepingButton == nullptr) {
        return;
    }
    Touch::TButton& button = *stopSleepingButton;
    // The button takes 15% of the height and leaves half its own height free below. At height 240
    // it is 36 high with y = 240 - 54 = 186, so it ends at 222.
    button.height = static_cast<int32_t>(static_cast<float>(height) * 0.15f);
    button.y = height - static_cast<int32_t>(static_cast<float>(button.height) * 1.5f);
    button.x = width / 2 - button.width / 2;
}

void InBedScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    renderBackground();
    if (font != nullptr && controllerButtonRenderer != nullptr) {
        controllerButtonRenderer->renderButtonHint(width / 2 - font->width("Select") + 10,
                                                   static_cast<int32_t>(static_cast<float>(height) * 0.95f),
                                                   0, "Select");
    }
    Screen::render(pointerX, pointerY, partialTicks);
}

bool InBedScreen::handleBack(bool isDown) {
    // Only the release acts, so one press and release wakes the player once; the press is still
    // consumed.
    if (!isDown && client != nullptr) {
        if (Player* player = client->getLocalPlayer()) {
            player->stopSleeping(true, true);
        }
    }
    return true;
}

void InBedScreen::buttonClicked(Button* button) {
    // Passes false because handleBack() ignores a press.
    if (button == stopSleepingButton.get()) {
        (void)handleBack(false);
    }
}
