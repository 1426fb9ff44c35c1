/*
 * Runs in ticks: tick counts them and watches the player, render holds the buttons back until the
 * count reaches buttonDelay, and buttonClicked checks the same count before it acts. init must run
 * first, since it makes the buttons and moves respawnAllowed from 2 to 0, the value at which tick
 * starts to look at the player.
 */
#include "client/gui/screens/DeathScreen.h"

#include "Core/Resources/I18n.h"
#include "Renderer/MatrixStack.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/ScreenChooser.h"
#include "world/entity/player/Player.h"

DeathScreen::DeathScreen() = default;

DeathScreen::~DeathScreen() = default;

void DeathScreen::init() {
    respawnButton = std::make_unique<Touch::TButton>(1, "deathScreen.respawn", client);
    quitButton = std::make_unique<Touch::TButton>(2, "deathScreen.quit", client);
    respawnButton->visible = true;
    respawnButton->active = false;
    respawnAllowed = 0;
    buttons.push_back(respawnButton.get());
    buttons.push_back(quitButton.get());
    tabButtons.push_back(respawnButton.get());
    tabButtons.push_back(quitButton.get());
}

void DeathScreen::setupPositions() {
    Screen::setupPositions();
    // A layout can be asked for before init has made the buttons.
    if (respawnButton == nullptr) {
        return;
    }
    respawnButton->width = width / 4;
    quitButton->width = width / 4;
    respawnButton->y = height / 2;
    quitButton->y = height / 2;
    // The buttons stand 20 units apart about the middle: at a width of 320 each is 80 wide,
    // respawn starts at 70 and quit at 170.
    respawnButton->x = width / 2 - respawnButton->width - 10;
    quitButton->x = width / 2 + 10;
}

void DeathScreen::tick() {
    Screen::tick();
    ++tickCount;
    // Once respawn is allowed it stays so. The 2 held before init also stops here, which keeps the
    // null respawnButton from being used.
    if (respawnAllowed != 0 || client == nullptr) {
        return;
    }
    const Player* player = client->getLocalPlayer();
    if (player != nullptr &&
        (player->respawnReady || player->preparedDimensionId != player->getDimensionId())) {
        respawnButton->active = true;
        respawnButton->visible = true;
        respawnAllowed = 1;
    }
}

void DeathScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    fillGradient(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height),
                 Color(80.0f / 255.0f, 0.0f, 0.0f, 96.0f / 255.0f),
                 Color(128.0f / 255.0f, 48.0f / 255.0f, 48.0f / 255.0f, 160.0f / 255.0f));
    if (font != nullptr) {
        const std::string message = I18n::get("deathScreen.message");
        {
            zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
            world->scale(Vec3(2.0f, 2.0f, 2.0f));
            // The stack doubles all coordinates, so positions are given at half size: width / 4
            // lands on the screen's middle and height / 8 a quarter of the way down.
            font->drawShadow(message, static_cast<float>(width / 4 - font->width(message) / 2),
                             static_cast<float>(height / 8), Color::WHITE);
        }
        if (controllerButtonRenderer != nullptr) {
            controllerButtonRenderer->renderButtonHint(
                width / 2 - font->width("Select") + 10,
                static_cast<int32_t>(static_cast<float>(height) * 0.825f), 0, "Select");
        }
    }
    if (tickCount >= buttonDelay) {
        Screen::render(pointerX, pointerY, partialTicks);
    }
}

void DeathScreen::buttonClicked(Button* button) {
    if (client == nullptr) {
        return;
    }
    const int32_t delay = client->getInputMode() == InputMode::GamePad ? buttonDelay * 2 : buttonDelay;
    if (tickCount < delay) {
        return;
    }
    KubrinClient& owner = *client;
    Player* player = owner.getLocalPlayer();
    if (player != nullptr && button == respawnButton.get()) {
        if (respawnAllowed == 1) {
            player->respawn();
            if (ScreenChooser* chooser = owner.getScreenChooser()) {
                chooser->closeScreen();
            }
        }
        // A respawn press that comes too early ends here; falling through would leave the game.
        return;
    }
    // Reached by the quit button, and by either button when there is no local player.
    owner.leaveGame(true);
}

void DeathScreen::directionChanged(int32_t /*stick*/, int32_t direction, int32_t /*msSinceLastChange*/) {
    if (direction == 4) {
        _selectNextTab();
        updateTabSelection();
    } else if (direction == 3) {
        _selectPreviousTab();
        updateTabSelection();
    }
}
