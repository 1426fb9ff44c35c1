#include "client/gui/components/QTVServerListItemElement.h"

#include "Core/Platform/AppPlatform.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/ManageQTVServerScreen.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/gui/screens/ScreenInputState.h"
#include "client/renderer/texture/TextureManager.h"

#include <cmath>

namespace {

constexpr const char* kSpriteSheet = "gui/spritesheet.png";
constexpr float kWanderLimit = 20.0f;

float pointerGuiX() {
    return static_cast<float>(ScreenInputState::pointerX) * invGuiScale;
}

float pointerGuiY() {
    return static_cast<float>(ScreenInputState::pointerY) * invGuiScale;
}

Color rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
}

} // namespace

QTVServerListItemElement::QTVServerListItemElement(KubrinClient& client, const QTVServerInfo& info,
                                                   JoinCallback joinCallback)
    : GuiElement(true, 0, 0, 24, 32), server(info), joinCallback(std::move(joinCallback)) {
    mainButton = std::make_unique<Touch::TButton>(1, std::string(), &client);
    mainButton->setBackground(client, kSpriteSheet, {8, 32, 8, 8}, {0, 32, 8, 8}, 120, 32);
    manageButton = std::make_unique<ImageWithBackground>(2, std::string());
    manageButton->width = 32;
    manageButton->height = 32;
    manageButton->setBackground(*client.getTextures(), 32, 32, {112, 0, 8, 67}, {120, 0, 8, 67},
                                kSpriteSheet);
    ImageDef icon;
    icon.textureName = "gui/touchgui.png";
    icon.width = 22.0f;
    icon.height = 21.0f;
    icon.source = {218, 0, 22, 21};
    icon.hasSource = true;
    manageButton->setImageDef(icon, false);
    manageButton->active = server.manageable;
    manageButton->visible = server.manageable;
}

QTVServerListItemElement::~QTVServerListItemElement() = default;

void QTVServerListItemElement::render(KubrinClient& client, int32_t pointerX, int32_t pointerY) {
    int32_t c = width;
    manageButton->x = x + width - manageButton->width;
    manageButton->y = y;
    if (manageButton->visible) {
        c = width - manageButton->width;
    }
    mainButton->x = x;
    mainButton->y = y;
    mainButton->width = c;
    mainButton->render(client, pointerX, pointerY);
    Font& font = *client.getFont();
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    const bool lit = mainButton->pressed && mainButton->pointInside(pointerX, pointerY);
    font.drawShadow(server.name, f(x + 5), f(y + 6), lit ? Color(1.0f, 1.0f, 0.627451f, 1.0f) : Color::WHITE);
    font.drawShadow(server.description, f(x + 5), f(y + 18), Color(0.7333f, 0.7333f, 0.7333f, 1.0f));
    const std::string players =
        std::to_string(server.playerNames.size()) + "/" + std::to_string(server.playerLimit);
    font.drawShadow(players, f(x + c - font.width(players) - 10), f(y + 12), Color::WHITE);
    client.getTextures()->bindTexture("gui/gui.png", 0);
    blit(x + c - 50, y + 11, server.open ? 200 : 182, 0, 9, 10);
    manageButton->render(client, pointerX, pointerY);
}

void QTVServerListItemElement::pointerPressed(KubrinClient& client, int32_t px, int32_t py) {
    if (manageButton->clicked(client, px, py)) {
        pressedButton = manageButton.get();
    } else if (server.open && mainButton->clicked(client, px, py)) {
        pressedButton = mainButton.get();
    } else {
        return;
    }
    pressX = pointerGuiX();
    pressY = pointerGuiY();
    pressedButton->togglePressed();
}

void QTVServerListItemElement::_releasePressed() {
    if (pressedButton != nullptr) {
        pressedButton->release();
        pressedButton = nullptr;
    }
}

void QTVServerListItemElement::tick(KubrinClient& /*client*/) {
    if (pressedButton != nullptr && (std::fabs(pointerGuiX() - pressX) > kWanderLimit ||
                                     std::fabs(pointerGuiY() - pressY) > kWanderLimit)) {
        _releasePressed();
    }
}

void QTVServerListItemElement::pointerReleased(KubrinClient& client, int32_t px, int32_t py) {
    Button* pressed = pressedButton;
    _releasePressed();
    if (pressed == manageButton.get() && manageButton->active && manageButton->pointInside(px, py)) {
        client.getScreenChooser()->showManageQTVServerScreen(server);
    } else if (pressed == mainButton.get() && mainButton->pointInside(px, py) && server.open && !joining) {
        joining = true;
        const AppPlatform* platform = client.getPlatform();
        const bool wifi = platform != nullptr && platform->isNetworkEnabled(true);
        if (joinCallback) {
            joinCallback(server, wifi);
        }
    }
}

QTVInviteListItemElement::QTVInviteListItemElement(const std::string& name, ManageQTVServerScreen& owner,
                                                   const std::array<uint8_t, 16>& id)
    : GuiElementContainer(24, 24), name(name), actionButton(std::make_unique<ImageButton>(0, std::string())),
      owner(owner), id(id) {
    ImageDef icon;
    icon.textureName = "gui/gui.png";
    icon.width = 11.0f;
    icon.height = 11.0f;
    icon.source = {182, 10, 11, 11};
    icon.hasSource = true;
    actionButton->setImageDef(icon, true);
    actionButton->active = false;
    actionButton->visible = false;
}

QTVInviteListItemElement::~QTVInviteListItemElement() = default;

void QTVInviteListItemElement::render(KubrinClient& client, int32_t pointerX, int32_t pointerY) {
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    fill(f(x), f(y), f(x + width), f(y + 1), rgb(207, 198, 190));
    fill(f(x), f(y + 1), f(x + width), f(y + height - 1), rgb(148, 134, 129));
    fill(f(x), f(y + height - 1), f(x + width), f(y + height), rgb(49, 45, 49));
    Font& font = *client.getFont();
    const float textY = f(y + (height - 10) / 2);
    if (state == 1) {
        font.drawShadow(name, f(x + 5), textY, Color::WHITE);
    } else if (state == 0) {
        font.draw("searching...", f(x + 5), textY, rgb(212, 197, 33));
    }
    actionButton->render(client, pointerX, pointerY);
}

void QTVInviteListItemElement::setupPositions() {
    actionButton->x = x + width - actionButton->width - 5;
    actionButton->y = y + (height - actionButton->height) / 2;
}

void QTVInviteListItemElement::pointerPressed(KubrinClient& client, int32_t px, int32_t py) {
    if (actionButton->clicked(client, px, py)) {
        pressedButton = actionButton.get();
        pressedButton->togglePressed();
    } else {
        actionButton->release();
        pressedButton = nullptr;
    }
}

void QTVInviteListItemElement::pointerReleased(KubrinClient& /*client*/, int32_t px, int32_t py) {
    if (pressedButton == nullptr) {
        return;
    }
    if (pressedButton->pointInside(px, py)) {
        owner.inviteAction(name);
    }
    pressedButton->release();
    pressedButton = nullptr;
}
