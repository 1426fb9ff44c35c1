#pragma once

#include "client/gui/screens/Screen.h"
#include "network/MPGame.h"
#include "network/RemoteServerEntry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class LocalServerListItemElement;
class NinePatchLayer;
class PackedScrollContainer;
namespace Touch {
class HeaderButton;
class THeader;
} // namespace Touch

// The classic play screen: one scrolling list of the games found on the
// local network, the friends' joinable games, the external servers and the
// stored worlds (newest first), with a New button; or, built for the hosted
// side, its header over an empty panel. The rows start, join, edit and
// remove; the screen builds the list, refreshes it once a second when the
// discovered games change, moves a game-pad highlight over it and leaves to
// the start menu.
class PlayScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    struct PageState {
        bool newButton = false;
        // 2 the combined list, 0 none.
        int32_t contentKind = 0;
    };
    static constexpr int32_t kHostedHome = 0;
    static constexpr int32_t kLocalHome = 11;

    explicit PlayScreen(bool localWorlds = true);
    ~PlayScreen() override;

    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void tick() override;
    void buttonClicked(Button* button) override;
    bool handleBack(bool isDown) override;
    void handleButtonPress(KubrinClient& owner, uint16_t buttonId) override;
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    void selectTab(int32_t kind) override;

    // The rows of the combined list, in their order.
    const std::vector<std::shared_ptr<LocalServerListItemElement>>& getRows() const { return rows; }

    bool localWorlds;
    std::array<PageState, 13> pageStates{};
    int32_t currentState;
    int32_t selectedRow = 0;
    // Set by a row that changed the data the list shows.
    bool refreshRequested = false;
    std::vector<RemoteServerEntry> lanGames;
    std::vector<Social::MPGame> joinableGames;
    double lastRefresh = 0.0;

    std::unique_ptr<Touch::THeader> title;
    std::unique_ptr<Touch::HeaderButton> backButton;
    std::unique_ptr<Touch::HeaderButton> newButton;
    std::unique_ptr<NinePatchLayer> panel;
    std::shared_ptr<PackedScrollContainer> content;
    std::shared_ptr<PackedScrollContainer> list;

private:
    void _buildList();
    void _buildButtonList();
    void _setState(int32_t index);
    void _showContent(int32_t kind);
    void _highlightSelectedRow();
    void _createNew();
    void _leave();
    void _moveSelection(int32_t delta);
    bool _isGamePad() const;

    std::vector<std::shared_ptr<LocalServerListItemElement>> rows;
    bool builtInGamePad = false;
    bool firstBuild = true;
};
