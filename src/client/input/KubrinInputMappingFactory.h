#pragma once

#include "Input/InputMapping.h"
#include "Input/InputMappingFactory.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct Config;

// The game's five input mappings: "screen" (menus and container screens),
// "gamePlayNormal" (walking), "gamePlayFlying", "gamePlayChangingFlightHeight"
// (while the touch flight-height control is held) and "gamePlayBoating".
//
// The templates are built once; what getMapping hands out is a cached copy
// with the player's inverted-look and sensitivity options applied (to every
// mapping but "screen") and, after the first options change, the keys of the
// chosen keyboard layout.
//
// User-interface thread only.
class KubrinInputMappingFactory : public InputMappingFactory {
public:
    static constexpr int32_t kQwerty = 0;
    static constexpr int32_t kQwertz = 1;
    static constexpr int32_t kAzerty = 2;
    static constexpr int32_t kQzerty = 3;

    KubrinInputMappingFactory();

    // Null for a name that is none of the five. The pointer stays valid
    // until the next onOptionsChanged.
    const InputMapping* getMapping(const std::string& name) override;
    // Reads "ctrl_invertmouse", "ctrl_sensitivity" and "ctrl_keyboardlayout"
    // from the record's options (kept as they were without options), empties the
    // cache and fills it again with all five mappings.
    void onOptionsChanged(const Config& config);

    bool getInvertY() const { return invertY; }
    float getSensitivity() const { return sensitivity; }
    int32_t getKeyboardLayout() const { return keyboardLayout; }

    // The key lists of a layout; a layout outside 0 to 3 leaves the four
    // layout keys of the gameplay list out.
    static std::vector<KeyboardKeyBinding> buildScreenKeys(int32_t layout);
    static std::vector<KeyboardKeyBinding> buildGameplayKeys(int32_t layout);
    static std::vector<KeyboardKeyBinding> buildBoatingKeys(int32_t layout);

private:
    void _buildTemplates();
    InputMapping* _cachedMapping(const std::string& name);

    std::unordered_map<std::string, InputMapping> cache;
    std::unordered_map<std::string, InputMapping> templates;
    bool invertY = false;
    float sensitivity = 0.0f;
    int32_t keyboardLayout = kQwerty;
};
