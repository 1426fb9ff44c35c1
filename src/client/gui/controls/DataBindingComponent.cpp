/*
 * Pulls the bound values of a screen controller into the property bag of the owning control and
 * applies those that act on the control itself. After each binding the loop looks at the
 * visibility and the grid dimensions, so a value takes effect before the next binding is read. A
 * grid whose dimensions changed is regrown here, but its layout is left to whoever handles the
 * context's dirty level.
 */
#include "client/gui/controls/DataBindingComponent.h"

#include "client/gui/controls/GridComponent.h"
#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/UIResolvedDef.h"
#include "client/gui/controls/UIViewContext.h"
#include "client/gui/screens/controllers/ScreenController.h"

void DataBindingComponent::addBinding(DataBinding::Type type, std::string bindingName,
                                      std::string bindingNameOverride) {
    bindings.push_back({type, std::move(bindingName), std::move(bindingNameOverride)});
}

void DataBindingComponent::refresh(ScreenController& controller, UIControlFactory& factory,
                                   UIViewContext& context) {
    const std::shared_ptr<UIControl> owner = lockOwner();
    if (owner == nullptr) {
        return;
    }
    // A controller may add bindings to nothing, but the list is copied so that
    // the loop never sees it change.
    const std::vector<DataBinding> current = bindings;
    for (const DataBinding& binding : current) {
        PropertyBag& bag = owner->getPropertyBag();
        const std::string& property = binding.getPropertyName();
        if (binding.type == DataBinding::Type::Collection) {
            const std::string collection = bag.getString("#collection_name", "");
            const Json::Value& index = bag.get("#collection_index");
            // An index that is missing or not an integer reaches the controller as -1, so it has
            // to expect that value.
            controller.bindCollection(collection, isIntegerValue(index) ? index.asInt() : -1,
                                      binding.bindingName, property, bag);
        } else {
            controller.bind(binding.bindingName, property, bag);
        }
        if (property == "#visible") {
            const Json::Value& visible = bag.get("#visible");
            // A value that is not a boolean shows the control, so a number 0 does not hide it.
            owner->visible = visible.isBool() ? visible.asBool() : true;
        }
        GridComponent* grid = owner->getComponent<GridComponent>();
        if (grid != nullptr && bag.isObject()) {
            const Json::Value& dimensions = bag.get(grid->dimensionBinding);
            // Null counts as 0 x 0 and a missing element as 0: [3] gives 3 columns and 0 rows. A
            // value of another type, such as a string, leaves the grid as it is.
            if (dimensions.isArray() || dimensions.isNull()) {
                const auto element = [&](Json::ArrayIndex i) {
                    return dimensions.isArray() && i < dimensions.size() ? jsonNumberAsInt(dimensions[i]) : 0;
                };
                const int32_t columns = element(0);
                const int32_t rows = element(1);
                // Regrowing throws the old items away, so it is done just on a real change and not
                // at every refresh.
                if (columns != grid->columns || rows != grid->rows) {
                    grid->columns = columns;
                    grid->rows = rows;
                    grid->generateItems(factory);
                    context.dirty = UIViewContext::kRelayout;
                }
            }
        }
    }
}
