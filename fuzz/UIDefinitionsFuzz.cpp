// UI definition files from arbitrary bytes: the input up to its first zero
// byte is "ui/a.json", the rest "ui/b.json", both listed by the list file.
// Every definition key of both files is split, looked up and read through
// each reader and as a child, and its tree is built, within the factory's
// depth and size bounds. Inputs above 64 KiB are passed over.

#include "FuzzCheck.h"
#include "Input/ButtonIdRegistry.h"
#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/UIControlFactory.h"
#include "client/gui/controls/UIDefRepository.h"
#include "client/gui/controls/UIResolvedDef.h"
#include "support/TestAppPlatform.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace {

// Drives the UI definition code end to end with two in-memory JSON files and checks the size of
// the trees that result. The repository is a process-wide instance, so each run loads it before
// resolving anything and clears it before returning. The files are then parsed a second time here,
// because their own member names supply the definitions to resolve and build.
constexpr const char* kKeys[] = {
    "type",  "controls", "visible", "z_order",   "size",      "offset",    "anchor_from",
    "color", "uv",       "alpha",   "draggable", "alignment", "font_size", "grid_dimensions"};

// Each reader meets each key whether or not the types fit, so "size" is also asked for as a bool
// and "visible" as a color. Results are dropped; what counts is that the calls return.
void readEverything(const UIResolvedDef& def) {
    (void)def.getDefType();
    for (const char* key : kKeys) {
        (void)def.getString(key);
        (void)def.getBool(key);
        (void)def.getInt(key);
        (void)def.getFloat(key);
        (void)def.getColor(key);
        (void)def.getVec2(key);
        (void)def.getIntPair(key);
        const LayoutVector layout = def.getLayoutVector(key);
        (void)LayoutExpression::evaluate(layout.x, layout.y, 100.0f, 50.0f);
        (void)def.getAnchor(key);
        (void)def.getTextAlignment(key);
        (void)def.getDragDirection(key);
        (void)def.getFontSize(key);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) {
        return 0;
    }
    // The explicit length keeps embedded zero bytes, which the split below depends on.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t zero = input.find('\0');
    TestAppPlatform platform;
    platform.filesOnly = true;
    platform.files["ui/_ui_defs.json"] = R"({"ui_defs": ["ui/a.json", "ui/b.json"]})";
    // With no zero byte, substr(0, npos) takes the whole input and b.json is empty. For {} then a
    // zero then {"a":1}, zero is 2: a.json gets 2 bytes and b.json the 7 from offset 3.
    platform.files["ui/a.json"] = input.substr(0, zero);
    platform.files["ui/b.json"] = zero == std::string::npos ? std::string() : input.substr(zero + 1);
    UIDefRepository& repository = UIDefRepository::instance();
    repository.loadDefinitions("ui/_ui_defs.json");

    ButtonIdRegistry registry;
    registry.registerButton("button.menu_select");
    for (const char* path : {"ui/a.json", "ui/b.json"}) {
        Json::Value file;
        // Iterating by member name needs an object; a file that fails here doesn't stop the other.
        if (!UIDefRepository::_parseDefinitionFile(platform.files[path], file) || !file.isObject()) {
            continue;
        }
        // The value isn't const, so jsoncpp adds a null "namespace" member if none exists, and the
        // loop below visits that key too.
        const Json::Value& nsValue = file["namespace"];
        const std::string ns = nsValue.isString() ? nsValue.asString() : "_root";
        for (auto it = file.begin(); it != file.end(); ++it) {
            const UIDefRepository::SplitName split = UIDefRepository::_splitDefinitionName(it.name());
            const UIResolvedDef def = UIResolvedDef::forDefinition(ns, split.name);
            readEverything(def);
            const Json::Value& controls = def.getProperty("controls");
            if (controls.isArray()) {
                // Elements go in unfiltered, so numbers and nulls reach createChildDef as well as
                // objects.
                for (const Json::Value& element : controls) {
                    readEverything(UIResolvedDef::createChildDef(def, element));
                }
            }
            UIControlFactory factory(registry, nullptr, ns + ".screen");
            if (const std::shared_ptr<UIControl> root = factory.createControlTree(ns + "." + split.name)) {
                const size_t count =
                    root->findAll([](const std::shared_ptr<UIControl>&) { return true; }).size();
                FUZZ_CHECK(count <= UIControlFactory::kMaxControls);
            }
        }
    }
    // The instance outlives this call; clearing it keeps one input's definitions from affecting
    // the next.
    repository.clear();
    return 0;
}
