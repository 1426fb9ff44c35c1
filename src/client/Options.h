#pragma once

#include "client/OptionsFile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The client's settings, addressed through static option descriptors: an
// option is always identified by the address of its descriptor, never by id
// or caption. Listeners hear every change; modify conditions can refuse the
// editing of an option. The settings live in "/options.txt" under the
// storage root, read once by the constructor and written by save.
//
// User-interface thread only; listeners run inside the setter that caused
// them.
class Options {
public:
    // A static, immutable descriptor.
    struct Option {
        enum Type : int32_t {
            Bool = 0,
            Float = 1,
            String = 2,
            Int = 3,
        };
        Type type;
        // "options." followed by the option's name.
        std::string captionKey;
        int32_t id;

        static const Option music;
        static const Option sound;
        static const Option invertYAxis;
        static const Option sensitivity;
        static const Option renderDistance;
        static const Option viewBobbing;
        static const Option limitFramerate;
        static const Option difficulty;
        static const Option graphics;
        static const Option guiScale;
        static const Option thirdperson;
        static const Option hidegui;
        static const Option servervisible;
        static const Option lefthanded;
        static const Option usetouchscreen;
        static const Option usetouchpad;
        static const Option destroyvibration;
        static const Option fancyskies;
        static const Option animatetextures;
        static const Option dpadscale;
        static const Option name;
        static const Option worldsizelimit;
        static const Option gamma;
        static const Option autojump;
        static const Option dev_renderBoundingBox;
        static const Option dev_renderPaths;
        static const Option dev_renderGoalState;
        static const Option keyboardLayout;
    };

    using Owner = const void*;

    static constexpr const char* kDefaultName = "Rowan";
    static constexpr const char* kDefaultFlatWorldLayers = "[7,3,3,2]";
    static constexpr float kDefaultSensitivity = 0.33f;
    static constexpr float kDefaultDpadScale = 0.5f;
    // The layouts are QWERTY, QWERTZ, AZERTY and QZERTY.
    static constexpr int32_t kLastKeyboardLayout = 3;

    // The defaults, without a file: load and save do nothing.
    Options();
    // The file is the root followed by "/options.txt"; the defaults, then
    // the file.
    explicit Options(const std::string& storageRoot);

    void setDefaults();
    // Reads the file and applies its pairs in order.
    void load();
    // Applies the pairs as load does. A value out of its option's range, or
    // one that is not a number where a number belongs, takes the default
    // (the render distance is brought into its list's range instead), and a
    // line of the load report says so.
    void apply(const OptionsFile::Pairs& pairs);
    // What load had to mend or could not read, one line each for the player;
    // empty when the file was whole.
    const std::vector<std::string>& getLoadReport() const { return loadReport; }
    // Writes the 34 stored keys in their fixed order.
    void save() const;
    // The pairs save writes.
    OptionsFile::Pairs toPairs() const;

    // An option these do not know gives false, 0, 0.0 or "".
    bool getBooleanValue(const Option* option) const;
    float getFloatValue(const Option* option) const;
    int32_t getIntValue(const Option* option) const;
    std::string getStringValue(const Option* option) const;
    // The difficulties, or the render distances for the memory the platform
    // reports; empty for any other option.
    std::vector<int32_t> getValueList(const Option* option) const;
    // The render distances for `availableMemory` bytes.
    static const std::vector<int32_t>& renderDistancesFor(int64_t availableMemory);

    // Store the value (an option of another kind is left alone), then tell
    // that option's listeners of that kind. No range check, no save.
    void setFloat(const Option* option, float value);
    void setInt(const Option* option, int32_t value);
    // The name becomes "Rowan" when it is not a valid user name; the
    // listeners hear the text as passed.
    void setString(const Option* option, const std::string& value);
    // Flips a bool option (the camera mode: 1 from 0, else 0), tells its
    // bool listeners the new value and saves.
    void toggle(const Option* option, int32_t step);

    void addBoolListener(Owner owner, const Option* option, std::function<void(bool)> callback);
    void addFloatListener(Owner owner, const Option* option, std::function<void(float)> callback);
    void addIntListener(Owner owner, const Option* option, std::function<void(int32_t)> callback);
    void addNameListener(Owner owner, std::function<void(const std::string&)> callback);
    // Every listener entry of that owner; the modify conditions stay.
    void removeListeners(Owner owner);
    // A condition for the name option.
    void addNameModifyCondition(Owner owner, std::function<bool()> condition);
    // Removes the first modify condition.
    void removeFirstModifyCondition();
    // False as soon as one condition of the option answers false.
    bool canModify(const Option* option) const;

    // Only while an old pixel density was read: turns it into the d-pad
    // scale for a screen of that height and forgets it.
    void convertPixelDensity(int32_t screenHeight);

    // 1 to 16 characters, each a letter, digit, space, '_', '(' or ')'.
    static bool isValidUserName(const std::string& name);
    // pow(s x 1.1, 1.3) x 0.42 + 0.3 in single precision.
    static float deriveSensitivity(float sensitivity);

    const std::string& getPath() const { return file.getPath(); }

    // Values without a descriptor that the file keeps.
    std::string language;
    std::string selectedSkinId;
    std::string lastCustomSkinId;
    std::string flatWorldLayers;
    bool devAutoLoadLevel = false;
    bool devShowChunkMap = false;
    bool devDisableFileSystem = false;
    // major, minor, patch, beta of the game that last wrote the file.
    std::array<int32_t, 4> oldGameVersion{};
    // Only set by the old key "gfx_pixeldensity"; never written.
    float oldPixelDensity = 0.0f;
    // Never stored.
    float derivedSensitivity = 0.0f;
    bool renderDebug = false;
    bool secondGraphicsFlag = false;
    // Descriptors the options screens leave out.
    std::vector<const Option*> hiddenOptions;
    // The hardware threads the world-size rule counts.
    uint32_t hardwareThreads = 1;

    // The descriptor values.
    float music = 1.0f;
    float sound = 1.0f;
    bool invertYAxis = false;
    float sensitivity = 0.33f;
    int32_t renderDistance = 0;
    bool viewBobbing = true;
    bool limitFramerate = false;
    int32_t difficulty = 1;
    bool fancyGraphics = true;
    int32_t guiScaleSetting = 0;
    // 0 first person, 1 behind the player, 2 in front of it.
    int32_t cameraMode = 0;
    bool hideGui = false;
    bool serverVisible = true;
    bool leftHanded = false;
    bool useTouchScreen = true;
    bool useTouchPad = false;
    bool destroyVibration = true;
    bool fancySkies = true;
    bool animateTextures = true;
    float dpadScale = 0.5f;
    std::string playerName;
    bool worldSizeLimit = false;
    float gamma = 0.0f;
    bool autoJump = false;
    bool devRenderBoundingBox = false;
    bool devRenderPaths = false;
    bool devRenderGoalState = false;
    int32_t keyboardLayout = 0;

private:
    template <typename T>
    struct Listener {
        Owner owner;
        const Option* option;
        std::function<void(T)> callback;
    };
    struct Condition {
        Owner owner;
        const Option* option;
        std::function<bool()> condition;
    };

    template <typename T, typename V>
    static void _notify(const std::vector<Listener<T>>& listeners, const Option* option, const V& value);
    bool* _boolMember(const Option* option);
    float* _floatMember(const Option* option);
    int32_t* _intMember(const Option* option);
    void _applyPair(const std::string& key, const std::string& value);
    void _report(const std::string& key, const std::string& value, const std::string& taken);
    std::vector<int32_t> _renderDistances() const;

    OptionsFile file;
    bool hasFile = false;

    std::vector<std::string> loadReport;
    std::vector<Listener<bool>> boolListeners;
    std::vector<Listener<float>> floatListeners;
    std::vector<Listener<int32_t>> intListeners;
    std::vector<Listener<const std::string&>> nameListeners;
    std::vector<Condition> conditions;
};
