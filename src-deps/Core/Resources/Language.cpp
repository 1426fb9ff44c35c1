/*
 * Loads one language's texts and fills in their placeholders. load copies the base's table once
 * and lets parse overwrite it from the language file; the lookups call load first and then read
 * the table without a lock, which holds because nothing changes it after that. get finds a text or
 * expands a template, translates parameters that name a key, and hands both to substitute, which
 * tells template and parameter characters apart through MarkedText.
 */
#include "Core/Resources/Language.h"

#include "Core/Platform/AppPlatform.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// The characters that may form a name after '%' in a template key; the first other one ends the
// name.
bool _isReferenceChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

// A text being filled in: each character remembers whether it came from the
// template (searched for placeholders) or from a parameter (never searched).
struct MarkedText {
    std::string text;
    // One flag per character of `text`; erase and insertParameter change both at the same place to
    // keep them in step.
    std::vector<bool> fromTemplate;

    explicit MarkedText(const std::string& source) : text(source), fromTemplate(source.size(), true) {}

    bool isTemplate(size_t i) const { return i < text.size() && fromTemplate[i]; }

    void erase(size_t at, size_t count) {
        text.erase(at, count);
        fromTemplate.erase(fromTemplate.begin() + static_cast<std::ptrdiff_t>(at),
                           fromTemplate.begin() + static_cast<std::ptrdiff_t>(at + count));
    }

    void insertParameter(size_t at, const std::string& value) {
        text.insert(at, value);
        fromTemplate.insert(fromTemplate.begin() + static_cast<std::ptrdiff_t>(at), value.size(), false);
    }

    // The first template '%' whose next character is a template character
    // in `next`, from the start.
    size_t findPair(const char* next) const {
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] == '%' && fromTemplate[i] && fromTemplate[i + 1] &&
                std::string_view(next).find(text[i + 1]) != std::string_view::npos) {
                return i;
            }
        }
        return std::string::npos;
    }
};

} // namespace

// A language given itself as base would wait on its own call_once inside load, so that base is
// dropped.
Language::Language(std::string code, const AppPlatform* platform, const Language* base)
    : code(std::move(code)), platform(platform), base(base != this ? base : nullptr) {}

void Language::load() const {
    if (isLoaded()) {
        return;
    }
    std::call_once(loadOnce, [this] {
        if (base != nullptr) {
            table = base->getTable();
        }
        if (platform != nullptr) {
            parse(platform->readAssetFile("lang/" + code + "-vessu.lang"), table);
        }
        // Set last: with the acquire in isLoaded, a thread that reads 1 also sees the finished
        // table.
        loaded.store(1, std::memory_order_release);
    });
}

const Language::Table& Language::getTable() const {
    load();
    return table;
}

const std::string* Language::find(const std::string& key) const {
    load();
    const auto found = table.find(key);
    return found != table.end() ? &found->second : nullptr;
}

void Language::parse(const std::string& text, Table& out) {
    size_t start = 0;
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first key.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        start = 3;
    }
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line;
        line.reserve(end - start);
        for (size_t i = start; i < end; ++i) {
            if (text[i] != '\r') {
                line += text[i];
            }
        }
        start = end + 1;

        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line.compare(i, 2, "##") == 0) {
            continue;
        }
        const size_t equals = line.find('=', i);
        if (equals == std::string::npos) {
            continue;
        }
        std::string key = line.substr(i, equals - i);
        const size_t textStart = equals + 1;
        // The text ends at the first tab or "##"; npos is the largest size_t, so min ignores a
        // mark that is missing.
        size_t textEnd = std::min(line.find('\t', textStart), line.find("##", textStart));
        if (textEnd == std::string::npos) {
            textEnd = line.size();
        }
        std::string value = line.substr(textStart, textEnd - textStart);
        // An empty text adds nothing, so the entry copied from the base stays.
        if (!key.empty() && !value.empty()) {
            out[std::move(key)] = std::move(value);
        }
    }
}

std::optional<std::string> Language::get(const std::string& key,
                                         const std::vector<std::string>& params) const {
    load();
    std::string text;
    if (key.find('%') == std::string::npos) {
        const auto found = table.find(key);
        if (found == table.end()) {
            return std::nullopt;
        }
        text = found->second;
    } else {
        // A template: "%name" stands for the text of "name".
        for (size_t i = 0; i < key.size(); ++i) {
            if (key[i] != '%') {
                text += key[i];
                continue;
            }
            size_t end = i + 1;
            while (end < key.size() && _isReferenceChar(key[end])) {
                ++end;
            }
            const std::string name = key.substr(i + 1, end - i - 1);
            const auto found = table.find(name);
            text += found != table.end() ? found->second : name;
            if (end < key.size()) {
                text += key[end];
            }
            i = end;
        }
    }
    if (params.empty()) {
        return text;
    }
    std::vector<std::string> translated = params;
    for (std::string& param : translated) {
        // A parameter such as "%tile.stone.name" becomes that key's text; for an unknown key it
        // stays as it is, '%' included.
        if (!param.empty() && param[0] == '%') {
            const auto found = table.find(param.substr(1));
            if (found != table.end()) {
                param = found->second;
            }
        }
    }
    return substitute(text, translated);
}

std::string Language::substitute(const std::string& source, const std::vector<std::string>& params) {
    MarkedText t(source);
    // "$s" and "$d" go first, so that "%1$s" reads as "%1".
    for (size_t at = t.text.find('$'); at != std::string::npos; at = t.text.find('$', at)) {
        if (at + 1 < t.text.size() && (t.text[at + 1] == 's' || t.text[at + 1] == 'd')) {
            t.erase(at, 2);
            // Starts over because an erasure can join a new pair: "$$ss" becomes "$s", then
            // nothing.
            at = 0;
        } else {
            ++at;
        }
    }
    size_t used = 0;
    for (size_t at = t.findPair("sd"); at != std::string::npos; at = t.findPair("sd")) {
        t.erase(at, 2);
        if (used < params.size()) {
            t.insertParameter(at, params[used]);
        }
        // Counts placeholders even when the parameters have run out, so later digits start after
        // all of them.
        ++used;
    }
    for (size_t at = 0; at < t.text.size();) {
        if (t.text[at] != '%' || !t.isTemplate(at)) {
            ++at;
            continue;
        }
        // A '%' at the end or right before inserted text goes alone, so the parameter keeps its
        // first character.
        if (!t.isTemplate(at + 1)) {
            t.erase(at, 1);
            continue;
        }
        const char c = t.text[at + 1];
        t.erase(at, 2);
        if (c >= '0' && c <= '9') {
            // With {"A", "B"}, "%s has %1$s" is "A has %1" by now and used is 1, so '1' gives
            // index 1 and the result "A has B". A '0' gives used - 1, which is negative when
            // nothing was used.
            const long long index = static_cast<long long>(used) + (c - '1');
            if (index >= 0 && index < static_cast<long long>(params.size())) {
                t.insertParameter(at, params[static_cast<size_t>(index)]);
                at += params[static_cast<size_t>(index)].size();
            }
        }
    }
    return t.text;
}
