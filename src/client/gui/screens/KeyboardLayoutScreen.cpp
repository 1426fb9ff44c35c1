/*
 * Offers four fixed layouts whose index serves as button id, list position and stored option value
 * alike. Reordering the names would therefore change what an already stored value means.
 */
#include "client/gui/screens/KeyboardLayoutScreen.h"

#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/gui/components/PackedScrollContainer.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/ScreenChooser.h"

KeyboardLayoutScreen::KeyboardLayoutScreen() : ChoiceListScreen("options.keyboardLayout") {}

std::string KeyboardLayoutScreen::layoutName(int32_t index) {
    static const char* const kNames[] = {"QWERTY", "QWERTZ", "AZERTY", "QZERTY"};
    // The bound must match the table's length and the loop in _createEntries().
    return index >= 0 && index < 4 ? kNames[index] : "";
}

int32_t KeyboardLayoutScreen::_createEntries() {
    for (int32_t i = 0; i < 4; ++i) {
        auto entry = std::make_shared<Touch::TButton>(i, layoutName(i), client, true);
        entries.push_back(entry);
        list->addChild(entry);
    }
    // The stored value can be returned as the chosen position because entries are added in id
    // order: 2 selects "AZERTY".
    return client->getOptions().getIntValue(&Options::Option::keyboardLayout);
}

void KeyboardLayoutScreen::_apply(Touch::TButton& entry) {
    client->getOptions().setInt(&Options::Option::keyboardLayout, entry.id);
}

void KeyboardLayoutScreen::_backClicked() {
    _leave();
}

// Does nothing without a client or chooser.
void KeyboardLayoutScreen::_leave() {
    if (ScreenChooser* chooser = client != nullptr ? client->getScreenChooser() : nullptr) {
        chooser->showOptionsScreen(0, 0, "");
    }
}

void KeyboardLayoutScreen::_scrollTo(Touch::TButton& /*entry*/) {
    list->scrollToSelected();
}
