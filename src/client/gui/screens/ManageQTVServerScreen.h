#pragma once

#include "client/gui/components/QTVServerInfo.h"
#include "client/gui/screens/Screen.h"

#include <memory>
#include <string>
#include <unordered_map>

class ImageWithBackground;
class Label;
class NinePatchLayer;
class OptionButton;
class PackedScrollContainer;
class QTVInviteListItemElement;
class TextBox;
namespace Touch {
class HeaderButton;
class TButton;
class THeader;
} // namespace Touch

// The classic screen that edits one hosted server: its name, whether it is
// open to all, and the invited players (one row per lower-cased name). It
// changes only its own copy of the record; Reset leads on to the reset form.
// Back acts on the press.
class ManageQTVServerScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    ManageQTVServerScreen();
    explicit ManageQTVServerScreen(const QTVServerInfo& server);
    ~ManageQTVServerScreen() override;

    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void tick() override;
    void buttonClicked(Button* button) override;
    bool handleBack(bool isDown) override;
    void onTextBoxChanged(int32_t textBoxId) override;

    // After a new invitation; the service is told nothing, so the body is
    // empty.
    virtual void inviteAction(const std::string& /*name*/) {}

    // A row for the lower-cased name, unless it is empty or listed already
    // (null then).
    std::shared_ptr<QTVInviteListItemElement> _addInvite(const std::string& name);

    QTVServerInfo serverInfo;
    std::unordered_map<std::string, std::shared_ptr<QTVInviteListItemElement>> inviteRows;

    std::unique_ptr<Touch::THeader> header;
    std::unique_ptr<Touch::HeaderButton> backButton;
    std::unique_ptr<Touch::TButton> resetButton;
    std::unique_ptr<OptionButton> openToggle;
    std::unique_ptr<Label> openLabel;
    std::unique_ptr<Label> serverNameLabel;
    std::unique_ptr<TextBox> serverNameBox;
    std::unique_ptr<TextBox> playerNameBox;
    std::unique_ptr<Label> invitedLabel;
    std::shared_ptr<PackedScrollContainer> inviteList;
    std::shared_ptr<ImageWithBackground> addInviteButton;
    std::unique_ptr<NinePatchLayer> panel;
    std::unique_ptr<NinePatchLayer> listBackground;

private:
    void _onInviteAdded() {}

    int32_t panelTop = 0;
    int32_t panelHeight = 0;
};
