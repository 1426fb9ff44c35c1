#pragma once

// Fills the registries the item registry needs (materials, tiles, mob
// effects, potions), gives the items the repository's
// data/images/items.meta and runs the item registry, once per test process.
namespace ItemTestEnvironment {

void registerItems();

} // namespace ItemTestEnvironment
