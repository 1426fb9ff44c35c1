#pragma once

#include "client/gui/controls/UIComponent.h"

#include <cstdint>
#include <string>
#include <vector>

class ScreenController;
class UIControlFactory;

// One value of a screen controller shown by a control.
struct DataBinding {
    enum class Type : int32_t {
        Global = 0,
        Collection = 1, // an item of the collection the control's "#collection_name" names
    };

    Type type = Type::Global;
    // The controller's name of the value.
    std::string bindingName;
    // The property-bag member that receives it; empty means bindingName.
    std::string bindingNameOverride;

    const std::string& getPropertyName() const {
        return bindingNameOverride.empty() ? bindingName : bindingNameOverride;
    }
};

// The data bindings of a control, refreshed by the screen view: the
// controller writes each value into the control's property bag, "#visible"
// then sets the control's visibility, and a grid with a dimension binding
// regrows its items when the bound dimensions change.
class DataBindingComponent : public UIComponent {
public:
    void addBinding(DataBinding::Type type, std::string bindingName, std::string bindingNameOverride);
    // Raises the context's dirty level when a grid regrew.
    void refresh(ScreenController& controller, UIControlFactory& factory, UIViewContext& context);

    std::vector<DataBinding> bindings;
};
