#pragma once

#include "client/gui/screens/Screen.h"
#include "world/level/LevelListener.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GuiElement;
class Label;
class Level;
class PackedScrollContainer;
namespace Touch {
class TButton;
}

// The in-game menu: back to the game, the options and quit, and on the
// right a pane with one row per player of the running game (the local
// player's name in grey). As a listener of the level the rows follow
// players who join or leave. With a game pad the focus moves between the
// buttons (area 0), the pane (1) and one of its rows (2).
class PauseScreen : public Screen, public LevelListener {
public:
    using Screen::init;
    using Screen::render;

    PauseScreen();
    ~PauseScreen() override;

    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    bool renderGameBehind() const override { return true; }
    void handleButtonPress(KubrinClient& owner, uint16_t buttonId) override;
    // The release goes back to the game.
    bool handleBack(bool isDown) override;
    void backReleased() override;
    void buttonClicked(Button* button) override;
    void pointerPressed(int32_t x, int32_t y) override;
    void pointerReleased(int32_t x, int32_t y) override;
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    void directionRepeated(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;

    void onEntityAdded(Entity& entity) override;
    void onEntityRemoved(Entity& entity) override;

    void _rebuildPlayerList();
    // -1 selects none.
    void _selectRow(int32_t index);

    std::unique_ptr<Touch::TButton> backButton;
    std::unique_ptr<Touch::TButton> quitButton;
    std::unique_ptr<Touch::TButton> optionsButton;
    std::unique_ptr<Label> headerLabel;
    std::unique_ptr<PackedScrollContainer> playerPane;
    std::vector<std::string> playerNames;
    std::shared_ptr<GuiElement> pressedRow;
    int32_t focusArea = 0;
    int32_t selectedRow = 0;

private:
    void _onPlayersChanged(Entity& entity);
    void _direction(int32_t stick, int32_t direction, bool repeated);

    // The level listened to; null when none.
    Level* listenedLevel = nullptr;
};
