#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The client's settings, addressed through static option descriptors: an
// option is always identified by the address of its descriptor. Listeners
// hear every change; modify conditions can refuse editing of an option.
//
// Stand-in until the client core exists: the descriptors, defaults, getters,
// setters and listeners the widgets use. There is no options file yet, so
// save writes nothing.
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

    // The defaults.
    Options();

    void setDefaults();

    // An option these do not know gives false, 0, 0.0 or "".
    bool getBooleanValue(const Option* option) const;
    float getFloatValue(const Option* option) const;
    int32_t getIntValue(const Option* option) const;
    std::string getStringValue(const Option* option) const;
    // The difficulties, or the render distances for the memory the platform
    // reports; empty for any other option.
    std::vector<int32_t> getValueList(const Option* option) const;

    // Store the value (a setter of another kind's option does nothing), then
    // tell that option's listeners of that kind. No save.
    void setFloat(const Option* option, float value);
    void setInt(const Option* option, int32_t value);
    // The name falls back to "Rowan" when it is not a valid user name; the
    // listeners hear the text as passed.
    void setString(const Option* option, const std::string& value);
    // Flips a bool option, tells its bool listeners and saves.
    void toggle(const Option* option, int32_t step);

    void addBoolListener(Owner owner, const Option* option, std::function<void(bool)> callback);
    void addFloatListener(Owner owner, const Option* option, std::function<void(float)> callback);
    void addIntListener(Owner owner, const Option* option, std::function<void(int32_t)> callback);
    void addNameListener(Owner owner, std::function<void(const std::string&)> callback);
    // Every listener entry of that owner.
    void removeListeners(Owner owner);
    // A condition for the name option.
    void addNameModifyCondition(Owner owner, std::function<bool()> condition);
    // False as soon as one condition of the option answers false.
    bool canModify(const Option* option) const;

    void save() {}

    // Descriptors the options screens leave out.
    std::vector<const Option*> hiddenOptions;
    // pow(sensitivity x 1.1, 1.3) x 0.42 + 0.3, kept with the sensitivity.
    float derivedSensitivity = 0.0f;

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

    void _notifyIntChanged(const Option* option, int32_t value);

    std::map<const Option*, bool> bools;
    std::map<const Option*, float> floats;
    std::map<const Option*, int32_t> ints;
    std::string playerName;
    int32_t cameraMode = 0;

    std::vector<Listener<bool>> boolListeners;
    std::vector<Listener<float>> floatListeners;
    std::vector<Listener<int32_t>> intListeners;
    std::vector<Listener<const std::string&>> nameListeners;
    std::vector<Condition> conditions;
};
