#pragma once

#include "Core/Math/Vec3.h"
#include "world/level/chunk/ChunkViewSource.h"
#include "world/level/chunk/ViewLead.h"

#include <cstdint>

class Player;

// The disc of chunks around one player, loaded as it comes into view and
// given back as the player moves away. Owned by its player; the parent (the
// chain top of the player's dimension) must outlive it.
//
// A chunk that enters the view ready is announced to the level at once
// (Level::onChunkLoaded); one that becomes ready later is announced by the
// level itself when the chain tells it.
//
// Threads: main thread only.
class PlayerChunkSource : public ChunkViewSource {
public:
    PlayerChunkSource(Player& player, ChunkSource& parent, int32_t radius);
    // Clears the grid between the parent's discard-batch hints.
    ~PlayerChunkSource() override;

    // Re-centres the disc on position (y ignored) once it is at least
    // minDistance from the last centre (any distance when minDistance is 0
    // or less). The first call builds the disc; later ones move it, with
    // the releases bracketed by the discard-batch hints. Nothing when
    // stopped.
    void centerAt(const Vec3& position, float minDistance);
    // centerAt the lead's centre for position: called once a tick, it keeps
    // the disc ahead of a moving player.
    void followAhead(const Vec3& position, float minDistance);
    // Stops following the player: every chunk is given back, between the
    // discard-batch hints, and later centerAt calls do nothing.
    void stop();

    // Not owned.
    Player* player;
    // The view radius in tiles.
    int32_t radius;
    // Tiles: a chunk filled within `radius` of the centre is kept until it
    // lies beyond radius + keepMargin, so that a view going back and forth
    // by less than the margin gives nothing back and takes nothing again.
    // Taken at each build and move of the disc; 0 by default.
    int32_t keepMargin = 0;
    bool stopped = false;
    // The centre of the last move, y always 0; the lowest float on every
    // axis before the first.
    Vec3 lastCentre;
    ViewLead lead;

private:
    void _clearBetweenHints();
    void _onCellAdded(LevelChunk* chunk);
};
