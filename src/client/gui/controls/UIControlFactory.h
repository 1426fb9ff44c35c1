#pragma once

#include <json/value.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ButtonIdRegistry;
class UIControl;
class UIResolvedDef;
class UISoundPlayer;

// A link from one control to another by name, made once the whole tree
// exists: the name is searched breadth first in the scope's subtree (the
// scope included), or from the root when there is no scope.
struct DeferredControlLookup {
    std::string name;
    std::shared_ptr<UIControl> scope;
    std::function<void(const std::shared_ptr<UIControl>&)> callback;
};

// The first control named exactly `name` in the subtree of `control` (the
// control itself first), breadth first; null when there is none.
std::shared_ptr<UIControl> findControlByName(const std::shared_ptr<UIControl>& control,
                                             const std::string& name);

// Builds control trees from the UI definitions: for each control type a new
// UIControl with a fixed set of components in a fixed order, filled from the
// definition's properties, then its children, then (for a grid) the items of
// its template. A definition whose type is missing or unknown is reported
// through the assertion handler and yields no control; so is a definition
// that would contain itself (a child based on a definition being built, or
// a grid whose template leads back to one), a tree nested deeper than
// kMaxDepth, and every control past the first kMaxControls of one tree (its
// grid items included), since definitions that each repeat the next one a
// few times grow without bound.
//
// One factory per data-driven screen; the screen view keeps it, because a
// bound grid rebuilds its items through it. User-interface thread only; a
// definition reload must not happen while a tree is built.
class UIControlFactory {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxControls = 20000;

    // `soundPlayer` (not owned, may be null) goes to every sound component;
    // the namespace part of `definitionName` is the default namespace of the
    // names the factory resolves.
    UIControlFactory(const ButtonIdRegistry& registry, UISoundPlayer* soundPlayer,
                     const std::string& definitionName);

    // The tree of a definition name ("start.screen", or a name in the default
    // namespace); null when it yields no control.
    std::shared_ptr<UIControl> createControlTree(const std::string& definitionName);
    // One control with its subtree; the lookups met are appended.
    std::shared_ptr<UIControl> createFromResolvedDef(const UIResolvedDef& definition,
                                                     std::vector<DeferredControlLookup>& lookups);

    const std::string& getDefaultNamespace() const { return defaultNamespace; }

private:
    std::shared_ptr<UIControl> _build(const UIResolvedDef& definition,
                                      std::vector<DeferredControlLookup>& lookups);
    std::shared_ptr<UIControl> _createCustom(const UIResolvedDef& def,
                                             std::vector<DeferredControlLookup>& lookups);
    std::shared_ptr<UIControl> _createButton(const UIResolvedDef& def,
                                             std::vector<DeferredControlLookup>& lookups);
    std::shared_ptr<UIControl> _createTab(const UIResolvedDef& def,
                                          std::vector<DeferredControlLookup>& lookups);
    std::shared_ptr<UIControl> _createGrid(const UIResolvedDef& def);
    std::shared_ptr<UIControl> _createGridItem(const UIResolvedDef& def);
    std::shared_ptr<UIControl> _createImage(const UIResolvedDef& def);
    std::shared_ptr<UIControl> _createLabel(const UIResolvedDef& def);
    std::shared_ptr<UIControl> _createPanel(const UIResolvedDef& def);
    std::shared_ptr<UIControl> _createInputPanel(const UIResolvedDef& def);
    std::shared_ptr<UIControl> _createScrollbar(const UIResolvedDef& def,
                                                std::vector<DeferredControlLookup>& lookups);
    std::shared_ptr<UIControl> _createScrollbarBox(const UIResolvedDef& def);
    std::shared_ptr<UIControl> _createScreen(const UIResolvedDef& def);

    void _parseCommonProperties(UIControl& control, const UIResolvedDef& def);
    void _parseLayoutProperties(UIControl& control, const UIResolvedDef& def);
    void _parseDataBindingProperties(UIControl& control, const UIResolvedDef& def);
    void _parseInputProperties(UIControl& control, const UIResolvedDef& def);
    void _parseButtonProperties(const std::shared_ptr<UIControl>& control, const UIResolvedDef& def,
                                std::vector<DeferredControlLookup>& lookups);
    void _parseSoundProperties(UIControl& control, const UIResolvedDef& def);
    void _parseCustomProperties(UIControl& control, const UIResolvedDef& def);
    void _parseGridProperties(UIControl& control, const UIResolvedDef& def);
    void _parseGridItemProperties(UIControl& control, const UIResolvedDef& def);
    void _parseSpriteProperties(UIControl& control, const UIResolvedDef& def);
    void _parseTextProperties(UIControl& control, const UIResolvedDef& def);
    void _parseTabProperties(UIControl& control, const UIResolvedDef& def,
                             std::vector<DeferredControlLookup>& lookups);
    void _parseScrollbarProperties(const std::shared_ptr<UIControl>& control, const UIResolvedDef& def,
                                   std::vector<DeferredControlLookup>& lookups);
    static void _linkScrollbarBox(const std::shared_ptr<UIControl>& scrollbar,
                                  const std::shared_ptr<UIControl>& box);

    const ButtonIdRegistry& registry;
    UISoundPlayer* soundPlayer;
    std::string defaultNamespace;
    // The stored definitions being built, outermost first: a control that
    // would be built from one of them again is refused.
    std::vector<const Json::Value*> expanding;
    // Trees being built (grid items are trees of their own inside their
    // grid's tree) and the controls made since the outermost one began.
    int32_t treesBuilding = 0;
    size_t controlsBuilt = 0;
};
