#pragma once

#include "client/Options.h"
#include "client/gui/components/ImageButton.h"

// The option toggle: an image button bound to a boolean option, or a free
// toggle, whose second image shows the on state. A press inside, or
// "button.menu_ok" while highlighted, toggles it; in GamePad mode a
// highlighted toggle also follows the sticks: left switches an option that
// is on off, right one that is off on.
class OptionButton : public ImageButton {
public:
    static constexpr int32_t kId = 9999999;

    // Bound to the option; the on state is read from the client's options.
    OptionButton(KubrinClient& client, const Options::Option* option);
    // A free toggle.
    explicit OptionButton(bool on);

    void tick(KubrinClient& client) override;
    void pointerPressed(KubrinClient& client, int32_t px, int32_t py) override;
    void handleButtonPress(KubrinClient& client, uint16_t buttonId) override;
    bool useSecondImage(bool pressedInside) const override;

    // A bound button flips its option and reads it back; a free one flips
    // its state.
    void toggle(Options& options);
    // A bound button reads its option; a free one flips its state. The
    // state.
    bool updateState(Options& options);

    bool isOn() const { return on; }
    const Options::Option* getOption() const { return option; }

private:
    const Options::Option* option = nullptr;
    bool on = false;
};
