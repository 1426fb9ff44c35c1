#pragma once

#include "Core/Resources/Language.h"

#include <memory>
#include <string>
#include <vector>

class AppPlatform;

// Localised texts by key ("tile.stone.name", "options.music"). The languages
// are those listed in "lang/languages.json"; the first is the fallback that
// every other one starts from, loaded at once, the others on the streaming
// workers. Before any language exists every key stands for itself.
//
// Threads: loadLanguages and setCurrent belong to the user-interface thread;
// get may run on any thread.
class I18n {
public:
    // Reads "lang/languages.json" (an array of codes, or an object whose
    // member values are codes) and makes one language per code. A list that
    // does not parse gives none. Replaces the languages of an earlier call
    // once each of them has loaded.
    static void loadLanguages(const AppPlatform& platform);

    static const std::vector<std::shared_ptr<Language>>& getLanguages();
    // The language of that code; else the first whose part before '_'
    // equals the code's; else the first language; null without languages.
    static Language* getLanguage(const std::string& code);
    // The part before the first '_', or the whole code.
    static std::string _baseCode(const std::string& code);

    // The translation of `key` in the current language with its "%"
    // parameters substituted, or the key itself when there is none.
    static std::string get(const std::string& key, const std::vector<std::string>& params = {});

    // The language get uses; null before the start-up chose one.
    static Language* getCurrent();
    static void setCurrent(Language* language);
    // The first language of the list, which every other one starts from.
    static Language* getFallback();
};
