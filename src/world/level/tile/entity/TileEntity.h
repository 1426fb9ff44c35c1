#pragma once

#include "Core/Math/AABB.h"
#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class CompoundTag;
class Packet;
class Tile;
class TileSource;

// The extra state one tile position carries beyond its id and data (the
// items of a chest, a sign's text). The chunk owns its tile entities, keyed
// by position, creates one when a tile that names a tile-entity type is set
// and removes it when that tile goes. The kinds of tile entity derive from it.
//
// Used by the thread that ticks its level; tile entities may be made on
// workers while chunks load (the run id counter is atomic). The type maps are
// filled once at start-up and read-only afterwards.
class TileEntity {
public:
    TileEntity(int32_t type, const TilePos& pos);
    virtual ~TileEntity();
    TileEntity(const TileEntity&) = delete;
    TileEntity& operator=(const TileEntity&) = delete;

    // The tile entity of type 1 (furnace) to 9 (enchanting table) at pos, of
    // its own class; empty for any other type.
    static std::unique_ptr<TileEntity> create(int32_t type, const TilePos& pos);
    // Rebuilds a tile entity from its save form: the registered type named by
    // the string "id", at the ints "x", "y", "z" (0 when missing), loading the
    // rest. Empty for an unknown or missing "id". The position is the
    // compound's: the chunk checks that it is one of its own.
    static std::unique_ptr<TileEntity> loadFromTag(const CompoundTag& tag);
    // Adds the pair unless the name is registered already.
    static void registerType(int32_t type, const std::string& name);
    // Registers the nine types with their save names; once per process.
    static void initTileEntities();

    virtual void load(const CompoundTag& tag);
    // The string "id" (the type's save name) and the ints "x", "y", "z";
    // false, writing nothing, when the type has no registered name.
    virtual bool save(CompoundTag& tag) const;
    // Caches the tile and, while `changed` is set, reports the change to the
    // source, runs onChanged and clears it.
    virtual void tick(TileSource& region);
    // The brewing stand: a brew completed in its last tick.
    virtual bool isFinished() const { return false; }
    virtual void onChanged(TileSource& region);
    // The packet that tells clients the tile entity's state; empty when it
    // sends none.
    virtual std::unique_ptr<Packet> getUpdatePacket(TileSource& region);
    // A client applies the state the host sent (a host, a sign edit).
    virtual void onUpdatePacket(const CompoundTag& data);
    // TileSource::getTileEntity no longer returns it.
    virtual void setRemoved();
    // A tile event at the position (TileSource::tileEvent).
    virtual void triggerEvent(int32_t event, int32_t parameter);
    // The next tick looks the tile up again.
    virtual void clearCache();
    // The tile at (x, y, z), next to this one, changed.
    virtual void onNeighborChanged(TileSource& region, int32_t x, int32_t y, int32_t z);
    // Above 0: the renderer draws a round shadow of this radius under it.
    virtual float getShadowRadius(TileSource& region) const;

    bool isRemoved() const { return removed; }
    // bb = pos .. pos + (1, 1, 1).
    void resetAABB();
    // From the lower corner of the tile to the camera; renderers skip tile
    // entities at 4096 or more.
    float distanceToSqr(const Vec3& camera) const;
    // The tile entity as its class T when it is one of T's type; null
    // otherwise (a loaded or received compound may name any type).
    template <class T>
    static T* as(TileEntity* tileEntity) {
        return tileEntity != nullptr && tileEntity->type == T::kType ? dynamic_cast<T*>(tileEntity) : nullptr;
    }

    static std::map<int32_t, std::string> typeToName;
    static std::map<std::string, int32_t> nameToType;

    TilePos pos;
    AABB bb;
    int32_t type;
    // Serial number of the object, 1 for the first of the process; container
    // menus know their tile entity by it.
    int32_t runId;
    bool clientSideOnly = false;
    int32_t rendererId = 0;
    // The tile at pos, cached by the first tick.
    const Tile* tile = nullptr;
    bool removed = false;
    bool changed = true;
};
