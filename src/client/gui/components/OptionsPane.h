#pragma once

#include "client/Options.h"
#include "client/gui/GuiElementContainer.h"
#include "client/gui/components/PackedScrollContainer.h"

#include <memory>
#include <string>
#include <string_view>

class OptionsGroup;

// The options list of the classic options screen and the skin picker: a
// scrolling stack of option groups.
class OptionsPane : public PackedScrollContainer {
public:
    using PackedScrollContainer::PackedScrollContainer;

    // A new group, appended as it stands (not moved by the pane's position).
    std::shared_ptr<OptionsGroup> createOptionsGroup(const std::string& labelKey);
};

// A titled group of option rows, 10 units in from the group's left and 3
// apart; without rows it is 0 high and draws nothing, not even its title.
class OptionsGroup : public GuiElementContainer {
public:
    explicit OptionsGroup(const std::string& labelKey);

    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    void setupPositions() override;

    // A row with the control of the option's kind: a toggle, a slider from
    // 0 to 1, a text box, or a stepped slider over the option's values.
    // "options.usetouchscreen" and the options' hidden options get no row.
    virtual void addOption(const Options::Option* option, KubrinClient& client);
    // A text-box row whatever the option's kind, with the same exclusions.
    virtual void addTextOption(const Options::Option* option, KubrinClient& client,
                               const std::string& allowed);
    virtual void addOptionIf(bool condition, const Options::Option* option, KubrinClient& client);
    // A grey text in place of a row.
    void addDisabledPane(KubrinClient& client, const std::string& text);

    const std::string& getLabel() const { return label; }

protected:
    virtual void _addToggle(const Options::Option* option, KubrinClient& client);
    virtual void _addFloatSlider(const Options::Option* option, KubrinClient& client);
    virtual void _addSteppedSlider(const Options::Option* option, KubrinClient& client);
    void _addTextBox(const Options::Option* option, KubrinClient& client, std::string_view allowed);

private:
    static bool _isShown(const Options::Option* option, const KubrinClient& client);
    void _addRow(const Options::Option* option, std::shared_ptr<GuiElement> control);

    std::string label;
};

// One option row: the translated caption on the left, the control
// right-aligned 15 units from the row's right edge.
class OptionsItem : public GuiElementContainer {
public:
    OptionsItem(const Options::Option* option, std::shared_ptr<GuiElement> control);

    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    void setupPositions() override;
    // When any child is.
    bool isSelected() const override;
    // The row's highlight goes to its children.
    void onHighlightChanged() override;

    const Options::Option* getOption() const { return option; }

private:
    const Options::Option* option;
};
