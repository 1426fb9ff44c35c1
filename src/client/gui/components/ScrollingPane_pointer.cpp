// The scrolling pane's pointer: taps, holds and drags with the rubber band,
// flings with their friction and springs, and the draggable bar.

#include "client/gui/components/ScrollingPane.h"

#include "client/gui/screens/ScreenInputState.h"

#include <algorithm>
#include <cmath>

namespace {

// Times are in milliseconds, distances in GUI units. The tap limit is kept squared, so 36 stands
// for a radius of 6 units and _release needs no square root.
constexpr int64_t kHoldSelectMs = 150;
constexpr int64_t kFlingWindowMs = 100;
constexpr float kDragThreshold = 5.0f;
constexpr float kTapDistanceSquared = 36.0f;
constexpr float kFlingStart = 1.0f / 3.0f;

} // namespace

float ScrollingPane::_pointerX() const {
    return static_cast<float>(ScreenInputState::pointerX) * inverseScale;
}

float ScrollingPane::_pointerY() const {
    return static_cast<float>(ScreenInputState::pointerY) * inverseScale;
}

// Turns the polled pointer state into press and release edges and passes them on. The order
// matters: the mouse block handles its click first, then the scroll bar, then content dragging,
// and buttonWasDown is written last because handleScrollbarDrag still needs the previous poll's
// value.
void ScrollingPane::_updatePointer(bool mouseMode) {
    const int64_t now = _nowMs();
    const float px = _pointerX();
    const float py = _pointerY();
    const bool down = ScreenInputState::pointerDown;
    const bool moved = px != lastPointerX || py != lastPointerY;
    lastPointerX = px;
    lastPointerY = py;
    // A press and its release between two polls are both edges of this one.
    const bool newPress = ScreenInputState::pointerPresses != pressesSeen;
    const bool wholeClick = !down && !buttonWasDown && newPress;
    pressesSeen = ScreenInputState::pointerPresses;
    const bool pressedEdge = (down && !buttonWasDown) || wholeClick;
    const bool releasedEdge = (!down && buttonWasDown) || wholeClick;
    // Each edge where it was made: the pointer may have moved on since.
    const float pressX = newPress ? static_cast<float>(ScreenInputState::pressX) * inverseScale : px;
    const float pressY = newPress ? static_cast<float>(ScreenInputState::pressY) * inverseScale : py;
    const float releaseX = !down ? static_cast<float>(ScreenInputState::releaseX) * inverseScale : px;
    const float releaseY = !down ? static_cast<float>(ScreenInputState::releaseY) * inverseScale : py;

    if (mouseMode) {
        if (pressedEdge) {
            _pressCell(pressX, pressY);
        }
        if (releasedEdge) {
            toggleSelected(pressedCell);
            lastReleasedCell = pressedCell;
            // Clearing the cell here keeps _release, which may run later in the same poll, from
            // toggling it a second time.
            pressedCell = -1;
        }
    }

    handleScrollbarDrag(0.0f, true);

    const bool draggableBar = (flags & DraggableScrollBar) != 0;
    // In mouse mode with a draggable bar the content itself can't be dragged, and the fraction is
    // left as the bar set it instead of being recomputed from the offset.
    if (!(mouseMode && draggableBar)) {
        // A whole click is kept out of this branch because its press hasn't been tracked yet; the
        // next branch runs its press and release back to back. releasePending drops to 0 in
        // _release and returns to 1 on a tracked press, so a press is released here once at most.
        if (releasePending >= 1 && releasedEdge && !wholeClick) {
            _release(releaseX, releaseY, now);
        } else if (pressedEdge && pointerArea.contains(pressX, pressY)) {
            if (pointerEnabled) {
                releasePending = 1;
                _beginTracking(pressX, pressY, now);
                pointerState = 2;
                _pressCell(pressX, pressY);
                if (wholeClick) {
                    if (mouseMode) {
                        pressedCell = -1; // the click has been taken above
                    }
                    _release(releaseX, releaseY, now);
                }
            }
        } else if (pointerState > 0 && moved && down) {
            _drag(px, py, now);
        }
        if (draggableBar) {
            // Keeps the bar in step with content moved by dragging. With 10 rows of height 30 in
            // an area 100 high the range is 200, so an offset of -50 gives 0.25. Content that fits
            // the area gives 0.
            const auto range = static_cast<float>(cellRect.height * rows - area.height);
            setScrollFraction(range > 0.0f ? -contentOffset.y / range : 0.0f);
        }
    }

    // The timer is cleared whether or not the cell was toggled, so a hold counts once per press. A
    // quick tap leaves it running after the release; the tracking test then lets it expire without
    // effect.
    if (holdSelectStart != -1 && (flags & NoHoldSelect) == 0 && now - holdSelectStart >= kHoldSelectMs) {
        if (pressedCell != -1 && !dragging && tracking) {
            toggleSelected(pressedCell);
        }
        holdSelectStart = -1;
    }

    if (!down) {
        verticalBar.grabbed = false;
    }
    buttonWasDown = down;
}

// Records the cell under the press and starts both hold timers from one time. An index outside the
// items, or a point outside cellHitArea, leaves -1 in all three fields, which means no cell and no
// timer.
void ScrollingPane::_pressCell(float px, float py) {
    const CellHit c = cellAt(px, py, true);
    if (c.index < 0 || c.index >= itemCount) {
        pressedCell = -1;
        holdSelectStart = -1;
        holdQueryStart = -1;
        return;
    }
    const bool hit = cellHitArea.contains(px, py);
    pressedCell = hit ? c.index : -1;
    const int64_t start = hit ? _nowMs() : -1;
    holdSelectStart = start;
    holdQueryStart = start;
}

// Catches any running fling and takes the baselines for a drag. The offset must be snapped before
// it is copied, since _drag adds the pointer's travel to dragStartOffset and _startDeceleration
// measures speed from sampleOffset.
void ScrollingPane::_beginTracking(float px, float py, int64_t now) {
    if (tracking) {
        return;
    }
    decelerating = false;
    decelerationTimerActive = false;
    updateScrollBounds();
    _snapContentOffset(false);
    dragStartOffset = contentOffset;
    pressPoint = {px, py, 0.0f};
    tracking = true;
    dragging = false;
    sampleTime = now;
    sampleOffset = contentOffset;
}

void ScrollingPane::_drag(float px, float py, int64_t now) {
    const float dx = px - pressPoint.x;
    const float dy = py - pressPoint.y;
    const bool lockH = (flags & LockHorizontal) != 0;
    const bool lockV = (flags & LockVertical) != 0;
    // Travel along a locked axis doesn't count, so a sideways swipe on a pane locked horizontally
    // never starts a drag by itself.
    if (!dragging &&
        ((std::fabs(dx) >= kDragThreshold && !lockH) || (std::fabs(dy) >= kDragThreshold && !lockV))) {
        onDragStarted();
        dragging = true;
        firstDragStep = true;
        if ((flags & ScrollBars) != 0) {
            if (!lockH && page.width < contentWidth) {
                horizontalBar.fade = 1;
            }
            if (!lockV && page.height < contentHeight) {
                verticalBar.fade = 1;
            }
        }
    }
    if (!dragging) {
        return;
    }
    glm::vec3 target{lockH ? contentOffset.x : dragStartOffset.x + dx,
                     lockV ? contentOffset.y : dragStartOffset.y + dy, 0.0f};
    // Travel beyond an edge counts half. With a minimum of -200, a target of 20 becomes 10 and one
    // of -220 becomes -210, while targets in between are untouched. Capping the minimum at 0 keeps
    // the clamp's bounds in order.
    for (int axis = 0; axis < 2; ++axis) {
        const float minimum = std::min(minimumOffset[axis], 0.0f);
        float& t = target[axis];
        if ((flags & HardEdges) != 0) {
            t = std::clamp(t, minimum, 0.0f);
        } else if (t >= minimum) {
            t -= 0.5f * std::max(t, 0.0f);
        } else {
            t -= 0.5f * (t - minimum);
        }
    }
    // The first step only moves the press point to the pointer. Without it the content would jump
    // by the threshold distance as soon as the drag began.
    if (firstDragStep) {
        pressPoint = {px, py, 0.0f};
        firstDragStep = false;
        return;
    }
    setContentOffset(target, false);
    lastDragTime = now;
}

// Ends a press as a fling, a settle or a tap. A fling needs a drag step within the last 100 ms, so
// pausing before letting go leaves the content where it is held. The tap test at the end uses
// pressPoint, which a drag moves to where it began.
void ScrollingPane::_release(float px, float py, int64_t now) {
    releasePending = 0;
    holdQueryStart = -1;
    tracking = false;
    if (dragging) {
        dragging = false;
        if (now - lastDragTime <= kFlingWindowMs) {
            releaseOffset = contentOffset;
            _startDeceleration(false, now);
        }
        onDragEnded();
    }
    if (!decelerating) {
        if (scrollY >= 0.0f && scrollY <= static_cast<float>(area.height)) {
            _snapContentOffset(true);
            verticalBar.fade = 0;
            horizontalBar.fade = 0;
        } else {
            releaseOffset = contentOffset;
            _startDeceleration(true, now);
        }
    }
    const float ddx = pressPoint.x - px;
    const float ddy = pressPoint.y - py;
    if (ddx * ddx + ddy * ddy <= kTapDistanceSquared && pressedCell != -1) {
        toggleSelected(pressedCell);
    }
    pointerState = 0;
}

// Speed is the travel since the sample per 15 ms: 30 units in 150 ms gives 30 / 10 = 3 units a
// step. Unless forced, a release at 1/3 or less on both axes starts no fling.
void ScrollingPane::_startDeceleration(bool forced, int64_t now) {
    // A release in the millisecond of the press has no measurable speed.
    const int64_t elapsed = now - sampleTime;
    velocity = elapsed > 0 ? (contentOffset - sampleOffset) / (static_cast<float>(elapsed) * 0.06666667f)
                           : glm::vec3(0.0f);
    flingMinimum = minimumOffset;
    flingMaximum = glm::vec3(0.0f);
    springAway = 0.03f;
    springToward = 0.08f;
    if (forced || std::fabs(velocity.x) > kFlingStart || std::fabs(velocity.y) > kFlingStart) {
        decelerating = true;
        decelerationTimerActive = true;
        lastStepTime = now;
        onDecelerationStarted();
    }
}

// Advances the fling by one step, after first replaying the steps a slow frame missed. Replayed
// steps pass catchUp, which stops further recursion and leaves ending the fling and updating
// lastStepTime to the outer call.
void ScrollingPane::_stepDeceleration(bool catchUp, int64_t now) {
    if (!decelerating) {
        return;
    }
    if (!catchUp) {
        // Rounds the elapsed time to 60 steps a second, less the one this call takes itself. After
        // 50 ms that is floor(3 + 0.5 - 1) = 2 replays and 3 steps in total; after 5 ms the count
        // is -1 and the loop doesn't run.
        const auto steps =
            static_cast<int64_t>(std::floor(static_cast<double>(now - lastStepTime) * 0.06 + 0.5 - 1.0));
        for (int64_t i = 0; i < steps && decelerating; ++i) {
            _stepDeceleration(true, now);
        }
    }
    glm::vec3 p = contentOffset + velocity;
    if ((flags & HardEdges) != 0) {
        for (int axis = 0; axis < 2; ++axis) {
            const float clamped = std::clamp(p[axis], std::min(minimumOffset[axis], 0.0f), 0.0f);
            if (clamped != p[axis]) {
                // Only the axis that hit its edge loses its speed; the other one keeps gliding.
                p[axis] = clamped;
                velocity[axis] = 0.0f;
            }
        }
    }
    setContentOffset(p, catchUp);
    velocity.x *= kFriction;
    velocity.y *= kFriction;
    if (!catchUp && std::fabs(velocity.x) <= 0.05f && std::fabs(velocity.y) <= 0.05f) {
        verticalBar.fade = 0;
        horizontalBar.fade = 0;
        if (std::fabs(velocity.x) <= 0.01f && std::fabs(velocity.y) <= 0.01f) {
            decelerating = false;
            onDecelerationEnded();
            return;
        }
    }
    if ((flags & HardEdges) == 0) {
        // d points from the offset back to the range. With a minimum of -200 and an offset of
        // -210, d is 10: an outward velocity of -2 is braked to -1.7, while one already heading
        // back is replaced by 0.8, so the return slows as the gap closes.
        for (int axis = 0; axis < 2; ++axis) {
            float d = 0.0f;
            if (p[axis] < flingMinimum[axis]) {
                d = flingMinimum[axis] - p[axis];
            } else if (p[axis] > flingMaximum[axis]) {
                d = flingMaximum[axis] - p[axis];
            }
            if (d != 0.0f) {
                velocity[axis] =
                    velocity[axis] * d > 0.0f ? d * springToward : velocity[axis] + d * springAway;
            }
        }
    }
    if (!catchUp) {
        lastStepTime = now;
    }
}

bool ScrollingPane::handleScrollbarDrag(float wheelDelta, bool fromFrame) {
    if ((flags & DraggableScrollBar) == 0 || verticalBar.thumb == nullptr || verticalBar.track == nullptr) {
        return false;
    }
    const float px = _pointerX();
    const float py = _pointerY();
    const RectangleArea& thumb = verticalBar.thumb->partArea;
    const RectangleArea& track = verticalBar.track->partArea;
    if (ScreenInputState::pointerDown) {
        // Once grabbed, the thumb follows the pointer even when it leaves the thumb. The grab
        // offset is taken only on the poll of the press, which keeps the same point of the thumb
        // under the pointer.
        if (verticalBar.grabbed || thumb.contains(px, py)) {
            verticalBar.grabbed = true;
            if (!buttonWasDown) {
                grabOffset = py - thumb.y0;
            }
            // The thumb's top can travel only the track's length less its own. On a track from 0
            // to 100 with a thumb 20 high, a pointer at 45 that grabbed 5 below the top gives 40 /
            // 80 = 0.5.
            const float range = (track.y1 - track.y0) - (thumb.y1 - thumb.y0);
            setScrollFraction(range > 0.0f ? (py - grabOffset - track.y0) / range : 0.0f);
            return false;
        }
        if (track.contains(px, py)) {
            const float length = track.y1 - track.y0;
            setScrollFraction(length > 0.0f ? (py - track.y0) / length : 0.0f);
        }
        return false;
    }
    // The wheel zone runs from the pane's left edge to the track's right edge, so it covers the
    // bar as well. A positive delta scrolls towards the top: from 0.5, a delta of 1 leads to 0.4.
    if (!fromFrame && px >= pointerArea.x0 && px <= track.x1 && py >= pointerArea.y0 &&
        py <= pointerArea.y1) {
        setScrollFraction(scrollFraction - 0.1f * wheelDelta);
        return true;
    }
    return false;
}
