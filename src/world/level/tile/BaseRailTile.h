#pragma once

#include "world/level/tile/Tile.h"

#include <optional>
#include <vector>

// The base of the rails; the data is the rail shape: 0 north-south, 1
// east-west, 2-5 rising towards +x, -x, -z, +z, 6-9 the curves +x+z, -x+z,
// -x-z, +x-z. A placed rail takes its shape from the rails around it, and
// those it joins turn to join it back.
class BaseRailTile : public Tile {
public:
    static constexpr TileID kRail = 66;
    static constexpr TileID kGoldenRail = 27;

    // One rail's shape and links, read from the level and reshaped in it.
    // Short-lived: made, used and dropped within one operation.
    class Rail {
    public:
        // The rail at pos: its class's straightOnly and the links of its data.
        Rail(TileSource& region, const TilePos& pos);

        // The positions a rail of `shape` leads to; none for shapes above 9.
        void linksForShape(int shape);
        // A rail tile at pos, one above or one below.
        bool railAtAnyHeight(const TilePos& pos) const;
        // The rail at pos, else one tile higher, else one lower.
        std::optional<Rail> findRail(const TilePos& pos) const;
        // Some link has the x and z of `other` (y is not compared).
        bool isLinkedTo(const Rail& other) const;
        bool hasLinkAt(int x, int z) const;
        // Keeps the links that reach a rail linked back to this one, moved to
        // that rail's exact position.
        void pruneLinks();
        // Rails at any height on the four sides.
        int countRailNeighbours() const;
        // Linked to `other` already, or not bound by exactly two links.
        bool acceptsLink(const Rail& other) const;
        // The rail at pos takes a link to this one.
        bool neighbourAccepts(const TilePos& pos) const;
        // Reshapes this rail to join `other` (written with flags 3).
        void linkTo(const Rail& other);
        // Chooses the shape from the neighbours that accept a link, writes it
        // (flags 4) unless it is unchanged and force is clear, and asks the
        // linked rails to join.
        void settle(bool force);

        TileSource* region;
        TilePos pos;
        bool straightOnly = false;
        std::vector<TilePos> links;

    private:
        // The slope that a straight shape 0 or 1 takes towards a rail one
        // tile higher in line with it.
        int _slope(int shape) const;
    };

    // Never curved; the support check reads data bits 0-2.
    bool straightOnly = false;

    BaseRailTile(int id, bool straightOnly);

    // Rail tiles are the plain rail and the golden rail, nothing else.
    static bool isRail(TileID id) { return id == kRail || id == kGoldenRail; }
    static bool isSlope(int shape) { return shape >= 2 && shape <= 5; }

    // A rail without a top-solid tile below (or, for the high end of a slope,
    // beside it) drops and goes; one with support tells onRailNeighbourChanged.
    void checkSupport(TileSource& region, int x, int y, int z, TileID neighbour) const;
    // Settles the rail again (nothing on a client).
    void refreshShape(TileSource& region, int x, int y, int z, bool force) const;
    // A supported rail's neighbour changed; the base does nothing.
    virtual void onRailNeighbourChanged(TileSource& region, int x, int y, int z, int data, int shape,
                                        TileID neighbour) const;

    // 0.625 high for the slopes, 0.125 for the rest.
    const AABB& getVisualShape(uint8_t data, AABB& buffer, bool forItem) const override;
    using Tile::getVisualShape;
    // No collision; a pick box 0.5 high for the slopes, 0.0625 otherwise.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                        int index) const override;
    bool mayPlace(TileSource& region, int x, int y, int z) const override;
    using Tile::mayPlace;
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    void onPlace(TileSource& region, int x, int y, int z) const override;
};
