/*
 * Runs a per-frame countdown that decides when the next music track starts. The tick method
 * compares the wanted entry with the one it last started, asks the sound player to fade on a
 * mismatch, and draws a new wait once the track has stopped.
 */
#include "client/sound/MusicManager.h"

#include "world/level/SoundPlayer.h"

#include <algorithm>

const std::array<MusicManager::Entry, 4> MusicManager::kMusic = {{
    {0, "music.menu", 20, 600},
    {1, "music.game", 12000, 24000},
    {2, "music.game.creative", 1200, 3600},
    {3, "music.game.nether", 1200, 3600},
}};

const MusicManager::Entry* MusicManager::find(const std::string& event) {
    for (const Entry& entry : kMusic) {
        if (event == entry.event) {
            return &entry;
        }
    }
    return nullptr;
}

// Unsigned arithmetic lets the span wrap instead of overflowing. From 0 to 10 the span is 11, so a
// draw of 25 gives 3.
int32_t MusicManager::_randomIn(int32_t a, int32_t b) {
    const uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a) + 1u;
    if (span == 0) {
        return a;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(a) + random._genRandInt32() % span);
}

void MusicManager::tick(const std::string& entry) {
    const Entry* wanted = find(entry);
    if (wanted == nullptr) {
        return;
    }
    if (current != nullptr) {
        if (current->id != wanted->id) {
            // Drawn again every frame until the old track has stopped.
            sounds.fadeOutMusic();
            wait = _randomIn(0, wanted->minWait / 2);
        }
        if (!sounds.isPlayingMusic(current->event)) {
            current = nullptr;
            const int32_t next = wanted->minWait < wanted->maxWait
                                     ? _randomIn(wanted->minWait, wanted->maxWait)
                                     : wanted->minWait;
            // After a normal end wait still holds kPlaying, so next is taken. After a change to
            // creative music it holds at most 600, which beats the 1200 or more in next.
            wait = std::min(wait, next);
        }
    }
    if (current == nullptr) {
        // A wait of 2 returns on two ticks and plays on the third. A change of entry during the
        // countdown does not restart it; the entry wanted at its end is played.
        const int32_t before = wait;
        --wait;
        if (before > 0) {
            return;
        }
        current = wanted;
        sounds.playMusic(wanted->event);
        wait = kPlaying;
    }
}
