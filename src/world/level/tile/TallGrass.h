#pragma once

#include "world/level/tile/BushTile.h"

// Tall grass (id 31): data 1 grass, 2 and 3 fern. Survives in the dark,
// gives way to any tile placed into its cell, drops wheat seeds now and then
// and itself to shears; bone meal makes it a double plant.
class TallGrass : public BushTile {
public:
    TextureUVSet grassTexture;
    TextureUVSet fernTexture;
    TextureUVSet carriedGrassTexture;
    TextureUVSet carriedFernTexture;
    // For data 3.
    TextureUVSet secondFernTexture;
    TextureUVSet secondCarriedFernTexture;

    explicit TallGrass(const std::string& textureName);

    // Grows into double tall grass (odd data) or a double fern (even data)
    // when the cell above is empty; true 1 time in 10 whether or not it grew.
    bool onFertilized(TileSource& region, int x, int y, int z) const override;
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    const TextureUVSet& getCarriedTexture(int8_t face, int data) const override;
    void onGraphicsModeChanged(bool fancy, bool second) override;
    // Wheat seeds 1 time in 8.
    int getResource(Random& random, int data, int bonus) const override;
    // The grass tile's.
    int getColor(TileSource& region, int x, int y, int z) const override;
    int getColor(int data) const override;
    void playerDestroy(Player& player, int x, int y, int z, int data) const override;
    // Its ground alone; no light is needed.
    bool canSurvive(TileSource& region, int x, int y, int z) const override;
    // "<description id>.grass.name" for aux 1, else ".fern.name".
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
