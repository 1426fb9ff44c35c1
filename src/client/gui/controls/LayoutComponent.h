#pragma once

#include "client/gui/controls/AnchorPoint.h"
#include "client/gui/controls/LayoutExpression.h"
#include "client/gui/controls/UIComponent.h"

#include <memory>
#include <utility>

class UIControl;

// The rectangle the control is laid out in: a grid item's cell inside its
// grid, else the parent's rectangle; (0, 0, 0, 0) without a parent.
LayoutRect getLayoutParentRect(const UIControl& control);

// Sizes and places its control: the size expressions against the layout
// parent rectangle, then the control's anchor point put on the parent's
// anchor point plus the offset, plus the drag offset. Also drags the control
// with a held mapped button, or keeps it centred on the cursor.
//
// Sizes before positions, parents before children: the view sizes every
// control in walk order first and then places them.
class LayoutComponent : public UIComponent {
public:
    void receive(UIViewContext& context, const UIEvent& event) override;

    // A size term of 0 means 100 % of the parent in its axis, and is
    // replaced for good; results are floored.
    void updateSize();
    // Places the control and then every descendant with a layout.
    void updatePosition();
    // Keeps a contained control's drag offset inside [0, parent size - own
    // size]; a control larger than its parent is centred over it.
    void clampToParent();
    // The extent of the owner's children (measured where each is laid out
    // before its drag offset) united with the owner's own rectangle.
    std::pair<float, float> getContentSize() const;

    AnchorPoint anchorFrom = AnchorPoint::Center;
    AnchorPoint anchorTo = AnchorPoint::Center;
    LayoutVector offset;
    LayoutVector size;
    // Added to the laid-out position; the cursor position while the control
    // follows the cursor.
    float dragOffsetX = 0.0f;
    float dragOffsetY = 0.0f;
    float laidOutX = 0.0f;
    float laidOutY = 0.0f;
    float dragStartX = 0.0f;
    float dragStartY = 0.0f;
    DragDirection draggable = DragDirection::None;
    bool dragging = false;
    bool contained = false;
    bool followsCursor = false;
};
