/*
 * Shows LAN games, friends' games, saved servers and stored worlds as one list of rows, and lets
 * the player pick, edit or create. init fetches the network lists, then _setState chooses the page
 * and, for a list page, leads through _showContent to _buildList and the layout. tick polls the
 * network about once a second and rebuilds the list when something differs. The vectors rows and
 * list hold the same rows in the same order, so selectedRow, an index into rows, serves for
 * highlighting and editing. _leave clears the network state before the start menu is shown.
 */
#include "client/gui/screens/PlayScreen.h"

#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/NinePatch.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/ExternalServer.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/LocalServerListItemElement.h"
#include "client/gui/components/PackedScrollContainer.h"
#include "client/gui/components/QTVServerInfo.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/CreateWorldScreen.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/gui/screens/models/PlayScreenModel.h"
#include "client/renderer/texture/TextureManager.h"
#include "network/ExternalServerFile.h"
#include "network/IRakNetInstance.h"
#include "network/MultiplayerService.h"
#include "world/level/storage/LevelStorageSource.h"

#include <algorithm>

namespace {

constexpr const char* kSpriteSheet = "gui/spritesheet.png";

} // namespace

PlayScreen::PlayScreen(bool localWorlds)
    : localWorlds(localWorlds), currentState(localWorlds ? kLocalHome : kHostedHome) {
    // Gives the local page a new button and content kind 2, the list. The other pages keep the
    // defaults of PageState.
    pageStates[kLocalHome] = {true, 2};
}

PlayScreen::~PlayScreen() = default;

bool PlayScreen::_isGamePad() const {
    return client != nullptr && client->getInputMode() == InputMode::GamePad;
}

void PlayScreen::init() {
    KubrinClient& owner = *client;
    title = std::make_unique<Touch::THeader>(0, localWorlds ? "playscreen.header.local"
                                                            : "playscreen.header.tarrow");
    title->active = false;
    backButton = std::make_unique<Touch::HeaderButton>(1, owner, "gui.back", false);
    newButton = std::make_unique<Touch::HeaderButton>(2, owner, "playscreen.new", true);
    // Without a texture manager panel stays null, so its users test it first.
    if (TextureManager* textures = owner.getTextures()) {
        panel = NinePatchFactory(*textures, kSpriteSheet).createLayer({34, 43, 14, 14}, 3, 3, 32, 32);
    }
    owner.startMultiplayerDiscovery();
    // Starts the interval here, so tick does not poll again until more than a second after this
    // fetch.
    lastRefresh = owner.getTimeS();
    list = std::make_shared<PackedScrollContainer>(true, false);
    content = list;
    // Both network lists must be filled, and list created, before _setState below, because
    // _buildList reads them.
    lanGames = owner.getPeer().getServerList();
    if (Social::MultiplayerService* service = owner.getMultiplayerService()) {
        joinableGames = service->getJoinableGames();
    }
    _setState(currentState);
}

// With a game pad the back and new buttons are left out, as handleBack and handleButtonPress do
// their work. builtInGamePad records the mode used, so tick can tell when the player switches
// device.
void PlayScreen::_buildButtonList() {
    buttons = {title.get()};
    builtInGamePad = _isGamePad();
    if (!builtInGamePad) {
        buttons.push_back(backButton.get());
        buttons.push_back(newButton.get());
    }
}

// The index goes unchecked into pageStates, so it must be a valid page. currentState is set before
// the content is shown.
void PlayScreen::_setState(int32_t index) {
    _buildButtonList();
    const PageState& state = pageStates[static_cast<size_t>(index)];
    newButton->visible = state.newButton;
    newButton->active = state.newButton;
    currentState = index;
    _showContent(state.contentKind);
}

void PlayScreen::_showContent(int32_t kind) {
    // guiElements holds plain pointers; the list itself is owned by the member, so clearing the
    // vector destroys nothing.
    guiElements.clear();
    if (kind == 2) {
        _buildList();
        content = list;
        guiElements.push_back(list.get());
    }
    // Runs for other kinds too, where no element is shown but the header and buttons still need
    // their places.
    setupPositions();
}

// Rebuilds all rows from scratch in a fixed order: LAN games, friends' games, servers that have
// reported a name, servers that have not, then worlds. Old row objects are released here, so
// pointers to them must not be kept across a call.
void PlayScreen::_buildList() {
    KubrinClient& owner = *client;
    // Cleared first, so a request made while the rows are being built is kept for the next tick.
    refreshRequested = false;
    list->clearChildren();
    rows.clear();
    const std::vector<ExternalServerFileEntry*> servers =
        PlayScreenModel::sortedServers(owner.getExternalServerFile());
    // Adds the row to rows and to list together. Adding to just one would make selectedRow point
    // at a different row from the one on screen.
    const auto add = [&](std::shared_ptr<LocalServerListItemElement> row) {
        LocalServerListItemElement::createMainButton(*row, owner);
        rows.push_back(row);
        list->addChild(std::move(row));
    };
    for (RemoteServerEntry& game : lanGames) {
        if (game.name.empty()) {
            continue;
        }
        // May empty the game's name, which means that another entry already stands for it. The
        // loop takes a reference, so the emptied name stays in lanGames and the next build skips
        // that game at once.
        PlayScreenModel::claimLanGame(game, servers, joinableGames);
        if (!game.name.empty()) {
            add(std::make_shared<LocalServerListItemElement>(game));
        }
    }
    for (const Social::MPGame& game : joinableGames) {
        add(std::make_shared<LocalServerListItemElement>(game));
    }
    const auto serverRow = [&](const ExternalServerFileEntry& entry) {
        ExternalServer server;
        server.id = entry.id;
        server.name = entry.name;
        // displayTexts holds what the server reported: the name at 0 and the version at 1.
        // entry.name is the name in the saved entry.
        server.reportedName = entry.displayTexts[0];
        server.reportedVersion = entry.displayTexts[1];
        server.reportedProtocol = entry.reportedProtocol;
        server.playerCount = entry.reportedPlayers;
        server.playerLimit = entry.reportedMaxPlayers;
        server.address = entry.address;
        server.pingAddress = entry.resolvedAddress;
        server.port = entry.port;
        add(std::make_shared<LocalServerListItemElement>(owner, server, this));
    };
    // Two passes put servers with a reported name first and keep the sorted order within each
    // group: with A and C silent and B answered, the rows are B, A, C.
    for (const ExternalServerFileEntry* server : servers) {
        if (!server->displayTexts[0].empty()) {
            serverRow(*server);
        }
    }
    for (const ExternalServerFileEntry* server : servers) {
        if (server->displayTexts[0].empty()) {
            // Only silent servers are pinged, and only once their address is resolved. An
            // unresolved one still gets its row.
            if (!server->resolvedAddress.empty()) {
                owner.getPeer().pingHost(server->port, server->resolvedAddress);
            }
            serverRow(*server);
        }
    }
    if (LevelStorageSource* source = owner.getLevelStorageSource()) {
        std::vector<WorldSummary> worlds;
        source->getLevelList(worlds);
        // Latest played first; worlds with equal times keep the order in which the storage listed
        // them.
        std::stable_sort(worlds.begin(), worlds.end(), [](const WorldSummary& a, const WorldSummary& b) {
            return a.lastPlayed > b.lastPlayed;
        });
        for (const WorldSummary& world : worlds) {
            add(std::make_shared<LocalServerListItemElement>(owner, world));
        }
    }
    // Only the first build marks the top row itself. After later builds tick restores the
    // highlight from selectedRow.
    if (firstBuild && _isGamePad() && !rows.empty()) {
        rows.front()->highlighted = true;
    }
    firstBuild = false;
}

void PlayScreen::setupPositions() {
    // Before init there are no widgets yet, so only the base class runs.
    if (title == nullptr) {
        Screen::setupPositions();
        return;
    }
    const int32_t w = width;
    const int32_t h = height;
    backButton->x = 4;
    backButton->y = 4;
    title->x = 0;
    title->y = 0;
    title->width = w;
    // The back button sits at y 4, so 8 more leaves 4 above and 4 below it.
    title->height = backButton->height + 8;
    newButton->x = w - newButton->width - 4;
    newButton->y = 4;
    content->x = 10;
    content->y = title->height + 6;
    content->width = w - 20;
    // The 12 is the gap of 6 above and below; a game pad takes 30 more for the button hints. With
    // a height of 240 and a title of 34, the content starts at 40 and is 194 high, ending at 234,
    // or 164 and ending at 204 with a pad.
    content->height = h - title->height - 12 - (_isGamePad() ? 30 : 0);
    if (panel != nullptr) {
        // 6 larger than the content and drawn 3 up and left of it in render, so the frame stands
        // out by 3 on each side. Change the two together.
        panel->setSize(static_cast<float>(content->width + 6), static_cast<float>(content->height + 6));
    }
    Screen::setupPositions();
}

void PlayScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    renderMenuBackground(partialTicks);
    // Drawn before the base class draws the elements, so the rows lie on top of the panel.
    if (panel != nullptr && content != nullptr) {
        panel->draw(static_cast<float>(content->x - 3), static_cast<float>(content->y - 3));
    }
    if (localWorlds && font != nullptr && controllerButtonRenderer != nullptr) {
        const int32_t y = static_cast<int32_t>(static_cast<float>(height) * 0.9f);
        const auto fw = [&](const char* text) { return font->width(text); };
        const float w = static_cast<float>(width);
        controllerButtonRenderer->renderButtonHint(static_cast<int32_t>(w * 0.033f), y, 0, "Select");
        controllerButtonRenderer->renderButtonHint(fw("Select") + static_cast<int32_t>(w * 0.1f), y, 1,
                                                   "Back");
        // The right-hand hints are moved left by their text widths. At width 400, with "Edit" 20
        // wide and "New" 18, "New" starts at 340 - 20 - 18 = 302 and "Edit" at 368 - 20 = 348.
        controllerButtonRenderer->renderButtonHint(static_cast<int32_t>(w * 0.85f) - fw("Edit") - fw("New"),
                                                   y, 2, "New");
        controllerButtonRenderer->renderButtonHint(static_cast<int32_t>(w * 0.92f) - fw("Edit"), y, 3,
                                                   "Edit");
    }
    Screen::render(pointerX, pointerY, partialTicks);
}

// Handles pending rebuilds first, then the network poll, then the highlight, so the highlight
// lands on the rows that exist after this tick's rebuilds.
void PlayScreen::tick() {
    KubrinClient& owner = *client;
    if (refreshRequested && currentState == kLocalHome) {
        _buildList();
    }
    const double now = owner.getTimeS();
    if (now - lastRefresh > 1.0) {
        lastRefresh = now;
        const std::vector<RemoteServerEntry>& found = owner.getPeer().getServerList();
        std::vector<Social::MPGame> joinable;
        if (Social::MultiplayerService* service = owner.getMultiplayerService()) {
            joinable = service->getJoinableGames();
        }
        // Compared with the stored copies before these are replaced. An unchanged result leaves
        // the rows alone, so they are not remade once a second.
        const bool lanChanged = !PlayScreenModel::sameLanGames(lanGames, found);
        const bool friendsChanged = !PlayScreenModel::sameFriendGames(joinableGames, joinable);
        if (lanChanged || friendsChanged) {
            lanGames = found;
            joinableGames = std::move(joinable);
            // On the other pages the new lists are only stored; nothing there shows these rows.
            if (currentState == kLocalHome) {
                _buildList();
            }
        }
    }
    if (_isGamePad()) {
        if (refreshRequested) {
            selectedRow = 0;
        }
        // Repeated each tick because a rebuild makes new rows, and because handleButtonPress moves
        // selectedRow without touching the highlight.
        _highlightSelectedRow();
    }
    if (_isGamePad() != builtInGamePad) {
        _buildButtonList();
    }
    for (GuiElement* element : guiElements) {
        element->tick(owner);
    }
}

// Tells a row of a change only when its flag differs, so calling this each tick is cheap. An index
// beyond the rows leaves none highlighted.
void PlayScreen::_highlightSelectedRow() {
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool on = static_cast<int32_t>(i) == selectedRow;
        if (rows[i]->highlighted != on) {
            rows[i]->highlighted = on;
            rows[i]->onHighlightChanged();
        }
    }
    if (list != nullptr) {
        list->scrollToSelected();
    }
}

void PlayScreen::_moveSelection(int32_t delta) {
    const int32_t count = static_cast<int32_t>(rows.size());
    // Also keeps the modulo below from dividing by zero.
    if (count == 0) {
        selectedRow = 0;
        return;
    }
    // Wraps at both ends. Adding count corrects the negative remainder of C++: with 3 rows, from 0
    // by -1 it is (-1 + 3) % 3 = 2, and from 2 by 1 it is 0.
    selectedRow = ((selectedRow + delta) % count + count) % count;
}

void PlayScreen::buttonClicked(Button* button) {
    if (button == backButton.get()) {
        if (currentState == kLocalHome) {
            _buildList();
        }
        _leave();
    } else if (button == title.get()) {
        if (currentState == kLocalHome) {
            _buildList();
        }
    } else if (button == newButton.get()) {
        _createNew();
    }
}

// The kind of world follows the page on show. The default QTVServerInfo passes no particular
// server.
void PlayScreen::_createNew() {
    if (ScreenChooser* chooser = client->getScreenChooser()) {
        chooser->showCreateWorldScreen(currentState == kLocalHome ? CreateWorldScreen::Local
                                                                  : CreateWorldScreen::Tarrow,
                                       QTVServerInfo());
    }
}

// Stops the pings and empties both the screen's copy and the peer's own game list; otherwise the
// next init would show the games of this visit again.
void PlayScreen::_leave() {
    KubrinClient& owner = *client;
    owner.getPeer().stopPingForHosts();
    owner._clearGameSession();
    lanGames.clear();
    owner.getPeer().clearServerList();
    if (ExternalServerFile* file = owner.getExternalServerFile()) {
        for (const auto& [id, entry] : file->getEntries()) {
            // An empty reported name makes the server count as silent, so the next visit pings it
            // afresh instead of showing old data. The saved name and address stay.
            entry->displayTexts[0].clear();
        }
    }
    if (ScreenChooser* chooser = owner.getScreenChooser()) {
        chooser->showStartMenuScreen();
    }
}

bool PlayScreen::handleBack(bool isDown) {
    // Only a release leaves, and only when the base class has not used it. The press is swallowed
    // without reaching the base class.
    if (!isDown && !Screen::handleBack(isDown)) {
        _leave();
    }
    return true;
}

// Left and right change selectedRow and then still go to the base class; creating and editing end
// here. The highlight follows in the next tick.
void PlayScreen::handleButtonPress(KubrinClient& owner, uint16_t buttonId) {
    if (buttonId == _buttonId("button.menu_left")) {
        _moveSelection(-1);
    } else if (buttonId == _buttonId("button.menu_right")) {
        _moveSelection(1);
    } else if (buttonId == _buttonId("button.controller_select")) {
        _createNew();
        return;
    } else if (buttonId == _buttonId("button.controller_secondary_select")) {
        // The index can lie past the end when a rebuild gave fewer rows, or when there are none.
        if (selectedRow >= 0 && selectedRow < static_cast<int32_t>(rows.size())) {
            rows[static_cast<size_t>(selectedRow)]->onEditPressed(owner);
        }
        return;
    }
    Screen::handleButtonPress(owner, buttonId);
}

// Up and down move between rows and highlight at once. Sideways moves within the highlighted row:
// 4 goes to its secondary button and 3 comes back.
void PlayScreen::directionChanged(int32_t /*stick*/, int32_t direction, int32_t /*msSinceLastChange*/) {
    if (direction == 1) {
        _moveSelection(-1);
        _highlightSelectedRow();
    } else if (direction == 2) {
        tabButtonIndex = -1;
        _moveSelection(1);
        _highlightSelectedRow();
    } else if (direction == 3 || direction == 4) {
        for (const auto& row : rows) {
            ImageWithBackground* secondary = row->getSecondaryButton();
            // Rows without a secondary button are passed over, and one already in the wanted state
            // is not notified again.
            if (row->highlighted && secondary != nullptr && secondary->highlighted != (direction == 4)) {
                secondary->highlighted = direction == 4;
                secondary->onHighlightChanged();
            }
        }
    }
}

// Maps tabs 0, 1 and 2 to pages 1, 2 and 3 and ignores other kinds. The local page has no tabs, so
// it never switches.
void PlayScreen::selectTab(int32_t kind) {
    if (currentState == kLocalHome) {
        return;
    }
    if (kind == 0) {
        _setState(1);
    } else if (kind == 1) {
        _setState(2);
    } else if (kind == 2) {
        _setState(3);
    }
}
