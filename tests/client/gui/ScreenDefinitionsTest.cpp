// The package's data-driven screens: every file "ui/_ui_defs.json" lists,
// each screen the chooser opens built with the game's buttons, every base,
// link, texture, button and binding resolved, and each screen drawn headless
// with sample values into a PNG beside the test, for a person to look at.

#include "Core/Debug/Log.h"
#include "Core/Resources/I18n.h"
#include "client/gui/KubrinUIRenderContext.h"
#include "client/gui/controls/ButtonComponent.h"
#include "client/gui/controls/CustomRenderComponent.h"
#include "client/gui/controls/DataBindingComponent.h"
#include "client/gui/controls/GridComponent.h"
#include "client/gui/controls/InputComponent.h"
#include "client/gui/controls/LayoutComponent.h"
#include "client/gui/controls/ScrollbarComponent.h"
#include "client/gui/controls/SpriteComponent.h"
#include "client/gui/controls/TabComponent.h"
#include "client/gui/controls/TextComponent.h"
#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/UIControlFactory.h"
#include "client/gui/controls/UIDefRepository.h"
#include "client/gui/screens/ScreenView.h"
#include "client/gui/screens/controllers/ScreenController.h"
#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

// What the controller of a screen knows: the buttons it looks up (each must
// be the target of a mapping), the global bindings it answers, and per
// collection the item bindings it answers. `needed` are bindings the
// screen must show.
struct ScreenCase {
    // In the form "namespace.definition", as the control factory takes it. It also picks the
    // sample values and names the picture file.
    const char* name;
    Names buttons;
    Names bindings;
    // Keyed by the "#collection_name" that the controls of a grid cell carry.
    std::map<std::string, Names> collections;
    // Compared with the bindings found in the built tree, so a screen that stops showing one of
    // these fails even though its remaining bindings are valid.
    Names needed;
};

// Navigation targets that any screen may map to. They are accepted beside the buttons of a case,
// but no screen is required to map them.
const Names kViewButtons = {"button.menu_up",     "button.menu_down",     "button.menu_left",
                            "button.menu_right",  "button.menu_tab_left", "button.menu_tab_right",
                            "button.menu_select", "button.menu_ok"};

// Builds the expectations afresh on each call. Screens that share a controller's vocabulary share
// a set, and variants are made by copying a set and then adding or removing names, so the order of
// the copies and edits below matters.
std::vector<ScreenCase> screenCases() {
    const Names menu = {"#version", "#development_version", "#gamepad_helper_visible"};
    Names start = menu;
    start.insert({"#playername", "#button_a_description", "#button_b_description", "#feedback_visible"});
    const Names play = {"#local_world_item_grid_dimension", "#network_world_item_grid_dimension",
                        "#local_world_item_count", "#network_world_item_count", "#gamepad_helper_visible"};
    const std::map<std::string, Names> playItems = {
        {"#local_world_item",
         {"#header", "#description_1", "#description_2", "#screenshot_texture", "#file_size",
          "#game_type_local"}},
        {"#network_world_item",
         {"#header", "#description_1", "#description_2", "#player_count", "#is_friend", "#game_online",
          "#game_offline", "#game_unavailable", "#game_type_remote", "#game_type_external",
          "#game_type_friend"}}};
    const Names playButtons = {"button.menu_local_world_create",
                               "button.menu_local_world_item",
                               "button.menu_local_world_item_edit",
                               "button.menu_network_world_item",
                               "button.menu_network_world_item_remove",
                               "button.menu_network_add_external",
                               "button.menu_exit"};

    Names inventory = {"#crafting_selected_item",       "#crafting_selected_item_stack_count",
                       "#progress_bar_visible",         "#progress_bar_current_amount",
                       "#progress_bar_total_amount",    "#button_a_description",
                       "#button_b_description",         "#button_x_description",
                       "#button_y_description",         "#item_durability_visible",
                       "#item_durability_total_amount", "#item_durability_current_amount",
                       "#gamepad_helper_visible"};
    // Three kinds times three suffixes give nine names, such as "#work_bench_output_hover_text".
    // All three inventory screens accept the whole set, so it is `needed` that ties each screen to
    // its own output item.
    for (const char* kind : {"#survival_crafting_output", "#work_bench_output", "#stone_cutter_output"}) {
        for (const char* suffix : {"_item", "_item_stack_count", "_hover_text"}) {
            inventory.insert(std::string(kind) + suffix);
        }
    }
    // The bindings of one item slot, shared by three collections. The armour slots have their own
    // list, which leaves out the stack count and adds "#visible".
    const Names cell = {"#inventory_stack_count",
                        "#item_id_aux",
                        "#hover_text",
                        "#item_durability_visible",
                        "#item_durability_total_amount",
                        "#item_durability_current_amount"};
    const std::map<std::string, Names> inventoryItems = {
        {"hotbar_items", cell},
        {"inventory_items", cell},
        {"crafting_input_items", cell},
        {"armor_items",
         {"#item_id_aux", "#hover_text", "#visible", "#item_durability_visible",
          "#item_durability_total_amount", "#item_durability_current_amount"}}};
    Names inventoryButtons = {"button.menu_exit",
                              "button.cursor_drop_all",
                              "button.cursor_drop_one",
                              "button.inventory_deselect_item",
                              "button.crafting_out_take_one",
                              "button.crafting_out_auto_place_max",
                              "button.crafting_out_drop_all",
                              "button.crafting_out_drop_one",
                              "button.armor_take_place"};
    // Three places times six actions give eighteen names, such as "button.hotbar_drop_all".
    for (const char* place : {"inventory", "hotbar", "crafting_in"}) {
        for (const char* action : {"_take_all_place_all", "_take_half_place_one", "_auto_place", "_drop_all",
                                   "_drop_one", "_coalesce_stack"}) {
            inventoryButtons.insert(std::string("button.") + place + action);
        }
    }
    // The copy has to come before the erase further down: the survival set keeps
    // "button.armor_take_place" and gains four more armour actions, while the set for the large
    // grids loses its only armour button.
    Names survivalButtons = inventoryButtons;
    for (const char* action : {"_auto_place", "_drop_all", "_drop_one", "_coalesce_stack"}) {
        survivalButtons.insert(std::string("button.armor") + action);
    }
    // The large grid has no armour column: only the survival screen wears.
    inventoryButtons.erase("button.armor_take_place");

    // Each row follows the field order of ScreenCase. The start screen passes its whole binding
    // set as `needed` too, so every one of those names must turn up in its tree; the other rows
    // require just a few telling ones.
    return {
        {"start.screen",
         {"button.menu_play", "button.menu_achievements", "button.menu_options", "button.menu_skins",
          "button.menu_language", "button.menu_feedback", "button.menu_exit"},
         start,
         {},
         start},
        {"xbl_login.screen", {"button.menu_play", "button.menu_exit"}, menu, {}, {"#version"}},
        {"play.default_worlds",
         playButtons,
         play,
         playItems,
         {"#local_world_item_grid_dimension", "#network_world_item_grid_dimension"}},
        {"play.default_friends",
         playButtons,
         play,
         playItems,
         {"#local_world_item_grid_dimension", "#network_world_item_grid_dimension"}},
        {"inventory.survival_screen",
         survivalButtons,
         inventory,
         inventoryItems,
         {"#survival_crafting_output_item", "#crafting_selected_item", "#progress_bar_visible"}},
        {"inventory.crafting_screen",
         inventoryButtons,
         inventory,
         inventoryItems,
         {"#work_bench_output_item", "#crafting_selected_item", "#progress_bar_visible"}},
        {"inventory.stone_cutter_screen",
         inventoryButtons,
         inventory,
         inventoryItems,
         {"#stone_cutter_output_item", "#crafting_selected_item", "#progress_bar_visible"}},
    };
}

// Sample answers, so that the pictures show what a player would see.
class SampleController : public ScreenController {
public:
    // A name without a sample leaves the bag untouched, so the control keeps whatever the property
    // held before.
    void bind(const std::string& name, const std::string& property, PropertyBag& bag) override {
        const auto found = globals.find(name);
        if (found != globals.end()) {
            bag.value[property] = found->second;
        }
    }
    // Looks up the collection and binding names joined by one space, so the keys in `items` must
    // be written in exactly that form.
    void bindCollection(const std::string& collection, int32_t index, const std::string& name,
                        const std::string& property, PropertyBag& bag) override {
        const auto found = items.find(collection + " " + name);
        if (found != items.end() && index >= 0 && !found->second.empty()) {
            // An index past the end takes the last value: with {true, false}, index 2 reads false.
            // The check for an empty list above matters here, because size() - 1 would wrap around
            // to a huge number.
            const size_t i = std::min(static_cast<size_t>(index), found->second.size() - 1);
            bag.value[property] = found->second[i];
        }
    }

    std::map<std::string, Json::Value> globals;
    // "collection binding": the value of each index (the last repeats).
    std::map<std::string, std::vector<Json::Value>> items;
};

// Makes the two-element array in which the sample grid dimensions are given; pair(1, 3) becomes
// [1, 3].
Json::Value pair(int a, int b) {
    Json::Value value(Json::arrayValue);
    value.append(a);
    value.append(b);
    return value;
}

// Every screen gets the same answers except for the gamepad helper, which is shown on the start
// screen alone. Values for bindings that a screen does not have are simply not asked for.
std::unique_ptr<SampleController> sampleFor(const std::string& screen) {
    auto c = std::make_unique<SampleController>();
    c->globals = {{"#version", "v0.12.0"},
                  {"#development_version", ""},
                  {"#playername", "Bruno Kubrin"},
                  {"#button_a_description", "Select"},
                  {"#button_b_description", "Back"},
                  {"#button_x_description", "Take Half"},
                  {"#button_y_description", "Quick Move"},
                  {"#gamepad_helper_visible", screen == "start.screen"},
                  {"#feedback_visible", true},
                  {"#local_world_item_grid_dimension", pair(1, 3)},
                  {"#network_world_item_grid_dimension", pair(1, 3)},
                  {"#local_world_item_count", "3"},
                  {"#network_world_item_count", "3"},
                  {"#crafting_selected_item", -1},
                  {"#progress_bar_visible", false}};
    using V = std::vector<Json::Value>;
    // Lists with three values tell the three sample rows apart; a list with a single value serves
    // every index, since the last value repeats.
    c->items = {
        {"#local_world_item #header", V{"Mossy Hollow", "Redstone Workshop", "Winter Keep"}},
        {"#local_world_item #description_1", V{"Today", "Yesterday", "3 weeks ago"}},
        {"#local_world_item #description_2", V{"Survival", "Creative", "Survival"}},
        {"#local_world_item #file_size", V{"12.3 MB", "0.50 MB", "1.500 GB"}},
        {"#local_world_item #game_type_local", V{true}},
        {"#network_world_item #header", V{"Ada's world", "Kubrin Club", "Looking for the server"}},
        {"#network_world_item #description_1", V{"192.168.1.20", "play.example.org:19132", "10.0.0.7:19132"}},
        {"#network_world_item #description_2", V{"Sunny Meadow", "Our server", "Old server"}},
        {"#network_world_item #player_count", V{"2/8", "Full", "?"}},
        {"#network_world_item #game_online", V{true, true, false}},
        {"#network_world_item #game_offline", V{false, false, true}},
        {"#network_world_item #game_unavailable", V{false}},
        {"#network_world_item #game_type_remote", V{true, false}},
        {"#network_world_item #game_type_external", V{false, true, true}},
        {"#network_world_item #game_type_friend", V{false}},
        {"armor_items #visible", V{true}},
        {"hotbar_items #item_id_aux", V{-1}},
        {"inventory_items #item_id_aux", V{-1}},
        {"crafting_input_items #item_id_aux", V{-1}},
        {"armor_items #item_id_aux", V{-1}},
        {"inventory_items #inventory_stack_count", V{""}},
        {"inventory_items #hover_text", V{"Cobblestone"}},
    };
    return c;
}

// Returns false on a syntax error and leaves the parser's messages in `errors`, which the callers
// print with their failed expectation.
bool readJson(const std::string& text, Json::Value& out, std::string& errors) {
    Json::CharReaderBuilder builder;
    // Definition files may carry comments, and a file with comments must still parse.
    builder["allowComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    return reader->parse(text.data(), text.data() + text.size(), &out, &errors);
}

// (namespace, base) of a key that names a base, split as the loader does.
bool keyBase(const std::string& key, std::string& ns, std::string& base) {
    const size_t at = key.find('@');
    if (at == std::string::npos) {
        return false;
    }
    base = key.substr(at + 1);
    ns.clear();
    if (const size_t dot = base.find('.'); dot != std::string::npos) {
        // The namespace is cut out first, because the next line shortens the string that both
        // parts come from.
        ns = base.substr(0, dot);
        base = base.substr(dot + 1);
    }
    return true;
}

// Sets up a client, a frame and the loaded definitions, and gathers every log line in `reports` so
// that a test can demand silence. Tests use build() to examine a bare control tree, or open() to
// get a running view with a controller and a layout.
class ScreenDefinitionsTest : public WidgetTestEnvironment {
protected:
    // In pixels. At GUI scale 2 this makes a screen of 427 x 240 units.
    static constexpr int kWidth = 854;
    static constexpr int kHeight = 480;

    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        // The sink captures `this`, so it must not outlive the fixture. The lines are copied,
        // since a string_view does not own the text it points to.
        previousSink = Log::setSink([this](std::string_view line) { reports.emplace_back(line); });
        setGuiScale(2.0f);
        makeClient(kWidth, kHeight);
        useFrame(kWidth, kHeight);
        // The repository is one instance shared by the whole process, so TearDown() clears it to
        // keep these definitions out of other tests.
        UIDefRepository::instance().loadDefinitions("ui/_ui_defs.json");
    }
    void TearDown() override {
        // The view and the render context were made with the client, so both go before the base
        // class takes its environment down.
        view.reset();
        ui.reset();
        UIDefRepository::instance().clear();
        // Puts back the sink found in SetUp(), so that later log lines no longer reach the
        // `reports` of a destroyed fixture.
        Log::setSink(previousSink);
        WidgetTestEnvironment::TearDown();
    }

    // The ids come from the client's own input handler, so this can be used only after
    // makeClient().
    const ButtonIdRegistry& registry() const { return client->getInputHandler()->getButtonIdRegistry(); }

    // The registry is asked by name, so the way back from an id is to try every name the files
    // use. An id that matches none gives "?", which is in no expected set, so the caller's check
    // fails.
    std::string buttonName(uint16_t id) const {
        for (const std::string& name : allButtonNames()) {
            if (registry().getButtonId(name) == id) {
                return name;
            }
        }
        return "?";
    }
    // Every name a definition file gives a button.
    static Names allButtonNames() {
        Names names;
        for (const auto& [path, file] : listedFiles()) {
            collectButtonNames(file, names);
        }
        return names;
    }
    // Goes through nested objects and arrays to any depth, picking up the string values of the
    // three keys that name buttons. Strings, numbers and other plain values end the recursion.
    static void collectButtonNames(const Json::Value& value, Names& names) {
        if (value.isObject()) {
            for (const std::string& key : value.getMemberNames()) {
                if ((key == "from_button_id" || key == "to_button_id" ||
                     key == "scrollbar_box_track_button") &&
                    value[key].isString()) {
                    names.insert(value[key].asString());
                }
                collectButtonNames(value[key], names);
            }
        } else if (value.isArray()) {
            for (const Json::Value& element : value) {
                collectButtonNames(element, names);
            }
        }
    }

    // The files of the list, parsed, by path.
    static std::map<std::string, Json::Value> listedFiles() {
        // Reads the files straight from the asset folder and not through the repository, so the
        // tests see keys, bases and templates as they are written.
        const fs::path root = TestAppPlatform::repositoryAssetRoot();
        std::map<std::string, Json::Value> files;
        Json::Value list;
        std::string errors;
        EXPECT_TRUE(readJson(readText(root / "ui/_ui_defs.json"), list, errors)) << errors;
        for (const Json::Value& path : list["ui_defs"]) {
            Json::Value file;
            // A failed expectation does not stop the loop: the file still enters the map, and its
            // path is part of the message.
            EXPECT_TRUE(readJson(readText(root / path.asString()), file, errors))
                << path.asString() << errors;
            files[path.asString()] = file;
        }
        return files;
    }
    // A file that cannot be opened gives an empty string, which readJson() then rejects. Binary
    // mode keeps line ends as they are.
    static std::string readText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Replaces the factory with one made for this screen. It stays in the member because callers
    // need it afterwards, either to build grid templates or to hand it over to the view. A null
    // result means that no tree was built.
    std::shared_ptr<UIControl> build(const std::string& name) {
        factory = std::make_unique<UIControlFactory>(registry(), nullptr, name);
        return factory->createControlTree(name);
    }

    // At the GUI size of the frame unless another is given.
    void open(const std::string& name, std::unique_ptr<ScreenController> controller, int32_t guiWidth = 0,
              int32_t guiHeight = 0) {
        std::shared_ptr<UIControl> root = build(name);
        // An ASSERT in a helper ends only the helper, not the test that called it. That is why
        // each test checks `view` again after open().
        ASSERT_NE(root, nullptr) << name;
        // The view takes over the factory along with the controls, so the member is empty from
        // here until the next build().
        view = std::make_unique<ScreenView>(registry(), std::move(controller), std::move(root),
                                            std::move(factory));
        // A size of zero or less selects the frame's own size: 854 x 0.5 = 427 by 480 x 0.5 = 240
        // units.
        view->init(*client, guiWidth > 0 ? guiWidth : static_cast<int32_t>(kWidth * invGuiScale),
                   guiHeight > 0 ? guiHeight : static_cast<int32_t>(kHeight * invGuiScale));
    }

    std::vector<std::string> reports;
    Log::Sink previousSink;
    std::unique_ptr<UIControlFactory> factory;
    std::unique_ptr<KubrinUIRenderContext> ui;
    std::unique_ptr<ScreenView> view;
};

// Bases of definitions and of children, grid templates and textures, file
// by file as written.
TEST_F(ScreenDefinitionsTest, EveryBaseTemplateAndTextureExists) {
    const fs::path images = fs::path(TestAppPlatform::repositoryAssetRoot()) / "images";
    const auto files = listedFiles();
    // With an empty list the loop below would check nothing and pass, so a minimum number of files
    // is required.
    ASSERT_GE(files.size(), 5u);
    for (const auto& [path, file] : files) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(file.isObject());
        ASSERT_TRUE(file["namespace"].isString());
        const std::string fileNamespace = file["namespace"].asString();
        // Walks a definition or child, checking its own key's base too.
        std::function<void(const std::string&, const Json::Value&)> walk = [&](const std::string& key,
                                                                               const Json::Value& def) {
            std::string ns, base;
            // An empty namespace means the file's own: "play@button" in a file of namespace
            // "start" has to find "button" in "start".
            if (keyBase(key, ns, base)) {
                EXPECT_FALSE(
                    UIDefRepository::instance().getDefinition(ns.empty() ? fileNamespace : ns, base).isNull())
                    << key;
            }
            // JsonCpp allows isMember() on objects but not on plain values, so those have to leave
            // here.
            if (!def.isObject()) {
                return;
            }
            if (def.isMember("grid_item_template")) {
                std::string templateName = def["grid_item_template"].asString();
                const size_t dot = templateName.find('.');
                const std::string templateNs =
                    dot == std::string::npos ? fileNamespace : templateName.substr(0, dot);
                // Without a dot, `dot` is npos and dot + 1 wraps to 0, so substr() returns the
                // whole name. With "common.cell" it returns "cell".
                EXPECT_FALSE(UIDefRepository::instance()
                                 .getDefinition(templateNs, templateName.substr(dot + 1))
                                 .isNull())
                    << templateName;
            }
            if (def.isMember("texture")) {
                // The path is taken as written below the images folder, so it has to include the
                // file's extension.
                EXPECT_TRUE(fs::is_regular_file(images / def["texture"].asString()))
                    << def["texture"].asString();
            }
            // `def` is const, so a definition without "controls" yields a null value and the loop
            // does nothing; no member is added.
            for (const Json::Value& child : def["controls"]) {
                // Each child is an object with a single key, its name with an optional base, as in
                // {"title@label": {...}}. The assertion leaves only this call of the walk; the
                // other definitions are still checked.
                ASSERT_TRUE(child.isObject() && child.size() == 1) << key;
                const std::string childKey = child.getMemberNames().front();
                walk(childKey, child[childKey]);
            }
        };
        for (const std::string& key : file.getMemberNames()) {
            // Plain entries such as "namespace" are not definitions and are passed over.
            if (file[key].isObject()) {
                walk(key, file[key]);
            }
        }
    }
}

// Each screen's tree: built silently, every link found, every button known
// and each id of its controller mapped, every binding one that its
// controller answers, every "#" text bound, collection parts inside the
// cells of a grid that has items.
TEST_F(ScreenDefinitionsTest, EveryScreenBuildsWithItsLinksButtonsAndBindings) {
    for (const ScreenCase& screen : screenCases()) {
        SCOPED_TRACE(screen.name);
        // Drops lines left from loading or from the screen before, so the check for silence at the
        // end concerns this screen alone.
        reports.clear();
        std::shared_ptr<UIControl> root = build(screen.name);
        ASSERT_NE(root, nullptr);

        // Gathered over the whole tree and compared after the loop with what the case demands.
        Names mapped, bound;
        // The tree, and one item of each grid template: what bound grids grow.
        const auto everything = [](const std::shared_ptr<UIControl>&) { return true; };
        std::vector<std::shared_ptr<UIControl>> all = root->findAll(everything);
        // Keeps the template roots alive. Children refer to their parents weakly, and the search
        // for an enclosing cell further down has to be able to climb up to the root.
        std::vector<std::shared_ptr<UIControl>> items;
        Names templates;
        // The body appends to `all`, which may move its storage, so the loop goes by index and
        // holds its own copy of the pointer. Parts of templates are thereby checked like the rest
        // of the tree, including grids nested inside a template.
        for (size_t i = 0; i < all.size(); ++i) {
            const std::shared_ptr<UIControl> control = all[i];
            SCOPED_TRACE(control->name);
            // insert() succeeds once for each name, so a template shared by several grids is built
            // a single time, and a grid that names a template already seen cannot make the loop
            // run forever.
            if (const auto* grid = control->getComponent<GridComponent>();
                grid != nullptr && templates.insert(grid->itemTemplate).second &&
                !grid->itemTemplate.empty()) {
                std::shared_ptr<UIControl> item = factory->createControlTree(grid->itemTemplate);
                ASSERT_NE(item, nullptr) << grid->itemTemplate;
                EXPECT_NE(item->getComponent<GridItemComponent>(), nullptr);
                for (const auto& part : item->findAll(everything)) {
                    all.push_back(part);
                }
                items.push_back(std::move(item));
            }
            // The links are weak pointers to controls in the tree; one that has expired points to
            // no living control.
            if (const auto* button = control->getComponent<ButtonComponent>()) {
                EXPECT_FALSE(button->defaultControl.expired());
                EXPECT_FALSE(button->hoverControl.expired());
                EXPECT_FALSE(button->pressedControl.expired());
            }
            if (const auto* tab = control->getComponent<TabComponent>()) {
                EXPECT_FALSE(tab->tabContent.expired());
            }
            if (const auto* scrollbar = control->getComponent<ScrollbarComponent>()) {
                EXPECT_FALSE(scrollbar->box.expired());
                EXPECT_NE(scrollbar->trackButtonId, 0xFFFF);
            }
            if (const auto* custom = control->getComponent<CustomRenderComponent>()) {
                EXPECT_NE(custom->getRenderer(), nullptr);
            }
            if (const auto* grid = control->getComponent<GridComponent>();
                grid && !grid->itemTemplate.empty()) {
                // A grid with a template needs a source for its size: a dimension binding or fixed
                // counts. With no binding, 0 columns x 3 rows would hold no cells and fails.
                EXPECT_FALSE(grid->dimensionBinding.empty() && grid->columns * grid->rows == 0);
            }
            if (const auto* input = control->getComponent<InputComponent>()) {
                for (const ButtonMapping& mapping : input->buttonMappings) {
                    EXPECT_NE(mapping.fromButtonId, 0xFFFF);
                    EXPECT_NE(mapping.toButtonId, 0xFFFF);
                    // Turned back into a name so that it can be compared with the case and shown
                    // in the message; "?" fails the check that follows.
                    const std::string to = buttonName(mapping.toButtonId);
                    EXPECT_TRUE(screen.buttons.contains(to) || kViewButtons.contains(to)) << to;
                    mapped.insert(to);
                }
            }
            const PropertyBag& bag = control->getPropertyBag();
            // Empty for controls outside a collection. Otherwise it is the key under which the
            // allowed item bindings are looked up.
            const std::string collection = bag.getString("#collection_name", "");
            Names properties;
            if (const auto* bindings = control->getComponent<DataBindingComponent>()) {
                for (const DataBinding& binding : bindings->bindings) {
                    // The names of the properties that this control's bindings fill, needed for
                    // the check of "#" texts below.
                    properties.insert(binding.getPropertyName());
                    bound.insert(binding.bindingName);
                    // An item binding is checked only against the names of its own collection, so
                    // "#header" passes within a world list but not within the hotbar. Any other
                    // kind has to be one of the global bindings.
                    if (binding.type == DataBinding::Type::Collection) {
                        const auto found = screen.collections.find(collection);
                        // This has to be an assertion that stops, because the next line
                        // dereferences the iterator.
                        ASSERT_NE(found, screen.collections.end()) << collection;
                        EXPECT_TRUE(found->second.contains(binding.bindingName)) << binding.bindingName;
                    } else {
                        EXPECT_TRUE(screen.bindings.contains(binding.bindingName)) << binding.bindingName;
                    }
                }
            }
            if (!collection.empty()) {
                // Only the cells of a grid get a "#collection_index".
                bool inCell = false;
                // The climb begins at the control itself, so the root of a cell counts as being
                // inside it.
                for (auto up = control; up != nullptr && !inCell; up = up->getParent().lock()) {
                    inCell = up->getComponent<GridItemComponent>() != nullptr;
                }
                EXPECT_TRUE(inCell);
            }
            // A text such as "#header" stands for a property, so a binding on the same control has
            // to supply it.
            if (const auto* text = control->getComponent<TextComponent>();
                text && text->text.starts_with("#")) {
                EXPECT_TRUE(properties.contains(text->text)) << text->text;
            }
        }
        // The opposite direction of the checks in the loop: those reject targets the case does not
        // know, while this finds buttons that nothing on the screen maps to.
        for (const std::string& button : screen.buttons) {
            EXPECT_TRUE(mapped.contains(button)) << button;
        }
        for (const std::string& binding : screen.needed) {
            EXPECT_TRUE(bound.contains(binding)) << binding;
        }
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty vector.
        EXPECT_TRUE(reports.empty()) << reports.front();
    }
}

// Each screen laid out and drawn as a player sees it at 854 x 480 pixels
// (GUI scale 2), with the English texts and sample values; the pictures are
// written beside the test. Cells of bound grids get their indices, and
// nothing is reported.
TEST_F(ScreenDefinitionsTest, EveryScreenDrawsWithSampleValues) {
    // The current language is shared state, so it is set back to null at the end of the test.
    I18n::loadLanguages(*images);
    I18n::setCurrent(I18n::getLanguage("en_US"));
    ui = std::make_unique<KubrinUIRenderContext>(*client, &RenderMaterialGroup::common);
    for (const ScreenCase& screen : screenCases()) {
        SCOPED_TRACE(screen.name);
        reports.clear();
        open(screen.name, sampleFor(screen.name));
        // Without this stop, a screen that failed to open would lead to a null view being used
        // below.
        ASSERT_NE(view, nullptr);
        // Two bound grids regrow over two relayouts: the second comes with
        // the first tick.
        view->tick();
        if (std::string(screen.name) == "start.screen") {
            view->handlePointer(213.0f, 108.0f); // over Play
        } else if (std::string(screen.name) == "play.default_worlds") {
            view->handlePointer(150.0f, 95.0f); // over the second world
        } else if (std::string(screen.name) == "inventory.survival_screen") {
            // The client takes the mouse position in pixels, twice the GUI units that the view
            // takes at scale 2. Both have to point at the same cell.
            client->setMousePosition(2 * 196, 2 * 152); // over a cell, with its name
            view->handlePointer(196.0f, 152.0f);
        }
        // The pointer was placed after the first tick, so another one runs before anything is
        // drawn.
        view->tick();

        // Picks every control that belongs to a collection, now from the live tree with its grids
        // grown. Each must have been given an integer index, or its item bindings would not know
        // which entry to ask for.
        const auto cells = view->getRoot()->findAll([](const std::shared_ptr<UIControl>& c) {
            return !c->getPropertyBag().getString("#collection_name", "").empty();
        });
        for (const auto& cell : cells) {
            EXPECT_TRUE(cell->getPropertyBag().get("#collection_index").isInt()) << cell->name;
        }

        clear(0.45f, 0.6f, 0.85f, 1.0f); // a sky behind the inventories
        // Read back from the frame instead of computed, because 0.45 x 255 = 114.75 has to be
        // rounded to a byte. The pixel must be taken before the screen is drawn over it.
        const std::array<uint8_t, 4> sky = at(frame(), 0, 0);
        view->render(*ui);
        ui->endFrame();
        const std::string picture = std::string("screen_") + screen.name + ".png";
        EXPECT_TRUE(writeFrame(picture));
        // Most of the frame is drawn over.
        const std::vector<uint8_t> pixels = frame();
        size_t untouched = 0;
        // Steps through the frame four bytes at a time and compares only the three colour bytes,
        // leaving alpha out. A drawn pixel that happens to have the sky's colour counts as
        // untouched.
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            untouched += pixels[i] == sky[0] && pixels[i + 1] == sky[1] && pixels[i + 2] == sky[2] ? 1 : 0;
        }
        // size() / 4 is the number of pixels, 854 x 480 = 409920, so fewer than 40992 may still
        // show the sky.
        EXPECT_LT(untouched, pixels.size() / 4 / 10) << picture;
        EXPECT_TRUE(reports.empty()) << reports.front();
        // Leaves the pointer null, so that a failure to open the next screen is noticed and the
        // old view is not tested again.
        view.reset();
    }
    I18n::setCurrent(nullptr);
}

// Each screen laid out at the GUI sizes of the common windows: 854 x 480
// at scale 3 (284 x 160 units), 1280 x 720 and 1920 x 1080 at scale 4.
// Every visible control lies inside the screen, except in a control that
// clips its children (the lists scroll there) and what follows the pointer.
TEST_F(ScreenDefinitionsTest, EveryScreenFitsTheCommonWindowSizes) {
    // Sizes in GUI units, with fractions cut off: 854 / 3 is 284.67 and becomes 284.
    const std::pair<int32_t, int32_t> sizes[] = {{284, 160}, {320, 180}, {480, 270}};
    for (const ScreenCase& screen : screenCases()) {
        for (const auto& [w, h] : sizes) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(w) + " x " + std::to_string(h));
            open(screen.name, sampleFor(screen.name), w, h);
            ASSERT_NE(view, nullptr);
            view->tick();
            // As in the drawing test, two ticks give the bound grids time to finish growing before
            // positions are measured.
            view->tick();
            // Inside a scrolling list, or with what the pointer carries.
            const auto exempt = [](const std::shared_ptr<UIControl>& control) {
                for (auto up = control; up != nullptr; up = up->getParent().lock()) {
                    const auto* layout = up->getComponent<LayoutComponent>();
                    // A control that clips is exempt only through a parent, so the list itself
                    // must still fit while its contents may reach outside. A control that follows
                    // the cursor is exempt together with everything inside it.
                    if ((up != control && up->clipsChildren) ||
                        (layout != nullptr && layout->followsCursor)) {
                        return true;
                    }
                }
                return false;
            };
            const auto shown =
                view->getRoot()->findAllVisible([](const std::shared_ptr<UIControl>&) { return true; });
            for (const std::shared_ptr<UIControl>& control : shown) {
                if (exempt(control)) {
                    continue;
                }
                EXPECT_GE(control->x, 0.0f) << control->name;
                EXPECT_GE(control->y, 0.0f) << control->name;
                // Touching the edge is allowed: at width 284, a control at 264 that is 20 wide
                // ends at exactly 284 and fits.
                EXPECT_LE(control->x + control->width, static_cast<float>(w)) << control->name;
                EXPECT_LE(control->y + control->height, static_cast<float>(h)) << control->name;
            }
            view.reset();
        }
    }
}

// Finds the name plate among the visible controls by its name "player" and compares its rectangle
// with the title and with each control whose name ends in "_button". Hidden controls take no part.
TEST_F(ScreenDefinitionsTest, TheStartScreensNamePlateCoversNeitherTheMenuNorTheTitle) {
    const std::pair<int32_t, int32_t> sizes[] = {{284, 160}, {320, 180}, {480, 270}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        open("start.screen", sampleFor("start.screen"), w, h);
        ASSERT_NE(view, nullptr);
        view->tick();
        const auto shown =
            view->getRoot()->findAllVisible([](const std::shared_ptr<UIControl>&) { return true; });
        std::shared_ptr<UIControl> plate;
        for (const std::shared_ptr<UIControl>& control : shown) {
            if (control->name == "player") {
                plate = control;
            }
        }
        ASSERT_NE(plate, nullptr);
        int32_t checked = 0;
        for (const std::shared_ptr<UIControl>& control : shown) {
            const std::string& name = control->name;
            // The length is tested first, because size() - 7 would wrap around for a shorter name
            // and compare() would throw.
            if (name != "title" && (name.size() < 7 || name.compare(name.size() - 7, 7, "_button") != 0)) {
                continue;
            }
            ++checked;
            // Two rectangles are apart when one lies wholly to the left, right, above or below the
            // other. Shared edges count as apart: a plate that ends at 60 beside a button that
            // starts at 60 passes.
            const bool apart =
                plate->x + plate->width <= control->x || control->x + control->width <= plate->x ||
                plate->y + plate->height <= control->y || control->y + control->height <= plate->y;
            EXPECT_TRUE(apart) << name;
        }
        // Controls are chosen by name, so a renamed one would silently drop out of the comparison;
        // the minimum count makes that show.
        EXPECT_GE(checked, 8) << "the title and the seven buttons";
        view.reset();
    }
}

// The splash keeps inside its box (its renderer's rule), which lies clear
// of every button and of the name plate at the common sizes.
TEST_F(ScreenDefinitionsTest, TheStartScreensSplashBoxCoversNoButtonNorTheNamePlate) {
    const std::pair<int32_t, int32_t> sizes[] = {{284, 160}, {320, 180}, {480, 270}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        open("start.screen", sampleFor("start.screen"), w, h);
        ASSERT_NE(view, nullptr);
        view->tick();
        const auto shown =
            view->getRoot()->findAllVisible([](const std::shared_ptr<UIControl>&) { return true; });
        std::shared_ptr<UIControl> splash;
        for (const std::shared_ptr<UIControl>& control : shown) {
            // Tests the control's whole box, not the text drawn in it, so the result does not
            // depend on which splash is shown.
            if (control->name == "splash") {
                splash = control;
            }
        }
        // A missing or hidden splash stops the test here, before its size is read.
        ASSERT_NE(splash, nullptr);
        // Room for a few letters at the least.
        EXPECT_GE(splash->width, 60.0f);
        EXPECT_GE(splash->height, 30.0f);
        int32_t checked = 0;
        for (const std::shared_ptr<UIControl>& control : shown) {
            const std::string& name = control->name;
            // The same choice by name as for the plate, with "player" in place of the title. The
            // title is not compared, so the box is free to overlap it.
            if (name != "player" && (name.size() < 7 || name.compare(name.size() - 7, 7, "_button") != 0)) {
                continue;
            }
            ++checked;
            // Being clear on one axis is enough: boxes that share the same rows still pass when
            // their columns do not overlap.
            const bool apart =
                splash->x + splash->width <= control->x || control->x + control->width <= splash->x ||
                splash->y + splash->height <= control->y || control->y + control->height <= splash->y;
            EXPECT_TRUE(apart) << name;
        }
        EXPECT_GE(checked, 8) << "the plate and the seven buttons";
        view.reset();
    }
}

} // namespace
