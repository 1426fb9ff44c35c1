#pragma once

#include <string>
#include <vector>

// Localised texts by key ("tile.stone.name", "options.music"). No language
// is loaded yet, so every key stands for itself.
class I18n {
public:
    // The translation of `key` with its "%" parameters substituted, or the
    // key itself when no translation exists.
    static std::string get(const std::string& key, const std::vector<std::string>& params = {});
};
