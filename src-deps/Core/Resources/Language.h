#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class AppPlatform;

// One language: its code (such as "en_US") and its texts by key, read from
// "lang/" + code + "-vessu.lang" over a copy of the fallback language's
// texts.
//
// Threads: the table is filled once, by `load` on whichever thread comes
// first (the loading task, or a lookup that finds the language not loaded
// yet, so that a dropped task cannot leave it empty for ever), and never
// changes afterwards; lookups then only read, from any thread. The platform
// and the base language must outlive the loading.
class Language {
public:
    using Table = std::map<std::string, std::string>;

    // A language without texts that is not loaded yet; `load` reads its
    // file through `platform` (none: no file) over `base`'s texts (none: an
    // empty table).
    explicit Language(std::string code, const AppPlatform* platform = nullptr,
                      const Language* base = nullptr);
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // Copies the base's texts, then reads the language file over them, and
    // marks the language loaded. Only the first call does anything; others
    // wait for it.
    void load() const;
    bool isLoaded() const { return loaded.load(std::memory_order_acquire) != 0; }

    const std::string& getCode() const { return code; }
    // The plain lookup; waits until the language is loaded.
    const std::string* find(const std::string& key) const;
    // The text of `key` with its parameters filled in, or nothing. A key
    // that holds '%' is a template whose "%name" references are replaced by
    // their texts; it is always found.
    std::optional<std::string> get(const std::string& key, const std::vector<std::string>& params) const;
    const Table& getTable() const;

    // Adds the entries of a language file's text to `table` (later lines of
    // the same key win).
    static void parse(const std::string& text, Table& table);
    // Fills the parameters into `text` in three passes: every "$s" and "$d"
    // goes; then each "%s" or "%d" in turn takes the next parameter; then
    // each remaining '%' and the character after it go, a digit d taking
    // the parameter d - 1 after the ones used so far. Inserted parameters
    // are never searched again.
    static std::string substitute(const std::string& text, const std::vector<std::string>& params);

private:
    std::string code;
    const AppPlatform* platform;
    const Language* base;
    mutable Table table;
    mutable std::once_flag loadOnce;
    mutable std::atomic<int32_t> loaded{0};
};
