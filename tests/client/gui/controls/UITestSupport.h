#pragma once

#include "Core/Debug/Log.h"
#include "Input/ButtonIdRegistry.h"
#include "client/gui/UIRenderContext.h"
#include "client/gui/controls/RenderBatch.h"
#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/UIControlFactory.h"
#include "client/gui/controls/UIDefRepository.h"
#include "client/gui/controls/UIEvent.h"
#include "client/gui/screens/controllers/ScreenController.h"
#include "support/TestAppPlatform.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// A fixture that loads definition texts: `define({"a": text, ...})` lists
// the files in that order under "ui/_ui_defs.json" and loads them. The
// assertion handler's log lines are kept in `reports`. The button registry
// knows the menu buttons and "button.menu_select".
class UIDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink receives a view of the line, so the text is copied into a string. The lambda
        // holds this, which is why TearDown has to put the former sink back before the fixture is
        // destroyed.
        previousSink = Log::setSink([this](std::string_view line) { reports.emplace_back(line); });
        for (const char* name :
             {"button.menu_up", "button.menu_down", "button.menu_left", "button.menu_right",
              "button.menu_tab_left", "button.menu_tab_right", "button.menu_select", "button.menu_ok"}) {
            registry.registerButton(name);
        }
    }
    // Both the repository and the log sink are shared beyond the fixture, so what a test changed
    // in them is undone here.
    void TearDown() override {
        UIDefRepository::instance().clear();
        Log::setSink(previousSink);
    }

    // Two texts give the list {"ui_defs": ["ui/test_0.json", "ui/test_1.json"]}. A second call
    // numbers from 0 again and overwrites those files; a leftover with a higher number stays in
    // the table but is no longer listed.
    void define(const std::vector<std::string>& texts) {
        std::string list = "{\"ui_defs\": [";
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string path = "ui/test_" + std::to_string(i) + ".json";
            platform.files[path] = texts[i];
            // The comma goes before each path except the first, which keeps the array valid JSON
            // for one text or for none.
            list += (i > 0 ? ", \"" : "\"") + path + "\"";
        }
        platform.files["ui/_ui_defs.json"] = list + "]}";
        UIDefRepository::instance().loadDefinitions("ui/_ui_defs.json");
    }

    uint16_t id(const char* name) const { return static_cast<uint16_t>(registry.getButtonId(name)); }

    // Definitions have to be loaded first. The factory is kept in a member so that it lives on
    // after the call, until the next build replaces it.
    std::shared_ptr<UIControl> build(const std::string& name, const std::string& screen = "t.screen") {
        factory = std::make_unique<UIControlFactory>(registry, nullptr, screen);
        return factory->createControlTree(name);
    }

    // Looks for the part anywhere in a line, with case respected.
    bool reported(const std::string& part) const {
        for (const std::string& line : reports) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // The asset files a test names, the repository's data for the rest.
    TestAppPlatform platform;
    // Declared before the factory, which is constructed with it, so that the factory is destroyed
    // first.
    ButtonIdRegistry registry;
    std::unique_ptr<UIControlFactory> factory;
    std::vector<std::string> reports;
    Log::Sink previousSink;
};

// A controller that records what reaches it and answers from a script: the
// reply for the next events (the default reply when the script is empty),
// and the values it writes for bindings.
class RecordingController : public ScreenController {
public:
    // Scripted replies are used up from the front: with two of them, a third event gets the
    // default reply. The event is recorded whichever reply is given.
    ScreenControllerResult handleEvent(const UIEvent& event) override {
        events.push_back(event);
        if (!replies.empty()) {
            // This has to be a copy, because erase destroys the element that front refers to.
            const ScreenControllerResult reply = replies.front();
            replies.erase(replies.begin());
            return reply;
        }
        return defaultReply;
    }
    int32_t tick() override { return tickCode; }
    // The value is looked up by binding name but stored under the property name. A binding without
    // a value is still recorded and leaves the bag as it was.
    void bind(const std::string& bindingName, const std::string& propertyName, PropertyBag& bag) override {
        binds.push_back(bindingName);
        const auto found = values.find(bindingName);
        if (found != values.end()) {
            bag.value[propertyName] = found->second;
        }
    }
    // Writes the index itself as the property, so a test can tell which row a control was bound
    // to. Row 2 of "items" with the binding "#name" is recorded as "items[2].#name".
    void bindCollection(const std::string& collectionName, int32_t index, const std::string& bindingName,
                        const std::string& propertyName, PropertyBag& bag) override {
        collectionBinds.push_back(collectionName + "[" + std::to_string(index) + "]." + bindingName);
        bag.setInt(propertyName, index);
    }
    void onOpen() override { ++opens; }

    static ScreenControllerResult reply(int32_t code, int32_t noTimer = 1, float interval = 0.0f,
                                        float delay = 0.0f) {
        return {code, noTimer, interval, delay};
    }

    std::vector<UIEvent> events;
    // Filled by the test and emptied by handleEvent as events arrive.
    std::vector<ScreenControllerResult> replies;
    ScreenControllerResult defaultReply{ScreenControllerResult::kNothing, 1, 0.0f, 0.0f};
    int32_t tickCode = ScreenControllerResult::kNothing;
    std::map<std::string, Json::Value> values;
    std::vector<std::string> binds;
    std::vector<std::string> collectionBinds;
    int opens = 0;
};

// A render context that writes down every call as one line.
class RecordingRenderContext : public UIRenderContext {
public:
    void setColor(const Color& c) override { calls.push_back("color " + _rgba(c)); }
    void setAlpha(float alpha) override { calls.push_back("alpha " + _n(alpha)); }
    // Gives an empty area for any text and leaves no line in calls, so layout that depends on text
    // size sees zeros here.
    RectangleArea measureText(const std::string&) override { return {}; }
    void drawText(const RectangleArea& r, const std::string& text, int, int) override {
        calls.push_back("text " + text + " " + _rect(r));
    }
    void drawTextWithShadow(const RectangleArea& r, const std::string& text, int, int) override {
        calls.push_back("shadowtext " + text + " " + _rect(r));
    }
    void flushText() override { calls.push_back("flushText"); }
    // A line reads "image a.png 1,2 16x16 uv 0,0 0.5x1": position, size, then the origin and
    // extent within the texture.
    void drawImage(const std::string& texture, const Point& p, const Point& s, const Point& uv,
                   const Point& uvSize) override {
        calls.push_back("image " + texture + " " + _n(p.first) + "," + _n(p.second) + " " + _n(s.first) +
                        "x" + _n(s.second) + " uv " + _n(uv.first) + "," + _n(uv.second) + " " +
                        _n(uvSize.first) + "x" + _n(uvSize.second));
    }
    void flushImages() override { calls.push_back("flushImages"); }
    void beginCachedMesh(const RenderBatch&) override { calls.push_back("beginCachedMesh"); }
    void endCachedMesh(const RenderBatch&) override { calls.push_back("endCachedMesh"); }
    void drawRectangle(const RectangleArea& r, int) override { calls.push_back("rectangle " + _rect(r)); }
    void fillRectangle(const RectangleArea& r) override { calls.push_back("fill " + _rect(r)); }
    void increaseStencilRef() override { calls.push_back("stencil+"); }
    void decreaseStencilRef() override { calls.push_back("stencil-"); }
    void resetStencilRef() override { calls.push_back("stencil0"); }
    void fillRectangleStencil(const RectangleArea& r) override { calls.push_back("stencilfill " + _rect(r)); }
    void endFrame() override {}
    // Reports a change each time and is not recorded; only renderCustom leaves a line.
    bool updateCustom(UIComponent&) override { return true; }
    void renderCustom(UIComponent&) override { calls.push_back("custom"); }

    // The calls that start with `prefix`, in order.
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : calls) {
            // Searching backwards from position 0 can only match at the start, so "text" does not
            // pick up "shadowtext" lines, while "stencil" also picks up "stencilfill".
            if (call.rfind(prefix, 0) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }

    std::vector<std::string> calls;

private:
    // Shortens the six decimals of to_string: 0.5 goes from "0.500000" to "0.5", and 10 from
    // "10.000000" to "10." and then "10". The decimal point stops the trimming, so the zero of 10
    // itself survives.
    static std::string _n(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') {
            s.pop_back();
        }
        return s;
    }
    // Prints two corners, not a corner and a size as image lines do.
    static std::string _rect(const RectangleArea& r) {
        return _n(r.x0) + "," + _n(r.y0) + "-" + _n(r.x1) + "," + _n(r.y1);
    }
    static std::string _rgba(const Color& c) {
        return _n(c.r) + "," + _n(c.g) + "," + _n(c.b) + "," + _n(c.a);
    }
};

// Controls print as their names in test failures.
inline void PrintTo(const std::shared_ptr<UIControl>& control, std::ostream* out) {
    *out << (control != nullptr ? control->name : std::string("(none)"));
}
