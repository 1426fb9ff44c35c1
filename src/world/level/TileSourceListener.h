#pragma once

#include "Core/Math/TilePos.h"
#include "world/level/TileID.h"

#include <memory>

class TileEntity;
class TileSource;

// Receives what changes in a TileSource. Every operation does nothing by
// default; implementers override what they need. A listener is not owned by
// the sources it is registered with and must leave them (or outlive them).
// Called on the thread that uses the source.
class TileSourceListener {
public:
    virtual ~TileSourceListener() = default;

    // A public source was constructed (the level appends its own listeners
    // here, and they are told too).
    virtual void onSourceCreated(TileSource& source);
    virtual void onSourceDestroyed(TileSource& source);
    // A column's height changed from oldHeight to newHeight.
    virtual void onColumnHeightChanged(TileSource& source, int x, int z, int oldHeight, int x2, int newHeight,
                                       int oldHeight2);
    virtual void onAreaChanged(TileSource& source, const TilePos& min, const TilePos& max);
    // `flags` are the flags of the write (bit 8 is for the listeners).
    virtual void onTileChanged(TileSource& source, const TilePos& pos, FullTile newTile, FullTile oldTile,
                               int flags);
    // A stored light value changed; by default the position is reported as
    // a changed area.
    virtual void onBrightnessChanged(TileSource& source, const TilePos& pos);
    virtual void onTileEntityChanged(TileSource& source, TileEntity& tileEntity);
    // The tile entity is about to be destroyed; a listener may take it over
    // by moving it out of the handle.
    virtual void onTileEntityRemoved(TileSource& source, std::unique_ptr<TileEntity>& tileEntity);
    virtual void onTileEvent(TileSource& source, int x, int y, int z, int event, int parameter);
};
