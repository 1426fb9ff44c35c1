/*
 * Holds the client's settings as plain members, converts them to and from key/value text, and
 * tells listeners when a setter changes one. Construction fills in the defaults first; given a
 * storage root, it then applies options.txt on top, so a key the file lacks keeps its default.
 * Each Option is a static object whose address selects the member behind it, and listeners and
 * modify conditions are matched by that same address. Applying file pairs runs no listeners and
 * notes bad values in loadReport. toggle() saves by itself, while the other setters leave saving
 * to their caller.
 */
#include "client/Options.h"

#include "Core/Platform/AppPlatform.h"
#include "Core/Resources/I18n.h"
#include "util/Util.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>
#include <thread>

using Option = Options::Option;

// The lookups below compare the addresses of these objects, so a copy of an Option matches no
// member. The numbers skip 6 and 10 and therefore do not form a dense index.
const Option Option::music{Option::Float, "options.music", 0};
const Option Option::sound{Option::Float, "options.sound", 1};
const Option Option::invertYAxis{Option::Bool, "options.invertYAxis", 2};
const Option Option::sensitivity{Option::Float, "options.sensitivity", 3};
const Option Option::renderDistance{Option::Int, "options.renderDistance", 4};
const Option Option::viewBobbing{Option::Bool, "options.viewBobbing", 5};
const Option Option::limitFramerate{Option::Bool, "options.limitFramerate", 7};
const Option Option::difficulty{Option::Int, "options.difficulty", 8};
const Option Option::graphics{Option::Bool, "options.graphics", 9};
const Option Option::guiScale{Option::Int, "options.guiScale", 11};
// Declared as a Bool although the member behind it is the integer cameraMode; getBooleanValue()
// and toggle() handle it separately for that reason.
const Option Option::thirdperson{Option::Bool, "options.thirdperson", 12};
const Option Option::hidegui{Option::Bool, "options.hidegui", 13};
const Option Option::servervisible{Option::Bool, "options.servervisible", 14};
const Option Option::lefthanded{Option::Bool, "options.lefthanded", 15};
const Option Option::usetouchscreen{Option::Bool, "options.usetouchscreen", 16};
const Option Option::usetouchpad{Option::Bool, "options.usetouchpad", 17};
const Option Option::destroyvibration{Option::Bool, "options.destroyvibration", 18};
const Option Option::fancyskies{Option::Bool, "options.fancyskies", 19};
const Option Option::animatetextures{Option::Bool, "options.animatetextures", 20};
const Option Option::dpadscale{Option::Float, "options.dpadscale", 21};
const Option Option::name{Option::String, "options.name", 22};
const Option Option::worldsizelimit{Option::Bool, "options.worldsizelimit", 23};
const Option Option::gamma{Option::Float, "options.gamma", 24};
const Option Option::autojump{Option::Bool, "options.autojump", 25};
const Option Option::dev_renderBoundingBox{Option::Bool, "options.dev_renderBoundingBox", 26};
const Option Option::dev_renderPaths{Option::Bool, "options.dev_renderPaths", 27};
const Option Option::dev_renderGoalState{Option::Bool, "options.dev_renderGoalState", 28};
const Option Option::keyboardLayout{Option::Int, "options.keyboardLayout", 29};

namespace {

const std::vector<int32_t> kDifficulties{0, 1, 2, 3};
// The two largest lists are kept apart although they are equal.
const std::vector<int32_t> kDistancesHuge{128, 160, 192, 224, 288, 352};
const std::vector<int32_t> kDistancesLarge{128, 160, 192, 224, 288, 352};
// Each distance list must ascend and hold at least two entries: loading clamps between front() and
// back(), and entry 1 is the default.
const std::vector<int32_t> kDistancesMedium{96, 128, 160, 192, 224};
const std::vector<int32_t> kDistancesSmall{64, 96, 128, 160};
const std::vector<int32_t> kDistancesTiny{64, 96, 128};

// "true"/"YES" and "false"/"NO" exactly, else "%f"; false when none fits.
bool _parseFloat(const std::string& text, float& out) {
    // Matched without trimming, unlike _parseBool: "true " with a trailing blank goes on to sscanf
    // and is refused.
    if (text == "true" || text == "YES") {
        out = 1.0f;
        return true;
    }
    if (text == "false" || text == "NO") {
        out = 0.0f;
        return true;
    }
    float value = 0.0f;
    // sscanf stops at the first character that does not fit, so "0.5x" reads as 0.5. It also
    // accepts "nan" and "inf", so callers must check the range or finiteness themselves.
    if (std::sscanf(text.c_str(), "%f", &value) != 1) {
        return false;
    }
    out = value;
    return true;
}

// Blanks, a sign and digits, then nothing but blanks (a carriage return
// before the line's end among them): "1e39" or "2.5" is no whole number. A
// number beyond the int32 range is clamped to it.
bool _parseInt(const std::string& text, int32_t& out) {
    if (text == "true" || text == "YES") {
        out = 1;
        return true;
    }
    if (text == "false" || text == "NO") {
        out = 0;
        return true;
    }
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // end == begin means no digits were found, as with empty text. Otherwise the rest may hold
    // only blanks: "12 \r" passes, while "2.5" stops at the point and is refused. On refusal out
    // keeps its old value.
    if (end == begin || std::strspn(end, " \t\r\n") != std::strlen(end)) {
        return false;
    }
    // Clamped while still a long long, since narrowing first could wrap: "3000000000" becomes
    // 2147483647. Text beyond even long long comes back from strtoll as that type's limit and is
    // clamped the same way.
    out = static_cast<int32_t>(std::clamp<long long>(value, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
    return true;
}

// Trimmed of " \t\n\r": "true", "1", "YES" or "false", "0", "NO".
bool _parseBool(const std::string& text, bool& out) {
    // On failure out is left untouched, so a caller that passes a member directly keeps its
    // previous value.
    const std::string value = Util::stringTrim(text, " \t\n\r");
    if (value == "true" || value == "1" || value == "YES") {
        out = true;
        return true;
    }
    if (value == "false" || value == "0" || value == "NO") {
        out = false;
        return true;
    }
    return false;
}

// The default stream format: at most six significant digits, no trailing
// zeros.
std::string _formatFloat(float value) {
    std::ostringstream out;
    // The classic locale always writes a point as the decimal sign and no digit grouping, whatever
    // the global locale is. As an example, 0.123456789 is written as "0.123457".
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// _parseBool reads both of these digits back.
std::string _formatBool(bool value) {
    return value ? "1" : "0";
}

// A value as a report line shows it: control bytes as "\xNN", and cut
// after 40 bytes.
std::string _shown(const std::string& value) {
    std::string out = "\"";
    for (size_t i = 0; i < value.size() && i < 40; ++i) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative, pass
        // for control bytes and index kHex below zero.
        const auto c = static_cast<unsigned char>(value[i]);
        if (c < 0x20 || c == 0x7F) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\x";
            // High four bits first, then the low four: a newline, 0x0A, gives digits 0 and a, so
            // it shows as "\x0a".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    // The length tested is that of the original value, not of the escaped text: 40 bytes are shown
    // whole, while 41 lose the last one and gain the dots.
    return out + (value.size() > 40 ? "...\"" : "\"");
}

// A locale that I18n does not know is kept as it is, so the language may hold a code without a
// matching Language. Without a platform, the lookup is made with an empty locale.
std::string _defaultLanguage() {
    const AppPlatform* platform = AppPlatform::instance();
    const std::string locale = platform != nullptr ? platform->getLocale() : std::string();
    const Language* language = I18n::getLanguage(locale);
    return language != nullptr ? language->getCode() : locale;
}

} // namespace

Options::Options() : file("") {
    // Must come before setDefaults(), which derives worldSizeLimit from it. The library returns 0
    // when the count is unknown, and that is treated like a single thread.
    hardwareThreads = std::thread::hardware_concurrency();
    setDefaults();
}

// Defaults come before load(), because loading only touches the members whose keys are in the
// file.
Options::Options(const std::string& storageRoot) : file(storageRoot + "/options.txt"), hasFile(true) {
    hardwareThreads = std::thread::hardware_concurrency();
    setDefaults();
    load();
}

// Accepts 1 to 16 bytes. Loading and setString() both use this check and fall back to the default
// name when it fails.
bool Options::isValidUserName(const std::string& name) {
    if (name.empty() || name.size() > 16) {
        return false;
    }
    // Explicit ASCII ranges keep the result independent of the locale. Each byte is tested by
    // itself, so an accented letter in UTF-8 is refused.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
               c == '_' || c == '(' || c == ')';
    });
}

// Maps the 0 to 1 slider onto a curve: 0 gives 0.3, 0.5 gives about 0.49 and 1 gives about 0.78. A
// negative value would make pow() return NaN, so loading checks the range first. Whoever changes
// sensitivity must recompute derivedSensitivity with this.
float Options::deriveSensitivity(float value) {
    return std::pow(value * 1.1f, 1.3f) * 0.42f + 0.3f;
}

// The limits are in bytes and are strict: exactly 513802240 still gets the small list, while
// 1073741824 (1 GiB) gets the medium one. The reference is to a constant list and stays valid.
const std::vector<int32_t>& Options::renderDistancesFor(int64_t availableMemory) {
    if (availableMemory > 5138022400LL) {
        return kDistancesHuge;
    }
    if (availableMemory > 2411724800LL) {
        return kDistancesLarge;
    }
    if (availableMemory > 513802240LL) {
        return kDistancesMedium;
    }
    if (availableMemory > 241172480LL) {
        return kDistancesSmall;
    }
    return kDistancesTiny;
}

// Without a platform the memory counts as 0, which selects the tiny list. Memory is asked for on
// each call, so the list can differ between calls if the platform's answer does.
std::vector<int32_t> Options::_renderDistances() const {
    const AppPlatform* platform = AppPlatform::instance();
    return renderDistancesFor(platform != nullptr ? platform->getAvailableMemory() : 0);
}

void Options::setDefaults() {
    music = 1.0f;
    sound = 1.0f;
    invertYAxis = false;
    sensitivity = kDefaultSensitivity;
    // The second entry is 96 on the tiny and small lists, 128 on the medium and 160 on the two
    // largest.
    renderDistance = _renderDistances()[1];
    viewBobbing = true;
    limitFramerate = false;
    difficulty = 1;
    fancyGraphics = true;
    guiScaleSetting = 0;
    cameraMode = 0;
    hideGui = false;
    serverVisible = true;
    leftHanded = false;
    useTouchScreen = true;
    useTouchPad = false;
    destroyVibration = true;
    fancySkies = true;
    animateTextures = true;
    dpadScale = kDefaultDpadScale;
    playerName = kDefaultName;
    // The limit is on by default only where a single hardware thread, or an unknown number, is
    // reported.
    worldSizeLimit = hardwareThreads <= 1;
    gamma = 0.0f;
    autoJump = false;
    devRenderBoundingBox = false;
    devRenderPaths = false;
    devRenderGoalState = false;
    keyboardLayout = 0;

    language = _defaultLanguage();
    selectedSkinId.clear();
    lastCustomSkinId.clear();
    flatWorldLayers = kDefaultFlatWorldLayers;
    devAutoLoadLevel = false;
    devShowChunkMap = false;
    devDisableFileSystem = false;
    oldGameVersion = {0, 0, 0, 0};
    oldPixelDensity = 0.0f;
    renderDebug = false;
    secondGraphicsFlag = false;
    hiddenOptions.clear();
    // Has to follow the assignment of sensitivity, so that the two agree even when no file is
    // loaded.
    derivedSensitivity = deriveSensitivity(sensitivity);
}

// Starts a fresh report, with any problem from reading the file ahead of those from single values.
// Settings are not reset first: a key missing from the file leaves its member as it was.
void Options::load() {
    loadReport.clear();
    if (hasFile) {
        std::string problem;
        const OptionsFile::Pairs pairs = file.read(problem);
        if (!problem.empty()) {
            loadReport.push_back(problem);
        }
        apply(pairs);
    }
}

// The taken argument is the value now in force, already as text, so callers settle the member
// before they report.
void Options::_report(const std::string& key, const std::string& value, const std::string& taken) {
    loadReport.push_back("options: " + key + " " + _shown(value) + " is out of range or not a number; " +
                         taken + " is used");
}

// Pairs are applied in order, so when a key repeats, or when both render distance keys are
// present, the later one wins.
void Options::apply(const OptionsFile::Pairs& pairs) {
    for (const auto& [key, value] : pairs) {
        _applyPair(key, value);
    }
}

// Keys that need their own rules are handled in the if chain; the rest are looked up in the
// integer, float and boolean tables in turn. A key found nowhere is ignored without a report. To
// add a plain setting, a table row here and a matching line in toPairs() are enough.
void Options::_applyPair(const std::string& key, const std::string& value) {
    struct BoolKey {
        const char* key;
        bool Options::*member;
    };
    static constexpr BoolKey kBoolKeys[] = {
        {"ctrl_invertmouse", &Options::invertYAxis},
        {"gfx_viewbobbing", &Options::viewBobbing},
        {"gfx_fancygraphics", &Options::fancyGraphics},
        {"gfx_hidegui", &Options::hideGui},
        {"mp_server_visible", &Options::serverVisible},
        {"ctrl_islefthanded", &Options::leftHanded},
        {"ctrl_usetouchjoypad", &Options::useTouchPad},
        {"feedback_vibration", &Options::destroyVibration},
        {"gfx_fancyskies", &Options::fancySkies},
        {"gfx_animatetextures", &Options::animateTextures},
        {"ctrl_autojump", &Options::autoJump},
        {"dev_autoloadlevel", &Options::devAutoLoadLevel},
        {"dev_showchunkmap", &Options::devShowChunkMap},
        {"dev_disablefilesystem", &Options::devDisableFileSystem},
    };
    struct IntKey {
        const char* key;
        int32_t* member;
    };
    // Built on each call with pointers into this object, because a pointer to member cannot name a
    // single array element. The other two tables can stay constant and shared.
    const IntKey intKeys[] = {
        {"old_game_version_major", &oldGameVersion[0]},
        {"old_game_version_minor", &oldGameVersion[1]},
        {"old_game_version_patch", &oldGameVersion[2]},
        {"old_game_version_beta", &oldGameVersion[3]},
    };
    // Each with its range and default.
    struct FloatKey {
        const char* key;
        float Options::*member;
        float low;
        float high;
        float fallback;
    };
    static constexpr FloatKey kFloatKeys[] = {
        {"audio_music", &Options::music, 0.0f, 1.0f, 1.0f},
        {"audio_sound", &Options::sound, 0.0f, 1.0f, 1.0f},
        {"gfx_gamma", &Options::gamma, 0.0f, 1.0f, 0.0f},
        {"gfx_pixeldensity", &Options::oldPixelDensity, 0.0f, std::numeric_limits<float>::max(), 0.0f},
    };

    if (key == "mp_username") {
        // The name is stored before the comparison, so a report is made exactly when the file's
        // name had to be replaced.
        playerName = isValidUserName(value) ? value : std::string(kDefaultName);
        if (playerName != value) {
            _report(key, value, kDefaultName);
        }
    } else if (key == "game_language") {
        language = value;
    } else if (key == "game_skintypefull") {
        selectedSkinId = value;
    } else if (key == "game_lastcustomskinnew") {
        lastCustomSkinId = value;
    } else if (key == "game_flatworldlayers") {
        // An empty value selects the default layers instead of a world with none.
        flatWorldLayers = value.empty() ? std::string(kDefaultFlatWorldLayers) : value;
    } else if (key == "ctrl_sensitivity") {
        float parsed = 0.0f;
        // NaN fails both comparisons, so it gets the default as well. An out-of-range value is
        // replaced by the default, not clamped.
        if (_parseFloat(value, parsed) && parsed >= 0.0f && parsed <= 1.0f) {
            sensitivity = parsed;
        } else {
            sensitivity = kDefaultSensitivity;
            _report(key, value, _formatFloat(sensitivity));
        }
        derivedSensitivity = deriveSensitivity(sensitivity);
    } else if (key == "gfx_renderdistance") {
        // 0 far to 3 short; anything else is left alone rather than reading
        // before the list.
        int32_t old = -1;
        if (_parseInt(value, old) && old >= 0 && old <= 3) {
            const std::vector<int32_t> list = _renderDistances();
            // The old scale runs from far to short while the list ascends, so the index is turned
            // around: 3 picks entry 0 and 0 picks entry 3. The tiny list has only three entries,
            // so there 0 is held to entry 2, which is 128.
            renderDistance = list[std::min<size_t>(static_cast<size_t>(3 - old), list.size() - 1)];
        } else {
            _report(key, value, std::to_string(renderDistance));
        }
    } else if (key == "gfx_renderdistance_new") {
        // Into the list's range for this machine's memory: a larger one can
        // take more memory than there is, at every start.
        const std::vector<int32_t> list = _renderDistances();
        int32_t parsed = 0;
        const bool read = _parseInt(value, parsed);
        // A readable number is only clamped, not snapped to a list entry: on the small list 500
        // becomes 160, while 100 stays 100. Unreadable text gets the default, entry 1.
        renderDistance = read ? std::clamp(parsed, list.front(), list.back()) : list[1];
        if (!read || renderDistance != parsed) {
            _report(key, value, std::to_string(renderDistance));
        }
    } else if (key == "gfx_dpadscale") {
        float parsed = 0.0f;
        // Infinity and NaN count as unreadable and get the default, while finite values are
        // clamped to 0 to 1: 1.7 becomes 1 and -2 becomes 0. Both cases are reported.
        if (_parseFloat(value, parsed) && std::isfinite(parsed)) {
            dpadScale = parsed > 0.0f ? std::min(parsed, 1.0f) : 0.0f;
            if (dpadScale != parsed) {
                _report(key, value, _formatFloat(dpadScale));
            }
        } else {
            dpadScale = kDefaultDpadScale;
            _report(key, value, _formatFloat(dpadScale));
        }
    } else if (key == "game_thirdperson") {
        // The unsigned cast turns negative numbers into very large ones, so a single comparison
        // refuses everything outside 0 to 2.
        if (!_parseInt(value, cameraMode) || static_cast<uint32_t>(cameraMode) > 2) {
            cameraMode = 0;
            _report(key, value, "0");
        }
    } else if (key == "game_difficulty") {
        // Starting at -1 makes unreadable text look out of range. A real 0 is then accepted
        // silently, while -1, 4 or plain words end as 0 with a report.
        int32_t parsed = -1;
        (void)_parseInt(value, parsed);
        difficulty = parsed >= 1 && parsed <= 3 ? parsed : 0;
        if (parsed < 0 || parsed > 3) {
            _report(key, value, "0");
        }
    } else if (key == "ctrl_keyboardlayout") {
        // The value is parsed straight into the member, so a bad one has to be put back to 0 here.
        if (!_parseInt(value, keyboardLayout) || keyboardLayout < 0 || keyboardLayout > kLastKeyboardLayout) {
            keyboardLayout = 0;
            _report(key, value, "0");
        }
    } else if (key == "game_limitworldsize") {
        // With more than one hardware thread the saved value is ignored and the limit is off, so a
        // file from a weaker machine cannot turn it on.
        if (hardwareThreads > 1) {
            worldSizeLimit = false;
        } else {
            (void)_parseBool(value, worldSizeLimit);
        }
    } else if (key == "ctrl_usetouchscreen") {
        useTouchScreen = false;
    } else {
        for (const IntKey& entry : intKeys) {
            if (key == entry.key) {
                // On failure the member keeps its earlier value, and that is the value reported.
                if (!_parseInt(value, *entry.member)) {
                    _report(key, value, std::to_string(*entry.member));
                }
                return;
            }
        }
        for (const FloatKey& entry : kFloatKeys) {
            if (key == entry.key) {
                float parsed = 0.0f;
                // The comparisons are false for NaN as well.
                if (_parseFloat(value, parsed) && parsed >= entry.low && parsed <= entry.high) {
                    this->*entry.member = parsed;
                } else {
                    // Out of range means the fallback, not the nearest limit: a music volume of
                    // 1.5 gives 1, but a gamma of 1.5 gives 0.
                    this->*entry.member = entry.fallback;
                    _report(key, value, _formatFloat(entry.fallback));
                }
                return;
            }
        }
        for (const BoolKey& entry : kBoolKeys) {
            if (key == entry.key) {
                // Boolean keys have no fallback column: an unreadable value leaves the default, or
                // whatever an earlier pair set.
                if (!_parseBool(value, this->*entry.member)) {
                    _report(key, value, _formatBool(this->*entry.member));
                }
                return;
            }
        }
    }
}

// Every key written here is one that _applyPair() knows. The older gfx_renderdistance and
// gfx_pixeldensity are read but not written. Members without a line, such as limitFramerate and
// guiScaleSetting, do not outlast the session.
OptionsFile::Pairs Options::toPairs() const {
    return {
        {"mp_username", playerName},
        {"game_difficulty", std::to_string(difficulty)},
        {"game_thirdperson", std::to_string(cameraMode)},
        {"gfx_dpadscale", _formatFloat(dpadScale)},
        {"mp_server_visible", _formatBool(serverVisible)},
        {"game_flatworldlayers", flatWorldLayers},
        {"game_limitworldsize", _formatBool(worldSizeLimit)},
        {"game_language", language},
        {"game_skintypefull", selectedSkinId},
        {"game_lastcustomskinnew", lastCustomSkinId},
        {"ctrl_sensitivity", _formatFloat(sensitivity)},
        {"ctrl_invertmouse", _formatBool(invertYAxis)},
        {"ctrl_islefthanded", _formatBool(leftHanded)},
        {"ctrl_usetouchscreen", _formatBool(useTouchScreen)},
        {"ctrl_usetouchjoypad", _formatBool(useTouchPad)},
        {"feedback_vibration", _formatBool(destroyVibration)},
        {"ctrl_autojump", _formatBool(autoJump)},
        {"ctrl_keyboardlayout", std::to_string(keyboardLayout)},
        {"gfx_renderdistance_new", std::to_string(renderDistance)},
        {"gfx_viewbobbing", _formatBool(viewBobbing)},
        {"gfx_fancygraphics", _formatBool(fancyGraphics)},
        {"gfx_fancyskies", _formatBool(fancySkies)},
        {"gfx_animatetextures", _formatBool(animateTextures)},
        {"gfx_hidegui", _formatBool(hideGui)},
        {"gfx_gamma", _formatFloat(gamma)},
        {"audio_sound", _formatFloat(sound)},
        {"audio_music", _formatFloat(music)},
        {"dev_autoloadlevel", _formatBool(devAutoLoadLevel)},
        {"dev_showchunkmap", _formatBool(devShowChunkMap)},
        {"dev_disablefilesystem", _formatBool(devDisableFileSystem)},
        {"old_game_version_major", std::to_string(oldGameVersion[0])},
        {"old_game_version_minor", std::to_string(oldGameVersion[1])},
        {"old_game_version_patch", std::to_string(oldGameVersion[2])},
        {"old_game_version_beta", std::to_string(oldGameVersion[3])},
    };
}

// Without a file behind the object this does nothing, so callers need not check.
void Options::save() const {
    if (hasFile) {
        file.write(toPairs());
    }
}

// Finds the member by the option's address and returns null for an option that is not a plain
// boolean. The table stores pointers to members, so one static copy serves every Options object.
// An option missing here reads as false and cannot be toggled.
bool* Options::_boolMember(const Option* option) {
    struct Entry {
        const Option* option;
        bool Options::*member;
    };
    static const Entry kEntries[] = {
        {&Option::invertYAxis, &Options::invertYAxis},
        {&Option::viewBobbing, &Options::viewBobbing},
        {&Option::limitFramerate, &Options::limitFramerate},
        {&Option::graphics, &Options::fancyGraphics},
        {&Option::hidegui, &Options::hideGui},
        {&Option::servervisible, &Options::serverVisible},
        {&Option::lefthanded, &Options::leftHanded},
        {&Option::usetouchscreen, &Options::useTouchScreen},
        {&Option::usetouchpad, &Options::useTouchPad},
        {&Option::destroyvibration, &Options::destroyVibration},
        {&Option::fancyskies, &Options::fancySkies},
        {&Option::animatetextures, &Options::animateTextures},
        {&Option::worldsizelimit, &Options::worldSizeLimit},
        {&Option::autojump, &Options::autoJump},
        {&Option::dev_renderBoundingBox, &Options::devRenderBoundingBox},
        {&Option::dev_renderPaths, &Options::devRenderPaths},
        {&Option::dev_renderGoalState, &Options::devRenderGoalState},
    };
    for (const Entry& entry : kEntries) {
        if (entry.option == option) {
            return &(this->*entry.member);
        }
    }
    return nullptr;
}

// Null tells the callers that the option has no float member: the getter then returns 0 and the
// setter does nothing.
float* Options::_floatMember(const Option* option) {
    if (option == &Option::music) {
        return &music;
    }
    if (option == &Option::sound) {
        return &sound;
    }
    if (option == &Option::sensitivity) {
        return &sensitivity;
    }
    if (option == &Option::dpadscale) {
        return &dpadScale;
    }
    if (option == &Option::gamma) {
        return &gamma;
    }
    return nullptr;
}

int32_t* Options::_intMember(const Option* option) {
    if (option == &Option::difficulty) {
        return &difficulty;
    }
    if (option == &Option::renderDistance) {
        return &renderDistance;
    }
    if (option == &Option::keyboardLayout) {
        return &keyboardLayout;
    }
    return nullptr;
}

bool Options::getBooleanValue(const Option* option) const {
    // Any camera mode other than 0 counts as third person, so modes 1 and 2 both give true.
    if (option == &Option::thirdperson) {
        return cameraMode != 0;
    }
    // The cast lets const getters share the lookup with the setters; the pointer is only read
    // through.
    const bool* member = const_cast<Options*>(this)->_boolMember(option);
    return member != nullptr && *member;
}

float Options::getFloatValue(const Option* option) const {
    const float* member = const_cast<Options*>(this)->_floatMember(option);
    return member != nullptr ? *member : 0.0f;
}

int32_t Options::getIntValue(const Option* option) const {
    const int32_t* member = const_cast<Options*>(this)->_intMember(option);
    return member != nullptr ? *member : 0;
}

std::string Options::getStringValue(const Option* option) const {
    return option == &Option::name ? playerName : std::string();
}

// An empty list means that the option has no fixed set of values.
std::vector<int32_t> Options::getValueList(const Option* option) const {
    if (option == &Option::difficulty) {
        return kDifficulties;
    }
    if (option == &Option::renderDistance) {
        return _renderDistances();
    }
    return {};
}

// Calls the listeners of one option in the order they were added. The set is fixed before the
// first call, so a listener added by a callback waits for the next change, and one removed by a
// callback still runs this time.
template <typename T, typename V>
void Options::_notify(const std::vector<Listener<T>>& listeners, const Option* option, const V& value) {
    // A copy, so that a callback may add or remove listeners.
    std::vector<std::function<void(T)>> callbacks;
    for (const Listener<T>& listener : listeners) {
        if (listener.option == option) {
            callbacks.push_back(listener.callback);
        }
    }
    for (const auto& callback : callbacks) {
        callback(value);
    }
}

// Stores the value without a range check and notifies even when nothing changed; keeping to the
// range is up to the caller.
void Options::setFloat(const Option* option, float value) {
    float* member = _floatMember(option);
    if (member == nullptr) {
        return;
    }
    *member = value;
    // Updated before the listeners run, so a callback that reads both sensitivities finds them in
    // step.
    if (option == &Option::sensitivity) {
        derivedSensitivity = deriveSensitivity(value);
    }
    _notify(floatListeners, option, value);
}

// Like setFloat(), this neither checks the value nor saves it.
void Options::setInt(const Option* option, int32_t value) {
    int32_t* member = _intMember(option);
    if (member == nullptr) {
        return;
    }
    *member = value;
    _notify(intListeners, option, value);
}

// Only the player name can be set as text; any other option is ignored. canModify() is not asked
// here, so callers that honour the name lock must ask it first.
void Options::setString(const Option* option, const std::string& value) {
    if (option != &Option::name) {
        return;
    }
    playerName = isValidUserName(value) ? value : std::string(kDefaultName);
    _notify(nameListeners, option, value);
}

void Options::toggle(const Option* option, int32_t /*step*/) {
    if (option == &Option::thirdperson) {
        // Switches only between 0 and 1: from mode 2 it goes back to 0, and mode 2 is never
        // reached this way.
        cameraMode = cameraMode == 0 ? 1 : 0;
    } else if (bool* member = _boolMember(option)) {
        *member = !*member;
    } else {
        return;
    }
    // Listeners get the new state, not the old one. Saving comes after them, so settings changed
    // by a callback go into the same write.
    _notify(boolListeners, option, getBooleanValue(option));
    save();
}

// Nothing checks for duplicates: the same callback added twice runs twice. The owner is stored
// only as a tag for removeListeners().
void Options::addBoolListener(Owner owner, const Option* option, std::function<void(bool)> callback) {
    boolListeners.push_back({owner, option, std::move(callback)});
}

void Options::addFloatListener(Owner owner, const Option* option, std::function<void(float)> callback) {
    floatListeners.push_back({owner, option, std::move(callback)});
}

void Options::addIntListener(Owner owner, const Option* option, std::function<void(int32_t)> callback) {
    intListeners.push_back({owner, option, std::move(callback)});
}

void Options::addNameListener(Owner owner, std::function<void(const std::string&)> callback) {
    nameListeners.push_back({owner, &Option::name, std::move(callback)});
}

// An owner must call this before it goes away if its callbacks capture it. Modify conditions are
// kept in another list and stay.
void Options::removeListeners(Owner owner) {
    const auto erase = [owner](auto& list) {
        std::erase_if(list, [owner](const auto& entry) { return entry.owner == owner; });
    };
    erase(boolListeners);
    erase(floatListeners);
    erase(intListeners);
    erase(nameListeners);
}

void Options::addNameModifyCondition(Owner owner, std::function<bool()> condition) {
    conditions.push_back({owner, &Option::name, std::move(condition)});
}

// Removes the oldest condition, whichever owner or option it belongs to.
void Options::removeFirstModifyCondition() {
    if (!conditions.empty()) {
        conditions.erase(conditions.begin());
    }
}

// All conditions for the option must hold; with none registered, it may be changed. The option is
// compared first, so conditions for other options are not evaluated.
bool Options::canModify(const Option* option) const {
    return std::all_of(conditions.begin(), conditions.end(), [option](const Condition& entry) {
        return entry.option != option || entry.condition();
    });
}

// Turns the old pixel density setting into a D-pad scale once the screen height is known. Zero
// means there is nothing to convert, which leaves dpadScale as it was loaded.
void Options::convertPixelDensity(int32_t screenHeight) {
    if (oldPixelDensity == 0.0f) {
        return;
    }
    // Gives the place of the old density between 3 and the largest density for this screen. For a
    // height of 1080 that largest value is 540 / 48 = 11.25, so an old density of 7.125 gives
    // 4.125 / 8.25 = 0.5.
    const float s = (oldPixelDensity - 3.0f) / (static_cast<float>(screenHeight) * 0.5f / 48.0f - 3.0f);
    // At a height of 288 the divisor is 0: a density above 3 then gives infinity and ends as 1,
    // while exactly 3 gives NaN, fails both comparisons and ends as 0.
    if (s > 1.0f) {
        dpadScale = 1.0f;
    } else if (s > 0.0f) {
        dpadScale = s;
    } else {
        dpadScale = 0.0f;
    }
    // Marks the conversion as done, so a later call cannot overwrite a scale the player has chosen
    // since.
    oldPixelDensity = 0.0f;
}
