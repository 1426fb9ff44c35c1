/*
 * Edits a copy of a hosted server's settings: its name, whether it is open, and who is invited.
 * Text boxes report through onTextBoxChanged(), while the open toggle is polled in tick(); both
 * write to serverInfo, which the reset button hands to the world creation screen. Invited names,
 * whether stored or newly typed, pass through _addInvite(), which keeps serverInfo.invitedNames
 * and the visible rows in step. init() must have built the widgets before layout and input can use
 * them.
 */
#include "client/gui/screens/ManageQTVServerScreen.h"

#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/NinePatch.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/Label.h"
#include "client/gui/components/OptionButton.h"
#include "client/gui/components/PackedScrollContainer.h"
#include "client/gui/components/QTVServerListItemElement.h"
#include "client/gui/components/TButton.h"
#include "client/gui/components/TextBox.h"
#include "client/gui/screens/CreateWorldScreen.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/renderer/texture/TextureManager.h"
#include "util/Util.h"

#include <set>

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kDarkGrey{0.2157f, 0.2078f, 0.2078f, 1.0f};
constexpr const char* kSpriteSheet = "gui/spritesheet.png";
constexpr const char* kDefaultName = "My World";
// These ids tell onTextBoxChanged() which box has reported.
constexpr int32_t kServerNameBox = 1;
constexpr int32_t kPlayerNameBox = 2;

} // namespace

ManageQTVServerScreen::ManageQTVServerScreen() = default;
ManageQTVServerScreen::ManageQTVServerScreen(const QTVServerInfo& server) : serverInfo(server) {}
ManageQTVServerScreen::~ManageQTVServerScreen() = default;

void ManageQTVServerScreen::init() {
    KubrinClient& owner = *client;
    header = std::make_unique<Touch::THeader>(0, "Manage server");
    header->active = false;
    backButton = std::make_unique<Touch::HeaderButton>(1, owner, "gui.back", false);
    resetButton = std::make_unique<Touch::TButton>(2, "Reset", client);
    resetButton->width = 38;
    resetButton->height = 18;
    openToggle = std::make_unique<OptionButton>(serverInfo.open);
    ImageDef image;
    image.textureName = "gui/touchgui.png";
    image.width = 38.0f;
    image.height = 20.0f;
    image.source = {160, 206, 38, 20};
    image.hasSource = true;
    openToggle->setImageDef(image, true);
    openLabel = std::make_unique<Label>(owner, "", kWhite, 0, 0, -1, true);
    openLabel->setTextRaw("Open");
    serverNameLabel = std::make_unique<Label>(owner, "", kWhite, 0, 0, -1, true);
    serverNameLabel->setTextRaw("Server Name");
    // Shared by both boxes and bound to this screen, so the boxes must not outlive it.
    const auto changed = [this](int32_t id) { onTextBoxChanged(id); };
    serverNameBox =
        std::make_unique<TextBox>(owner, "Server name", 16, std::string(), changed, kServerNameBox);
    serverNameBox->setText(serverInfo.name);
    serverNameBox->height = 18;
    playerNameBox =
        std::make_unique<TextBox>(owner, "Player Name", 16, std::string(), changed, kPlayerNameBox);
    // Kept above the visible area: the player never sees this box, which only collects the name
    // typed after the add button gives it focus.
    playerNameBox->y = -200;
    playerNameBox->height = 18;
    invitedLabel = std::make_unique<Label>(owner, "", kDarkGrey, 0, 0, -1, false);
    invitedLabel->setTextRaw("Invited People");
    inviteList = std::make_shared<PackedScrollContainer>(true, false);
    addInviteButton = std::make_shared<ImageWithBackground>(2, std::string());
    ImageDef icon;
    icon.textureName = "gui/gui.png";
    icon.width = 12.0f;
    icon.height = 12.0f;
    icon.source = {221, 0, 8, 8};
    icon.hasSource = true;
    addInviteButton->setImageDef(icon, false);
    // Needs resetButton's height from above: 18 * 3 / 2 = 27.
    addInviteButton->height = resetButton->height * 3 / 2;
    // Without a texture manager both panels stay null, which setupPositions() and render() check
    // for.
    if (TextureManager* textures = owner.getTextures()) {
        addInviteButton->setBackground(*textures, 32, addInviteButton->height, {112, 0, 8, 67},
                                       {120, 0, 8, 67}, kSpriteSheet);
        const NinePatchFactory patches(*textures, kSpriteSheet);
        panel = patches.createLayer({34, 43, 14, 14}, 3, 3, 32, 32);
        listBackground = patches.createLayer({0, 20, 8, 8}, 1, 2, 32, 32);
    }
    // Added before any row, so the add button is the list's first child.
    inviteList->addChild(addInviteButton);

    guiElements = {openLabel.get(),    openToggle.get(), serverNameBox.get(), serverNameLabel.get(),
                   invitedLabel.get(), inviteList.get(), playerNameBox.get()};
    buttons = {header.get(), backButton.get(), resetButton.get(), addInviteButton.get()};
    textBoxes = {serverNameBox.get(), playerNameBox.get()};
    setupPositions();
    // Walks a copy, because _addInvite() inserts into serverInfo.invitedNames during the loop.
    for (const std::string& name : std::set<std::string>(serverInfo.invitedNames)) {
        if (const std::shared_ptr<QTVInviteListItemElement> row = _addInvite(name)) {
            // Rows for stored names get their state and a usable action button here; a newly typed
            // name goes through _onInviteAdded() instead.
            row->state = 1;
            row->getActionButton().visible = true;
            row->getActionButton().active = true;
        }
    }
}

std::shared_ptr<QTVInviteListItemElement> ManageQTVServerScreen::_addInvite(const std::string& name) {
    // Names are compared in lower case, so "Alex" and "alex" share one row. An empty or already
    // listed name returns null, which callers take as nothing added.
    const std::string key = Util::toLower(name);
    if (key.empty() || inviteRows.contains(key)) {
        return nullptr;
    }
    serverInfo.invitedNames.insert(key);
    auto row = std::make_shared<QTVInviteListItemElement>(key, *this, std::array<uint8_t, 16>{});
    inviteRows.emplace(key, row);
    if (inviteList != nullptr) {
        inviteList->addChild(row);
        // The list is laid out again at once, since rows are also added long after the screen's
        // own layout.
        inviteList->setupPositions();
    }
    return row;
}

void ManageQTVServerScreen::setupPositions() {
    // Before init() only the base layout can run.
    if (header == nullptr) {
        Screen::setupPositions();
        return;
    }
    const int32_t w = width;
    const int32_t h = height;
    header->x = 0;
    header->y = 0;
    header->width = w;
    header->height = backButton->height + 8;
    panelTop = header->height + 5;
    // Leaves a margin of 5 above and below the panel. With a header 26 high on a screen 240 high,
    // the panel starts at 31, is 204 high and ends at 235.
    panelHeight = h - 10 - header->height;
    if (panel != nullptr) {
        panel->setSize(static_cast<float>(w - 10), static_cast<float>(panelHeight));
    }
    serverNameLabel->x = 10;
    serverNameLabel->y = panelTop + 5;
    serverNameBox->x = 10;
    serverNameBox->y = serverNameLabel->y + 12;
    // The left half holds the settings and the right half the invite list. At width 320 the name
    // box spans 10 to 150 and the list 171 to 309, inside a panel from 5 to 315.
    serverNameBox->width = w / 2 - 20;
    openLabel->x = 10;
    openLabel->y = panelTop + static_cast<int32_t>(0.47f * static_cast<float>(panelHeight));
    // Lines up the toggle's right edge with that of the name box.
    openToggle->x = w / 2 - 10 - openToggle->width;
    openToggle->y = openLabel->y - 4;
    inviteList->x = w / 2 + 11;
    inviteList->y = serverNameLabel->y;
    inviteList->width = w / 2 - 22;
    inviteList->height = panelHeight - 10;
    if (listBackground != nullptr) {
        listBackground->setSize(static_cast<float>(inviteList->width + 2),
                                static_cast<float>(inviteList->height + 4));
    }
    Screen::setupPositions();
    // These follow the base layout, so any size or position it changes is already counted. The
    // label is centred on the list, and the reset button mirrors the back button's distance from
    // the edge.
    invitedLabel->x = inviteList->x + inviteList->width / 2 - invitedLabel->width / 2;
    invitedLabel->y = panelTop + panelHeight / 2 - 5;
    resetButton->y = backButton->y;
    resetButton->x = w - resetButton->width - backButton->x;
}

void ManageQTVServerScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    renderMenuBackground(partialTicks);
    if (panel != nullptr) {
        panel->draw(5.0f, static_cast<float>(panelTop));
    }
    if (listBackground != nullptr && inviteList != nullptr) {
        listBackground->draw(static_cast<float>(inviteList->x - 1), static_cast<float>(inviteList->y - 2));
    }
    Screen::render(pointerX, pointerY, partialTicks);
}

void ManageQTVServerScreen::tick() {
    Screen::tick();
    if (openToggle == nullptr) {
        return;
    }
    // The toggle is the source of truth and the stored flag follows it; as both are booleans,
    // flipping the flag makes them equal.
    if (openToggle->isOn() != serverInfo.open) {
        serverInfo.open = !serverInfo.open;
    }
    openLabel->setTextRaw(serverInfo.open ? "Open to all" : "Closed");
}

void ManageQTVServerScreen::onTextBoxChanged(int32_t textBoxId) {
    if (textBoxId == kServerNameBox && serverNameBox != nullptr) {
        const std::string& text = serverNameBox->getText();
        if (text != serverInfo.name) {
            // The hosted-server service of this system keeps no name of its own.
            serverInfo.name = text.empty() ? std::string(kDefaultName) : text;
        }
    } else if (textBoxId == kPlayerNameBox && playerNameBox != nullptr) {
        // Null covers empty and repeated names, so only a really new invite is passed on.
        if (_addInvite(playerNameBox->getText()) != nullptr) {
            _onInviteAdded();
        }
    }
}

void ManageQTVServerScreen::buttonClicked(Button* button) {
    ScreenChooser* chooser = client != nullptr ? client->getScreenChooser() : nullptr;
    if (chooser == nullptr) {
        return;
    }
    // Buttons are told apart by address, not by id: the reset and add buttons both carry id 2.
    if (button == backButton.get()) {
        chooser->showHostedServerPlayScreen();
    } else if (button == addInviteButton.get()) {
        // Clears the previous name before taking focus; an empty text adds no invite even if it is
        // reported as a change.
        playerNameBox->setText(std::string());
        playerNameBox->focus(*client);
    } else if (button == resetButton.get()) {
        chooser->showCreateWorldScreen(CreateWorldScreen::TarrowReset, serverInfo);
    }
}

bool ManageQTVServerScreen::handleBack(bool isDown) {
    if (!isDown) {
        return true;
    }
    // A focused element gets the press first, so back can end text entry without leaving the
    // screen. If no element consumes it, the screen is left.
    if (hasFocusedElement()) {
        for (GuiElement* element : guiElements) {
            if (element->handleBack(*client, isDown)) {
                return true;
            }
        }
    }
    if (ScreenChooser* chooser = client->getScreenChooser()) {
        chooser->showHostedServerPlayScreen();
    }
    return true;
}
