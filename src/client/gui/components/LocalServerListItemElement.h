#pragma once

#include "client/gui/GuiElement.h"
#include "client/gui/components/ExternalServer.h"
#include "network/MPGame.h"
#include "network/RemoteServerEntry.h"
#include "world/level/storage/WorldSummary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Button;
class ImageWithBackground;
class PlayScreen;
namespace Touch {
class TButton;
}

// One row of the classic play list, 32 high: a local world, a game found on
// the local network, an external server or a friend's game. Two lines of
// text with status on the right (a damaged world's in red, saying so), a
// main button over the row that starts or joins, and for worlds and
// external servers a square secondary button that edits the world or
// removes the server. A press that wanders more than 20 units is let go.
//
// Frame thread only; a friend game's join completes whenever the online
// layer calls back, reading only its own copies.
class LocalServerListItemElement : public GuiElement {
public:
    // The protocol whose versions show green.
    static constexpr int32_t kProtocol = 28;

    LocalServerListItemElement(KubrinClient& client, const WorldSummary& world);
    LocalServerListItemElement(KubrinClient& client, const ExternalServer& server, PlayScreen* playScreen);
    explicit LocalServerListItemElement(const RemoteServerEntry& game);
    explicit LocalServerListItemElement(const Social::MPGame& game);
    ~LocalServerListItemElement() override;

    // The play screen gives every row its main button before it is used.
    static void createMainButton(LocalServerListItemElement& row, KubrinClient& client);

    void tick(KubrinClient& client) override;
    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    void pointerPressed(KubrinClient& client, int32_t px, int32_t py) override;
    void pointerReleased(KubrinClient& client, int32_t px, int32_t py) override;
    void handleButtonPress(KubrinClient& client, uint16_t buttonId) override;
    void onHighlightChanged() override;

    // Edits the world or removes the external server (asking the play
    // screen to rebuild its list), then the click sound.
    void onEditPressed(KubrinClient& client);
    // Starts the world or joins the game. A join that cannot start shows the
    // disconnection screen rather than the progress screen.
    void join(KubrinClient& client);

    // A text key and its parameters.
    struct LastPlayed {
        std::string key;
        std::vector<std::string> params;
    };

    static std::string getGameModeText(int32_t gameType);
    // The key of a world's age in seconds (negative ages are today's).
    static LastPlayed lastPlayedEntry(int64_t age);
    // "playscreen.lastPlayed.*" by the age of the world at `now` (seconds
    // since 1970); empty for rows that are not worlds.
    std::string getLastPlayedText(int64_t now) const;
    std::string getLastPlayedText() const;
    // The world's size on disk: "0.50 MB", "1.0 MB", "2.000 GB".
    static std::string formatWorldSize(int64_t bytes);

    // The world of a world's row, else null.
    const WorldSummary* getWorld() const { return world.get(); }
    Touch::TButton* getMainButton() const { return mainButton.get(); }
    ImageWithBackground* getSecondaryButton() const { return secondaryButton.get(); }
    const std::string& getSizeText() const { return sizeText; }
    int32_t getTickCount() const { return tickCount; }

private:
    void _makeSecondaryButton(KubrinClient& client, int32_t iconX, int32_t iconY, int32_t iconWidth,
                              int32_t iconHeight);
    void _renderSignal(KubrinClient& client);
    static std::string _versionText(int32_t protocol, const std::string& version);
    void _releasePressed();

    std::unique_ptr<Touch::TButton> mainButton;
    std::unique_ptr<ImageWithBackground> secondaryButton;
    Button* pressedButton = nullptr;
    float pressX = 0.0f;
    float pressY = 0.0f;
    std::unique_ptr<ExternalServer> externalServer;
    std::unique_ptr<RemoteServerEntry> lanGame;
    std::unique_ptr<WorldSummary> world;
    std::unique_ptr<Social::MPGame> friendGame;
    std::string sizeText;
    int32_t tickCount = 0;
    PlayScreen* playScreen = nullptr;
};
