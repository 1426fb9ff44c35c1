#pragma once

#include "client/gui/controls/LayoutExpression.h"
#include "client/gui/controls/UIComponent.h"

#include <cstdint>
#include <string>

class UIControlFactory;

// A grid of items built from a template definition, column by column. The
// layout sizes the grid from the template's pixel size times the dimensions
// and gives each item its cell.
class GridComponent : public UIComponent {
public:
    // Replaces the items (every child with a GridItemComponent) by
    // columns x rows new ones built from the template: (0, 0), (0, 1), ...,
    // (1, 0), ... . Nothing happens without a template or an owner.
    void generateItems(UIControlFactory& factory);

    int32_t columns = 0;
    int32_t rows = 0;
    // A definition reference, resolved in the factory's default namespace
    // when it names none.
    std::string itemTemplate;
    // The size expressions of the first item built.
    LayoutExpression itemSizeX;
    LayoutExpression itemSizeY;
    // The property-bag member from which the grid takes its dimensions at run
    // time; empty for none.
    std::string dimensionBinding;
};

// The cell of one grid item.
class GridItemComponent : public UIComponent {
public:
    int32_t column = 0;
    int32_t row = 0;
};
