/*
 * Holds the table of material properties and the objects made from it. The owners live in a
 * function-local array, while the public static handles are plain pointers into it; one index ties
 * together a handle, its owner and its property row. initMaterials fills owners and handles,
 * teardownMaterials empties both, and byIndex reads through the handles. Code that uses a handle
 * must therefore run between those two calls, since the handles are null outside that span.
 */
#include "world/level/material/Material.h"

#include <array>
#include <memory>

// The handles are constant-initialised to null, so even code running during static initialisation
// reads null rather than an indeterminate pointer.
const Material* Material::air = nullptr;
const Material* Material::dirt = nullptr;
const Material* Material::wood = nullptr;
const Material* Material::stone = nullptr;
const Material* Material::metal = nullptr;
const Material* Material::water = nullptr;
const Material* Material::lava = nullptr;
const Material* Material::leaves = nullptr;
const Material* Material::plant = nullptr;
const Material* Material::replaceablePlant = nullptr;
const Material* Material::reserved1 = nullptr;
const Material* Material::cloth = nullptr;
const Material* Material::bed = nullptr;
const Material* Material::fire = nullptr;
const Material* Material::sand = nullptr;
const Material* Material::decoration = nullptr;
const Material* Material::glass = nullptr;
const Material* Material::explosive = nullptr;
const Material* Material::reserved2 = nullptr;
const Material* Material::ice = nullptr;
const Material* Material::topSnow = nullptr;
const Material* Material::snow = nullptr;
const Material* Material::cactus = nullptr;
const Material* Material::clay = nullptr;
const Material* Material::vegetable = nullptr;
const Material* Material::portal = nullptr;
const Material* Material::cake = nullptr;
const Material* Material::web = nullptr;

namespace {

// The owners of the materials, in creation order; the handles point here.
std::array<std::unique_ptr<Material>, Material::kCount>& _materials() {
    // Constructed on the first call, with every owner empty, so it does not depend on the order in
    // which source files initialise their statics.
    static std::array<std::unique_ptr<Material>, Material::kCount> materials;
    return materials;
}

// Holds the addresses of the handles, not their values, so that the loops below can set and clear
// them by index. The order must match the rows in initMaterials: entry 2 is wood here and the
// third row there. Swapping two entries in only one of the tables would compile and give both
// materials the wrong properties.
const Material** const kHandles[Material::kCount] = {
    &Material::air,       &Material::dirt,
    &Material::wood,      &Material::stone,
    &Material::metal,     &Material::water,
    &Material::lava,      &Material::leaves,
    &Material::plant,     &Material::replaceablePlant,
    &Material::reserved1, &Material::cloth,
    &Material::bed,       &Material::fire,
    &Material::sand,      &Material::decoration,
    &Material::glass,     &Material::explosive,
    &Material::reserved2, &Material::ice,
    &Material::topSnow,   &Material::snow,
    &Material::cactus,    &Material::clay,
    &Material::vegetable, &Material::portal,
    &Material::cake,      &Material::web,
};

} // namespace

// The first five parameters are all bool, so two arguments in the wrong order compile without
// complaint; keep them in step with Row.
Material::Material(bool flammable, bool nonSolidBlocking, bool alwaysDestroyable, bool replaceable,
                   bool liquid, float translucency, bool blocksMotion, bool solid)
    : flammable(flammable), nonSolidBlocking(nonSolidBlocking), alwaysDestroyable(alwaysDestroyable),
      replaceable(replaceable), liquid(liquid), translucency(translucency), blocksMotion(blocksMotion),
      solid(solid) {}

void Material::initMaterials() {
    auto& owners = _materials();
    // Slot 0 stands for all of them, as it is the first to be filled and teardown empties it.
    // After a teardown this test passes again and a new set is built, so pointers kept from the
    // earlier set must not be compared with the new handles.
    if (owners[0]) {
        return;
    }
    // A plain aggregate, so the table can be constexpr even though Material's constructor is not.
    // A row too many fails to compile, but a missing one would be filled with false and 0 without
    // an error, so a new material needs kCount, a handle, its kHandles entry and a row together.
    struct Row {
        bool flammable, nonSolidBlocking, alwaysDestroyable, replaceable, liquid;
        float translucency;
        bool blocksMotion, solid;
    };
    // flammable, non-solid blocking, always destroyable, replaceable, liquid,
    // translucency, blocks motion, solid
    static constexpr Row kRows[kCount] = {
        {false, false, true, true, false, 1.0f, false, false},   // air
        {false, false, true, false, false, 0.0f, true, true},    // dirt
        {true, false, true, false, false, 0.0f, true, true},     // wood
        {false, false, false, false, false, 0.0f, true, true},   // stone
        {false, false, false, false, false, 0.0f, true, true},   // metal
        {false, false, true, true, true, 1.0f, false, false},    // water
        {false, false, true, true, true, 1.0f, false, false},    // lava
        {true, true, true, false, false, 0.5f, true, true},      // leaves
        {false, false, true, false, false, 1.0f, false, false},  // plant
        {true, false, true, true, false, 1.0f, false, false},    // replaceablePlant
        {false, false, true, false, false, 0.0f, true, true},    // reserved1
        {true, false, true, false, false, 0.8f, true, true},     // cloth
        {false, false, true, false, false, 0.1f, true, true},    // bed
        {false, false, true, true, false, 1.0f, false, false},   // fire
        {false, false, true, false, false, 0.0f, true, true},    // sand
        {false, false, true, false, false, 1.0f, false, false},  // decoration
        {false, true, true, false, false, 1.0f, true, true},     // glass
        {true, true, true, false, false, 0.0f, true, true},      // explosive
        {false, false, true, false, false, 0.0f, true, true},    // reserved2
        {false, true, true, false, false, 0.0f, true, true},     // ice
        {false, true, false, true, false, 0.89f, false, false},  // topSnow
        {false, false, false, false, false, 0.0f, true, true},   // snow
        {false, true, true, false, false, 0.5f, true, true},     // cactus
        {false, false, true, false, false, 0.0f, true, true},    // clay
        {false, false, true, false, false, 0.0f, true, true},    // vegetable
        {false, false, true, false, false, 0.0f, false, false},  // portal
        {false, false, true, false, false, 0.8f, true, true},    // cake
        {false, false, false, false, false, 0.8f, false, false}, // web
    };
    // Every row gets its own object even when the values repeat: water and lava have equal rows,
    // yet must differ in address because materials are compared by identity.
    for (int i = 0; i < kCount; ++i) {
        const Row& r = kRows[i];
        // Uses new directly because the constructor is private: std::make_unique could not reach
        // it, while this static member can.
        owners[i].reset(new Material(r.flammable, r.nonSolidBlocking, r.alwaysDestroyable, r.replaceable,
                                     r.liquid, r.translucency, r.blocksMotion, r.solid));
        *kHandles[i] = owners[i].get();
    }
}

void Material::teardownMaterials() {
    auto& owners = _materials();
    // Each handle is cleared before its object is freed, so no handle is left pointing at a
    // deleted material. Copies of the pointer held elsewhere are not cleared and dangle from here
    // on.
    for (int i = 0; i < kCount; ++i) {
        *kHandles[i] = nullptr;
        // Resetting an empty owner does nothing, which makes a repeated call, or one before
        // initMaterials, harmless.
        owners[i].reset();
    }
}

const Material* Material::byIndex(int index) {
    // The range is tested before the array is read, so -1 and 28 both give null. A valid index
    // also gives null while the materials do not exist, so a null result alone does not tell the
    // two cases apart.
    return index >= 0 && index < kCount ? *kHandles[index] : nullptr;
}
