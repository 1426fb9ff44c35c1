#pragma once

#include "Input/RectangleArea.h"
#include "client/gui/GuiElement.h"
#include "client/gui/IntRect.h"
#include "client/gui/components/ScrollBar.h"
#include "client/gui/screens/ScreenInputState.h"
#include "util/Timer.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

// One visible cell of a scrolling pane.
struct GridItem {
    int32_t index = 0;
    // The column and row (gridItemAt), or the truncated screen position
    // (renderItems).
    int32_t ix = 0;
    int32_t iy = 0;
    float x = 0.0f;
    float y = 0.0f;
    bool selected = false;
};

// A grid of equally sized cells inside a fixed rectangle, scrolled by
// dragging (with a fling and a rubber-band edge), by game-pad selection, or
// in mouse mode by a draggable scroll bar and the wheel. It keeps a
// selection (one index, or one bit per cell), reports taps and holds on
// cells and draws thin scroll indicators. It draws no cells itself: every
// frame it hands the visible ones to renderBatch.
//
// Everything is in GUI units; the pointer comes from the screens' polled
// state, the time from the clock given (seconds; Timing::getTimeS without
// one). The element's own position and size are not used.
//
// Frame thread only.
class ScrollingPane : public GuiElement {
public:
    using Clock = Timer::Clock;

    enum Flags : uint32_t {
        LockHorizontal = 0x1,
        LockVertical = 0x2,
        WrapColumns = 0x4,
        WrapRows = 0x8,
        // Drags and flings stop at the edges; no rubber band, no snapping.
        HardEdges = 0x10,
        MultiSelect = 0x20,
        ScrollBars = 0x200,
        NoHoldSelect = 0x400,
        NoFollowSelection = 0x800,
        DraggableScrollBar = 0x1000,
    };

    // The cell under a point.
    struct CellHit {
        int32_t index = 0;
        int32_t column = 0;
        int32_t row = 0;
        float columnPosition = 0.0f;
        float rowPosition = 0.0f;
    };

    static constexpr float kFriction = 0.95f;

    // A cell rectangle at least 1 wide gives the cells' size, else the item
    // rectangle does. Columns of 0 or less: as many as fit the area, at
    // least 1.
    ScrollingPane(uint32_t flags, const IntRect& area, const IntRect& itemRect, int32_t columns,
                  int32_t itemCount, const IntRect& cellRect = {}, Clock clock = nullptr);
    ~ScrollingPane() override;

    // Calls renderItem for every item in order.
    virtual void renderBatch(std::vector<GridItem>& items, float value, float scrollX, float scrollY);
    virtual void renderItem(GridItem& item, float value);
    virtual void onDragEnded() {}
    virtual void onDecelerationEnded() {}
    virtual void onDecelerationStarted() {}
    virtual void onDragStarted() {}
    // Whether the cell takes the requested state.
    virtual bool onSelect(int32_t index, bool requested);
    virtual void refreshItems() {}

    // The item count, the rows, and every selection bit cleared.
    void setNumItems(int32_t count);
    // The point relative to the area (after subtracting the area's corner
    // when absolute), scrolled and wrapped.
    CellHit cellAt(float px, float py, bool absolute) const;
    // The screen position of a cell; whether it lies within the visible
    // columns and rows.
    bool gridItemAt(int32_t index, GridItem& out) const;
    // Once per frame from the owner's render: pointer, fling steps, the
    // refresh when dirty, game-pad follow, the visible cells to renderBatch,
    // the indicator.
    void renderItems(float value, KubrinClient& client);
    // The draggable bar under the pointer; with fromFrame false a wheel
    // event of delta d, which moves the fraction by 0.1 a unit while the
    // pointer is over the pane or its bar (then true).
    bool handleScrollbarDrag(float wheelDelta, bool fromFrame);

    void setContentOffset(const glm::vec3& offset, bool noRefresh);
    void _snapContentOffset(bool noRefresh);
    void updateScrollBounds();
    void scrollUpBy(float d);
    void scrollDownBy(float d);
    // Clamped to 0..1 and kept; moves the content only when it is taller
    // than the area.
    void setScrollFraction(float f);
    void _updateScrollBarSize(int32_t count, float rowHeight, int32_t columnCount, float visibleHeight);

    using GuiElement::setSelected;
    void setSelected(int32_t index);
    void toggleSelected(int32_t index);
    // 1 up, 2 down, 3 left (wrapping), 4 right (wrapping).
    void moveSelection(int32_t direction);
    // The pressed cell and how long it has been held; right after a mouse
    // release the released cell once.
    bool queryHoldTime(int32_t& index, int32_t& ms);

    bool isCellSelected(int32_t index) const;
    int32_t getSelected() const { return selected; }
    int32_t getItemCount() const { return itemCount; }
    int32_t getColumns() const { return columns; }
    int32_t getRows() const { return rows; }
    uint32_t getFlags() const { return flags; }
    void addFlags(uint32_t extra) { flags |= extra; }
    const glm::vec3& getContentOffset() const { return contentOffset; }
    const glm::vec3& getVelocity() const { return velocity; }
    const glm::vec3& getMinimumOffset() const { return minimumOffset; }
    int32_t getContentHeight() const { return contentHeight; }
    float getScrollFraction() const { return scrollFraction; }
    bool isDragging() const { return dragging; }
    bool isDecelerating() const { return decelerating; }
    bool isTracking() const { return tracking; }
    int32_t getPressedCell() const { return pressedCell; }
    const IntRect& getArea() const { return area; }
    const IntRect& getCellRect() const { return cellRect; }

    // Owners set these.
    RectangleArea pointerArea;
    RectangleArea cellHitArea;
    ScrollBar verticalBar;
    ScrollBar horizontalBar;
    bool pointerEnabled = true;
    bool dirty = true;
    bool showSelection = true;

protected:
    int64_t _nowMs() const;
    void _updatePointer(bool mouseMode);
    void _pressCell(float px, float py);
    void _beginTracking(float px, float py, int64_t now);
    void _drag(float px, float py, int64_t now);
    void _release(float px, float py, int64_t now);
    void _startDeceleration(bool forced, int64_t now);
    void _stepDeceleration(bool catchUp, int64_t now);
    void _layoutIndicator(ScrollBar& bar, float offset, float page, float content, float areaStart) const;
    float _pointerX() const;
    float _pointerY() const;

    uint32_t flags;
    int32_t columns;
    int32_t rows = 1;
    int32_t itemCount = 0;
    // Always the negated content offset.
    float scrollX = 0.0f;
    float scrollY = 0.0f;
    float scale;
    float inverseScale;
    IntRect area;
    IntRect itemRect;
    IntRect cellRect;
    bool dragging = false;
    bool decelerating = false;
    bool tracking = false;
    glm::vec3 contentOffset{0.0f};
    glm::vec3 releaseOffset{0.0f};
    int64_t lastDragTime = 0;
    glm::vec3 velocity{0.0f};
    glm::vec3 flingMinimum{0.0f};
    glm::vec3 flingMaximum{0.0f};
    float springAway = 0.03f;
    float springToward = 0.08f;
    glm::vec3 minimumOffset{0.0f};
    glm::vec3 dragStartOffset{0.0f};
    glm::vec3 pressPoint{0.0f};
    glm::vec3 sampleOffset{0.0f};
    int64_t sampleTime = 0;
    bool firstDragStep = false;
    IntRect page;
    int64_t lastStepTime = 0;
    int32_t pointerState = 0;
    int32_t releasePending = 1;
    int64_t holdSelectStart = -1;
    int64_t holdQueryStart = -1;
    int32_t pressedCell = -1;
    std::vector<bool> selectionBits;
    int32_t selected;
    int32_t lastReleasedCell = -1;
    int32_t contentWidth = 0;
    int32_t contentHeight = 0;
    Clock clock;
    Timer timer;
    bool decelerationTimerActive = false;
    bool buttonWasDown = false;
    // The screens' press count at the last poll (see ScreenInputState).
    uint32_t pressesSeen = ScreenInputState::pointerPresses;
    float lastPointerX = -9999.0f;
    float lastPointerY = -9999.0f;
    float scrollFraction = 0.0f;

    // Where the pointer grabbed the thumb, shared by every pane.
    static float grabOffset;
};
