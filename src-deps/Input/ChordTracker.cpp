/*
 * Watches button events and recognises chords by a bit mask per chord, one bit for each component.
 * setMapping builds an index from button id to the chords that use it, so onButton visits only
 * those. Chords completed by a press are gathered first and settled by _resolveCompleted, once all
 * chords of that button are up to date.
 */
#include "Input/ChordTracker.h"

#include "Input/ButtonIdRegistry.h"

#include <algorithm>

ChordTracker::ChordTracker(InputEventQueue& queue, const ButtonIdRegistry& registry)
    : queue(queue), registry(registry) {}

void ChordTracker::setMapping(const std::vector<ChordBinding>& bindings) {
    index.clear();
    masks.clear();
    components.clear();
    completed.clear();
    for (const ChordBinding& binding : bindings) {
        const size_t count = binding.components.size();
        if (count < kMinComponents || count > kMaxComponents) {
            continue;
        }
        const auto chord = static_cast<int32_t>(masks.size());
        // Three components give (1 << 3) - 1 = 7, binary 111. The limit of 31 components keeps the
        // shift within 32 bits.
        const uint32_t fullMask = (uint32_t{1} << count) - 1;
        const int16_t resultId = registry.getButtonId(binding.resultButton);
        masks.push_back(0);
        std::vector<int16_t>& ids = components.emplace_back();
        for (size_t i = 0; i < count; ++i) {
            const int16_t id = registry.getButtonId(binding.components[i]);
            index[id].push_back({uint32_t{1} << i, fullMask, resultId, chord});
            ids.push_back(id);
        }
        // std::includes in _resolveCompleted needs both id lists sorted.
        std::sort(ids.begin(), ids.end());
    }
}

TrackerAnswer ChordTracker::onButton(int16_t buttonId, bool down) {
    completed.clear();
    const auto it = index.find(buttonId);
    if (it == index.end()) {
        return TrackerAnswer::NotTracked;
    }
    TrackerAnswer result = TrackerAnswer::Tracked;
    for (const Entry& entry : it->second) {
        uint32_t& mask = masks[static_cast<size_t>(entry.chord)];
        // Taken before this event changes the mask, so a repeated press of a complete chord does
        // not fire it again.
        const bool complete = (mask & entry.fullMask) == entry.fullMask;
        if (!down) {
            if (complete) {
                queue.push_back(InputEvent::makeButton(entry.resultId, false));
                result = TrackerAnswer::Consumed;
            }
            // Cleared after the test above, so the releases of the remaining components find the
            // chord incomplete and send nothing more.
            mask &= ~entry.bit;
        } else if (!complete) {
            mask |= entry.bit;
            if ((mask & entry.fullMask) == entry.fullMask) {
                completed.push_back(entry);
                result = TrackerAnswer::Consumed;
            }
        }
    }
    _resolveCompleted();
    return result;
}

void ChordTracker::_resolveCompleted() {
    for (size_t p = 0; p < completed.size(); ++p) {
        const Entry& entry = completed[p];
        const std::vector<int16_t>& own = components[static_cast<size_t>(entry.chord)];
        bool contained = false;
        for (size_t q = 0; q < completed.size() && !contained; ++q) {
            if (q == p) {
                continue;
            }
            const std::vector<int16_t>& other = components[static_cast<size_t>(completed[q].chord)];
            // If one press completes chords with ids {1, 2} and {1, 2, 3}, the first is contained
            // in the second and is dropped.
            contained = std::includes(other.begin(), other.end(), own.begin(), own.end());
        }
        if (contained) {
            // No press was sent for this chord, so its mask is emptied to keep a later release
            // from sending an unmatched release event.
            masks[static_cast<size_t>(entry.chord)] = 0;
        } else {
            queue.push_back(InputEvent::makeButton(entry.resultId, true));
        }
    }
}
