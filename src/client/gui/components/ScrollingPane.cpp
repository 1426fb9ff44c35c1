#include "client/gui/components/ScrollingPane.h"

#include "Core/Timing/Timing.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/input/KubrinInputHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kIndicatorSide = 2.3333333f;

// Truncation toward zero that stays defined for values no int32 holds.
int32_t truncToInt(float v) {
    if (!(v > -2147483648.0f)) {
        return v != v ? 0 : std::numeric_limits<int32_t>::min();
    }
    if (v >= 2147483648.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(v);
}

// x modulo m into 0..m.
float wrap(float x, float m) {
    if (m <= 0.0f) {
        return x;
    }
    const float r = std::fmod(x, m);
    return r < 0.0f ? r + m : r;
}

RectangleArea areaOf(const IntRect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.x + r.width), static_cast<float>(r.y),
            static_cast<float>(r.y + r.height)};
}

} // namespace

float ScrollingPane::grabOffset = 0.0f;

ScrollingPane::ScrollingPane(uint32_t flags, const IntRect& area, const IntRect& itemRect, int32_t columns,
                             int32_t itemCount, const IntRect& cellRect, Clock clock)
    : GuiElement(true, 0, 0, 24, 24), flags(flags), columns(columns), scale(guiScale),
      inverseScale(1.0f / guiScale), area(area), itemRect(itemRect),
      cellRect(cellRect.width >= 1 ? cellRect : itemRect), page(area),
      selected((flags & MultiSelect) != 0 ? -1 : 0), clock(clock != nullptr ? clock : &Timing::getTimeS),
      timer(60.0f, this->clock) {
    if (this->columns <= 0) {
        this->columns = this->cellRect.width > 0 ? area.width / this->cellRect.width : 1;
    }
    this->columns = std::max(this->columns, 1);
    setNumItems(itemCount);
    if ((flags & MultiSelect) != 0 && !selectionBits.empty()) {
        selectionBits[0] = true;
    }
    pointerArea = areaOf(area);
    cellHitArea = areaOf(area);
    verticalBar.x = static_cast<float>(area.x + area.width) - kIndicatorSide;
    verticalBar.y = static_cast<float>(area.y);
    verticalBar.width = kIndicatorSide;
    verticalBar.height = kIndicatorSide;
    verticalBar.thumb = std::make_shared<ScrollBar>();
    verticalBar.track = std::make_shared<ScrollBar>();
    horizontalBar.x = 0.0f;
    horizontalBar.y = static_cast<float>(area.y + area.height) - kIndicatorSide;
    horizontalBar.width = kIndicatorSide;
    horizontalBar.height = kIndicatorSide;
    updateScrollBounds();
}

ScrollingPane::~ScrollingPane() = default;

int64_t ScrollingPane::_nowMs() const {
    // To the nearest millisecond: a clock in seconds seldom lands on one.
    return std::llround(clock() * 1000.0);
}

void ScrollingPane::renderBatch(std::vector<GridItem>& items, float value, float /*scrollX*/,
                                float /*scrollY*/) {
    for (GridItem& item : items) {
        renderItem(item, value);
    }
}

void ScrollingPane::renderItem(GridItem& /*item*/, float /*value*/) {}

bool ScrollingPane::onSelect(int32_t /*index*/, bool requested) {
    return requested;
}

void ScrollingPane::setNumItems(int32_t count) {
    itemCount = std::max(count, 0);
    rows = (count - 1) / columns + 1;
    selectionBits.assign(static_cast<size_t>(itemCount), false);
}

ScrollingPane::CellHit ScrollingPane::cellAt(float px, float py, bool absolute) const {
    if (absolute) {
        px -= static_cast<float>(area.x);
        py -= static_cast<float>(area.y);
    }
    px += scrollX;
    py += scrollY;
    if ((flags & WrapColumns) != 0) {
        px = wrap(px, static_cast<float>(cellRect.width * columns));
    }
    if ((flags & WrapRows) != 0) {
        py = wrap(py, static_cast<float>(cellRect.height * rows));
    }
    CellHit hit;
    hit.columnPosition = cellRect.width != 0 ? px / static_cast<float>(cellRect.width) : 0.0f;
    hit.rowPosition = cellRect.height != 0 ? py / static_cast<float>(cellRect.height) : 0.0f;
    hit.column = truncToInt(hit.columnPosition);
    hit.row = truncToInt(hit.rowPosition);
    hit.index = static_cast<int32_t>(static_cast<int64_t>(columns) * hit.row + hit.column);
    return hit;
}

bool ScrollingPane::gridItemAt(int32_t index, GridItem& out) const {
    const int32_t column = index % columns;
    const int32_t row = index / columns;
    const CellHit first = cellAt(0.0f, 0.0f, false);
    const CellHit last =
        cellAt(static_cast<float>(area.width - 1), static_cast<float>(area.height - 1), false);
    out.index = index;
    out.ix = column;
    out.iy = row;
    out.x = static_cast<float>(area.x) - scrollX + static_cast<float>(column * cellRect.width) +
            (first.columnPosition - std::trunc(first.columnPosition));
    out.y = static_cast<float>(area.y) - scrollY + static_cast<float>(row * cellRect.height) +
            (first.rowPosition - std::trunc(first.rowPosition));
    return column >= first.column && column <= last.column && row >= first.row && row <= last.row;
}

void ScrollingPane::updateScrollBounds() {
    contentWidth = std::max(cellRect.width * columns, area.width);
    contentHeight = std::max(cellRect.height * rows, area.height);
    minimumOffset = {static_cast<float>(page.width - contentWidth),
                     static_cast<float>(page.height - contentHeight), 0.0f};
}

void ScrollingPane::_layoutIndicator(ScrollBar& bar, float offset, float pageSize, float content,
                                     float areaStart) const {
    constexpr float kMargin = 6.0f;
    const float track = pageSize - kMargin;
    float length = content > 0.0f ? std::floor(pageSize / content * track + 0.5f) : track;
    length = std::max(length, 11.333333f);
    float position = 0.0f;
    if (offset > 0.0f) {
        length = std::floor(std::max(length - offset, kIndicatorSide) + 0.5f);
        position = 1.0f;
    } else if (offset < pageSize - content) {
        length = std::floor(std::max(content + length - pageSize + offset, kIndicatorSide) + 0.5f);
        position = pageSize - length - kMargin;
    } else if (content > pageSize) {
        position = -(offset / (content - pageSize)) * (track - length);
    }
    if (&bar == &verticalBar) {
        bar.height = length;
        bar.y = areaStart + position;
    } else {
        bar.width = length;
        bar.x = areaStart + position;
    }
}

void ScrollingPane::setContentOffset(const glm::vec3& offset, bool noRefresh) {
    contentOffset = offset;
    scrollX = -offset.x;
    scrollY = -offset.y;
    if (noRefresh || (flags & ScrollBars) == 0) {
        return;
    }
    if ((flags & LockHorizontal) == 0) {
        _layoutIndicator(horizontalBar, offset.x, static_cast<float>(page.width),
                         static_cast<float>(contentWidth), static_cast<float>(area.x));
    }
    if ((flags & LockVertical) == 0) {
        _layoutIndicator(verticalBar, offset.y, static_cast<float>(page.height),
                         static_cast<float>(contentHeight), static_cast<float>(area.y));
    }
}

void ScrollingPane::_snapContentOffset(bool noRefresh) {
    if ((flags & HardEdges) != 0) {
        return;
    }
    glm::vec3 clamped = contentOffset;
    clamped.x = std::clamp(clamped.x, std::min(minimumOffset.x, 0.0f), 0.0f);
    clamped.y = std::clamp(clamped.y, std::min(minimumOffset.y, 0.0f), 0.0f);
    if (clamped != contentOffset) {
        setContentOffset(clamped, noRefresh);
    }
}

void ScrollingPane::scrollUpBy(float d) {
    updateScrollBounds();
    setContentOffset({0.0f, contentOffset.y + d, 0.0f}, false);
    _snapContentOffset(true);
}

void ScrollingPane::scrollDownBy(float d) {
    updateScrollBounds();
    setContentOffset({0.0f, contentOffset.y - d, 0.0f}, false);
    _snapContentOffset(true);
}

void ScrollingPane::setScrollFraction(float f) {
    scrollFraction = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
    const int32_t contentRows = cellRect.height * rows;
    if (contentRows <= area.height) {
        return;
    }
    updateScrollBounds();
    setContentOffset({0.0f, -static_cast<float>(contentRows - area.height) * scrollFraction, 0.0f}, false);
    _snapContentOffset(true);
}

void ScrollingPane::_updateScrollBarSize(int32_t count, float rowHeight, int32_t columnCount,
                                         float visibleHeight) {
    const float total =
        rowHeight * std::ceil(static_cast<float>(count) / static_cast<float>(std::max(columnCount, 1)));
    const float size = total > 0.0f ? visibleHeight / total : 1.0f;
    verticalBar.size = std::isnan(size) ? 1.0f : std::clamp(size, 0.1f, 1.0f);
}

bool ScrollingPane::isCellSelected(int32_t index) const {
    if ((flags & MultiSelect) != 0) {
        return index >= 0 && index < static_cast<int32_t>(selectionBits.size()) &&
               selectionBits[static_cast<size_t>(index)];
    }
    return index == selected;
}

void ScrollingPane::toggleSelected(int32_t index) {
    if (index == -1) {
        return;
    }
    if ((flags & MultiSelect) != 0) {
        if (index < 0 || index >= static_cast<int32_t>(selectionBits.size())) {
            return;
        }
        const bool bit = selectionBits[static_cast<size_t>(index)];
        selectionBits[static_cast<size_t>(index)] = onSelect(index, !bit);
    } else {
        const bool accepted = onSelect(index, true);
        if (index != selected && accepted) {
            onSelect(selected, false);
            selected = index;
        }
    }
    dirty = true;
}

void ScrollingPane::setSelected(int32_t index) {
    if (index < columns) {
        setContentOffset({0.0f, 0.0f, 0.0f}, false);
    }
    if (index == itemCount - 1 && cellRect.height * rows > area.height) {
        setContentOffset(
            {0.0f, -static_cast<float>(rows) * (static_cast<float>(cellRect.height) * 0.5f + 6.0f), 0.0f},
            false);
    }
    if ((flags & MultiSelect) != 0) {
        if (index >= 0 && index < static_cast<int32_t>(selectionBits.size())) {
            selectionBits[static_cast<size_t>(index)] = true;
        }
    } else {
        selected = index;
    }
    dirty = true;
}

void ScrollingPane::moveSelection(int32_t direction) {
    int32_t next = selected;
    switch (direction) {
    case 1:
        next = selected - columns;
        if (next < 0) {
            return;
        }
        break;
    case 2:
        next = selected + columns;
        if (next >= itemCount) {
            return;
        }
        break;
    case 3:
        next = selected - 1;
        if (next < 0) {
            next = itemCount - 1;
        }
        break;
    case 4:
        next = selected + 1;
        if (next >= itemCount) {
            next = 0;
        }
        break;
    default: return;
    }
    setSelected(next);
}

bool ScrollingPane::queryHoldTime(int32_t& index, int32_t& ms) {
    index = -1;
    ms = -1;
    if (dragging || holdQueryStart == -1) {
        return false;
    }
    const int64_t now = _nowMs();
    const CellHit c = cellAt(lastPointerX, lastPointerY, true);
    if (pressedCell == c.index) {
        index = pressedCell;
        ms = static_cast<int32_t>(
            std::min<int64_t>(now - holdQueryStart, std::numeric_limits<int32_t>::max()));
        return true;
    }
    if (pressedCell == -1) {
        index = lastReleasedCell;
        ms = static_cast<int32_t>(
            std::min<int64_t>(now - holdQueryStart, std::numeric_limits<int32_t>::max()));
        holdQueryStart = -1;
        return true;
    }
    holdQueryStart = -1;
    return false;
}

void ScrollingPane::renderItems(float value, KubrinClient& client) {
    const KubrinInputHandler* input = client.getInputHandler();
    const InputMode mode = input != nullptr ? input->getCurrentInputMode() : InputMode::Undefined;
    const bool gamePad = mode == InputMode::GamePad;
    _updatePointer(mode == InputMode::MouseAndKeyboard);

    timer.advanceTime();
    if (decelerationTimerActive && pointerState == 0) {
        for (int32_t i = 0; i < timer.ticks; ++i) {
            _stepDeceleration(false, _nowMs());
            lastStepTime = _nowMs();
        }
    }

    if (dirty) {
        dirty = false;
        refreshItems();
    }

    const CellHit first = cellAt(0.0f, 0.0f, false);
    const CellHit last =
        cellAt(static_cast<float>(area.width - 1), static_cast<float>(area.height - 1), false);
    const bool follow = gamePad && (flags & NoFollowSelection) == 0;
    if (follow) {
        if (selected < first.index) {
            scrollUpBy(static_cast<float>(cellRect.height * (first.index - selected)));
        } else if (selected > last.index) {
            scrollDownBy(static_cast<float>(cellRect.height * (selected - last.index)));
        }
    }

    std::vector<GridItem> items;
    for (int32_t r = first.row; r <= last.row; ++r) {
        if (r < 0) {
            continue;
        }
        for (int32_t c = first.column; c <= last.column; ++c) {
            const int64_t index = static_cast<int64_t>(columns) * r + c;
            if (index < 0 || index >= itemCount) {
                continue;
            }
            if ((flags & WrapColumns) == 0 && (c < 0 || c >= columns)) {
                continue;
            }
            GridItem item;
            item.index = static_cast<int32_t>(index);
            item.x = static_cast<float>(cellRect.width * c) +
                     (first.columnPosition - static_cast<float>(first.column)) + static_cast<float>(area.x) -
                     scrollX;
            item.y = static_cast<float>(cellRect.height * r) + static_cast<float>(area.y) - scrollY +
                     (first.rowPosition - static_cast<float>(first.row));
            item.selected = isCellSelected(item.index);
            if (follow && item.selected) {
                if (item.y < static_cast<float>(area.y)) {
                    scrollUpBy(static_cast<float>(cellRect.height + 6));
                }
                if (static_cast<float>(area.y + area.height) < static_cast<float>(cellRect.height) + item.y) {
                    scrollDownBy(static_cast<float>(cellRect.height + 6));
                }
            }
            item.ix = truncToInt(item.x);
            item.iy = truncToInt(item.y);
            items.push_back(item);
        }
    }
    renderBatch(items, value, scrollX, scrollY);

    if ((flags & ScrollBars) != 0) {
        const bool draggable = (flags & DraggableScrollBar) != 0;
        if (draggable && verticalBar.thumb != nullptr && verticalBar.track != nullptr) {
            verticalBar.thumb->x = 5.0f;
            verticalBar.thumb->y = 0.0f;
            verticalBar.track->x = 5.0f;
            verticalBar.track->y = 0.0f;
            verticalBar.layoutParts(area, scrollFraction, 10);
        }
        verticalBar.render(client, *this, draggable);
    }
}
