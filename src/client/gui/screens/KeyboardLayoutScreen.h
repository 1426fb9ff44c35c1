#pragma once

#include "client/gui/screens/ChoiceListScreen.h"

#include <cstdint>
#include <string>

// The choice of the physical keyboard layout that "options.keyboardLayout"
// stores: QWERTY, QWERTZ, AZERTY or QZERTY. Back leads to the options.
class KeyboardLayoutScreen : public ChoiceListScreen {
public:
    KeyboardLayoutScreen();

    // "QWERTY", "QWERTZ", "AZERTY", "QZERTY" for 0 to 3, else "".
    static std::string layoutName(int32_t index);

protected:
    int32_t _createEntries() override;
    // The option takes the entry's id and its listeners hear it; the options
    // screen writes the file.
    void _apply(Touch::TButton& entry) override;
    void _backClicked() override;
    void _leave() override;
    void _scrollTo(Touch::TButton& entry) override;
};
