#pragma once

#include "world/level/TileSourceListener.h"

class LevelChunk;
class Player;

// Receives the events of a level. The level also adds its listeners to every
// TileSource it knows, so they receive the tile-source events too.
class LevelListener : public TileSourceListener {
public:
    ~LevelListener() override = default;

    // A chunk ready for play entered the player's view.
    virtual void onChunkLoaded(Player& player, LevelChunk& chunk) {
        (void)player;
        (void)chunk;
    }
};
