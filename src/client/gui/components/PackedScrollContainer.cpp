/*
 * Stacks its children downwards, shifted by the content offset of a ScrollingPane it owns, and
 * draws those that overlap its area. setupPositions() both places the children and creates the
 * pane; it runs at each render, and from tick() while there is no pane yet. The pane is replaced
 * when the content height or the container's size changes, so no pointer to it should be kept
 * across a layout.
 */
#include "client/gui/components/PackedScrollContainer.h"

#include "Renderer/GuiScissor.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/input/KubrinInputHandler.h"

#include <algorithm>
#include <cmath>
#include <optional>

PackedScrollContainer::PackedScrollContainer(bool hardEdgesWhenShort, bool centreChildren, Clock clock)
    : GuiElementContainer(24, 24), hardEdgesWhenShort(hardEdgesWhenShort), centreChildren(centreChildren),
      clock(clock) {}

PackedScrollContainer::~PackedScrollContainer() = default;

void PackedScrollContainer::setupPositions() {
    // Zero means not set: the first layout takes the container's width, and later ones keep that
    // value for the rows.
    if (rowWidth == 0) {
        rowWidth = width;
    }
    // The offset is negative once scrolled down: at -40 the first child sits 40 above the
    // container's top.
    const int32_t scroll = pane != nullptr ? static_cast<int32_t>(pane->getContentOffset().y) : 0;
    int32_t cursor = y + scroll;
    const GuiElement* firstHighlighted = nullptr;
    const GuiElement* firstSelected = nullptr;
    for (const auto& child : Children(children)) {
        child->x = centreChildren ? (width / 2 + x) - child->width / 2 : x;
        child->width = rowWidth;
        child->y = cursor;
        child->setupPositions();
        if (firstHighlighted == nullptr && child->highlighted) {
            firstHighlighted = child.get();
        }
        if (firstSelected == nullptr && child->isSelected()) {
            firstSelected = child.get();
        }
        cursor += child->height;
    }

    // The client is known only after the first render, so earlier layouts do not follow the
    // selection.
    const bool gamePad = client != nullptr && client->getInputHandler() != nullptr &&
                         client->getInputHandler()->getCurrentInputMode() == InputMode::GamePad;
    const GuiElement* target = firstSelected != nullptr ? firstSelected : firstHighlighted;
    if (gamePad && pane != nullptr && target != nullptr) {
        // In a view from 0 to 100, a target at 90 and 20 high gives below = 10, and the offset
        // drops by 10. The children are already placed by now, so they move in a later layout.
        const int32_t below = target->y + target->height - (y + height);
        const int32_t above = y - target->y;
        glm::vec3 offset = pane->getContentOffset();
        if (below >= 1) {
            offset.y -= static_cast<float>(below);
            pane->setContentOffset(offset, true);
        } else if (above >= 1) {
            offset.y += static_cast<float>(above);
            pane->setContentOffset(offset, true);
        }
    }

    // Taking the scroll back out leaves the plain sum of the heights, so scrolling alone never
    // counts as a change.
    const int32_t contentHeight = cursor - y - scroll;
    const bool changed = lastContentHeight == 0 || contentHeight != lastContentHeight || rebuild ||
                         width != lastWidth || height != lastHeight;
    if (!changed || relayingOut) {
        return;
    }
    rebuild = false;
    // Read before the old pane is destroyed; as a fraction, the scroll position can be carried
    // over to content of another height.
    const float fraction = pane != nullptr ? pane->getScrollFraction() : 0.0f;
    pane.reset();
    uint32_t flags =
        ScrollingPane::LockHorizontal | ScrollingPane::ScrollBars | ScrollingPane::NoFollowSelection;
    if (hardEdgesWhenShort && contentHeight < height) {
        flags |= ScrollingPane::HardEdges;
    }
    const IntRect area{x, y, width, height};
    // The larger of content and view is halved for the cell height: 300 of content in a view of
    // 100 gives 150, and 60 of content gives 50.
    pane = std::make_unique<ScrollingPane>(
        flags, area, IntRect{0, 0, width, std::max(contentHeight, height) / 2}, 1, 2, IntRect{}, clock);
    pane->verticalBar.style = 2;
    pane->setScrollFraction(fraction);
    pane->addFlags(extraPaneFlags);
    pane->verticalBar.xOffset = static_cast<float>(barXOffset);
    pane->verticalBar.startOffset = static_cast<float>(barStartOffset);
    pane->verticalBar.endOffset = static_cast<float>(barEndOffset);
    if ((pane->getFlags() & ScrollingPane::ScrollBars) != 0) {
        pane->verticalBar.tickFade();
        pane->horizontalBar.tickFade();
    }
    lastContentHeight = contentHeight;
    lastWidth = width;
    lastHeight = height;
    // The children were placed with the old pane's offset, so they are laid out again with the new
    // one's.
    if (contentHeight > 0) {
        // Once: children whose size follows their position must not start a
        // rebuild from inside this layout.
        relayingOut = true;
        setupPositions();
        relayingOut = false;
    }
}

void PackedScrollContainer::render(KubrinClient& owner, int32_t pointerX, int32_t pointerY) {
    // Stored before the layout below, which takes no client of its own but needs the input mode.
    client = &owner;
    GuiElement::render(owner, pointerX, pointerY);
    setupPositions();
    std::optional<zge::ScissorScope> scissor;
    // The scissor's vertical origin is at the bottom: with a window height of 480, scale 2, y 20
    // and height 100, it starts at 480 - 240 = 240 and is 200 high.
    scissor.emplace(static_cast<int32_t>(static_cast<float>(x) * guiScale),
                    owner.getHeight() - static_cast<int32_t>(static_cast<float>(y + height) * guiScale),
                    static_cast<int32_t>(static_cast<float>(owner.getWidth()) * guiScale),
                    static_cast<int32_t>(static_cast<float>(height) * guiScale));
    int32_t summed = 0;
    for (const auto& child : Children(children)) {
        const bool overlapsVertically = child->y + child->height >= y && child->y < y + height;
        const bool overlapsHorizontally = child->x <= x + owner.getWidth() && child->x + child->width >= x;
        if (overlapsVertically && overlapsHorizontally) {
            child->render(owner, pointerX, pointerY);
            if (child->highlighted) {
                child->drawSelected(0);
            }
        }
        // Children out of view count too, because the bar's size is the view's share of the whole
        // content.
        summed += child->height;
    }
    if (pane != nullptr) {
        const float size = summed > 0 ? static_cast<float>(height) / static_cast<float>(summed) : 1.0f;
        // A view of 100 over 400 gives 0.25; over 2000 the 0.05 is raised to 0.1 so the bar stays
        // visible.
        pane->verticalBar.size = std::clamp(size, 0.1f, 1.0f);
        pane->renderItems(0.0f, owner);
    }
    scissor.reset();
}

void PackedScrollContainer::tick(KubrinClient& owner) {
    if (pane == nullptr) {
        setupPositions();
    } else if ((pane->getFlags() & ScrollingPane::ScrollBars) != 0) {
        pane->verticalBar.tickFade();
        pane->horizontalBar.tickFade();
    }
    GuiElementContainer::tick(owner);
}

void PackedScrollContainer::pointerPressed(KubrinClient& owner, int32_t px, int32_t py) {
    // Children scrolled out of view keep positions beyond the edges, so a press there must not
    // reach them.
    if (pointInside(px, py)) {
        GuiElementContainer::pointerPressed(owner, px, py);
    }
}

void PackedScrollContainer::scrollIntoView(const GuiElement& child) {
    if (pane == nullptr) {
        return;
    }
    // Leaves a margin of 5: in a view from 0 to 100, a child from 90 to 110 scrolls down by 15.
    // The top edge is tested first.
    if (child.y < y + 5) {
        pane->scrollUpBy(static_cast<float>(y - child.y + 5));
    } else if (child.y + child.height > y + height - 5) {
        pane->scrollDownBy(static_cast<float>(child.y + child.height - y - height + 5));
    }
    setupPositions();
    if (pane != nullptr && (pane->getFlags() & ScrollingPane::DraggableScrollBar) != 0) {
        const auto range =
            static_cast<float>(pane->getCellRect().height * pane->getRows() - pane->getArea().height);
        // An offset of -50 in a range of 200 gives 0.25; without any range the fraction is 0,
        // which avoids dividing by zero.
        const float fraction = range > 0.0f ? -pane->getContentOffset().y / range : 0.0f;
        pane->setScrollFraction(std::clamp(fraction, 0.0f, 1.0f));
    }
}

void PackedScrollContainer::scrollToSelected() {
    for (const auto& child : Children(children)) {
        // The first highlighted child wins; without one the scroll position stays.
        if (child->highlighted) {
            scrollIntoView(*child);
            return;
        }
    }
}
