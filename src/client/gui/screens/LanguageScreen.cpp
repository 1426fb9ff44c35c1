/*
 * Builds the language list by briefly making each language current, then maps the chosen button
 * back to its language through languageOf. That map is keyed by button address, which works while
 * the base list keeps the buttons alive.
 */
#include "client/gui/screens/LanguageScreen.h"

#include "Core/Resources/I18n.h"
#include "Core/Resources/Language.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/gui/components/PackedScrollContainer.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/ScreenChooser.h"

#include <string>

LanguageScreen::LanguageScreen() : ChoiceListScreen("options.language") {}

LanguageScreen::~LanguageScreen() = default;

int32_t LanguageScreen::_createEntries() {
    // Remembered because the loop changes the global current language; without restoring it the
    // game would stay in the last one listed.
    Language* const previous = I18n::getCurrent();
    std::map<std::string, std::shared_ptr<Touch::TButton>> byText;
    int32_t index = 0;
    for (const std::shared_ptr<Language>& language : I18n::getLanguages()) {
        I18n::setCurrent(language.get());
        auto entry =
            std::make_shared<Touch::TButton>(index++, "%language.name (%language.region)", client, true);
        languageOf[entry.get()] = language.get();
        byText[entry->message] = entry;
    }
    I18n::setCurrent(previous);
    int32_t chosen = -1;
    for (const auto& [text, entry] : byText) {
        if (languageOf[entry.get()] == previous) {
            // The size before the push is the position this entry is about to get, so the third
            // one gives 2. It stays -1 if no entry belongs to the current language.
            chosen = static_cast<int32_t>(entries.size());
        }
        entries.push_back(entry);
        list->addChild(entry);
    }
    return chosen;
}

void LanguageScreen::_apply(Touch::TButton& entry) {
    const auto found = languageOf.find(&entry);
    if (found == languageOf.end() || found->second == nullptr) {
        return;
    }
    // Must come before the setMessage() calls below, which show their texts in the new language.
    I18n::setCurrent(found->second);
    Options& options = client->getOptions();
    options.language = found->second->getCode();
    options.save();
    header->setMessage("options.language");
    backButton->setMessage("gui.back");
}

void LanguageScreen::_backClicked() {
    if (client != nullptr) {
        client->leaveGame(true);
    }
}

void LanguageScreen::_leave() {
    if (ScreenChooser* chooser = client != nullptr ? client->getScreenChooser() : nullptr) {
        chooser->showStartMenuScreen();
    }
}
