/*
 * Holds the process-wide list of languages and the one in use. loadLanguages turns the codes in
 * the JSON list into Language objects, the first loaded on the spot and the rest handed to worker
 * threads when a pool exists; getLanguage picks one by code, and setCurrent makes it the one that
 * get translates with. The list sits in a plain vector, while the current language is an atomic
 * pointer, so get can read it from another thread.
 */
#include "Core/Resources/I18n.h"

#include "Core/Platform/AppPlatform.h"
#include "Core/Threading/WorkerPool.h"

#include <json/json.h>

#include <atomic>

namespace {

std::vector<std::shared_ptr<Language>>& _languages() {
    static std::vector<std::shared_ptr<Language>> languages;
    return languages;
}

std::atomic<Language*>& _current() {
    static std::atomic<Language*> current{nullptr};
    return current;
}

// The codes of the list: string conversions of the array's elements, or of
// an object's member values; values without one are skipped.
std::vector<std::string> _readCodes(const std::string& text) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (text.empty() || !reader->parse(text.data(), text.data() + text.size(), &root, &errors) ||
        !(root.isArray() || root.isObject())) {
        return {};
    }
    std::vector<std::string> codes;
    // JsonCpp walks an object's members in key order, not file order, so with an object the
    // smallest key supplies the first code and with it the fallback.
    for (const Json::Value& value : root) {
        if (value.isString() || value.isNumeric() || value.isBool() || value.isNull()) {
            codes.push_back(value.asString());
        }
    }
    return codes;
}

} // namespace

void I18n::loadLanguages(const AppPlatform& platform) {
    std::vector<std::shared_ptr<Language>>& languages = _languages();
    // Loads what the tasks of an earlier call have not loaded yet, so that
    // none of them reads a language or fallback after it went.
    for (const auto& language : languages) {
        (void)language->getTable();
    }
    // The current language is a bare pointer to an object the list owns, so it goes before the
    // list does; until setCurrent runs again, get returns its keys unchanged.
    _current().store(nullptr);
    languages.clear();

    for (const std::string& code : _readCodes(platform.readAssetFile("lang/languages.json"))) {
        const Language* fallback = languages.empty() ? nullptr : languages.front().get();
        languages.push_back(std::make_shared<Language>(code, &platform, fallback));
        // The task keeps its language alive; a replaced list has loaded it.
        std::shared_ptr<const Language> language = languages.back();
        WorkerPool* pool = WorkerPool::instance();
        // The others copy the first language's table, so that one loads right here; without a pool
        // each language does.
        if (fallback == nullptr || pool == nullptr) {
            language->load();
            continue;
        }
        pool->pickWorker(WorkerRole::Streaming)
            .queue(
                [language = std::move(language)] {
                    language->load();
                    return true;
                },
                {}, 1);
    }
}

const std::vector<std::shared_ptr<Language>>& I18n::getLanguages() {
    return _languages();
}

std::string I18n::_baseCode(const std::string& code) {
    return code.substr(0, code.find('_'));
}

Language* I18n::getLanguage(const std::string& code) {
    const auto& languages = _languages();
    for (const auto& language : languages) {
        if (language->getCode() == code) {
            return language.get();
        }
    }
    // No exact match: "en_GB" and a listed "en_US" both reduce to "en", so the latter is chosen if
    // it comes first among those.
    const std::string base = _baseCode(code);
    for (const auto& language : languages) {
        if (_baseCode(language->getCode()) == base) {
            return language.get();
        }
    }
    return languages.empty() ? nullptr : languages.front().get();
}

std::string I18n::get(const std::string& key, const std::vector<std::string>& params) {
    const Language* language = _current().load();
    if (language == nullptr) {
        return key;
    }
    std::optional<std::string> text = language->get(key, params);
    return text.has_value() ? std::move(*text) : key;
}

Language* I18n::getCurrent() {
    return _current().load();
}

void I18n::setCurrent(Language* language) {
    _current().store(language);
}

Language* I18n::getFallback() {
    const auto& languages = _languages();
    return languages.empty() ? nullptr : languages.front().get();
}
