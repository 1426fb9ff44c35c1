// The client's text files from arbitrary bytes: the input up to its first
// zero byte is "options.txt", the rest a ".lang" file. The options are
// applied and written again; every text of the language is looked up with
// parameters that hold placeholders themselves.

#include "Core/Resources/Language.h"
#include "FuzzCheck.h"
#include "client/Options.h"
#include "client/OptionsFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t zero = input.find('\0');

    // What save writes reads back to what it wrote, once the values went
    // through the text once.
    Options first;
    first.apply(OptionsFile::parse(input.substr(0, zero)));
    FUZZ_CHECK(first.playerName == Options::kDefaultName || Options::isValidUserName(first.playerName));
    FUZZ_CHECK(first.dpadScale >= 0.0f && first.dpadScale <= 1.0f);
    FUZZ_CHECK(first.cameraMode >= 0 && first.cameraMode <= 2);
    FUZZ_CHECK(first.difficulty >= 0 && first.difficulty <= 3);
    FUZZ_CHECK(first.toPairs().size() == 34);
    Options second;
    second.apply(first.toPairs());
    Options third;
    third.apply(second.toPairs());
    FUZZ_CHECK(third.toPairs() == second.toPairs());

    if (zero == std::string::npos) {
        return 0;
    }
    Language::Table table;
    Language::parse(input.substr(zero + 1), table);
    for (const auto& [key, text] : table) {
        FUZZ_CHECK(!key.empty() && !text.empty());
        FUZZ_CHECK(text.find('\t') == std::string::npos && text.find("##") == std::string::npos);
        FUZZ_CHECK(key.find('\n') == std::string::npos && text.find('\r') == std::string::npos);
        // Each placeholder takes at most one parameter: the result is never
        // longer than the text and every parameter.
        const std::vector<std::string> params{"%1", "%s", key, "%" + key};
        size_t bound = text.size();
        for (const std::string& param : params) {
            bound += text.size() * param.size();
        }
        FUZZ_CHECK(Language::substitute(text, params).size() <= bound);
    }
    return 0;
}
