#pragma once

#include "client/gui/screens/ChoiceListScreen.h"

#include <cstdint>
#include <map>

class Language;

// The choice of the display language: one entry per language of I18n,
// each showing its own name and region, sorted by that text. Choosing makes
// it current, stores and saves it, and shows the header and back texts in
// it at once. Back leads to the start menu; the back button leaves the
// running game for it.
class LanguageScreen : public ChoiceListScreen {
public:
    LanguageScreen();
    ~LanguageScreen() override;

    std::map<const Touch::TButton*, Language*> languageOf;

protected:
    int32_t _createEntries() override;
    void _apply(Touch::TButton& entry) override;
    void _backClicked() override;
    void _leave() override;
    bool _buttonsMoveChoice() const override { return true; }
};
