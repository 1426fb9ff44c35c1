/*
 * Computes the size and position of a control from its expressions, anchors and parent, and moves
 * it when it is dragged or follows the cursor. Sizes must be set before positions, and a parent
 * before its children, because the anchors use the control's own size and the parent's current
 * rectangle. Pointer events change dragOffsetX and dragOffsetY, and updatePosition then carries
 * the change to the control and down through its children. The position without the drag is kept
 * apart in laidOutX and laidOutY, from which getContentSize measures the children.
 */
#include "client/gui/controls/LayoutComponent.h"

#include "client/gui/controls/GridComponent.h"
#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/UIEvent.h"

#include <algorithm>
#include <cmath>

namespace {

// Floored when the result fits 32 signed bits; other values stay.
float _floorInRange(float v) {
    // The bounds are those of a 32-bit signed integer. NaN fails both comparisons and is returned
    // unchanged, and -0.5 becomes -1.
    if (v >= -2147483648.0f && v < 2147483648.0f) {
        return std::floor(v);
    }
    return v;
}

// Every Pixels term of the template's expression replaces the whole
// expression by `count` times its value; the last one wins.
void _applyGridSize(LayoutExpression& expression, const LayoutExpression& itemSize, int32_t count) {
    for (const LayoutTerm& term : itemSize.terms) {
        if (term.unit == LayoutUnit::Pixels) {
            // Three columns of a 20 pixel item give one term of 60 pixels. A template without a
            // Pixels term leaves the grid's own expression alone.
            expression.terms.assign(
                1, {LayoutUnit::Pixels, static_cast<float>(count) * term.value, LayoutOperator::Add});
        }
    }
}

// Writes into the component's own expression, so the replacement lasts beyond this layout pass. A
// zero term therefore does not make a control empty.
void _replaceZeroTerms(LayoutExpression& expression, LayoutUnit unit) {
    for (LayoutTerm& term : expression.terms) {
        if (term.value == 0.0f) {
            term = {unit, 1.0f, LayoutOperator::Add};
        }
    }
}

} // namespace

// The rectangle a control is laid out in: its cell for a grid item in a grid, otherwise the whole
// parent. A control without a parent gets an empty rectangle at the origin.
LayoutRect getLayoutParentRect(const UIControl& control) {
    const std::shared_ptr<UIControl> parent = control.getParent().lock();
    if (parent == nullptr) {
        return {};
    }
    const GridComponent* grid = parent->getComponent<GridComponent>();
    const GridItemComponent* item = control.getComponent<GridItemComponent>();
    if (grid != nullptr && item != nullptr) {
        // A grid without columns or rows has empty cells.
        if (grid->columns <= 0 || grid->rows <= 0) {
            return {parent->x, parent->y, 0.0f, 0.0f};
        }
        // The grid's current size is shared out evenly: in a grid at x 10, 90 wide with 3 columns,
        // cells are 30 wide and column 1 starts at 40.
        const float cellWidth = parent->width / static_cast<float>(grid->columns);
        const float cellHeight = parent->height / static_cast<float>(grid->rows);
        return {parent->x + static_cast<float>(item->column) * cellWidth,
                parent->y + static_cast<float>(item->row) * cellHeight, cellWidth, cellHeight};
    }
    return {parent->x, parent->y, parent->width, parent->height};
}

// Sets just the owner's width and height. The parent's size is read as it stands, so it has to be
// up to date, and children are not visited.
void LayoutComponent::updateSize() {
    const std::shared_ptr<UIControl> owner = lockOwner();
    if (owner == nullptr) {
        return;
    }
    const LayoutRect parent = getLayoutParentRect(*owner);
    if (const GridComponent* grid = owner->getComponent<GridComponent>();
        grid != nullptr && !grid->itemTemplate.empty()) {
        // The grid's own size follows its current dimensions, so this has to run before the
        // expressions are evaluated below.
        _applyGridSize(size.x, grid->itemSizeX, grid->columns);
        _applyGridSize(size.y, grid->itemSizeY, grid->rows);
    }
    _replaceZeroTerms(size.x, LayoutUnit::PercentOfWidth);
    _replaceZeroTerms(size.y, LayoutUnit::PercentOfHeight);
    const auto [w, h] = LayoutExpression::evaluate(size.x, size.y, parent.width, parent.height);
    owner->width = _floorInRange(w);
    owner->height = _floorInRange(h);
}

void LayoutComponent::updatePosition() {
    const std::shared_ptr<UIControl> owner = lockOwner();
    if (owner == nullptr) {
        return;
    }
    if (followsCursor) {
        // While following the cursor the drag offset holds the pointer position itself, and the
        // control is centred on it: a 20 x 10 control at pointer (100, 50) gets the corner (90,
        // 45).
        owner->x = dragOffsetX - owner->width / 2.0f;
        owner->y = dragOffsetY - owner->height / 2.0f;
    } else {
        const LayoutRect parent = getLayoutParentRect(*owner);
        const auto [ax, ay] = getAnchorPoint(parent, anchorFrom);
        const auto [ox, oy] = LayoutExpression::evaluate(offset.x, offset.y, parent.width, parent.height);
        // The control's anchorTo point is put on the parent's anchorFrom point plus the offset.
        // With Center for both, no offset and a 200 x 100 parent at the origin, a 40 x 20 control
        // is laid out at (80, 40), and a horizontal drag of 5 then shows it at x 85.
        const LayoutRect placed =
            placeAtAnchor({0.0f, 0.0f, owner->width, owner->height}, anchorTo, ax + ox, ay + oy);
        laidOutX = placed.x;
        laidOutY = placed.y;
        owner->x = laidOutX + dragOffsetX;
        owner->y = laidOutY + dragOffsetY;
    }
    // Children are placed from this control's new x and y, so they come last. A child without a
    // LayoutComponent ends the descent, and what lies below it is not moved.
    const UIControl::ControlList children = owner->getChildren();
    for (const std::shared_ptr<UIControl>& child : children) {
        if (LayoutComponent* layout = child->getComponent<LayoutComponent>()) {
            layout->updatePosition();
        }
    }
}

void LayoutComponent::clampToParent() {
    const std::shared_ptr<UIControl> owner = lockOwner();
    if (owner == nullptr || !contained) {
        return;
    }
    const std::shared_ptr<UIControl> parent = owner->getParent().lock();
    if (parent == nullptr) {
        return;
    }
    // Limits the drag offset, not the position: a control 50 wide in a parent 200 wide keeps an
    // offset from 0 to 150.
    dragOffsetX = std::min(std::max(dragOffsetX, 0.0f), parent->width - owner->width);
    dragOffsetY = std::min(std::max(dragOffsetY, 0.0f), parent->height - owner->height);
    // For a larger control the range above is empty, so its result is replaced: 300 in 200 gives
    // -50, which centres a control laid out at the parent's left edge.
    if (owner->width > parent->width) {
        dragOffsetX = (owner->width - parent->width) * -0.5f;
    }
    if (owner->height > parent->height) {
        dragOffsetY = (owner->height - parent->height) * -0.5f;
    }
}

std::pair<float, float> LayoutComponent::getContentSize() const {
    const std::shared_ptr<UIControl> owner = lockOwner();
    if (owner == nullptr || owner->getChildren().empty()) {
        return {0.0f, 0.0f};
    }
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool first = true;
    for (const std::shared_ptr<UIControl>& child : owner->getChildren()) {
        float cx = child->x;
        float cy = child->y;
        if (const LayoutComponent* layout = child->getComponent<LayoutComponent>()) {
            // The place before dragging is used, so a child that is dragged about does not change
            // the measured size.
            cx = layout->laidOutX;
            cy = layout->laidOutY;
        }
        // The bounds start from the first child and not from zero, or the origin would count as
        // content.
        if (first) {
            left = cx;
            top = cy;
            right = cx + child->width;
            bottom = cy + child->height;
            first = false;
        } else {
            left = std::min(left, cx);
            top = std::min(top, cy);
            right = std::max(right, cx + child->width);
            bottom = std::max(bottom, cy + child->height);
        }
    }
    // The far edge is at least the owner's own. For an owner at x 10, 100 wide, a child at 10 that
    // is 250 wide gives 250, and one 40 wide gives 100.
    return {std::max(right, owner->x + owner->width) - std::max(left, owner->x),
            std::max(bottom, owner->y + owner->height) - std::max(top, owner->y)};
}

// Positions are rewritten at once, so the context is not used and no relayout is requested.
void LayoutComponent::receive(UIViewContext&, const UIEvent& event) {
    const std::shared_ptr<UIControl> owner = lockOwner();
    if (owner == nullptr) {
        return;
    }
    switch (event.type) {
    case UIEventType::Button:
        if (event.pressed == 1) {
            // A drag starts just over the control, but its release below ends it wherever the
            // pointer is.
            if (draggable != DragDirection::None && owner->hovered && !dragging) {
                dragging = true;
                dragStartX = event.x;
                dragStartY = event.y;
            }
        } else if (event.pressed == 0 && dragging) {
            dragging = false;
        }
        break;
    case UIEventType::PointerMove:
        if (dragging && owner->getParent().lock() != nullptr) {
            float dx = event.x - dragStartX;
            float dy = event.y - dragStartY;
            if (draggable == DragDirection::Horizontal) {
                dy = 0.0f;
            } else if (draggable == DragDirection::Vertical) {
                dx = 0.0f;
            }
            dragOffsetX += dx;
            dragOffsetY += dy;
            // The offset has to be clamped before updatePosition copies it into the control and
            // its children.
            clampToParent();
            updatePosition();
            // The next move is measured from here, even if the clamp swallowed this one: at the
            // limit of 150, moving 30 further and then 10 back gives 140.
            dragStartX = event.x;
            dragStartY = event.y;
        } else if (followsCursor) {
            dragOffsetX = event.x;
            dragOffsetY = event.y;
            updatePosition();
        }
        break;
    case UIEventType::PointerLocation:
        // The focused control's centre stands in for the pointer here, and a drag in progress is
        // not moved by it.
        if (followsCursor) {
            dragOffsetX = event.x;
            dragOffsetY = event.y;
            updatePosition();
        }
        break;
    default: break;
    }
}
