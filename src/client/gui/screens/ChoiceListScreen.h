#pragma once

#include "client/gui/screens/Screen.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PackedScrollContainer;
namespace Touch {
class HeaderButton;
class TButton;
class THeader;
} // namespace Touch

// The shape the language and keyboard-layout screens share: a header with
// the title and a back button (none with a game pad) over a centred,
// scrolling list of toggle buttons of which one is chosen. The stick moves
// the choice, menu-ok applies it, a tap (at most 2 units between press and
// release) chooses and applies at once; back leaves on its release.
class ChoiceListScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    explicit ChoiceListScreen(std::string titleKey);
    ~ChoiceListScreen() override;

    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void tick() override;
    void handleButtonPress(KubrinClient& owner, uint16_t buttonId) override;
    bool handleBack(bool isDown) override;
    void buttonClicked(Button* button) override;
    void pointerPressed(int32_t x, int32_t y) override;
    void pointerReleased(int32_t x, int32_t y) override;
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    bool handleScroll(float delta) override;

    // The last pressed entry in list order becomes the choice and is
    // applied; every other highlighted entry is let go.
    void _applyChoice();
    // 1 the previous entry, 2 the next, wrapping; applies nothing.
    void _moveChoice(int32_t direction);

    const std::string titleKey;
    int32_t lastWidth = 0;
    int32_t lastHeight = 0;
    std::unique_ptr<Touch::HeaderButton> backButton;
    std::unique_ptr<Touch::THeader> header;
    int32_t widestText = 0;
    int32_t pressY = INT32_MAX;
    Touch::TButton* currentEntry = nullptr;
    std::unique_ptr<PackedScrollContainer> list;
    std::vector<std::shared_ptr<Touch::TButton>> entries;

protected:
    // Appends the entries in list order; the index of the one chosen at
    // start (-1 for none).
    virtual int32_t _createEntries() = 0;
    // The choice's effect.
    virtual void _apply(Touch::TButton& entry) = 0;
    // The back button's click.
    virtual void _backClicked() = 0;
    // The back request's release.
    virtual void _leave() = 0;
    virtual void _scrollTo(Touch::TButton& entry);
    // Whether menu directions move the choice.
    virtual bool _buttonsMoveChoice() const { return false; }
    void backReleased() override { _leave(); }
};
