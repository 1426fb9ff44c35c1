/*
 * Follows each watched button through a small state machine driven by press times. A press either
 * starts a new pair or, if soon enough after the last, turns into the result button; the release
 * then returns the record to idle. Ordinary presses are reported as tracked but not consumed.
 */
#include "Input/DoublePressTracker.h"

#include "Core/Timing/Timing.h"
#include "Input/ButtonIdRegistry.h"

#include <cmath>

DoublePressTracker::DoublePressTracker(InputEventQueue& queue, const ButtonIdRegistry& registry, Clock clock)
    : queue(queue), registry(registry), clock(clock != nullptr ? clock : &Timing::getTimeS) {}

void DoublePressTracker::setMapping(const std::vector<DoublePressBinding>& bindings) {
    records.clear();
    records.reserve(bindings.size());
    for (const DoublePressBinding& binding : bindings) {
        records.push_back({registry.getButtonId(binding.button),
                           registry.getButtonId(binding.doublePressButton), binding.intervalMs, 0,
                           State::Idle});
    }
}

TrackerAnswer DoublePressTracker::onButton(int16_t buttonId, bool down) {
    Record* record = nullptr;
    for (Record& candidate : records) {
        if (candidate.watchedId == buttonId) {
            record = &candidate;
            break;
        }
    }
    if (record == nullptr) {
        return TrackerAnswer::NotTracked;
    }

    if (down) {
        const int64_t now = _nowMs();
        if (record->state == State::Idle) {
            record->state = State::Pressed;
        } else {
            // With an interval of 300, presses at 1000 and 1250 ms make a double press. At 1000
            // and 1300 they do not, as the gap must be smaller, and the later press counts as a
            // new first one.
            record->state =
                now - record->lastPressMs < record->intervalMs ? State::DoublePress : State::Pressed;
        }
        record->lastPressMs = now;
    }

    // The release of a plain first press passes by here and leaves the state at Pressed, which
    // lets the next press be measured against it.
    if (record->state == State::DoublePress) {
        queue.push_back(InputEvent::makeButton(record->resultId, down));
        if (!down) {
            record->lastPressMs = 0;
            // Back to idle, so a quick third press begins a new pair.
            record->state = State::Idle;
        }
        return TrackerAnswer::Consumed;
    }
    return TrackerAnswer::Tracked;
}

int64_t DoublePressTracker::_nowMs() const {
    // A clock reading that is not a finite, representable number of
    // milliseconds counts as 0 rather than reaching an undefined conversion.
    const double ms = std::trunc(clock() * 1000.0);
    // Written as a negated range test so that NaN, which fails both comparisons, also ends up
    // here.
    if (!(ms >= -9.0e18 && ms <= 9.0e18)) {
        return 0;
    }
    return static_cast<int64_t>(ms);
}
