#pragma once

#include "client/gui/screens/Screen.h"

#include <cstdint>
#include <memory>
#include <string>

class SkinsPaneStandard;
struct SkinPack;
namespace Touch {
class HeaderButton;
class THeader;
} // namespace Touch

// Every skin of one pack in a scrolling skin pane under a header with the
// pack's title and a back button. Back returns to the screen the picker was
// on: the skins options screen, or the options screen.
class ShowSkinPackScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    ShowSkinPackScreen(const SkinPack& pack, std::string contextText, int32_t returnToSkinOptions);
    ~ShowSkinPackScreen() override;

    // Sends one "ViewSkinPack" report per call.
    void init() override;
    void setupPositions() override;
    void tick() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void handleButtonPress(KubrinClient& owner, uint16_t buttonId) override;
    // A press is taken without effect; a release returns.
    bool handleBack(bool isDown) override;
    void buttonClicked(Button* button) override;
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    // The wheel over the pane scrolls it, as the pane's draggable bar does.
    bool handleScroll(float delta) override;

    SkinsPaneStandard* getPane() const { return pane.get(); }
    Touch::HeaderButton* getBackButton() const { return backButton.get(); }

private:
    const SkinPack& pack;
    std::string contextText;
    int32_t returnToSkinOptions;
    std::unique_ptr<Touch::THeader> header;
    std::unique_ptr<Touch::HeaderButton> backButton;
    std::shared_ptr<SkinsPaneStandard> pane;
};
