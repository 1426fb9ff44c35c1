/*
 * Turns options into rows: a group picks a control by the option's type, wraps it with its caption
 * in an OptionsItem and lays itself out again after each addition. Layout passes widths and
 * positions down from group to row to control, while heights come back up and are summed. A
 * parent's position and width must therefore be set before its setupPositions() runs, and drawing
 * relies on the results.
 */
#include "client/gui/components/OptionsPane.h"

#include "Core/Resources/I18n.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/components/DisabledOptionsPane.h"
#include "client/gui/components/OptionButton.h"
#include "client/gui/components/Slider.h"
#include "client/gui/components/TextBox.h"

#include <algorithm>

std::shared_ptr<OptionsGroup> OptionsPane::createOptionsGroup(const std::string& labelKey) {
    auto group = std::make_shared<OptionsGroup>(labelKey);
    // The pane's child list and the caller share the group, so rows can still be added to it after
    // this returns.
    children.push_back(group);
    return group;
}

// The title is translated once, here, whereas a row looks its caption up at each draw.
OptionsGroup::OptionsGroup(const std::string& labelKey)
    : GuiElementContainer(24, 24), label(I18n::get(labelKey)) {}

bool OptionsGroup::_isShown(const Options::Option* option, const KubrinClient& client) {
    // The null test comes first and covers the callers too: addOption() reads option->type only
    // after this has passed, so a null option simply adds no row.
    if (option == nullptr || option == &Options::Option::usetouchscreen) {
        return false;
    }
    const auto& hidden = client.getOptions().hiddenOptions;
    // Hidden options are matched by address, so the list must hold the same Option objects that
    // callers pass in.
    return std::find(hidden.begin(), hidden.end(), option) == hidden.end();
}

void OptionsGroup::addOption(const Options::Option* option, KubrinClient& client) {
    if (!_isShown(option, client)) {
        return;
    }
    switch (option->type) {
    case Options::Option::Bool: _addToggle(option, client); break;
    case Options::Option::Float: _addFloatSlider(option, client); break;
    case Options::Option::Int: _addSteppedSlider(option, client); break;
    case Options::Option::String: _addTextBox(option, client, Font::allowedTextChars); break;
    }
}

void OptionsGroup::addTextOption(const Options::Option* option, KubrinClient& client,
                                 const std::string& allowed) {
    if (_isShown(option, client)) {
        _addTextBox(option, client, allowed);
    }
}

void OptionsGroup::addOptionIf(bool condition, const Options::Option* option, KubrinClient& client) {
    if (condition) {
        addOption(option, client);
    }
}

void OptionsGroup::addDisabledPane(KubrinClient& client, const std::string& text) {
    addChild(std::make_shared<DisabledOptionsPane>(client, text));
    setupPositions();
}

void OptionsGroup::_addRow(const Options::Option* option, std::shared_ptr<GuiElement> control) {
    addChild(std::make_shared<OptionsItem>(option, std::move(control)));
    // Laying out after each row keeps the group's height current for whoever stacks the groups.
    setupPositions();
}

void OptionsGroup::_addToggle(const Options::Option* option, KubrinClient& client) {
    auto toggle = std::make_shared<OptionButton>(client, option);
    ImageDef image;
    image.textureName = "gui/touchgui.png";
    image.width = 38.0f;
    image.height = 20.0f;
    image.source = {160, 206, 38, 20};
    image.hasSource = true;
    toggle->setImageDef(image, true);
    _addRow(option, std::move(toggle));
}

void OptionsGroup::_addFloatSlider(const Options::Option* option, KubrinClient& client) {
    auto slider = std::make_shared<Slider>(client, option, 0.0f, 1.0f);
    // The size has to be set before _addRow(), because the layout it triggers right-aligns the
    // control by its width and takes the row's height from it.
    slider->width = 100;
    slider->height = 20;
    _addRow(option, std::move(slider));
}

void OptionsGroup::_addSteppedSlider(const Options::Option* option, KubrinClient& client) {
    auto slider = std::make_shared<Slider>(client, option, client.getOptions().getValueList(option));
    slider->width = 100;
    slider->height = 20;
    _addRow(option, std::move(slider));
}

void OptionsGroup::_addTextBox(const Options::Option* option, KubrinClient& client,
                               std::string_view allowed) {
    auto box = std::make_shared<TextBox>(client, option, option->captionKey, std::string(allowed));
    box->width = 100;
    box->height = 18;
    _addRow(option, std::move(box));
}

void OptionsGroup::setupPositions() {
    if (children.empty()) {
        height = 0;
        return;
    }
    // The first 10 units are left for the title. With y at 50 and two rows 20 high, the rows land
    // at 60 and 83 and the height becomes 10 + 23 + 23 = 56.
    int32_t cursor = y + 10;
    int32_t total = 10;
    for (const auto& child : Children(children)) {
        // Width and position go in before the child's own layout, which uses them; its height is
        // read only afterwards, since that layout may change it.
        child->width = width - 5;
        child->x = x + 10;
        child->y = cursor;
        child->setupPositions();
        cursor += child->height + 3;
        total += child->height + 3;
    }
    height = total;
}

void OptionsGroup::render(KubrinClient& client, int32_t pointerX, int32_t pointerY) {
    if (children.empty()) {
        return;
    }
    client.getFont()->drawShadow(label, static_cast<float>(x + 2), static_cast<float>(y), Color::WHITE);
    GuiElementContainer::render(client, pointerX, pointerY);
}

OptionsItem::OptionsItem(const Options::Option* option, std::shared_ptr<GuiElement> control)
    : GuiElementContainer(24, 12), option(option) {
    addChild(std::move(control));
}

void OptionsItem::setupPositions() {
    int32_t cursor = y;
    for (const auto& child : Children(children)) {
        // A row at x 10 and 195 wide puts a control 38 wide at 10 + 195 - 38 - 15 = 152, so
        // controls of different widths share the right edge at 190.
        child->x = x + width - child->width - 15;
        child->y = cursor;
        child->setupPositions();
        cursor += child->height;
    }
    // The height follows the children, replacing the 12 given at construction.
    height = cursor - y;
}

void OptionsItem::render(KubrinClient& client, int32_t pointerX, int32_t pointerY) {
    const Color caption = highlighted ? Color(1.0f, 1.0f, 160.0f / 255.0f, 1.0f)
                                      : Color(187.0f / 255.0f, 187.0f / 255.0f, 187.0f / 255.0f, 1.0f);
    Font& font = *client.getFont();
    const std::string text = I18n::get(option != nullptr ? option->captionKey : std::string());
    // A caption longer than the room left of the control wraps there
    // instead of running under it.
    const int32_t room = children.empty() ? width : children.front()->x - x - 4;
    // With the row at x 10 and its control at 152, the room is 138. A room of 0 or less cannot
    // hold wrapped text, so the caption is then drawn on a single line.
    if (room > 0 && font.width(text) > room) {
        const int32_t textHeight = font.wordWrapHeight(text, room);
        font.drawWordWrap(text, static_cast<float>(x), static_cast<float>(y + (height - textHeight) / 2),
                          static_cast<float>(room), caption, true, false);
    } else {
        font.drawShadow(text, static_cast<float>(x), static_cast<float>(y + (height - 8) / 2), caption);
    }
    GuiElementContainer::render(client, pointerX, pointerY);
}

// PackedScrollContainer asks this of its children when choosing which one to keep in view in
// GamePad mode.
bool OptionsItem::isSelected() const {
    return std::any_of(children.begin(), children.end(),
                       [](const auto& child) { return child->isSelected(); });
}

void OptionsItem::onHighlightChanged() {
    for (const auto& child : Children(children)) {
        // Only a child whose flag really changes is notified, so repeating the same highlight has
        // no effect on the controls.
        if (child->highlighted != highlighted) {
            child->highlighted = highlighted;
            child->onHighlightChanged();
        }
    }
}
