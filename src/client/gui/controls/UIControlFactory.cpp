/*
 * Turns data-driven UI definitions into trees of controls. createControlTree resolves the root
 * definition, createFromResolvedDef checks it against the cycle, depth and size limits, and _build
 * picks a builder by type and goes back through createFromResolvedDef for the children. A builder
 * attaches components first and then runs the _parse functions that fill them. Links to other
 * controls by name can't be set at that point, so they are collected as deferred lookups and
 * resolved once the whole tree stands. The stack of open definitions and the control count belong
 * to the factory, so builds nested in one another share them.
 */
#include "client/gui/controls/UIControlFactory.h"

#include "Core/Debug/DebugUtils.h"
#include "Input/ButtonIdRegistry.h"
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
#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/UIDefRepository.h"
#include "client/gui/controls/UIResolvedDef.h"
#include "client/gui/controls/renderers/BackgroundRenderer.h"
#include "client/gui/controls/renderers/HoverTextRenderer.h"
#include "client/gui/controls/renderers/InventoryItemRenderer.h"
#include "client/gui/controls/renderers/LivePlayerRenderer.h"
#include "client/gui/controls/renderers/MenuBackgroundRenderer.h"
#include "client/gui/controls/renderers/NameTagRenderer.h"
#include "client/gui/controls/renderers/PaperDollRenderer.h"
#include "client/gui/controls/renderers/ProgressBarRenderer.h"
#include "client/gui/controls/renderers/SplashTextRenderer.h"

#include <deque>
#include <source_location>
#include <string_view>

namespace {

// The default argument is evaluated at the call, so the message and the handler get the line of
// the check that failed, not a line in here. Reporting doesn't end the build by itself; the
// callers return null afterwards.
void _report(const std::string& what, std::source_location where = std::source_location::current()) {
    const std::string message = what + " @ UIControlFactory::createFromResolvedDef (" + where.file_name() +
                                ":" + std::to_string(where.line()) + ")";
    DebugUtils::defaultAssertHandler(message, "false", nullptr, static_cast<int>(where.line()),
                                     where.file_name(), where.function_name());
}

// Lets a property be written as a string or a bool: true becomes "true". Numbers, null, arrays and
// objects give an empty string.
std::string _asText(const Json::Value& value) {
    if (value.isString()) {
        return value.asString();
    }
    if (value.isBool()) {
        return value.asBool() ? "true" : "false";
    }
    return {};
}

// The caller must have checked that the value is an object, since JsonCpp doesn't accept a key
// lookup on a string or a number. A missing member reads as null and so comes back as an empty
// string, the same as a member of another type.
std::string _memberText(const Json::Value& object, const char* key) {
    const Json::Value& member = object[key];
    return member.isString() ? member.asString() : std::string();
}

uint16_t _buttonId(const ButtonIdRegistry& registry, const std::string& name) {
    return static_cast<uint16_t>(registry.getButtonId(name));
}

// "controls" as a list: an array's elements, or an object's member values in
// key order.
std::vector<const Json::Value*> _elements(const Json::Value& controls) {
    // The pointers lead into the passed JSON, which has to outlive the list. A value that is
    // neither array nor object gives an empty list, so a definition without "controls" simply has
    // no children.
    std::vector<const Json::Value*> elements;
    if (controls.isArray() || controls.isObject()) {
        for (const Json::Value& element : controls) {
            elements.push_back(&element);
        }
    }
    return elements;
}

// The control has to be made as a shared handle before components are added, because addComponent
// takes the owner link from weak_from_this. Without a name it keeps the class's default one until
// _build finds a name in the definition.
std::shared_ptr<UIControl> _newControl(const char* name = nullptr) {
    auto control = std::make_shared<UIControl>();
    if (name != nullptr) {
        control->name = name;
    }
    return control;
}

} // namespace

// Searches level by level, the start control included, so the match nearest to it wins. If the
// start has children A and B, B is called "x" and A has a child "x", the queue runs start, A, B
// and B is returned before A's child is tested. On one level the earlier child wins. A null start
// finds nothing.
std::shared_ptr<UIControl> findControlByName(const std::shared_ptr<UIControl>& control,
                                             const std::string& name) {
    std::deque<std::shared_ptr<UIControl>> queue;
    if (control != nullptr) {
        queue.push_back(control);
    }
    while (!queue.empty()) {
        std::shared_ptr<UIControl> front = std::move(queue.front());
        queue.pop_front();
        if (front->name == name) {
            return front;
        }
        queue.insert(queue.end(), front->getChildren().begin(), front->getChildren().end());
    }
    return nullptr;
}

// Of the definition name only the namespace is kept; it serves later names that carry none of
// their own.
UIControlFactory::UIControlFactory(const ButtonIdRegistry& registry, UISoundPlayer* soundPlayer,
                                   const std::string& definitionName)
    : registry(registry), soundPlayer(soundPlayer),
      defaultNamespace(UIDefRepository::_splitDefinitionName(definitionName).ns) {}

// Builds the tree in two passes: first all controls, then the links between them by name. Null
// comes back only if the root definition itself was refused; a refused child is just left out of
// the tree.
std::shared_ptr<UIControl> UIControlFactory::createControlTree(const std::string& definitionName) {
    const UIDefRepository::SplitName split = UIDefRepository::_splitDefinitionName(definitionName);
    // The reference points either into split or at the member, and split lives to the end of the
    // call, so neither choice dangles.
    const std::string& ns = split.ns.empty() ? defaultNamespace : split.ns;
    const UIResolvedDef definition = UIResolvedDef::forDefinition(ns, split.name);
    std::vector<DeferredControlLookup> lookups;
    // Only the outermost build starts the count at zero. A tree built while another is under way
    // adds to the same total, so nesting can't get round the size limit.
    if (treesBuilding++ == 0) {
        controlsBuilt = 0;
    }
    std::shared_ptr<UIControl> root = createFromResolvedDef(definition, lookups);
    // Has to come before the null return: a count left too high would stop later builds from
    // resetting controlsBuilt.
    --treesBuilding;
    if (root == nullptr) {
        return nullptr;
    }
    // The lookups wait until here because a named control may be built after the one that names
    // it, such as a button's own children or a tab's content elsewhere in the tree. They run in
    // the order they were added, a parent's before those of its children. Each nested
    // createControlTree call has its own list and searches its own tree.
    for (const DeferredControlLookup& lookup : lookups) {
        if (lookup.name.empty()) {
            continue;
        }
        // A lookup without a scope searches from the root, one with a scope only that control and
        // its subtree. When nothing matches, the callback isn't run and the link stays as the
        // component was made.
        if (const std::shared_ptr<UIControl> found =
                findControlByName(lookup.scope != nullptr ? lookup.scope : root, lookup.name)) {
            lookup.callback(found);
        }
    }
    return root;
}

// Checks a definition before anything is built from it. The root and each child pass through here,
// so the limits hold at every level. On null the caller leaves out that one child and carries on
// with its siblings.
std::shared_ptr<UIControl>
UIControlFactory::createFromResolvedDef(const UIResolvedDef& definition,
                                        std::vector<DeferredControlLookup>& lookups) {
    const UIControlType type = definition.getDefType();
    if (type == UIControlType::Unknown) {
        _report("Unknown resolvedDef.getDefType(): " + std::to_string(static_cast<int32_t>(type)));
        return nullptr;
    }
    // Definitions are compared by the address of their stored JSON, not by content. Two
    // definitions that merely look alike are therefore no cycle, and the same one may be used many
    // times side by side, as it is off the stack again after each use.
    const Json::Value* stored = &definition.getBaseJson();
    for (const Json::Value* outer : expanding) {
        if (outer == stored) {
            _report("Definition contains itself: " + definition.getNamespace() + "." + definition.getName());
            return nullptr;
        }
    }
    // The stack holds the definitions still open above this one. With kMaxDepth of them open this
    // one would be one level too many, so the deepest allowed control sees kMaxDepth - 1 entries.
    if (expanding.size() >= static_cast<size_t>(kMaxDepth)) {
        _report("Control tree nested deeper than " + std::to_string(kMaxDepth) + ": " + definition.getName());
        return nullptr;
    }
    // Control number kMaxControls is still built. The next one is refused and reported, and those
    // after it are refused without a report, so an oversized tree gives one message instead of
    // thousands. Refused definitions don't have their children visited, which lets the build run
    // out quickly.
    if (++controlsBuilt > kMaxControls) {
        if (controlsBuilt == kMaxControls + 1) {
            _report("Control tree larger than " + std::to_string(kMaxControls) +
                    " controls: " + definition.getName());
        }
        return nullptr;
    }
    // Stays on the stack for the whole of _build, because the children are created inside that
    // call and must be compared with this definition too.
    expanding.push_back(stored);
    std::shared_ptr<UIControl> control = _build(definition, lookups);
    expanding.pop_back();
    return control;
}

// Makes the control and its own components first, then its children, so a parent's deferred
// lookups always stand before those of its descendants.
std::shared_ptr<UIControl> UIControlFactory::_build(const UIResolvedDef& definition,
                                                    std::vector<DeferredControlLookup>& lookups) {
    std::shared_ptr<UIControl> control;
    const UIControlType type = definition.getDefType();
    switch (type) {
    case UIControlType::Custom: control = _createCustom(definition, lookups); break;
    case UIControlType::Button: control = _createButton(definition, lookups); break;
    case UIControlType::Tab: control = _createTab(definition, lookups); break;
    case UIControlType::Grid: control = _createGrid(definition); break;
    case UIControlType::GridItem: control = _createGridItem(definition); break;
    case UIControlType::Image: control = _createImage(definition); break;
    case UIControlType::Label: control = _createLabel(definition); break;
    case UIControlType::Panel: control = _createPanel(definition); break;
    case UIControlType::InputPanel: control = _createInputPanel(definition); break;
    case UIControlType::Scrollbar: control = _createScrollbar(definition, lookups); break;
    case UIControlType::ScrollbarBox: control = _createScrollbarBox(definition); break;
    case UIControlType::Screen: control = _createScreen(definition); break;
    // createFromResolvedDef has already turned this type away; the case keeps the switch complete
    // and makes sure control isn't null below it.
    case UIControlType::Unknown: return nullptr;
    }
    // The definition's name replaces the builder's default, such as "button". This is the name
    // that findControlByName compares, so a control without one can only be found under its
    // default.
    if (!definition.getName().empty()) {
        control->name = definition.getName();
    }
    // Children are built in list order and appended in that order. Each goes back through
    // createFromResolvedDef with the same lookups list, so links at any depth are resolved
    // together at the end.
    for (const Json::Value* element : _elements(definition.getProperty("controls"))) {
        const UIResolvedDef child = UIResolvedDef::createChildDef(definition, *element);
        if (std::shared_ptr<UIControl> built = createFromResolvedDef(child, lookups)) {
            control->addChild(std::move(built));
        }
    }
    // The items come after the children listed in "controls". The grid's definition is still on
    // the expanding stack here, so an item built through this factory that leads back to the same
    // grid is refused as a cycle.
    if (type == UIControlType::Grid) {
        control->getComponent<GridComponent>()->generateItems(*this);
    }
    return control;
}

// Builders: components in their fixed order, then the property groups.

std::shared_ptr<UIControl> UIControlFactory::_createCustom(const UIResolvedDef& def,
                                                           std::vector<DeferredControlLookup>&) {
    // The component order is also the order in which broadcastEvent reaches them, so moving an
    // addComponent line in any builder changes who reacts first.
    std::shared_ptr<UIControl> control = _newControl();
    control->addComponent<CustomRenderComponent>();
    control->addComponent<DataBindingComponent>();
    control->addComponent<LayoutComponent>();
    // In the builders that use both, the common properties have to be parsed before the data
    // bindings. The common group may replace the whole property bag, while the binding group
    // writes "#collection_name" into it; the other way round that entry would be lost.
    _parseCommonProperties(*control, def);
    _parseCustomProperties(*control, def);
    _parseDataBindingProperties(*control, def);
    _parseLayoutProperties(*control, def);
    return control;
}

std::shared_ptr<UIControl> UIControlFactory::_createButton(const UIResolvedDef& def,
                                                           std::vector<DeferredControlLookup>& lookups) {
    std::shared_ptr<UIControl> control = _newControl("button");
    control->addComponent<ButtonComponent>();
    control->addComponent<DataBindingComponent>();
    control->addComponent<InputComponent>();
    control->addComponent<LayoutComponent>();
    control->addComponent<SoundComponent>().soundPlayer = soundPlayer;
    _parseCommonProperties(*control, def);
    // Takes the shared handle, not a reference, because the deferred lookups keep the control as
    // their search scope.
    _parseButtonProperties(control, def, lookups);
    _parseDataBindingProperties(*control, def);
    _parseLayoutProperties(*control, def);
    _parseInputProperties(*control, def);
    _parseSoundProperties(*control, def);
    return control;
}

std::shared_ptr<UIControl> UIControlFactory::_createTab(const UIResolvedDef& def,
                                                        std::vector<DeferredControlLookup>& lookups) {
    std::shared_ptr<UIControl> control = _newControl("tab");
    control->addComponent<DataBindingComponent>();
    control->addComponent<InputComponent>();
    control->addComponent<LayoutComponent>();
    control->addComponent<SoundComponent>().soundPlayer = soundPlayer;
    control->addComponent<TabComponent>();
    _parseCommonProperties(*control, def);
    _parseDataBindingProperties(*control, def);
    _parseLayoutProperties(*control, def);
    _parseInputProperties(*control, def);
    _parseSoundProperties(*control, def);
    _parseTabProperties(*control, def, lookups);
    return control;
}

std::shared_ptr<UIControl> UIControlFactory::_createGrid(const UIResolvedDef& def) {
    std::shared_ptr<UIControl> control = _newControl();
    control->addComponent<DataBindingComponent>();
    control->addComponent<LayoutComponent>();
    control->addComponent<GridComponent>();
    _parseCommonProperties(*control, def);
    _parseDataBindingProperties(*control, def);
    _parseGridProperties(*control, def);
    _parseLayoutProperties(*control, def);
    return control;
}

// Has no DataBindingComponent, so "bindings" and "binding_collection_name" on a grid item's
// definition are not read.
std::shared_ptr<UIControl> UIControlFactory::_createGridItem(const UIResolvedDef& def) {
    std::shared_ptr<UIControl> control = _newControl();
    control->addComponent<LayoutComponent>();
    control->addComponent<GridItemComponent>();
    _parseCommonProperties(*control, def);
    _parseGridItemProperties(*control, def);
    _parseLayoutProperties(*control, def);
    return control;
}

std::shared_ptr<UIControl> UIControlFactory::_createImage(const UIResolvedDef& def) {
    std::shared_ptr<UIControl> control = _newControl();
    control->addComponent<DataBindingComponent>();
    control->addComponent<LayoutComponent>();
    control->addComponent<SpriteComponent>();
    _parseCommonProperties(*control, def);
    _parseDataBindingProperties(*control, def);
    _parseLayoutProperties(*control, def);
    _parseSpriteProperties(*control, def);
    return control;
}

std::shared_ptr<UIControl> UIControlFactory::_createLabel(const UIResolvedDef& def) {
    std::shared_ptr<UIControl> control = _newControl("label");
    control->addComponent<DataBindingComponent>();
    control->addComponent<LayoutComponent>();
    control->addComponent<TextComponent>();
    _parseCommonProperties(*control, def);
    _parseDataBindingProperties(*control, def);
    _parseLayoutProperties(*control, def);
    // A text such as "#title" is stored as written. TextComponent::getDisplayText looks it up in
    // this control's bag at draw time, so with "#title" set to "menu.play" in "property_bag" the
    // label shows the translation of "menu.play".
    _parseTextProperties(*control, def);
    return control;
}

std::shared_ptr<UIControl> UIControlFactory::_createPanel(const UIResolvedDef& def) {
    std::shared_ptr<UIControl> control = _newControl("panel");
    control->addComponent<DataBindingComponent>();
    control->addComponent<LayoutComponent>();
    _parseCommonProperties(*control, def);
    _parseDataBindingProperties(*control, def);
    _parseLayoutProperties(*control, def);
    return control;
}

std::shared_ptr<UIControl> UIControlFactory::_createInputPanel(const UIResolvedDef& def) {
    // Starts from a finished panel, so the input component comes last here, after the layout,
    // while the other builders that have both add it before the layout.
    std::shared_ptr<UIControl> control = _createPanel(def);
    control->name = "input_panel";
    control->addComponent<InputComponent>();
    _parseInputProperties(*control, def);
    return control;
}

std::shared_ptr<UIControl> UIControlFactory::_createScrollbar(const UIResolvedDef& def,
                                                              std::vector<DeferredControlLookup>& lookups) {
    std::shared_ptr<UIControl> control = _newControl("scrollbar");
    control->addComponent<ScrollbarComponent>();
    control->addComponent<InputComponent>();
    control->addComponent<LayoutComponent>();
    _parseCommonProperties(*control, def);
    _parseInputProperties(*control, def);
    _parseLayoutProperties(*control, def);
    // Only adds the request for the box. The box is normally a child, and no child exists until
    // _build has gone on to "controls".
    _parseScrollbarProperties(control, def, lookups);
    return control;
}

std::shared_ptr<UIControl> UIControlFactory::_createScrollbarBox(const UIResolvedDef& def) {
    std::shared_ptr<UIControl> control = _newControl("scrollbar_box");
    control->addComponent<ScrollbarBoxComponent>();
    control->addComponent<InputComponent>();
    control->addComponent<LayoutComponent>();
    _parseCommonProperties(*control, def);
    _parseInputProperties(*control, def);
    _parseLayoutProperties(*control, def);
    return control;
}

std::shared_ptr<UIControl> UIControlFactory::_createScreen(const UIResolvedDef& def) {
    std::shared_ptr<UIControl> control = _newControl("root");
    // The common properties aren't parsed for a screen, which keeps this -1 from being overwritten
    // by "z_order". It also means that "visible", "clips_children" and "property_bag" have no
    // effect on a screen. There is no LayoutComponent either, so the layout properties aren't
    // read.
    control->zOrder = -1;
    control->addComponent<DataBindingComponent>();
    control->addComponent<InputComponent>();
    _parseDataBindingProperties(*control, def);
    _parseInputProperties(*control, def);
    return control;
}

// Property groups.

void UIControlFactory::_parseCommonProperties(UIControl& control, const UIResolvedDef& def) {
    // Absence is tested separately so that a definition that doesn't mention "visible" gives a
    // visible control.
    control.visible = def.getProperty("visible").isNull() ? true : def.getBool("visible");
    control.zOrder = def.getInt("z_order");
    control.clipsChildren = def.getBool("clips_children");
    const Json::Value& bag = def.getProperty("property_bag");
    // Anything but an object leaves the control without a bag, and getPropertyBag then makes an
    // empty one when it is first needed.
    if (bag.isObject()) {
        control.setPropertyBag(PropertyBag(bag));
    }
}

// Like the other property groups, this dereferences the component without a test, so the builder
// must have added it before. It only stores the settings; sizes are worked out later through
// LayoutComponent::updateSize, which UIControl::updateChildSizes calls.
void UIControlFactory::_parseLayoutProperties(UIControl& control, const UIResolvedDef& def) {
    LayoutComponent& layout = *control.getComponent<LayoutComponent>();
    layout.anchorFrom = def.getAnchor("anchor_from");
    layout.anchorTo = def.getAnchor("anchor_to");
    layout.draggable = def.getDragDirection("draggable");
    layout.followsCursor = def.getBool("follows_cursor");
    layout.contained = def.getBool("contained");
    layout.offset = def.getLayoutVector("offset");
    layout.size = def.getLayoutVector("size");
}

void UIControlFactory::_parseDataBindingProperties(UIControl& control, const UIResolvedDef& def) {
    DataBindingComponent& binding = *control.getComponent<DataBindingComponent>();
    const std::string collection = def.getString("binding_collection_name");
    if (!collection.empty()) {
        // Written before the bindings are looked at, so a control that only names a collection,
        // with no "bindings" array, still carries the name in its bag.
        control.getPropertyBag().setString("#collection_name", collection);
    }
    const Json::Value& bindings = def.getProperty("bindings");
    if (!bindings.isArray()) {
        return;
    }
    for (const Json::Value& element : bindings) {
        if (!element.isObject()) {
            continue;
        }
        const std::string type = _memberText(element, "binding_type");
        std::string name = _memberText(element, "binding_name");
        // A binding needs a name and is dropped without one. The other members are optional: a
        // missing type, or one other than "collection", counts as global, and a missing override
        // is passed on as an empty string.
        if (name.empty()) {
            continue;
        }
        binding.addBinding(type == "collection" ? DataBinding::Type::Collection : DataBinding::Type::Global,
                           std::move(name), _memberText(element, "binding_name_override"));
    }
}

void UIControlFactory::_parseInputProperties(UIControl& control, const UIResolvedDef& def) {
    InputComponent& input = *control.getComponent<InputComponent>();
    const Json::Value& mappings = def.getProperty("button_mappings");
    if (mappings.isArray()) {
        for (const Json::Value& element : mappings) {
            if (!element.isObject()) {
                continue;
            }
            const std::string from = _memberText(element, "from_button_id");
            const std::string to = _memberText(element, "to_button_id");
            const std::string condition = _memberText(element, "condition");
            ButtonMapping mapping;
            // The words must match exactly; a missing or unknown condition means Always. In the
            // same way a scope other than "view" falls back to Controller. So an entry with
            // condition "hover" and no scope becomes a Hover mapping with Controller scope.
            mapping.condition = condition == "hover"     ? MappingCondition::Hover
                                : condition == "focus"   ? MappingCondition::Focus
                                : condition == "gesture" ? MappingCondition::Gesture
                                                         : MappingCondition::Always;
            const Json::Value& scope = element["scope"];
            mapping.scope = scope.isString() && scope.asString() == "view" ? MappingScope::View
                                                                           : MappingScope::Controller;
            // Both names are needed, and an entry with only one is skipped before the registry is
            // asked for ids. Accepted entries are appended in file order, duplicates included.
            if (!from.empty() && !to.empty()) {
                mapping.fromButtonId = _buttonId(registry, from);
                mapping.toButtonId = _buttonId(registry, to);
                input.buttonMappings.push_back(mapping);
            }
        }
    }
    // Read outside the array check, so the two flags count for controls without mappings too.
    input.focusEnabled = def.getBool("focus_enabled");
    input.alwaysHandlePointer = def.getBool("always_handle_pointer");
}

// Queues one lookup for each of the three state controls, with the button itself as scope. Two
// buttons in a tree can thus both have a child called "hover" and each finds its own.
void UIControlFactory::_parseButtonProperties(const std::shared_ptr<UIControl>& control,
                                              const UIResolvedDef& def,
                                              std::vector<DeferredControlLookup>& lookups) {
    ButtonComponent* button = control->getComponent<ButtonComponent>();
    using Link = std::weak_ptr<UIControl> ButtonComponent::*;
    const std::pair<const char*, Link> links[] = {{"default_control", &ButtonComponent::defaultControl},
                                                  {"hover_control", &ButtonComponent::hoverControl},
                                                  {"pressed_control", &ButtonComponent::pressedControl}};
    for (const auto& [key, link] : links) {
        // The lambda holds a plain pointer to the component. It stays valid because the lookup's
        // scope handle keeps the control alive, and the control owns the component.
        lookups.push_back(
            {def.getString(key), control, [button, link](const std::shared_ptr<UIControl>& found) {
                 button->*link = found;
                 // Runs after each link that is found, so up to three times. On the first call the
                 // later links are still unset, and updateState has to cope with that.
                 button->updateState();
             }});
    }
}

void UIControlFactory::_parseSoundProperties(UIControl& control, const UIResolvedDef& def) {
    SoundComponent& sound = *control.getComponent<SoundComponent>();
    sound.soundName = def.getString("sound_name");
    sound.volume = def.getFloat("sound_volume");
    sound.pitch = def.getFloat("sound_pitch");
}

void UIControlFactory::_parseCustomProperties(UIControl& control, const UIResolvedDef& def) {
    CustomRenderComponent& custom = *control.getComponent<CustomRenderComponent>();
    // The word picks the renderer class, and each control gets an instance of its own. A new
    // renderer needs a branch here before definitions can name it.
    const std::string word = def.getString("renderer");
    std::shared_ptr<UICustomRenderer> renderer;
    if (word == "inventory_item_renderer") {
        renderer = std::make_shared<InventoryItemRenderer>();
    } else if (word == "inventory_foil_item_renderer") {
        renderer = std::make_shared<InventoryFoilItemRenderer>();
    } else if (word == "background_renderer") {
        renderer = std::make_shared<BackgroundRenderer>();
    } else if (word == "live_player_renderer") {
        renderer = std::make_shared<LivePlayerRenderer>();
    } else if (word == "menu_background_renderer") {
        renderer = std::make_shared<MenuBackgroundRenderer>();
    } else if (word == "name_tag_renderer") {
        renderer = std::make_shared<NameTagRenderer>();
    } else if (word == "paper_doll_renderer") {
        renderer = std::make_shared<PaperDollRenderer>();
    } else if (word == "splash_text_renderer") {
        renderer = std::make_shared<SplashTextRenderer>();
    } else if (word == "progress_bar_renderer") {
        renderer = std::make_shared<ProgressBarRenderer>();
    } else if (word == "hover_text_renderer") {
        renderer = std::make_shared<HoverTextRenderer>();
    }
    // With a missing or unknown word setRenderer isn't called, and the component stays as it was
    // constructed.
    if (renderer != nullptr) {
        custom.setRenderer(std::move(renderer));
    }
}

void UIControlFactory::_parseGridProperties(UIControl& control, const UIResolvedDef& def) {
    GridComponent& grid = *control.getComponent<GridComponent>();
    // Columns come first, then rows: the pair 9 and 3 makes a grid nine wide and three high. These
    // values are in place before _build calls generateItems.
    const auto [columns, rows] = def.getIntPair("grid_dimensions");
    grid.columns = columns;
    grid.rows = rows;
    grid.itemTemplate = def.getString("grid_item_template");
    grid.dimensionBinding = def.getString("grid_dimension_binding");
}

void UIControlFactory::_parseGridItemProperties(UIControl& control, const UIResolvedDef& def) {
    GridItemComponent& item = *control.getComponent<GridItemComponent>();
    // The same order as in "grid_dimensions": the column first, then the row.
    const auto [column, row] = def.getIntPair("grid_position");
    item.column = column;
    item.row = row;
}

void UIControlFactory::_parseSpriteProperties(UIControl& control, const UIResolvedDef& def) {
    SpriteComponent& sprite = *control.getComponent<SpriteComponent>();
    sprite.texture = def.getString("texture");
    const Vec2 uv = def.getVec2("uv");
    const Vec2 uvSize = def.getVec2("uv_size");
    sprite.u = uv.x;
    sprite.v = uv.y;
    sprite.uvWidth = uvSize.x;
    sprite.uvHeight = uvSize.y;
    sprite.alpha = def.getFloat("alpha");
    sprite.color = def.getColor("color");
    sprite.nineSliceSize = def.getFloat("nineslice_size");
}

void UIControlFactory::_parseTextProperties(UIControl& control, const UIResolvedDef& def) {
    TextComponent& text = *control.getComponent<TextComponent>();
    text.text = def.getString("text");
    text.alignment = def.getTextAlignment("alignment");
    text.color = def.getColor("color");
    text.shadow = def.getBool("shadow");
    text.alpha = def.getFloat("alpha");
    text.fontSize = def.getFontSize("font_size");
}

void UIControlFactory::_parseTabProperties(UIControl& control, const UIResolvedDef& def,
                                           std::vector<DeferredControlLookup>& lookups) {
    TabComponent* tab = control.getComponent<TabComponent>();
    tab->tabGroup = def.getInt("tab_group");
    tab->tabIndex = def.getInt("tab_index");
    // The null scope makes the search start at the root of the tree, because the content may lie
    // outside the tab's own subtree. Nothing in the lookup keeps the tab alive, so the callback
    // relies on the tab still being part of the tree when it runs.
    lookups.push_back({def.getString("tab_content"), nullptr,
                       [tab](const std::shared_ptr<UIControl>& found) { tab->tabContent = found; }});
}

void UIControlFactory::_parseScrollbarProperties(const std::shared_ptr<UIControl>& control,
                                                 const UIResolvedDef& def,
                                                 std::vector<DeferredControlLookup>& lookups) {
    ScrollbarComponent& scrollbar = *control->getComponent<ScrollbarComponent>();
    // The button name may also be given as a bool, which is then looked up as the name "true" or
    // "false".
    scrollbar.trackButtonId = _buttonId(registry, _asText(def.getProperty("scrollbar_box_track_button")));
    lookups.push_back({def.getString("scrollbar_box"), control,
                       [scrollbar = control.get()](const std::shared_ptr<UIControl>& found) {
                           // shared_from_this works here because the lookup's scope still holds
                           // the scrollbar while the callback runs.
                           _linkScrollbarBox(scrollbar->shared_from_this(), found);
                       }});
}

// Ties the two together in both directions, so that each can reach the other. The box is never
// null, as lookups call back only with a control they found. A control found under that name that
// has no ScrollbarBoxComponent is still stored as the box, but gets no link back to the scrollbar.
void UIControlFactory::_linkScrollbarBox(const std::shared_ptr<UIControl>& scrollbar,
                                         const std::shared_ptr<UIControl>& box) {
    scrollbar->getComponent<ScrollbarComponent>()->box = box;
    if (ScrollbarBoxComponent* boxComponent = box->getComponent<ScrollbarBoxComponent>()) {
        boxComponent->track = scrollbar;
    }
}
