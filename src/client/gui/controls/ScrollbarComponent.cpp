/*
 * Links the position of a scroll bar's box to the drag offsets of the content beside the track.
 * Presses and Scroll events reach _moveBox(), which places the box and then calls scrollContent();
 * a drag of the box gets there through ScrollbarBoxComponent instead. scrollContent() reads the
 * box's placed position, not its drag offset, so the box must be laid out first. The box is held
 * weakly, and when it, the track or a needed layout is gone the work is skipped.
 */
#include "client/gui/controls/ScrollbarComponent.h"

#include "client/gui/controls/LayoutComponent.h"
#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/UIEvent.h"

#include <algorithm>

void ScrollbarComponent::receive(UIViewContext&, const UIEvent& event) {
    switch (event.type) {
    case UIEventType::Button:
        if (event.buttonId == trackButtonId && event.pressed == 1) {
            const std::shared_ptr<UIControl> track = lockOwner();
            const std::shared_ptr<UIControl> boxControl = box.lock();
            if (track != nullptr && boxControl != nullptr) {
                // Half the box is taken off because the offset places its top-left corner. With
                // the pointer at 150, the track at 100 and a box 20 high, the offset is 150 - 100
                // - 10 = 40, which centres the box on the pointer.
                float dy = event.y - track->y - boxControl->height / 2.0f;
                float dx = event.x - track->x - boxControl->width / 2.0f;
                if (const LayoutComponent* layout = boxControl->getComponent<LayoutComponent>()) {
                    if (layout->draggable == DragDirection::Vertical) {
                        // A box that drags along one axis must not be shifted on the other by
                        // where the pointer hit the track.
                        dx = 0.0f;
                    } else if (layout->draggable == DragDirection::Horizontal) {
                        dy = 0.0f;
                    }
                    _moveBox(dx, dy, false);
                }
            }
        }
        break;
    case UIEventType::Scroll: _moveBox(event.dx, event.dy, true); break;
    case UIEventType::LayoutChanged: updateBoxSize(); break;
    default: break;
    }
}

void ScrollbarComponent::_moveBox(float dx, float dy, bool relative) {
    const std::shared_ptr<UIControl> boxControl = box.lock();
    LayoutComponent* layout = boxControl != nullptr ? boxControl->getComponent<LayoutComponent>() : nullptr;
    if (layout == nullptr) {
        return;
    }
    if (relative) {
        layout->dragOffsetX += dx;
        layout->dragOffsetY += dy;
    } else {
        layout->dragOffsetX = dx;
        layout->dragOffsetY = dy;
    }
    // The order matters: the offset is limited first, updatePosition() then turns it into the
    // box's x and y, and scrollContent() derives the scroll fraction from those.
    layout->clampToParent();
    layout->updatePosition();
    scrollContent();
}

void ScrollbarComponent::scrollContent() {
    const std::shared_ptr<UIControl> boxControl = box.lock();
    const std::shared_ptr<UIControl> track = lockOwner();
    if (boxControl == nullptr || track == nullptr || !track->visible) {
        return;
    }
    const LayoutComponent* boxLayout = boxControl->getComponent<LayoutComponent>();
    const LayoutComponent* trackLayout = track->getComponent<LayoutComponent>();
    const std::shared_ptr<UIControl> container = track->getParent().lock();
    const LayoutComponent* containerLayout =
        container != nullptr ? container->getComponent<LayoutComponent>() : nullptr;
    if (boxLayout == nullptr || containerLayout == nullptr) {
        return;
    }
    // Drag offsets do not count in this size, so scrolling the content does not change the extent
    // it is scrolled by.
    const auto [contentWidth, contentHeight] = containerLayout->getContentSize();
    // The fraction of the box's free travel already covered, or 0 when the box fills the track,
    // where the division would be by zero. With a track 200 high and a box 50 high standing 75
    // below the track's top, it is 75 / 150 = 0.5.
    const float fy = track->height == boxControl->height
                         ? 0.0f
                         : (boxControl->y - track->y) / (track->height - boxControl->height);
    const float fx = track->width == boxControl->width
                         ? 0.0f
                         : (boxControl->x - track->x) / (track->width - boxControl->width);
    const UIControl::ControlList children = container->getChildren();
    for (const std::shared_ptr<UIControl>& child : children) {
        LayoutComponent* layout = child->getComponent<LayoutComponent>();
        // The track shares the container with the content and has to stay put while the rest
        // moves.
        if (child == track || layout == nullptr || layout == trackLayout) {
            continue;
        }
        layout->dragOffsetX =
            boxLayout->draggable == DragDirection::Vertical ? 0.0f : -fx * (contentWidth - track->width);
        // The content moves against the box. At fraction 0.5, content 600 high behind a track of
        // 200 gets -0.5 * (600 - 200) = -200; at fraction 1 its end meets the track's end.
        layout->dragOffsetY =
            boxLayout->draggable == DragDirection::Horizontal ? 0.0f : -fy * (contentHeight - track->height);
        layout->updatePosition();
    }
}

void ScrollbarComponent::updateBoxSize() {
    const std::shared_ptr<UIControl> boxControl = box.lock();
    const std::shared_ptr<UIControl> track = lockOwner();
    if (boxControl == nullptr || track == nullptr) {
        return;
    }
    const std::shared_ptr<UIControl> container = track->getParent().lock();
    const LayoutComponent* containerLayout =
        container != nullptr ? container->getComponent<LayoutComponent>() : nullptr;
    if (containerLayout == nullptr) {
        return;
    }
    float ratio = container->height / containerLayout->getContentSize().second;
    // Content that fits gives 1, so the box fills the track. A NaN passes through std::min here
    // because its comparison is false.
    ratio = std::min(ratio, 1.0f);
    // Also catches an undefined ratio (NaN).
    if (!(ratio > 0.1f)) {
        ratio = 0.1f;
    }
    // Content 600 high in a container of 200 gives a ratio of 1/3, so a track of 150 gets a box of
    // 50. With content 4000 high the ratio 0.05 is raised to 0.1 and the box is 15. The box's
    // children are then sized again to the new height.
    boxControl->height = track->height * ratio;
    boxControl->updateChildSizes();
}

void ScrollbarBoxComponent::receive(UIViewContext&, const UIEvent& event) {
    // A move scrolls to where the box stood before it (the box's layout
    // hears the move after this component); the release that ends the drag
    // scrolls once more, so that the content ends where the box does.
    const bool release = event.type == UIEventType::Button && event.pressed == 0;
    if (event.type != UIEventType::PointerMove && !release) {
        return;
    }
    const std::shared_ptr<UIControl> owner = lockOwner();
    if (owner == nullptr) {
        return;
    }
    const std::shared_ptr<UIControl> parent = owner->getParent().lock();
    const LayoutComponent* layout = owner->getComponent<LayoutComponent>();
    // The final scroll on release relies on `dragging` still being set when this component hears
    // the event.
    if (parent == nullptr || layout == nullptr || !layout->dragging) {
        return;
    }
    // The scroll bar is looked up on the box's parent, so the box must be a direct child of the
    // track.
    if (ScrollbarComponent* scrollbar = parent->getComponent<ScrollbarComponent>()) {
        scrollbar->scrollContent();
    }
}
