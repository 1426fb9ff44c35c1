#pragma once

#include "Input/InputEvent.h"
#include "Input/InputMapping.h"
#include "Input/TrackerAnswer.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class ButtonIdRegistry;

// Turns a set of buttons held together into a press of the chord's result
// button. The press that completes a chord is consumed and replaced by the
// result's press; the first release of a component of a complete chord is
// replaced by the result's release. When one press completes two chords and
// every component of one is among the other's, only the larger one fires.
// Replacement events go to the back of the queue (the next tick).
//
// Frame thread only, like the input handler that owns it.
class ChordTracker {
public:
    // Chords with fewer or more components than these are skipped.
    static constexpr size_t kMinComponents = 2;
    static constexpr size_t kMaxComponents = 31;

    // Both must outlive the tracker.
    ChordTracker(InputEventQueue& queue, const ButtonIdRegistry& registry);

    // Replaces every chord, forgetting what was held.
    void setMapping(const std::vector<ChordBinding>& bindings);
    TrackerAnswer onButton(int16_t buttonId, bool down);

private:
    struct Entry {
        uint32_t bit;
        uint32_t fullMask;
        int16_t resultId;
        int32_t chord;
    };

    void _resolveCompleted();

    InputEventQueue& queue;
    const ButtonIdRegistry& registry;
    // Per chord: which components are held, and its component ids in
    // ascending order.
    std::vector<uint32_t> masks;
    std::vector<std::vector<int16_t>> components;
    // Per component id, its entries in the order the chords were listed.
    std::unordered_map<int16_t, std::vector<Entry>> index;
    std::vector<Entry> completed;
};
