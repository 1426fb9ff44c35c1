#pragma once

// The physical behaviour that many kinds of tile share. Each material exists
// once and is compared by identity (`tile.material == Material::water`).
// Made on the user-interface thread by initMaterials before the tile
// registry runs; read-only afterwards and read from every thread without
// locks.
class Material {
public:
    // Lava sets fire next to tiles of this material.
    bool flammable = false;
    // Never counts as solid blocking, even when it blocks motion: supports,
    // attachments, fence connections and the in-wall test reject it.
    bool nonSolidBlocking = false;
    // Any player can harvest the tile; otherwise the held item must suit it.
    bool alwaysDestroyable = false;
    // A tile may be placed into a position holding this material.
    bool replaceable = false;
    bool liquid = false;
    // Copied into Tile::translucency by Tile::init.
    float translucency = 0.0f;
    // Entities collide with it; column scans for the top blocking tile stop
    // at it.
    bool blocksMotion = false;
    // Liquids do not flow into it; supports and free-neighbour tests read it.
    bool solid = false;

    static const Material* air;
    static const Material* dirt;
    static const Material* wood;
    static const Material* stone;
    static const Material* metal;
    static const Material* water;
    static const Material* lava;
    static const Material* leaves;
    static const Material* plant;
    static const Material* replaceablePlant;
    static const Material* reserved1;
    static const Material* cloth;
    static const Material* bed;
    static const Material* fire;
    static const Material* sand;
    static const Material* decoration;
    static const Material* glass;
    static const Material* explosive;
    static const Material* reserved2;
    static const Material* ice;
    static const Material* topSnow;
    static const Material* snow;
    static const Material* cactus;
    static const Material* clay;
    static const Material* vegetable;
    static const Material* portal;
    static const Material* cake;
    static const Material* web;

    static constexpr int kCount = 28;

    // Makes the 28 materials, in the order of the handles above, and sets the
    // handles. Does nothing while they exist.
    static void initMaterials();
    // Frees every material and clears the handles; tiles must no longer be
    // used afterwards. A second call frees nothing.
    static void teardownMaterials();

    // The materials in creation order (index 0 is air); null entries before
    // initMaterials.
    static const Material* byIndex(int index);

private:
    Material(bool flammable, bool nonSolidBlocking, bool alwaysDestroyable, bool replaceable, bool liquid,
             float translucency, bool blocksMotion, bool solid);
};
