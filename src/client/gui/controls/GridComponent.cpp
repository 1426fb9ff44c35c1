/*
 * Rebuilds the item children of a grid from its template and tells each one its cell. The size
 * expressions of the first item are kept on the grid, where LayoutComponent::updateSize turns them
 * into the size of the whole grid.
 */
#include "client/gui/controls/GridComponent.h"

#include "client/gui/controls/LayoutComponent.h"
#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/UIControlFactory.h"

void GridComponent::generateItems(UIControlFactory& factory) {
    const std::shared_ptr<UIControl> owner = lockOwner();
    if (owner == nullptr || itemTemplate.empty()) {
        return;
    }
    // Children without a GridItemComponent stay. With zero columns or rows the loops below add
    // nothing, so the grid ends up without items.
    owner->removeChildren(UIControl::hasComponent<GridItemComponent>());
    bool sized = false;
    for (int32_t column = 0; column < columns; ++column) {
        for (int32_t row = 0; row < rows; ++row) {
            std::shared_ptr<UIControl> item = factory.createControlTree(itemTemplate);
            // Every build of the template gives the same kind of control: when
            // the first yields no item, none will (and each would report again).
            if (item == nullptr) {
                return;
            }
            if (!sized) {
                sized = true;
                if (const LayoutComponent* layout = item->getComponent<LayoutComponent>()) {
                    itemSizeX = layout->size.x;
                    itemSizeY = layout->size.y;
                }
            }
            GridItemComponent* cell = item->getComponent<GridItemComponent>();
            // An item without a cell could not be placed, nor found by the removal above at the
            // next rebuild, so it is dropped and the build ends.
            if (cell == nullptr) {
                return;
            }
            cell->column = column;
            cell->row = row;
            owner->addChild(std::move(item));
        }
    }
}
