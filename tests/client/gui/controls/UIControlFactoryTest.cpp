/*
 * Feeds JSON definitions to the control factory and inspects the tree of controls that comes out.
 * Each test first defines a namespace, then builds a control by name, then looks at children,
 * components and linked controls. Building resolves a definition, creates the control with the
 * components of its type, adds its children and finally connects controls that refer to each other
 * by name. Problems do not stop the build: the offending part is left out and, for unknown types
 * and self-containing definitions, a message lands in the shared list of reports.
 */
#include "client/gui/controls/UIControlFactory.h"

#include "client/gui/controls/ButtonComponent.h"
#include "client/gui/controls/CustomRenderComponent.h"
#include "client/gui/controls/DataBindingComponent.h"
#include "client/gui/controls/GridComponent.h"
#include "client/gui/controls/InputComponent.h"
#include "client/gui/controls/LayoutComponent.h"
#include "client/gui/controls/ScrollbarComponent.h"
#include "client/gui/controls/SoundComponent.h"
#include "client/gui/controls/SpriteComponent.h"
#include "client/gui/controls/TabComponent.h"
#include "client/gui/controls/TextComponent.h"
#include "client/gui/controls/UITestSupport.h"
#include "client/gui/controls/renderers/InventoryItemRenderer.h"
#include "client/gui/controls/renderers/NameTagRenderer.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

class UIControlFactoryTest : public UIDefinitionTest {};

// The classes of a control's components, in order.
std::vector<std::string> componentKinds(const UIControl& control) {
    std::vector<std::string> kinds;
    for (size_t i = 0; i < control.getComponentCount(); ++i) {
        const UIComponent& c = control.getComponentAt(i);
        // Each component is tried against every class in the table. If two entries matched, the
        // later one would win, and a class missing from the table shows as "?", which makes the
        // comparison fail instead of passing unnoticed.
        const std::pair<const char*, bool> known[] = {
            {"Button", dynamic_cast<const ButtonComponent*>(&c) != nullptr},
            {"Custom", dynamic_cast<const CustomRenderComponent*>(&c) != nullptr},
            {"Binding", dynamic_cast<const DataBindingComponent*>(&c) != nullptr},
            {"Grid", dynamic_cast<const GridComponent*>(&c) != nullptr},
            {"GridItem", dynamic_cast<const GridItemComponent*>(&c) != nullptr},
            {"Input", dynamic_cast<const InputComponent*>(&c) != nullptr},
            {"Layout", dynamic_cast<const LayoutComponent*>(&c) != nullptr},
            {"Scrollbar", dynamic_cast<const ScrollbarComponent*>(&c) != nullptr},
            {"ScrollbarBox", dynamic_cast<const ScrollbarBoxComponent*>(&c) != nullptr},
            {"Sound", dynamic_cast<const SoundComponent*>(&c) != nullptr},
            {"Sprite", dynamic_cast<const SpriteComponent*>(&c) != nullptr},
            {"Tab", dynamic_cast<const TabComponent*>(&c) != nullptr},
            {"Text", dynamic_cast<const TextComponent*>(&c) != nullptr},
        };
        std::string kind = "?";
        for (const auto& [name, is] : known) {
            if (is) {
                kind = name;
            }
        }
        kinds.push_back(kind);
    }
    return kinds;
}

// The child is written as "@t.kind" with nothing before the @, so it has no name of its own and
// falls back on the default of its type. Types without a default end up as "Undefined".
TEST_F(UIControlFactoryTest, EveryKindGetsItsComponentsInOrderAndItsDefaultName) {
    struct Case {
        const char* type;
        const char* name;
        // The order is part of the check, not just the set: an input panel has Layout before
        // Input, a button has them the other way round.
        std::vector<std::string> components;
    } cases[] = {
        {"custom", "Undefined", {"Custom", "Binding", "Layout"}},
        {"button", "button", {"Button", "Binding", "Input", "Layout", "Sound"}},
        {"tab", "tab", {"Binding", "Input", "Layout", "Sound", "Tab"}},
        {"grid", "Undefined", {"Binding", "Layout", "Grid"}},
        {"grid_item", "Undefined", {"Layout", "GridItem"}},
        {"image", "Undefined", {"Binding", "Layout", "Sprite"}},
        {"label", "label", {"Binding", "Layout", "Text"}},
        {"panel", "panel", {"Binding", "Layout"}},
        {"input_panel", "input_panel", {"Binding", "Layout", "Input"}},
        {"scrollbar", "scrollbar", {"Scrollbar", "Input", "Layout"}},
        {"scrollbar_box", "scrollbar_box", {"ScrollbarBox", "Input", "Layout"}},
        {"screen", "root", {"Binding", "Input"}},
    };
    for (const Case& c : cases) {
        // The type is spliced into the JSON, so every round defines the holder and the kind anew
        // under the same names.
        define({std::string(R"({"namespace": "t", "holder": {"type": "panel", "controls": [{"@t.kind": {}}]},
                                "kind": {"type": ")") +
                c.type + "\"}}"});
        const std::shared_ptr<UIControl> holder = build("t.holder");
        ASSERT_NE(holder, nullptr) << c.type;
        // Checked with ASSERT because the next statement takes the first child.
        ASSERT_EQ(holder->getChildren().size(), 1u) << c.type;
        const UIControl& control = *holder->getChildren()[0];
        EXPECT_EQ(control.name, c.name) << c.type;
        EXPECT_EQ(componentKinds(control), c.components) << c.type;
    }
}

TEST_F(UIControlFactoryTest, PropertiesReachTheirComponents) {
    // Several values are deliberately of the wrong kind or too short: a number for "visible", a
    // string for "always_handle_pointer", one number for "uv_size", two for "color", and a bare 3
    // among the bindings. The expectations below show what each of them turns into.
    define({R"({"namespace": "t", "screen": {"type": "screen", "visible": false, "z_order": 4,
        "property_bag": {"x": 1}, "bindings": [{"binding_name": "b"}],
        "controls": [
          {"lab": {"type": "label", "text": "hello", "alignment": "left", "shadow": true, "alpha": 0.5,
                   "font_size": "small", "z_order": 3, "visible": 1, "clips_children": true,
                   "anchor_from": "top_left", "anchor_to": "bottom_right", "draggable": "vertical",
                   "property_bag": {"#p": "v"}, "binding_collection_name": "items",
                   "bindings": [{"binding_type": "collection", "binding_name": "n", "binding_name_override": "#o"},
                                {"binding_name_override": "skipped"}, 3, {"binding_name": "g"}]}},
          {"btn": {"type": "button", "sound_name": "random.click", "sound_volume": 0.3, "sound_pitch": 1,
                   "focus_enabled": true, "always_handle_pointer": "yes",
                   "button_mappings": [
                     {"from_button_id": "button.menu_select", "to_button_id": "button.unknown",
                      "condition": "gesture", "scope": "view"},
                     {"from_button_id": "button.menu_ok", "condition": "focus"},
                     {"from_button_id": "button.menu_ok", "to_button_id": "button.menu_ok", "condition": "x"}]}},
          {"img": {"type": "image", "texture": "gui/gui.png", "uv": [4, 8], "uv_size": [16], "color": [0, 1],
                   "nineslice_size": 2.0}},
          {"c1": {"type": "custom", "renderer": "name_tag_renderer"}},
          {"c2": {"type": "custom", "renderer": "nothing_renderer"}}]}})"});
    const std::shared_ptr<UIControl> root = build("screen");
    ASSERT_NE(root, nullptr);
    // The screen ignores the common properties.
    EXPECT_EQ(root->name, "screen");
    // The definition asks for false and for a z order of 4, yet the screen keeps true and -1 and
    // gets no property bag. Its bindings are read all the same.
    EXPECT_TRUE(root->visible);
    EXPECT_EQ(root->zOrder, -1);
    EXPECT_FALSE(root->getPropertyBag().isObject());
    EXPECT_EQ(root->getComponent<DataBindingComponent>()->bindings.size(), 1u);

    const std::shared_ptr<UIControl> lab = findControlByName(root, "lab");
    // "visible" is the number 1, which is not a JSON boolean and reads as false.
    EXPECT_FALSE(lab->visible);
    EXPECT_EQ(lab->zOrder, 3);
    EXPECT_TRUE(lab->clipsChildren);
    EXPECT_EQ(lab->getPropertyBag().getString("#p", ""), "v");
    // The collection name is stored in the property bag beside the definition's own "#p".
    EXPECT_EQ(lab->getPropertyBag().getString("#collection_name", ""), "items");
    // Two of four entries survive: the one without a binding name and the bare number are skipped.
    // The last entry names no type and becomes Global, while the first is known by its override
    // "#o" instead of "n".
    const auto& bindings = lab->getComponent<DataBindingComponent>()->bindings;
    ASSERT_EQ(bindings.size(), 2u);
    EXPECT_EQ(bindings[0].type, DataBinding::Type::Collection);
    EXPECT_EQ(bindings[0].getPropertyName(), "#o");
    EXPECT_EQ(bindings[1].type, DataBinding::Type::Global);
    const TextComponent& text = *lab->getComponent<TextComponent>();
    EXPECT_EQ(text.text, "hello");
    EXPECT_EQ(text.alignment, 0);
    EXPECT_TRUE(text.shadow);
    // 0.5 is exact in binary and can be compared directly; the 0.3 of the sound volume is not,
    // hence the tolerant comparison there.
    EXPECT_EQ(text.alpha, 0.5f);
    EXPECT_EQ(text.fontSize, 0);
    const LayoutComponent& layout = *lab->getComponent<LayoutComponent>();
    EXPECT_EQ(layout.anchorFrom, AnchorPoint::TopLeft);
    EXPECT_EQ(layout.anchorTo, AnchorPoint::BottomRight);
    EXPECT_EQ(layout.draggable, DragDirection::Vertical);

    const std::shared_ptr<UIControl> btn = findControlByName(root, "btn");
    const SoundComponent& sound = *btn->getComponent<SoundComponent>();
    EXPECT_EQ(sound.soundName, "random.click");
    EXPECT_FLOAT_EQ(sound.volume, 0.3f);
    // The pitch is written as the integer 1, so whole numbers are accepted where a float is
    // wanted.
    EXPECT_EQ(sound.pitch, 1.0f);
    const InputComponent& input = *btn->getComponent<InputComponent>();
    EXPECT_TRUE(input.focusEnabled);
    // The string "yes" does not count as true.
    EXPECT_FALSE(input.alwaysHandlePointer);
    // Three mappings are defined and two are kept.
    ASSERT_EQ(input.buttonMappings.size(), 2u);
    EXPECT_EQ(input.buttonMappings[0].fromButtonId, id("button.menu_select"));
    // A target button whose name is not known does not cost the mapping its place: it stays, with
    // 0xFFFF as the target.
    EXPECT_EQ(input.buttonMappings[0].toButtonId, 0xFFFF);
    EXPECT_EQ(input.buttonMappings[0].condition, MappingCondition::Gesture);
    EXPECT_EQ(input.buttonMappings[0].scope, MappingScope::View);
    EXPECT_EQ(input.buttonMappings[0].lastGestureState, 2);
    EXPECT_EQ(input.buttonMappings[1].condition, MappingCondition::Always);
    EXPECT_EQ(input.buttonMappings[1].scope, MappingScope::Controller);

    const SpriteComponent& sprite = *findControlByName(root, "img")->getComponent<SpriteComponent>();
    EXPECT_EQ(sprite.texture, "gui/gui.png");
    // With only one number in "uv_size" the width is 16 and the height becomes 1.
    EXPECT_EQ((std::array{sprite.u, sprite.v, sprite.uvWidth, sprite.uvHeight}),
              (std::array{4.0f, 8.0f, 16.0f, 1.0f}));
    // "color" gives red 0 and green 1; the missing blue and alpha become 1.
    EXPECT_EQ((std::array{sprite.color.r, sprite.color.g, sprite.color.b, sprite.color.a}),
              (std::array{0.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(sprite.nineSliceSize, 2.0f);

    const auto& renderer =
        findControlByName(root, "c1")->getComponent<CustomRenderComponent>()->getRenderer();
    // The cast is checked before the static_cast in the next statement relies on it.
    ASSERT_NE(dynamic_cast<NameTagRenderer*>(renderer.get()), nullptr);
    EXPECT_EQ(static_cast<NameTagRenderer&>(*renderer).getText(), "#playername");
    // An unknown renderer name still yields the component, only with no renderer in it, so code
    // that draws has to allow for null.
    EXPECT_EQ(findControlByName(root, "c2")->getComponent<CustomRenderComponent>()->getRenderer(), nullptr);
}

// References by name can point at controls that are built later, so they are resolved after the
// whole tree is there. The links are weak pointers: they keep no control alive and are locked
// before use.
TEST_F(UIControlFactoryTest, NamesAreLinkedOnceTheTreeExists) {
    define({R"({"namespace": "t", "screen": {"type": "screen", "controls": [
        {"b": {"type": "button", "default_control": "b", "hover_control": "outside", "pressed_control": "p",
               "controls": [{"p": {"type": "panel"}}]}},
        {"outside": {"type": "panel"}},
        {"tab": {"type": "tab", "tab_group": 2, "tab_index": 1, "tab_content": "content"}},
        {"deep": {"type": "panel", "controls": [{"content": {"type": "panel", "z_order": 2}}]}},
        {"content": {"type": "panel", "z_order": 1}},
        {"bar": {"type": "scrollbar", "scrollbar_box": "box", "scrollbar_box_track_button": "button.menu_select",
                 "controls": [{"box": {"type": "scrollbar_box"}}]}}]}})"});
    const std::shared_ptr<UIControl> root = build("screen");
    ASSERT_NE(root, nullptr);
    const std::shared_ptr<UIControl> b = findControlByName(root, "b");
    const ButtonComponent& button = *b->getComponent<ButtonComponent>();
    // The button names itself as its default control, so the search for a state's control begins
    // with the button and not with its children.
    EXPECT_EQ(button.defaultControl.lock(), b);
    // "outside" exists, but as a sibling. A button finds only itself and what lies below it, so
    // the link stays empty.
    EXPECT_TRUE(button.hoverControl.expired());
    EXPECT_EQ(button.pressedControl.lock(), findControlByName(b, "p"));
    // Linking updated the state: the pressed control is hidden while idle.
    EXPECT_FALSE(findControlByName(b, "p")->visible);
    // The tab's content is the first of that name, breadth first.
    const TabComponent& tab = *findControlByName(root, "tab")->getComponent<TabComponent>();
    EXPECT_EQ(tab.tabGroup, 2);
    EXPECT_EQ(tab.tabIndex, 1);
    // The z order serves as a marker to tell the two controls named "content" apart. The one
    // inside "deep" comes earlier in the definition and has 2, but it lies a level lower, so the
    // outer one with 1 is found first.
    EXPECT_EQ(tab.getContent().lock()->zOrder, 1);
    const std::shared_ptr<UIControl> bar = findControlByName(root, "bar");
    const std::shared_ptr<UIControl> box = findControlByName(root, "box");
    // The bar and its box are linked both ways: the bar finds the box by name, and the box gets
    // the bar as its track.
    EXPECT_EQ(bar->getComponent<ScrollbarComponent>()->box.lock(), box);
    EXPECT_EQ(box->getComponent<ScrollbarBoxComponent>()->track.lock(), bar);
    EXPECT_EQ(bar->getComponent<ScrollbarComponent>()->trackButtonId, id("button.menu_select"));
}

TEST_F(UIControlFactoryTest, UnknownTypesAreReportedAndLeftOut) {
    define({R"({"namespace": "t", "screen": {"type": "screen", "controls": [
        {"a": {"type": "panel"}}, {"b": {"type": "dial"}}, {"c": {}, "d": {}}, {"e": {"type": "label"}}]}})"});
    const std::shared_ptr<UIControl> root = build("screen");
    ASSERT_NE(root, nullptr);
    // "a" and "e" remain. The unknown type "dial" and the entry that holds two controls in one
    // object are left out, and the siblings after them are still built.
    ASSERT_EQ(root->getChildren().size(), 2u);
    EXPECT_EQ(root->getChildren()[1]->name, "e");
    EXPECT_TRUE(reported("Unknown resolvedDef.getDefType(): 12 @ UIControlFactory::createFromResolvedDef"));
    // Emptied so that the next check cannot be met by the message from the first build.
    reports.clear();
    // A name with no definition gives null, and is reported with the same type number as "dial".
    EXPECT_EQ(build("nothing"), nullptr);
    EXPECT_TRUE(reported("Unknown resolvedDef.getDefType(): 12"));
}

// Three ways round a circle: directly through a child, through a second definition, and through a
// grid's item template. Without the refusal each of these builds would recurse without end.
TEST_F(UIControlFactoryTest, DefinitionsThatContainThemselvesAreRefused) {
    define({R"({"namespace": "t",
        "loop": {"type": "panel", "controls": [{"kid@t.loop": {}}, {"fine": {"type": "label"}}]},
        "outer": {"type": "panel", "controls": [{"inner@t.middle": {}}]},
        "middle": {"type": "panel", "controls": [{"again@t.outer": {}}]},
        "grid": {"type": "grid", "grid_dimensions": [2, 1], "grid_item_template": "t.cell"},
        "cell": {"type": "grid_item", "controls": [{"nested@t.grid": {}}]}})"});
    const std::shared_ptr<UIControl> loop = build("t.loop");
    ASSERT_NE(loop, nullptr);
    // "kid" is based on the definition being built and is dropped; its sibling "fine" is
    // unaffected.
    ASSERT_EQ(loop->getChildren().size(), 1u);
    EXPECT_EQ(loop->getChildren()[0]->name, "fine");
    EXPECT_TRUE(reported("contains itself"));

    const std::shared_ptr<UIControl> outer = build("t.outer");
    ASSERT_NE(outer, nullptr);
    // "inner" is still made, since the middle definition is not yet in progress. The circle closes
    // only at "again", so that one is missing and "inner" has no children.
    ASSERT_EQ(outer->getChildren().size(), 1u);
    EXPECT_TRUE(outer->getChildren()[0]->getChildren().empty());

    // Each item's nested grid would build the items again.
    const std::shared_ptr<UIControl> grid = build("t.grid");
    ASSERT_NE(grid, nullptr);
    // Both cells of the 2 by 1 grid exist, and each lacks only the nested grid that would have
    // started over.
    ASSERT_EQ(grid->getChildren().size(), 2u);
    for (const auto& item : grid->getChildren()) {
        EXPECT_TRUE(item->getChildren().empty());
    }
}

TEST_F(UIControlFactoryTest, GridsMakeTheirItemsAfterTheirOwnChildrenColumnByColumn) {
    // Dimensions are columns, then rows, so [3, 2] means six items. "cell" is written without a
    // namespace and exists in both "t" and "other", once as a grid item and once as a panel, so
    // the result shows which of the two was used.
    define({R"({"namespace": "t",
        "grid": {"type": "grid", "grid_dimensions": [3, 2], "grid_item_template": "cell",
                 "controls": [{"own": {"type": "panel"}}, {"static": {"type": "grid_item"}}]},
        "cell": {"type": "grid_item", "size": [20, "10px"]},
        "plain": {"type": "grid", "grid_dimensions": [2, 2], "grid_item_template": "t.panel"},
        "panel": {"type": "panel"}})",
            R"({"namespace": "other", "cell": {"type": "panel"}})"});
    // The template resolves in the factory's namespace, not the grid's.
    const std::shared_ptr<UIControl> grid = build("grid", "t.screen");
    ASSERT_NE(grid, nullptr);
    const auto& children = grid->getChildren();
    // The definition's own grid item goes with the old items.
    ASSERT_EQ(children.size(), 7u);
    // Children from the definition come first, so the made items start at index 1: six items and
    // "own" are the seven.
    EXPECT_EQ(children[0]->name, "own");
    // Rows run fastest: child 1 is column 0 row 0, child 2 is column 0 row 1, and child 3 starts
    // column 1.
    const std::pair<int, int> order[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    for (size_t i = 0; i < 6; ++i) {
        const GridItemComponent* item = children[i + 1]->getComponent<GridItemComponent>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(std::make_pair(item->column, item->row), order[i]) << i;
    }
    // The grid takes its item size from the template. The bare number 20 and the string "10px"
    // both come out as a plain value.
    const GridComponent& component = *grid->getComponent<GridComponent>();
    ASSERT_EQ(component.itemSizeX.terms.size(), 1u);
    EXPECT_EQ(component.itemSizeX.terms[0].value, 20.0f);
    EXPECT_EQ(component.itemSizeY.terms[0].value, 10.0f);

    // A template that yields controls without a grid item makes no items.
    const std::shared_ptr<UIControl> plain = build("plain", "t.screen");
    ASSERT_NE(plain, nullptr);
    // All four places would have been filled with panels, and none of them is kept.
    EXPECT_TRUE(plain->getChildren().empty());
    // In another default namespace the template is another definition.
    EXPECT_EQ(build("t.grid", "other.screen")->getChildren().size(), 1u);
}

TEST_F(UIControlFactoryTest, ItemRenderersReadThePackedItemUnsigned) {
    // Starts at 0 so that the 2 expected below must have been written by the decoder.
    uint16_t aux = 0;
    // -1 stands for no item at all.
    EXPECT_EQ(InventoryItemRenderer::decodeItem(-1, aux), nullptr);
    // Negative values other than -1 name ids far past the table.
    EXPECT_EQ(InventoryItemRenderer::decodeItem(static_cast<int32_t>(0x80050002u), aux), nullptr);
    // The upper 16 bits are the id and the lower 16 the aux value: 0x80050002 splits into id
    // 0x8005, which is 32773, and aux 2. Read as signed, the id would be negative and index before
    // the table. The aux value is written even though no item is found.
    EXPECT_EQ(aux, 2);
    // Id 512 with aux 0: a positive packed value is also refused when its id is outside the table.
    EXPECT_EQ(InventoryItemRenderer::decodeItem(512 << 16, aux), nullptr);
}

} // namespace
