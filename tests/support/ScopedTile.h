#pragma once

#include "Core/Math/TilePos.h"
#include "world/level/Brightness.h"
#include "world/level/TileID.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Keeps an id's registry slot and per-id table entries and puts them back
// when it goes.
class ScopedTileSlot {
public:
    explicit ScopedTileSlot(int id)
        : id(id), tile(Tile::tiles[id]), solid(Tile::solid[id]), lightBlock(Tile::lightBlock[id]),
          lightEmission(Tile::lightEmission[id]), translucency(Tile::translucency[id]),
          shouldTick(Tile::shouldTick[id]), plain(Tile::plain[id]) {}
    ~ScopedTileSlot() {
        Tile::tiles[id] = tile;
        Tile::solid[id] = solid;
        Tile::lightBlock[id] = lightBlock;
        Tile::lightEmission[id] = lightEmission;
        Tile::translucency[id] = translucency;
        Tile::shouldTick[id] = shouldTick;
        Tile::plain[id] = plain;
    }
    ScopedTileSlot(const ScopedTileSlot&) = delete;
    ScopedTileSlot& operator=(const ScopedTileSlot&) = delete;

    // The n-th id (from 0) that no real tile uses: the registry fills those
    // with placeholders of material air.
    static int spareId(int n = 0) {
        for (int id = 1; id < Tile::kTileCount; ++id) {
            if (Tile::tiles[id] == nullptr || Tile::tiles[id]->material == Material::air) {
                if (n-- == 0) {
                    return id;
                }
            }
        }
        return -1;
    }

private:
    int id;
    Tile* tile;
    uint8_t solid;
    Brightness lightBlock;
    Brightness lightEmission;
    float translucency;
    uint8_t shouldTick;
    uint8_t plain;
};

// A tile object installed under one id for one test; the slot is put back
// when it goes. Construction and init write the per-id tables, as
// registration does.
template <class T>
class ScopedTile {
public:
    template <class... Args>
    explicit ScopedTile(int id, Args&&... args) : slot(id), tile(id, std::forward<Args>(args)...) {
        tile.init();
    }

    T& operator*() { return tile; }
    T* operator->() { return &tile; }

private:
    ScopedTileSlot slot;

public:
    T tile;
};

// A solid tile that writes down the behaviour calls it receives
// ("neighbor 1,2,3 from 1,2,4", "tick 1,2,3", "place ...", "remove ...",
// "event ... 1 2"); `onPlaced` runs after the record of onPlace.
class RecordingTile : public Tile {
public:
    RecordingTile(int id, const Material& material) : Tile(id, material) {}

    void neighborChanged(TileSource&, int x, int y, int z, int nx, int ny, int nz) const override {
        calls.push_back("neighbor " + text(x, y, z) + " from " + text(nx, ny, nz));
    }
    void tick(TileSource& region, int x, int y, int z, Random&) const override {
        calls.push_back("tick " + text(x, y, z));
        if (onTicked) {
            onTicked(region, TilePos(x, y, z));
        }
    }
    void onPlace(TileSource& region, int x, int y, int z) const override {
        calls.push_back("place " + text(x, y, z));
        if (onPlaced) {
            onPlaced(region, TilePos(x, y, z));
        }
    }
    void onRemove(TileSource&, int x, int y, int z) const override {
        calls.push_back("remove " + text(x, y, z));
    }
    void triggerEvent(TileSource&, int x, int y, int z, int event, int parameter) const override {
        calls.push_back("event " + text(x, y, z) + " " + std::to_string(event) + " " +
                        std::to_string(parameter));
    }

    static std::string text(int x, int y, int z) {
        return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
    }

    mutable std::vector<std::string> calls;
    std::function<void(TileSource&, const TilePos&)> onPlaced;
    std::function<void(TileSource&, const TilePos&)> onTicked;
};
