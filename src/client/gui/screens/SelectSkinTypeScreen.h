#pragma once

#include "client/gui/screens/Screen.h"

#include <memory>
#include <string>
#include <vector>

class Label;
class SkinsButton;
namespace Touch {
class TButton;
class THeader;
} // namespace Touch

// The step after a custom skin picture was picked: for a valid picture the
// choice of its model (slim arms or classic), shown as two previews; for an
// invalid one a message and OK. Either way an "UploadSkin" report goes out
// and the skins options screen comes back.
class SelectSkinTypeScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    SelectSkinTypeScreen(bool valid, std::string skinVisitId);
    ~SelectSkinTypeScreen() override;

    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void pointerPressed(int32_t x, int32_t y) override;
    void pointerReleased(int32_t x, int32_t y) override;
    void buttonClicked(Button* button) override;
    // A press returns to the skins options screen; always handled.
    bool handleBack(bool isDown) override;

    bool isValid() const { return valid; }
    const std::vector<std::shared_ptr<SkinsButton>>& getSkinButtons() const { return skinButtons; }
    Touch::TButton* getOkButton() const { return okButton.get(); }

private:
    void _postUpload(const std::vector<std::pair<std::string, std::string>>& properties);

    bool valid;
    std::string skinVisitId;
    std::unique_ptr<Touch::THeader> header;
    std::shared_ptr<Label> label;
    std::vector<std::shared_ptr<SkinsButton>> skinButtons;
    std::unique_ptr<Touch::TButton> okButton;
    SkinsButton* pressedSkinButton = nullptr;
};
