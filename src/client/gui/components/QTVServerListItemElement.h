#pragma once

#include "client/gui/GuiElement.h"
#include "client/gui/GuiElementContainer.h"
#include "client/gui/components/QTVServerInfo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Button;
class ImageButton;
class ImageWithBackground;
class ManageQTVServerScreen;
namespace Touch {
class TButton;
}

// A row of the play list for one hosted server, 32 high: its name,
// description, players and open state, a main button that asks to join
// (once, and only while the server is open) and, for servers the user may
// manage, a button that opens the management screen.
class QTVServerListItemElement : public GuiElement {
public:
    // Given the server and whether a Wi-Fi connection is available.
    using JoinCallback = std::function<void(const QTVServerInfo& server, bool wifi)>;

    QTVServerListItemElement(KubrinClient& client, const QTVServerInfo& server, JoinCallback joinCallback);
    ~QTVServerListItemElement() override;

    void tick(KubrinClient& client) override;
    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    void pointerPressed(KubrinClient& client, int32_t px, int32_t py) override;
    void pointerReleased(KubrinClient& client, int32_t px, int32_t py) override;

    Touch::TButton& getMainButton() const { return *mainButton; }
    ImageWithBackground& getManageButton() const { return *manageButton; }
    bool isJoining() const { return joining; }

private:
    void _releasePressed();

    QTVServerInfo server;
    std::unique_ptr<Touch::TButton> mainButton;
    std::unique_ptr<ImageWithBackground> manageButton;
    Button* pressedButton = nullptr;
    float pressX = 0.0f;
    float pressY = 0.0f;
    JoinCallback joinCallback;
    bool joining = false;
};

// A row of the management screen's invitation list: one invited name with
// a small action button, or "searching..." until the screen fills it in
// (sets the name, shows and activates the button and sets state 1).
class QTVInviteListItemElement : public GuiElementContainer {
public:
    QTVInviteListItemElement(const std::string& name, ManageQTVServerScreen& owner,
                             const std::array<uint8_t, 16>& id);
    ~QTVInviteListItemElement() override;

    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    void setupPositions() override;
    void pointerPressed(KubrinClient& client, int32_t px, int32_t py) override;
    void pointerReleased(KubrinClient& client, int32_t px, int32_t py) override;

    ImageButton& getActionButton() const { return *actionButton; }
    const std::array<uint8_t, 16>& getId() const { return id; }

    // 0 "searching...", 1 the name, others no text.
    int32_t state = 0;
    std::string name;

private:
    std::unique_ptr<ImageButton> actionButton;
    ImageButton* pressedButton = nullptr;
    ManageQTVServerScreen& owner;
    std::array<uint8_t, 16> id;
};
