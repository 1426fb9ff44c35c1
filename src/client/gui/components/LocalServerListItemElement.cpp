/*
 * Shows one row of a list of worlds and servers, and starts or joins what the row stands for. Each
 * constructor fills one of four sources, and drawing, editing and joining branch on which pointer
 * is set. Drawing also places the row's buttons, so later hit tests use the position of the last
 * frame. A press remembers the button it hit, ticking drops it once the pointer wanders too far,
 * and a release acts only when the button is still held and the pointer is inside it.
 */
#include "client/gui/components/LocalServerListItemElement.h"

#include "Core/Platform/AppPlatform.h"
#include "Core/Resources/I18n.h"
#include "RakNet/LoopbackPolicy.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/PlayScreen.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/gui/screens/ScreenInputState.h"
#include "client/input/KubrinInputHandler.h"
#include "client/renderer/texture/TextureManager.h"
#include "network/ExternalServerFile.h"
#include "network/MultiplayerService.h"
#include "util/Util.h"
#include "world/level/LevelSettings.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGrey{0.7333f, 0.7333f, 0.7333f, 1.0f};
constexpr Color kPaleYellow{1.0f, 1.0f, 0.627451f, 1.0f};
constexpr Color kPaleBlue{0.7333f, 0.7333f, 1.0f, 1.0f};
constexpr Color kGreen{0.3647059f, 0.7607843f, 0.11764706f, 1.0f};
constexpr Color kRed{1.0f, 0.3333f, 0.3333f, 1.0f};
constexpr const char* kSpriteSheet = "gui/spritesheet.png";
// In GUI units and tested on each axis by itself, so a move of exactly 20 both ways still keeps
// the press.
constexpr float kWanderLimit = 20.0f;

// The address being joined: the text as typed and what it resolved to.
struct ServerJoinInfo {
    std::string typedAddress;
    std::string unused;
    RakNet::SystemAddress address{0, 0};
};

std::string counts(int32_t players, int32_t limit) {
    return std::to_string(players) + "/" + std::to_string(limit);
}

} // namespace

// The row keeps its own copy of the summary. The size text is formatted once here instead of on
// each frame.
LocalServerListItemElement::LocalServerListItemElement(KubrinClient& client, const WorldSummary& summary)
    : GuiElement(true, 0, 0, 24, 32), world(std::make_unique<WorldSummary>(summary)),
      sizeText(formatWorldSize(summary.sizeOnDisk)) {
    _makeSecondaryButton(client, 182, 21, 12, 11);
}

// The server is copied, but the play screen is kept as a plain pointer: it may be null, and
// otherwise must outlive the row.
LocalServerListItemElement::LocalServerListItemElement(KubrinClient& client, const ExternalServer& server,
                                                       PlayScreen* playScreen)
    : GuiElement(true, 0, 0, 24, 32), externalServer(std::make_unique<ExternalServer>(server)),
      playScreen(playScreen) {
    _makeSecondaryButton(client, 182, 10, 11, 11);
}

// Without a secondary button the main part takes the full width of the row.
LocalServerListItemElement::LocalServerListItemElement(const RemoteServerEntry& game)
    : GuiElement(true, 0, 0, 24, 32), lanGame(std::make_unique<RemoteServerEntry>(game)) {}

LocalServerListItemElement::LocalServerListItemElement(const Social::MPGame& game)
    : GuiElement(true, 0, 0, 24, 32), friendGame(std::make_unique<Social::MPGame>(game)) {}

LocalServerListItemElement::~LocalServerListItemElement() = default;

void LocalServerListItemElement::_makeSecondaryButton(KubrinClient& client, int32_t iconX, int32_t iconY,
                                                      int32_t iconWidth, int32_t iconHeight) {
    secondaryButton = std::make_unique<ImageWithBackground>(2, std::string());
    // As high as the row, which the constructors make 32 high.
    secondaryButton->width = 32;
    secondaryButton->height = 32;
    secondaryButton->setBackground(*client.getTextures(), 32, 32, {112, 0, 8, 67}, {120, 0, 8, 67},
                                   kSpriteSheet);
    ImageDef icon;
    icon.textureName = "gui/gui.png";
    icon.width = static_cast<float>(iconWidth);
    icon.height = static_cast<float>(iconHeight);
    icon.source = {iconX, iconY, iconWidth, iconHeight};
    icon.hasSource = true;
    // Without resizing the button stays 32 by 32; otherwise it would shrink to the size of the
    // icon.
    secondaryButton->setImageDef(icon, false);
}

// Kept apart from the constructors, so a row may exist without a main button; the drawing and
// pointer code tests for that.
void LocalServerListItemElement::createMainButton(LocalServerListItemElement& row, KubrinClient& client) {
    row.mainButton = std::make_unique<Touch::TButton>(1, std::string(), &client);
    // The width of 120 is only a start value: render sets it to the row's width less the secondary
    // button.
    row.mainButton->setBackground(client, kSpriteSheet, {8, 32, 8, 8}, {0, 32, 8, 8}, 120, 32);
}

std::string LocalServerListItemElement::getGameModeText(int32_t gameType) {
    // Any type other than 1 reads as survival.
    return I18n::get(gameType == 1 ? "selectWorld.gameMode.creative" : "selectWorld.gameMode.survival");
}

// The age is in seconds, and each limit is the last second of its span. Spans count elapsed time
// and not calendar days, so a world played 20 hours ago is still "today". A negative age, from a
// clock set back, is "today" as well.
LocalServerListItemElement::LastPlayed LocalServerListItemElement::lastPlayedEntry(int64_t age) {
    if (age <= 86399) {
        return {"playscreen.lastPlayed.today", {}};
    }
    if (age <= 172799) {
        return {"playscreen.lastPlayed.yesterday", {}};
    }
    if (age <= 604799) {
        // Whole days, rounded down: 200000 seconds give 2. The limits keep the number between 2
        // and 6.
        return {"playscreen.lastPlayed.daysAgo", {std::to_string(age / 86400)}};
    }
    if (age <= 2419199) {
        // Whole weeks, rounded down: 700000 seconds give 1. The span ends just short of 28 days,
        // so the number is at most 3.
        return {"playscreen.lastPlayed.weeksAgo", {std::to_string(age / 604800)}};
    }
    return {"playscreen.lastPlayed.longAgo", {}};
}

// Rows that are not saved worlds give an empty text. The given time must be in seconds on the same
// clock as lastPlayed.
std::string LocalServerListItemElement::getLastPlayedText(int64_t now) const {
    if (world == nullptr) {
        return {};
    }
    const LastPlayed entry = lastPlayedEntry(now - world->lastPlayed);
    return I18n::get(entry.key, entry.params);
}

std::string LocalServerListItemElement::getLastPlayedText() const {
    return getLastPlayedText(static_cast<int64_t>(std::time(nullptr)));
}

// Units are powers of 1024: 1572864 bytes give "1.5 MB" and 1610612736 give "1.500 GB". Anything
// below one megabyte stays in megabytes with two decimals, so 0 bytes give "0.00 MB".
std::string LocalServerListItemElement::formatWorldSize(int64_t bytes) {
    const float megabytes = static_cast<float>(bytes) / 1048576.0f;
    char text[64];
    if (megabytes >= 1024.0f) {
        std::snprintf(text, sizeof text, "%.3f GB", static_cast<double>(megabytes / 1024.0f));
    } else if (megabytes >= 1.0f) {
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(megabytes));
    } else {
        std::snprintf(text, sizeof text, "%.2f MB", static_cast<double>(megabytes));
    }
    return text;
}

std::string LocalServerListItemElement::_versionText(int32_t protocol, const std::string& version) {
    // Puts a formatting code before the version, the UTF-8 section sign and a letter that tells
    // whether the protocol matches ours. The literals are split because "a" and "c" are hex digits
    // and would otherwise be read as part of the \xA7 escape.
    return (protocol == kProtocol ? "\xC2\xA7"
                                    "a"
                                  : "\xC2\xA7"
                                    "c") +
           version;
}

void LocalServerListItemElement::_renderSignal(KubrinClient& client) {
    client.getTextures()->bindTexture(kSpriteSheet, 0);
    zge::currentShaderColor = glm::vec4(1.0f);
    // Each frame lasts 4 ticks and the cycle 12. Ticks 0 to 3 take the sheet row at 48, the next
    // four the one at 24, and the last four the one at 0.
    const int32_t frame = (tickCount / 4) % 3;
    blitRaw(texturedMaterial, static_cast<float>(x + width - 14), static_cast<float>(y + 9), 192,
            24 * (2 - frame), 12.0f, 12.0f, 24, 24);
}

void LocalServerListItemElement::render(KubrinClient& client, int32_t pointerX, int32_t pointerY) {
    // The width of the main part: 168 for a row of 200 with a 32 wide secondary button, or the
    // full 200 without one. Texts aligned to the right are measured from here.
    const int32_t c = width - (secondaryButton != nullptr ? secondaryButton->width : 0);
    if (highlighted && isGamePadMode(client)) {
        // With a game pad the frame goes round the part that the OK button would act on.
        if (secondaryButton != nullptr && secondaryButton->highlighted) {
            drawRectangle(x + c, y, x + width, y + height, kWhite, 1);
        } else {
            drawRectangle(x, y, x + c, y + height, kWhite, 1);
        }
    }
    if (mainButton != nullptr) {
        // Placed anew on each draw, so the button follows the row when the list moves or changes
        // width.
        mainButton->x = x;
        mainButton->y = y;
        mainButton->width = c;
        mainButton->render(client, pointerX, pointerY);
    }
    Font& font = *client.getFont();
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    // Run after the texts on the left, so that the button covers a name long enough to reach it.
    const auto drawSecondary = [&] {
        if (secondaryButton != nullptr) {
            secondaryButton->x = x + width - secondaryButton->width;
            secondaryButton->y = y;
            secondaryButton->render(client, pointerX, pointerY);
        }
    };
    // Tested before the plain world, so a damaged one shows the reason in place of its mode and
    // last play.
    if (world != nullptr && world->damaged) {
        font.drawShadow(world->name, f(x + 5), f(y + 5), kRed);
        font.drawShadow(I18n::get(world->unreadable ? "playscreen.unreadable" : "playscreen.damaged"),
                        f(x + 5), f(y + 16), kRed);
        drawSecondary();
        font.drawShadow(sizeText, f(x + c - font.width(sizeText) - 5), f(y + 5), kGrey);
    } else if (world != nullptr) {
        font.drawShadow(world->name, f(x + 5), f(y + 5), kWhite);
        const std::string mode = getGameModeText(world->gameType);
        font.drawShadow(mode, f(x + 5), f(y + 16), kGrey);
        font.drawShadow(getLastPlayedText(), f(x + 5 + font.width(mode) + 10), f(y + 16), kGrey);
        drawSecondary();
        font.drawShadow(sizeText, f(x + c - font.width(sizeText) - 5), f(y + 5), kGrey);
    } else if (lanGame != nullptr) {
        font.drawShadow(lanGame->name, f(x + 5), f(y + 6), highlighted ? kPaleYellow : kPaleBlue);
        font.drawShadow(I18n::get("playscreen.remoteWorld") + " " + lanGame->address.ToString(), f(x + 5),
                        f(y + 18), kGrey);
        const std::string players = counts(lanGame->players, lanGame->maxPlayers);
        // Ends 32 units before the right edge, which leaves room for the signal picture that
        // starts 14 units before it.
        font.drawShadow(players, f(x + c - font.width(players) - 32), f(y + 6), kWhite);
        const std::string version = _versionText(lanGame->protocol, lanGame->version);
        font.drawShadow(version, f(x + c - font.width(version) - 32), f(y + 18), kGrey);
        _renderSignal(client);
    } else if (externalServer != nullptr) {
        static constexpr const char* kFrames[] = {"O o o", "o O o", "o o O", "o O o"};
        // An empty reported name means no answer has come yet. Until then the row shows a moving
        // "O o o" that steps every 2 ticks, and leaves out the player count and version.
        const bool answered = !externalServer->reportedName.empty();
        font.drawShadow(answered ? externalServer->reportedName
                                 : std::string("\xC2\xA7"
                                               "7") +
                                       kFrames[(tickCount / 2) % 4],
                        f(x + 5), f(y + 6), kWhite);
        const std::string where =
            externalServer->address.size() >= 129
                ? Util::format("...:%d", externalServer->port)
                : Util::format("%s:%d", externalServer->address.c_str(), externalServer->port);
        font.drawShadow(externalServer->name + ": " + where, f(x + 5), f(y + 18), kGrey);
        drawSecondary();
        if (answered) {
            const std::string players = counts(externalServer->playerCount, externalServer->playerLimit);
            font.drawShadow(players, f(x + c - font.width(players) - 17), f(y + 6), kWhite);
            const std::string version =
                _versionText(externalServer->reportedProtocol, externalServer->reportedVersion);
            font.drawShadow(version, f(x + c - font.width(version) - 17), f(y + 18), kGrey);
        }
        client.getTextures()->bindTexture("gui/gui.png", 0);
        // The picture shows whether the server has answered. It starts 14 units before the end of
        // the main part, 3 units after the right edge of the count and version.
        blit(x + c - 14, y + 11, answered ? 200 : 182, 0, 9, 10);
    } else if (friendGame != nullptr) {
        font.drawShadow("Online:  " + friendGame->hostDisplayName + " ", f(x + 5), f(y + 5),
                        highlighted ? kPaleYellow : kGreen);
        const std::string players = counts(friendGame->playerCount, friendGame->playerLimit);
        font.drawShadow(players, f(x + c - font.width(players) - 32), f(y + 6), kWhite);
        font.drawShadow(friendGame->worldName, f(x + 5), f(y + 16), kWhite);
        // The mode is a word here and not a number, and becomes the end of the translation key.
        font.drawShadow(I18n::get("selectWorld.gameMode." + friendGame->gameMode),
                        f(x + 5 + font.width(friendGame->worldName) + 10), f(y + 16), kGrey);
        drawSecondary();
        _renderSignal(client);
    }
}

void LocalServerListItemElement::pointerPressed(KubrinClient& client, int32_t px, int32_t py) {
    // The secondary button is asked first, so it wins where both would take the press.
    if (secondaryButton != nullptr && secondaryButton->clicked(client, px, py)) {
        pressedButton = secondaryButton.get();
    } else if (mainButton != nullptr && mainButton->clicked(client, px, py)) {
        pressedButton = mainButton.get();
    } else {
        return;
    }
    // Read from the shared input state and not from px and py, because tick compares against that
    // same source.
    pressX = static_cast<float>(ScreenInputState::pointerX) * invGuiScale;
    pressY = static_cast<float>(ScreenInputState::pointerY) * invGuiScale;
    pressedButton->togglePressed();
}

// Clears the pointer along with the release, so calling it again does nothing.
void LocalServerListItemElement::_releasePressed() {
    if (pressedButton != nullptr) {
        pressedButton->release();
        pressedButton = nullptr;
    }
}

void LocalServerListItemElement::tick(KubrinClient& /*client*/) {
    if (pressedButton != nullptr) {
        const float px = static_cast<float>(ScreenInputState::pointerX) * invGuiScale;
        const float py = static_cast<float>(ScreenInputState::pointerY) * invGuiScale;
        // A pointer this far away is taken as a drag, for example of the list, and the later
        // release then finds no pressed button and does nothing.
        if (std::fabs(px - pressX) > kWanderLimit || std::fabs(py - pressY) > kWanderLimit) {
            _releasePressed();
        }
    }
    // Drives the signal and waiting animations, so they stand still when the row is not ticked.
    ++tickCount;
}

void LocalServerListItemElement::pointerReleased(KubrinClient& client, int32_t px, int32_t py) {
    // Copied first, because _releasePressed clears the field.
    Button* pressed = pressedButton;
    _releasePressed();
    // Must come before the comparisons: without a main button its null pointer would equal a null
    // press, and pointInside would be called on nothing.
    if (pressed == nullptr) {
        return;
    }
    if (pressed == secondaryButton.get() && secondaryButton->pointInside(px, py)) {
        onEditPressed(client);
    } else if (pressed == mainButton.get() && mainButton->pointInside(px, py)) {
        join(client);
        client.playUI("random.click", 1.0f, 1.0f);
    }
}

void LocalServerListItemElement::handleButtonPress(KubrinClient& client, uint16_t buttonId) {
    if (!highlighted || !isGamePadMode(client) ||
        buttonId != client.getInputHandler()->getButtonId("button.menu_ok")) {
        return;
    }
    // The highlight alone chooses between the two actions, since a game pad press has no position
    // to test.
    if (secondaryButton != nullptr && secondaryButton->highlighted) {
        onEditPressed(client);
    } else {
        join(client);
    }
}

// A row that loses its highlight takes it from its secondary button too, so OK acts on the main
// part when the highlight returns.
void LocalServerListItemElement::onHighlightChanged() {
    if (!highlighted && secondaryButton != nullptr && secondaryButton->highlighted) {
        secondaryButton->highlighted = false;
        secondaryButton->onHighlightChanged();
    }
}

void LocalServerListItemElement::onEditPressed(KubrinClient& client) {
    if (world != nullptr) {
        client.getScreenChooser()->showEditWorldScreen(*world);
    } else if (externalServer != nullptr) {
        // The server is removed at once by its id, without asking the user.
        client.getExternalServerFile()->removeServer(externalServer->id);
        if (playScreen != nullptr) {
            // Only a flag is set, so the list is not touched while a method of this row is still
            // running.
            playScreen->refreshRequested = true;
        }
    }
    client.playUI("random.click", 1.0f, 1.0f);
}

void LocalServerListItemElement::join(KubrinClient& client) {
    ScreenChooser& chooser = *client.getScreenChooser();
    // Shows the progress screen once joining has begun, or the disconnection screen when it could
    // not. It captures by reference and is only used within this call.
    const auto joinOrFail = [&](const std::string& address, int32_t port) {
        if (client.joinMultiplayer(address, port)) {
            chooser.showProgressScreen(0, {});
        } else {
            chooser.showDisconnectionScreen("disconnectionScreen.noReason");
        }
    };
    if (friendGame != nullptr) {
        // The callback may run after this row is gone, so it holds its own copy of the game and
        // fetches the chooser again instead of using the row or the local reference.
        const Social::MPGame game = *friendGame;
        client.getMultiplayerService()->joinGame(game, [&client, game](bool joined) {
            ScreenChooser& screens = *client.getScreenChooser();
            // A refused join, an empty address or port 0 all end on the disconnection screen.
            if (!joined || game.hostAddress.empty() || game.port == 0) {
                screens.showDisconnectionScreen("disconnectionScreen.noReason");
                return;
            }
            if (!game.hostId.empty() &&
                client.joinMultiplayerViaNAT(game.hostAddress, game.port, game.hostId)) {
                screens.showProgressScreen(0, {});
            }
        });
    } else if (lanGame != nullptr) {
        joinOrFail(lanGame->address.ToString(), lanGame->address.GetPort());
    } else if (world != nullptr) {
        LevelSettings settings;
        // The seed and game type come from the saved summary, while the spawn position is passed
        // as unset.
        settings.seed = world->seed;
        settings.gameType = world->gameType;
        settings.hasBeenLoadedInCreative = false;
        settings.spawnPos = LevelSettings::UNSET_POS;
        client.startGame(world->id, world->name, settings);
    } else if (externalServer != nullptr) {
        const AppPlatform* platform = client.getPlatform();
        // Checked before resolving the address, so a device without a network gets its own
        // message. A missing platform counts as no network.
        if (platform == nullptr || !platform->isNetworkEnabled(true)) {
            chooser.showDisconnectionScreen("disconnectionScreen.noWIFI");
            return;
        }
        ServerJoinInfo info;
        info.typedAddress = externalServer->address;
        uint32_t resolved = 0;
        if (!RakNet::LoopbackPolicy::resolve(info.typedAddress.c_str(), resolved)) {
            chooser.showDisconnectionScreen("disconnectionScreen.noReason");
            return;
        }
        // The port is narrowed to 16 bits, so only values from 0 to 65535 come through unchanged.
        info.address = RakNet::SystemAddress(resolved, static_cast<uint16_t>(externalServer->port));
        joinOrFail(info.address.ToString(), info.address.GetPort());
    }
}
