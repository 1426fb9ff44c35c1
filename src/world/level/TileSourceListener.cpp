/*
 * Gives the listener callbacks empty bodies, except that a light change is passed on to
 * onAreaChanged.
 */
#include "world/level/TileSourceListener.h"

void TileSourceListener::onSourceCreated(TileSource&) {}

void TileSourceListener::onSourceDestroyed(TileSource&) {}

void TileSourceListener::onColumnHeightChanged(TileSource&, int, int, int, int, int, int) {}

void TileSourceListener::onAreaChanged(TileSource&, const TilePos&, const TilePos&) {}

void TileSourceListener::onTileChanged(TileSource&, const TilePos&, FullTile, FullTile, int) {}

void TileSourceListener::onBrightnessChanged(TileSource& source, const TilePos& pos) {
    // The call is virtual, so a listener that overrides only onAreaChanged still hears of light
    // changes, as a one-tile area with both corners at pos.
    onAreaChanged(source, pos, pos);
}

void TileSourceListener::onTileEntityChanged(TileSource&, TileEntity&) {}

void TileSourceListener::onTileEntityRemoved(TileSource&, std::unique_ptr<TileEntity>&) {}

void TileSourceListener::onTileEvent(TileSource&, int, int, int, int, int) {}
