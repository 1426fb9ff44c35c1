/*
 * Builds the tile registry in one pass and takes it down again. Tiles go through _make, which puts
 * each in an owning list and lets init() enter it in Tile::tiles; the static handles such as stone
 * are plain pointers to the same objects. Once the tiles exist, _item makes item forms for those
 * with variants, and a closing loop gives the other tiles a plain item and fills free ids with
 * placeholders. initTiles does nothing while the owning list has entries, and teardownTiles
 * empties that list last, so the two can alternate.
 */
#include "world/level/tile/Tile.h"

#include "Core/Debug/DebugUtils.h"
#include "world/item/AuxDataTileItem.h"
#include "world/item/ClothTileItem.h"
#include "world/item/Item.h"
#include "world/item/LeafTileItem.h"
#include "world/item/SaplingTileItem.h"
#include "world/item/StoneSlabTileItem.h"
#include "world/item/TileItem.h"
#include "world/item/TopSnowTileItem.h"
#include "world/item/WaterLilyTileItem.h"
#include "world/level/tile/AnvilTile.h"
#include "world/level/tile/BaseRailTile.h"
#include "world/level/tile/BedTile.h"
#include "world/level/tile/BeetrootTile.h"
#include "world/level/tile/BookshelfTile.h"
#include "world/level/tile/BrewingStandTile.h"
#include "world/level/tile/BushTile.h"
#include "world/level/tile/CactusTile.h"
#include "world/level/tile/CakeTile.h"
#include "world/level/tile/CarrotTile.h"
#include "world/level/tile/ChestTile.h"
#include "world/level/tile/ClayTile.h"
#include "world/level/tile/ClothTile.h"
#include "world/level/tile/CocoaTile.h"
#include "world/level/tile/ColoredTile.h"
#include "world/level/tile/CropTile.h"
#include "world/level/tile/DeadBush.h"
#include "world/level/tile/DirectionalTile.h"
#include "world/level/tile/DirtTile.h"
#include "world/level/tile/DoorTile.h"
#include "world/level/tile/DoublePlantTile.h"
#include "world/level/tile/EndPortalFrameTile.h"
#include "world/level/tile/EntityTile.h"
#include "world/level/tile/FarmTile.h"
#include "world/level/tile/FenceGateTile.h"
#include "world/level/tile/FenceTile.h"
#include "world/level/tile/FireTile.h"
#include "world/level/tile/FlowerPotTile.h"
#include "world/level/tile/FlowerTile.h"
#include "world/level/tile/FurnaceTile.h"
#include "world/level/tile/GlassTile.h"
#include "world/level/tile/GrassPathTile.h"
#include "world/level/tile/GrassTile.h"
#include "world/level/tile/GravelTile.h"
#include "world/level/tile/HalfTransparentTile.h"
#include "world/level/tile/HayBlockTile.h"
#include "world/level/tile/HeavyTile.h"
#include "world/level/tile/HugeMushroomTile.h"
#include "world/level/tile/IceTile.h"
#include "world/level/tile/InvisibleTile.h"
#include "world/level/tile/LadderTile.h"
#include "world/level/tile/LeafTile.h"
#include "world/level/tile/LightGemTile.h"
#include "world/level/tile/LiquidTile.h"
#include "world/level/tile/LiquidTileDynamic.h"
#include "world/level/tile/LiquidTileStatic.h"
#include "world/level/tile/LogTile.h"
#include "world/level/tile/MelonTile.h"
#include "world/level/tile/MetalTile.h"
#include "world/level/tile/MobSpawnerTile.h"
#include "world/level/tile/MonsterEggTile.h"
#include "world/level/tile/MultiTextureTile.h"
#include "world/level/tile/Mushroom.h"
#include "world/level/tile/MyceliumTile.h"
#include "world/level/tile/NetherReactorTile.h"
#include "world/level/tile/NetherWartTile.h"
#include "world/level/tile/NewLeafTile.h"
#include "world/level/tile/NewLogTile.h"
#include "world/level/tile/ObsidianTile.h"
#include "world/level/tile/OldLeafTile.h"
#include "world/level/tile/OldLogTile.h"
#include "world/level/tile/OreTile.h"
#include "world/level/tile/PodzolTile.h"
#include "world/level/tile/PortalTile.h"
#include "world/level/tile/PotatoTile.h"
#include "world/level/tile/PoweredRailTile.h"
#include "world/level/tile/PumpkinTile.h"
#include "world/level/tile/QuartzBlockTile.h"
#include "world/level/tile/RailTile.h"
#include "world/level/tile/RedStoneOreTile.h"
#include "world/level/tile/ReedTile.h"
#include "world/level/tile/RotatedPillarTile.h"
#include "world/level/tile/SandStoneTile.h"
#include "world/level/tile/SandTile.h"
#include "world/level/tile/Sapling.h"
#include "world/level/tile/SignTile.h"
#include "world/level/tile/SkullTile.h"
#include "world/level/tile/SlabTile.h"
#include "world/level/tile/SnowTile.h"
#include "world/level/tile/SoulSandBlock.h"
#include "world/level/tile/StairTile.h"
#include "world/level/tile/StemTile.h"
#include "world/level/tile/StoneSlabTile.h"
#include "world/level/tile/StoneTile.h"
#include "world/level/tile/StonecutterTile.h"
#include "world/level/tile/TallGrass.h"
#include "world/level/tile/ThinFenceTile.h"
#include "world/level/tile/TntTile.h"
#include "world/level/tile/TopSnowTile.h"
#include "world/level/tile/TorchTile.h"
#include "world/level/tile/TransparentTile.h"
#include "world/level/tile/TrapDoorTile.h"
#include "world/level/tile/VineTile.h"
#include "world/level/tile/WallTile.h"
#include "world/level/tile/WaterlilyTile.h"
#include "world/level/tile/WebTile.h"
#include "world/level/tile/WoodSlabTile.h"
#include "world/level/tile/WoodTile.h"
#include "world/level/tile/WoolCarpetTile.h"
#include "world/level/tile/WorkbenchTile.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// The owners of every tile the registry made; `Tile::tiles` and the handles
// point into it.
std::vector<std::unique_ptr<Tile>>& _owners() {
    // A function-local static comes into being on first use, so it does not depend on the order in
    // which other statics are initialised. Holding unique_ptr rather than tiles by value matters:
    // when the vector grows, the pointers move but the tiles keep their addresses, so handles and
    // table entries taken earlier stay valid.
    static std::vector<std::unique_ptr<Tile>> owners;
    return owners;
}

// Constructs a tile, keeps it and stores it into the tile table.
template <class T, class... Args>
Tile& _make(Args&&... args) {
    // The object is built as T but handed on as Tile&, so the setters chained after _make are
    // those reachable through Tile. Anything special to T has to go in as a constructor argument.
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move below, because owned is null after it.
    Tile& tile = *owned;
    // Ownership passes to the list before init() runs, so a tile that reaches the table already
    // has its owner. From the first tile on this also makes the list non-empty, which is the state
    // initTiles tests for.
    _owners().push_back(std::move(owned));
    return tile.init();
}

// Item forms are registered in the item table by their constructors.
template <class T, class... Args>
Item& _item(Args&&... args) {
    // The raw new has no owner here. The pointer is kept in the slot of Item::items that the
    // constructor fills, and teardownTiles deletes it from there. An id should therefore get one
    // item form only, since an item pushed out of its slot could no longer be found for deletion.
    return *new T(std::forward<Args>(args)...);
}

} // namespace

// The phases depend on each other: tiles first, then the item forms that are handed tile pointers,
// then the loop that looks for slots still null in both tables, and last the plants for the snow
// layer. An item form that takes tiles[n] and is moved above its tile would receive null from the
// cleared table.
void Tile::initTiles() {
    // Any owned tile means the registry already stands, so a repeated call leaves tiles, items and
    // handles as they are. Without this test a second run would clear the table and build a second
    // set of everything beside the first.
    if (!_owners().empty()) {
        return;
    }
    // Every constructor needs its material.
    KUBRIN_ASSERT(Material::air != nullptr, "materials are made before the tiles");
    Material::initMaterials();
    // The closing loop tells used ids from free ones by null, so the table has to start out empty.
    // The fill must stay ahead of the first _make, as it would otherwise erase entries already
    // stored. The other per-id tables are not reset here; teardownTiles puts them back to their
    // defaults.
    tiles.fill(nullptr);
    // Id 0 gets no tile: none is made for it below and the closing loop skips it, so its entry has
    // to be set by hand. teardownTiles zeroes the whole array, which is why this belongs in every
    // build and not in a one-time initialiser.
    translucency[0] = 1.0f;

    // Tiles made from other tiles come after them; fire, which reads the
    // others, comes last.
    stone = &_make<StoneTile>()
                 .setDestroyTime(1.5f)
                 .setExplodeable(10.0f)
                 .setSoundType(soundTypeStone)
                 .setCategory(1)
                 .setDescriptionId("stone");
    // In these statements the & applies to the result of the whole chain, not to _make alone, and
    // relies on the setters handing back the tile they were called on. The handle is assigned
    // after the last setter has run, so a constructor or init() that read its own handle on the
    // first build would still find null.
    grass = &_make<GrassTile>()
                 .setDestroyTime(0.6f)
                 .setSoundType(soundTypeGrass)
                 .setCategory(1)
                 .setDescriptionId("grass");
    dirt = &_make<DirtTile>()
                .setDestroyTime(0.5f)
                .setSoundType(soundTypeGravel)
                .setCategory(1)
                .setDescriptionId("dirt");
    // Tiles without behaviour of their own are plain Tile objects, told apart by id, texture name
    // and material. The texture name and the description id are separate name spaces: "stonebrick"
    // is the description id here, but the texture name of tile 98, whose description id is
    // "stonebricksmooth". Check which of the two is meant before searching or renaming.
    cobblestone = &_make<Tile>(4, "cobblestone", *Material::stone)
                       .setDestroyTime(2.0f)
                       .setExplodeable(10.0f)
                       .setSoundType(soundTypeStone)
                       .setCategory(1)
                       .setDescriptionId("stonebrick");
    // Six stair tiles further down dereference this handle (ids 53, 134, 135, 136, 163 and 164),
    // so planks has to be complete before the first of them.
    planks = &_make<WoodTile>()
                  .setDestroyTime(2.0f)
                  .setExplodeable(5.0f)
                  .setSoundType(soundTypeWood)
                  .setCategory(1)
                  .setDescriptionId("wood");
    sapling = &_make<Sapling>("sapling")
                   .setDestroyTime(0.0f)
                   .setSoundType(soundTypeGrass)
                   .setCategory(2)
                   .setDescriptionId("sapling");
    // The pair -1.0f and 6000000.0f is also given to invisible and endPortalFrame, while portal
    // has the -1.0f alone. Code that does arithmetic with the destroy time has to expect this
    // negative value.
    bedrock = &_make<Tile>(7, "bedrock", *Material::stone)
                   .setDestroyTime(-1.0f)
                   .setExplodeable(6000000.0f)
                   .setSoundType(soundTypeStone)
                   .setCategory(1)
                   .setDescriptionId("bedrock");
    // Each liquid takes two neighbouring ids, the dynamic form first. The dynamic constructor
    // receives its own id only, and both forms are given the same two texture names and the same
    // description id.
    flowingWater = &_make<LiquidTileDynamic>(8, *Material::water, "still_water", "flowing_water")
                        .setDestroyTime(100.0f)
                        .setLightBlock(3)
                        .setCategory(1)
                        .setDescriptionId("water");
    // The static form gets its own id and then that of its dynamic partner: 9 and 8 for water, 10
    // being the partner of 11 for lava. The two numbers have the same type, so swapping them would
    // still compile.
    stillWater = &_make<LiquidTileStatic>(9, 8, *Material::water, "still_water", "flowing_water")
                      .setDestroyTime(100.0f)
                      .setLightBlock(3)
                      .setCategory(1)
                      .setDescriptionId("water");
    // Lava blocks light with 15 where water has 3, and it is also a light source. The emission
    // values passed in this method are fractions from 0.625f to 1.0f, whereas the light block
    // values are whole numbers from 1 to 15; the two scales must not be mixed up.
    flowingLava = &_make<LiquidTileDynamic>(10, *Material::lava, "still_lava", "flowing_lava")
                       .setDestroyTime(100.0f)
                       .setLightEmission(1.0f)
                       .setLightBlock(15)
                       .setCategory(1)
                       .setDescriptionId("lava");
    stillLava = &_make<LiquidTileStatic>(11, 10, *Material::lava, "still_lava", "flowing_lava")
                     .setAllFacesIsotropic()
                     .setDestroyTime(100.0f)
                     .setLightEmission(1.0f)
                     .setLightBlock(15)
                     .setCategory(1)
                     .setDescriptionId("lava");
    sand = &_make<SandTile>()
                .setAllFacesIsotropic()
                .setDestroyTime(0.5f)
                .setSoundType(soundTypeSand)
                .setCategory(1)
                .setDescriptionId("sand");
    gravel = &_make<GravelTile>()
                  .setDestroyTime(0.6f)
                  .setSoundType(soundTypeGravel)
                  .setCategory(1)
                  .setDescriptionId("gravel");
    // The ores made as OreTile share one set of values: destroy time 3.0f, explosion value 5.0f,
    // stone sound, category 1. Only the id, the texture and the description id differ, so a change
    // meant for all ores has to be repeated in each block, including the two RedStoneOreTile ones.
    goldOre = &_make<OreTile>(14, "gold_ore")
                   .setDestroyTime(3.0f)
                   .setExplodeable(5.0f)
                   .setSoundType(soundTypeStone)
                   .setCategory(1)
                   .setDescriptionId("oreGold");
    ironOre = &_make<OreTile>(15, "iron_ore")
                   .setDestroyTime(3.0f)
                   .setExplodeable(5.0f)
                   .setSoundType(soundTypeStone)
                   .setCategory(1)
                   .setDescriptionId("oreIron");
    coalOre = &_make<OreTile>(16, "coal_ore")
                   .setDestroyTime(3.0f)
                   .setExplodeable(5.0f)
                   .setSoundType(soundTypeStone)
                   .setCategory(1)
                   .setDescriptionId("oreCoal");
    log = &_make<OldLogTile>()
               .setDestroyTime(2.0f)
               .setSoundType(soundTypeWood)
               .setCategory(1)
               .setDescriptionId("log");
    // The second leaf tile, leaves2, repeats these values and the description id "leaves", just as
    // log2 repeats those of log. The description id therefore does not identify one tile; code
    // that needs to know which it has must go by the id or the handle.
    leaves = &_make<OldLeafTile>()
                  .setDestroyTime(0.2f)
                  .setLightBlock(1)
                  .setSoundType(soundTypeGrass)
                  .setCategory(2)
                  .setDescriptionId("leaves");
    sponge = &_make<Tile>(19, "sponge", *Material::dirt)
                  .setAllFacesIsotropic()
                  .setDestroyTime(0.6f)
                  .setSoundType(soundTypeGrass)
                  .setCategory(2)
                  .setDescriptionId("sponge.dry");
    glass = &_make<GlassTile>(20, "glass", *Material::glass)
                 .setDestroyTime(0.3f)
                 .setSoundType(soundTypeGlass)
                 .setCategory(2)
                 .setDescriptionId("glass");
    lapisOre = &_make<OreTile>(21, "lapis_ore")
                    .setDestroyTime(3.0f)
                    .setExplodeable(5.0f)
                    .setSoundType(soundTypeStone)
                    .setCategory(1)
                    .setDescriptionId("oreLapis");
    lapisBlock = &_make<Tile>(22, "lapis_block", *Material::stone)
                      .setDestroyTime(3.0f)
                      .setExplodeable(5.0f)
                      .setSoundType(soundTypeStone)
                      .setCategory(2)
                      .setDescriptionId("blockLapis");
    // Has to precede sandStoneStairs, which is built from this tile.
    sandStone = &_make<SandStoneTile>("sandstone")
                     .setDestroyTime(0.8f)
                     .setSoundType(soundTypeStone)
                     .setCategory(1)
                     .setDescriptionId("sandStone");
    bed = &_make<BedTile>().setDestroyTime(0.2f).setCategory(2).setDescriptionId("bed");
    goldenRail = &_make<PoweredRailTile>()
                      .setDestroyTime(0.7f)
                      .setSoundType(soundTypeMetal)
                      .setCategory(3)
                      .setDescriptionId("goldenRail");
    web = &_make<WebTile>().setDestroyTime(4.0f).setLightBlock(1).setCategory(2).setDescriptionId("web");
    tallGrass = &_make<TallGrass>("tallgrass")
                     .setDestroyTime(0.0f)
                     .setSoundType(soundTypeGrass)
                     .setCategory(2)
                     .setDescriptionId("tallgrass");
    deadBush = &_make<DeadBush>()
                    .setDestroyTime(0.0f)
                    .setSoundType(soundTypeGrass)
                    .setCategory(2)
                    .setDescriptionId("deadbush");
    wool = &_make<ClothTile>()
                .setDestroyTime(0.8f)
                .setSoundType(soundTypeCloth)
                .setCategory(2)
                .setDescriptionId("cloth");
    // The two flower tiles share a class, and the second argument tells it which of them it is: 0
    // for id 37, 1 for id 38. Both ids turn up again at the end of the method in the list of tiles
    // a snow layer can give back.
    flower1 = &_make<FlowerTile>(37, 0)
                   .setDestroyTime(0.0f)
                   .setSoundType(soundTypeGrass)
                   .setCategory(2)
                   .setDescriptionId("flower1");
    flower2 = &_make<FlowerTile>(38, 1)
                   .setDestroyTime(0.0f)
                   .setSoundType(soundTypeGrass)
                   .setCategory(2)
                   .setDescriptionId("flower2");
    // The description id "mushroom" is used for four tiles: the small ones with ids 39 and 40 and
    // the huge ones with ids 99 and 100. The huge ones get distinct names on their item forms
    // further down.
    brownMushroom = &_make<Mushroom>(39, "mushroom_brown")
                         .setDestroyTime(0.0f)
                         .setSoundType(soundTypeGrass)
                         .setCategory(2)
                         .setDescriptionId("mushroom");
    redMushroom = &_make<Mushroom>(40, "mushroom_red")
                       .setDestroyTime(0.0f)
                       .setSoundType(soundTypeGrass)
                       .setCategory(2)
                       .setDescriptionId("mushroom");
    // MetalTile leaves hardness and sound to the caller, and they do vary: gold has a destroy time
    // of 3.0f against 5.0f for iron, and the redstone and coal blocks, also MetalTile, are given
    // the stone sound. Do not assume values from the class.
    goldBlock = &_make<MetalTile>(41, "gold_block")
                     .setDestroyTime(3.0f)
                     .setExplodeable(10.0f)
                     .setSoundType(soundTypeMetal)
                     .setCategory(2)
                     .setDescriptionId("blockGold");
    ironBlock = &_make<MetalTile>(42, "iron_block")
                     .setDestroyTime(5.0f)
                     .setExplodeable(10.0f)
                     .setSoundType(soundTypeMetal)
                     .setCategory(2)
                     .setDescriptionId("blockIron");
    // Slabs come in pairs of ids, with the flag as the one difference in the calls: true for 43,
    // false for 44. Of the pair only 44 gets a variant item below, so 43 ends up with a plain
    // TileItem from the closing loop. The wooden slabs 157 and 158 follow the same pattern.
    stoneSlabFull = &_make<StoneSlabTile>(43, true)
                         .setDestroyTime(2.0f)
                         .setExplodeable(10.0f)
                         .setSoundType(soundTypeStone)
                         .setCategory(1)
                         .setDescriptionId("stoneSlab");
    stoneSlab = &_make<StoneSlabTile>(44, false)
                     .setDestroyTime(2.0f)
                     .setExplodeable(10.0f)
                     .setSoundType(soundTypeStone)
                     .setCategory(1)
                     .setDescriptionId("stoneSlab");
    brick = &_make<Tile>(45, "brick", *Material::stone)
                 .setDestroyTime(2.0f)
                 .setExplodeable(10.0f)
                 .setSoundType(soundTypeStone)
                 .setCategory(1)
                 .setDescriptionId("brick");
    tnt = &_make<TntTile>()
               .setDestroyTime(0.0f)
               .setSoundType(soundTypeGrass)
               .setCategory(3)
               .setDescriptionId("tnt");
    bookshelf = &_make<BookshelfTile>("bookshelf")
                     .setDestroyTime(1.5f)
                     .setSoundType(soundTypeWood)
                     .setCategory(2)
                     .setDescriptionId("bookshelf");
    mossyCobblestone = &_make<Tile>(48, "cobblestone_mossy", *Material::stone)
                            .setDestroyTime(2.0f)
                            .setExplodeable(10.0f)
                            .setSoundType(soundTypeStone)
                            .setCategory(1)
                            .setDescriptionId("stoneMoss");
    obsidian = &_make<ObsidianTile>(49, "obsidian", false)
                    .setDestroyTime(10.0f)
                    .setExplodeable(2000.0f)
                    .setSoundType(soundTypeStone)
                    .setCategory(1)
                    .setDescriptionId("obsidian");
    torch = &_make<TorchTile>("torch_on")
                 .setDestroyTime(0.0f)
                 .setLightEmission(0.9375f)
                 .setSoundType(soundTypeWood)
                 .setCategory(3)
                 .setDescriptionId("torch");
    mobSpawner = &_make<MobSpawnerTile>()
                      .setDestroyTime(5.0f)
                      .setSoundType(soundTypeMetal)
                      .setCategory(2)
                      .setDescriptionId("mobSpawner");
    // Stairs are given a base tile and a data value of it, here wood kind 0. Only category and
    // description id are set in the chain, so destroy time and sound are whatever StairTile
    // arranges. The base is passed by reference, so its handle must be non-null and its own
    // setters should have run.
    woodStairs = &_make<StairTile>(53, *planks, 0).setCategory(1).setDescriptionId("stairsWood");
    chest = &_make<ChestTile>()
                 .setDestroyTime(2.5f)
                 .setSoundType(soundTypeWood)
                 .setCategory(2)
                 .setDescriptionId("chest");
    diamondOre = &_make<OreTile>(56, "diamond_ore")
                      .setDestroyTime(3.0f)
                      .setExplodeable(5.0f)
                      .setSoundType(soundTypeStone)
                      .setCategory(1)
                      .setDescriptionId("oreDiamond");
    diamondBlock = &_make<MetalTile>(57, "diamond_block")
                        .setDestroyTime(5.0f)
                        .setExplodeable(10.0f)
                        .setSoundType(soundTypeMetal)
                        .setCategory(2)
                        .setDescriptionId("blockDiamond");
    workbench = &_make<WorkbenchTile>()
                     .setDestroyTime(2.5f)
                     .setSoundType(soundTypeWood)
                     .setCategory(2)
                     .setDescriptionId("workbench");
    // Crops is the only tile here with category 4. The number is more than a label on the tile:
    // the closing loop reads the tile's creativeCategory when it makes the plain item.
    crops = &_make<CropTile>(59, "wheat")
                 .setDestroyTime(0.0f)
                 .setSoundType(soundTypeGrass)
                 .setCategory(4)
                 .setDescriptionId("crops");
    farmland = &_make<FarmTile>()
                    .setDestroyTime(0.6f)
                    .setSoundType(soundTypeGravel)
                    .setCategory(1)
                    .setDescriptionId("farmland");
    // Burning and idle furnaces are two tiles, not one tile with a state: id 61 with false and id
    // 62 with true. They share the description id, and the second adds a light emission of 0.875f.
    // A value changed on one, such as the destroy time of 3.5f, has to be changed on the other to
    // keep them alike.
    furnace = &_make<FurnaceTile>(61, false)
                   .setDestroyTime(3.5f)
                   .setSoundType(soundTypeStone)
                   .setCategory(2)
                   .setDescriptionId("furnace");
    litFurnace = &_make<FurnaceTile>(62, true)
                      .setDestroyTime(3.5f)
                      .setLightEmission(0.875f)
                      .setSoundType(soundTypeStone)
                      .setCategory(2)
                      .setDescriptionId("furnace");
    // The same class serves ids 63 and 68, with true here and false for wallSign. The remaining
    // settings are equal and should stay in step.
    sign = &_make<SignTile>(63, true)
                .setDestroyTime(1.0f)
                .setSoundType(soundTypeWood)
                .setCategory(2)
                .setDescriptionId("sign");
    woodDoor = &_make<DoorTile>(64, *Material::wood)
                    .setDestroyTime(3.0f)
                    .setSoundType(soundTypeWood)
                    .setCategory(2)
                    .setDescriptionId("doorOak");
    ladder = &_make<LadderTile>("ladder")
                  .setDestroyTime(0.4f)
                  .setSoundType(soundTypeLadder)
                  .setCategory(2)
                  .setDescriptionId("ladder");
    rail = &_make<RailTile>()
                .setDestroyTime(0.7f)
                .setSoundType(soundTypeMetal)
                .setCategory(3)
                .setDescriptionId("rail");
    // The base is cobblestone, not the stone tile, despite the name of the handle. Tile 4 must
    // therefore have been made before this.
    stoneStairs = &_make<StairTile>(67, *cobblestone, 0).setCategory(1).setDescriptionId("stairsStone");
    wallSign = &_make<SignTile>(68, false)
                    .setDestroyTime(1.0f)
                    .setSoundType(soundTypeWood)
                    .setCategory(2)
                    .setDescriptionId("sign");
    ironDoor = &_make<DoorTile>(71, *Material::metal)
                    .setDestroyTime(5.0f)
                    .setSoundType(soundTypeMetal)
                    .setCategory(2)
                    .setDescriptionId("doorIron");
    redstoneOre = &_make<RedStoneOreTile>(73, "redstone_ore", false)
                       .setDestroyTime(3.0f)
                       .setExplodeable(5.0f)
                       .setSoundType(soundTypeStone)
                       .setCategory(1)
                       .setDescriptionId("oreRedstone");
    // The lit form differs from id 73 by the flag, by its light emission of 0.625f and by category
    // 2 instead of 1. The texture name and the description id are the same for both.
    litRedstoneOre = &_make<RedStoneOreTile>(74, "redstone_ore", true)
                          .setDestroyTime(3.0f)
                          .setExplodeable(5.0f)
                          .setLightEmission(0.625f)
                          .setSoundType(soundTypeStone)
                          .setCategory(2)
                          .setDescriptionId("oreRedstone");
    // Shares its texture and description id "snow" with the full block, id 80. The item form for
    // id 78 is given "topSnow" instead, so the two can be told apart by their items.
    topSnow = &_make<TopSnowTile>("snow")
                   .setDestroyTime(0.1f)
                   .setSoundType(soundTypeCloth)
                   .setCategory(2)
                   .setDescriptionId("snow");
    // The flag separates this tile from packedIce, which passes true. Their light block values are
    // far apart, 3 here and 15 there, even though class, sound and destroy time agree.
    ice = &_make<IceTile>(79, "ice", false)
               .setDestroyTime(0.5f)
               .setLightBlock(3)
               .setSoundType(soundTypeGlass)
               .setCategory(1)
               .setDescriptionId("ice");
    snow = &_make<SnowTile>(80, "snow", *Material::snow)
                .setDestroyTime(0.2f)
                .setSoundType(soundTypeCloth)
                .setCategory(1)
                .setDescriptionId("snow");
    cactus = &_make<CactusTile>()
                  .setDestroyTime(0.4f)
                  .setSoundType(soundTypeCloth)
                  .setCategory(2)
                  .setDescriptionId("cactus");
    clay = &_make<ClayTile>(82, "clay", *Material::clay)
                .setDestroyTime(0.6f)
                .setSoundType(soundTypeGravel)
                .setCategory(1)
                .setDescriptionId("clay");
    reeds = &_make<ReedTile>("reeds")
                 .setDestroyTime(0.0f)
                 .setSoundType(soundTypeGrass)
                 .setCategory(2)
                 .setDescriptionId("reeds");
    // One id stands for all the wooden fences, with the wood kind in the data value; that is why
    // id 85 gets an item form with variants below. netherFence is the same class under its own id,
    // 113, and takes the plain item.
    fence = &_make<FenceTile>(85, "planks", *Material::wood)
                 .setDestroyTime(2.0f)
                 .setExplodeable(5.0f)
                 .setSoundType(soundTypeWood)
                 .setCategory(2)
                 .setDescriptionId("fence");
    // pumpkinStem holds the fruit's place in its constructor call, so this tile comes first; melon
    // stands before melonStem for the same reason.
    pumpkin = &_make<PumpkinTile>(86, false)
                   .setDestroyTime(1.0f)
                   .setSoundType(soundTypeWood)
                   .setCategory(2)
                   .setDescriptionId("pumpkin");
    netherrack = &_make<Tile>(87, "netherrack", *Material::stone)
                      .setAllFacesIsotropic()
                      .setDestroyTime(0.4f)
                      .setSoundType(soundTypeStone)
                      .setCategory(1)
                      .setDescriptionId("hellrock");
    soulSand = &_make<SoulSandBlock>("soul_sand")
                    .setDestroyTime(0.5f)
                    .setSoundType(soundTypeSand)
                    .setCategory(1)
                    .setDescriptionId("hellsand");
    glowstone = &_make<LightGemTile>(89, "glowstone", *Material::glass)
                     .setDestroyTime(0.3f)
                     .setLightEmission(1.0f)
                     .setSoundType(soundTypeGlass)
                     .setCategory(2)
                     .setDescriptionId("lightgem");
    portal = &_make<PortalTile>("portal")
                  .setDestroyTime(-1.0f)
                  .setLightEmission(0.75f)
                  .setSoundType(soundTypeGlass)
                  .setCategory(2)
                  .setDescriptionId("portal");
    litPumpkin = &_make<PumpkinTile>(91, true)
                      .setDestroyTime(1.0f)
                      .setLightEmission(1.0f)
                      .setSoundType(soundTypeWood)
                      .setCategory(2)
                      .setDescriptionId("litpumpkin");
    cake = &_make<CakeTile>(92)
                .setDestroyTime(0.5f)
                .setSoundType(soundTypeCloth)
                .setCategory(2)
                .setDescriptionId("cake");
    // Neither category nor description id is set for this tile. The closing loop still makes an
    // item for id 95 and copies the creativeCategory that construction left in the tile.
    invisible =
        &_make<InvisibleTile>(95, "stone", *Material::stone).setDestroyTime(-1.0f).setExplodeable(6000000.0f);
    trapdoor = &_make<TrapDoorTile>()
                    .setDestroyTime(3.0f)
                    .setSoundType(soundTypeWood)
                    .setCategory(2)
                    .setDescriptionId("trapdoor");
    monsterEgg = &_make<MonsterEggTile>().setDestroyTime(0.75f).setDescriptionId("monsterStoneEgg");
    // Needed by stoneBrickStairs, which follows the wooden stairs. The variants of this tile share
    // id 98 and differ in the data value, so its item form is an AuxDataTileItem.
    stoneBrick = &_make<MultiTextureTile>(98, "stonebrick", *Material::stone)
                      .setDestroyTime(1.5f)
                      .setExplodeable(10.0f)
                      .setSoundType(soundTypeStone)
                      .setCategory(1)
                      .setDescriptionId("stonebricksmooth");
    // The second argument distinguishes the two huge mushrooms, 0 for brown and 1 for red, in the
    // same way as for the flowers.
    brownMushroomBlock = &_make<HugeMushroomTile>(99, 0)
                              .setDestroyTime(0.2f)
                              .setSoundType(soundTypeWood)
                              .setCategory(2)
                              .setDescriptionId("mushroom");
    redMushroomBlock = &_make<HugeMushroomTile>(100, 1)
                            .setDestroyTime(0.2f)
                            .setSoundType(soundTypeWood)
                            .setCategory(2)
                            .setDescriptionId("mushroom");
    ironFence = &_make<ThinFenceTile>(101, "iron_bars", "iron_bars", *Material::metal, true)
                     .setDestroyTime(5.0f)
                     .setExplodeable(10.0f)
                     .setSoundType(soundTypeMetal)
                     .setCategory(2)
                     .setDescriptionId("fenceIron");
    thinGlass = &_make<ThinFenceTile>(102, "glass", "glass_pane_top", *Material::glass, false)
                     .setDestroyTime(0.3f)
                     .setSoundType(soundTypeGlass)
                     .setCategory(2)
                     .setDescriptionId("thinGlass");
    melon = &_make<MelonTile>()
                 .setDestroyTime(1.0f)
                 .setSoundType(soundTypeWood)
                 .setCategory(2)
                 .setDescriptionId("melon");
    // The fruit is passed as a tile reference instead of an id, so a stem made before its fruit
    // would dereference a null handle on a first build.
    pumpkinStem = &_make<StemTile>(104, *pumpkin)
                       .setDestroyTime(0.0f)
                       .setSoundType(soundTypeWood)
                       .setCategory(2)
                       .setDescriptionId("pumpkinStem");
    melonStem = &_make<StemTile>(105, *melon)
                     .setDestroyTime(0.0f)
                     .setSoundType(soundTypeWood)
                     .setCategory(2)
                     .setDescriptionId("pumpkinStem");
    vine = &_make<VineTile>()
                .setDestroyTime(0.2f)
                .setSoundType(soundTypeGrass)
                .setCategory(2)
                .setDescriptionId("vine");
    fenceGate = &_make<FenceGateTile>(107, 0)
                     .setDestroyTime(2.0f)
                     .setExplodeable(5.0f)
                     .setSoundType(soundTypeWood)
                     .setCategory(2)
                     .setDescriptionId("fenceGate");
    brickStairs = &_make<StairTile>(108, *brick, 0).setCategory(1).setDescriptionId("stairsBrick");
    mycelium = &_make<MyceliumTile>()
                    .setDestroyTime(0.6f)
                    .setSoundType(soundTypeGrass)
                    .setCategory(1)
                    .setDescriptionId("mycel");
    waterLily = &_make<WaterlilyTile>()
                     .setDestroyTime(0.0f)
                     .setSoundType(soundTypeGrass)
                     .setCategory(2)
                     .setDescriptionId("waterlily");
    brewingStand = &_make<BrewingStandTile>()
                        .setDestroyTime(0.5f)
                        .setSoundType(soundTypeStone)
                        .setCategory(2)
                        .setDescriptionId("brewingStand");
    endPortalFrame = &_make<EndPortalFrameTile>()
                          .setDestroyTime(-1.0f)
                          .setExplodeable(6000000.0f)
                          .setCategory(2)
                          .setDescriptionId("endPortalFrame");
    endStone = &_make<Tile>(121, "end_stone", *Material::stone)
                    .setDestroyTime(3.0f)
                    .setExplodeable(15.0f)
                    .setSoundType(soundTypeStone)
                    .setCategory(1)
                    .setDescriptionId("whiteStone");
    cocoa = &_make<CocoaTile>()
                 .setDestroyTime(0.2f)
                 .setExplodeable(5.0f)
                 .setSoundType(soundTypeWood)
                 .setCategory(2)
                 .setDescriptionId("cocoa");
    emeraldOre = &_make<OreTile>(129, "emerald_ore")
                      .setDestroyTime(3.0f)
                      .setExplodeable(5.0f)
                      .setSoundType(soundTypeStone)
                      .setCategory(1)
                      .setDescriptionId("oreEmerald");
    emeraldBlock = &_make<MetalTile>(133, "emerald_block")
                        .setDestroyTime(5.0f)
                        .setExplodeable(10.0f)
                        .setSoundType(soundTypeMetal)
                        .setCategory(2)
                        .setDescriptionId("blockEmerald");
    // The last argument is the wood kind, in the order of TileVariantNames::WOOD: 1 spruce, 2
    // birch, 3 jungle, 4 acacia, 5 dark oak, with 0 used by woodStairs. The ids are not
    // contiguous, jumping from 136 to 163, so neither number can be computed from the other by one
    // fixed offset.
    spruceStairs = &_make<StairTile>(134, *planks, 1).setCategory(1).setDescriptionId("stairsWoodSpruce");
    birchStairs = &_make<StairTile>(135, *planks, 2).setCategory(1).setDescriptionId("stairsWoodBirch");
    jungleStairs = &_make<StairTile>(136, *planks, 3).setCategory(1).setDescriptionId("stairsWoodJungle");
    acaciaStairs = &_make<StairTile>(163, *planks, 4).setCategory(1).setDescriptionId("stairsWoodAcacia");
    darkOakStairs = &_make<StairTile>(164, *planks, 5).setCategory(1).setDescriptionId("stairsWoodDarkOak");
    // Tiles need not be made in order of id: 109 follows 164 here. What counts is that the base
    // tile already exists.
    stoneBrickStairs =
        &_make<StairTile>(109, *stoneBrick, 0).setCategory(1).setDescriptionId("stairsStoneBrickSmooth");
    netherBrick = &_make<Tile>(112, "nether_brick", *Material::stone)
                       .setDestroyTime(2.0f)
                       .setExplodeable(10.0f)
                       .setSoundType(soundTypeStone)
                       .setCategory(1)
                       .setDescriptionId("netherBrick");
    netherFence = &_make<FenceTile>(113, "nether_brick", *Material::stone)
                       .setDestroyTime(2.0f)
                       .setExplodeable(10.0f)
                       .setSoundType(soundTypeStone)
                       .setCategory(2)
                       .setDescriptionId("netherFence");
    netherBrickStairs =
        &_make<StairTile>(114, *netherBrick, 0).setCategory(1).setDescriptionId("stairsNetherBrick");
    netherWart = &_make<NetherWartTile>("nether_wart").setCategory(1).setDescriptionId("netherStalk");
    // CakeTile takes its id as an argument because it is used twice, for 92 and for 126. The two
    // calls differ only in id and category, 2 for the first and 3 for this one, and both are
    // described as "cake".
    secondCake = &_make<CakeTile>(126)
                      .setDestroyTime(0.5f)
                      .setSoundType(soundTypeCloth)
                      .setCategory(3)
                      .setDescriptionId("cake");
    sandStoneStairs =
        &_make<StairTile>(128, *sandStone, 0).setCategory(1).setDescriptionId("stairsSandStone");
    // The wall takes the whole cobblestone tile, not an id or a texture name, and is thus one more
    // reason why tile 4 stands near the top.
    cobbleWall = &_make<WallTile>(*cobblestone).setCategory(2).setDescriptionId("cobbleWall");
    flowerPot = &_make<FlowerPotTile>().setDestroyTime(0.0f).setCategory(2).setDescriptionId("flowerPot");
    carrots = &_make<CarrotTile>().setDestroyTime(0.0f).setCategory(2).setDescriptionId("carrots");
    potatoes = &_make<PotatoTile>().setDestroyTime(0.0f).setCategory(2).setDescriptionId("potatoes");
    skull = &_make<SkullTile>()
                 .setDestroyTime(1.0f)
                 .setSoundType(soundTypeStone)
                 .setCategory(2)
                 .setDescriptionId("skull");
    anvil = &_make<AnvilTile>()
                 .setDestroyTime(5.0f)
                 .setExplodeable(2000.0f)
                 .setSoundType(soundTypeMetal)
                 .setCategory(2)
                 .setDescriptionId("anvil");
    redstoneBlock = &_make<MetalTile>(152, "redstone_block")
                         .setDestroyTime(5.0f)
                         .setExplodeable(10.0f)
                         .setSoundType(soundTypeStone)
                         .setCategory(2)
                         .setDescriptionId("blockRedstone");
    quartzOre = &_make<OreTile>(153, "quartz_ore")
                     .setDestroyTime(3.0f)
                     .setExplodeable(5.0f)
                     .setSoundType(soundTypeStone)
                     .setCategory(1)
                     .setDescriptionId("netherquartz");
    // Base of quartzStairs in the next statement but also a tile with variants, for which id 155
    // gets an AuxDataTileItem below.
    quartzBlock = &_make<QuartzBlockTile>()
                       .setDestroyTime(0.8f)
                       .setSoundType(soundTypeStone)
                       .setCategory(1)
                       .setDescriptionId("quartzBlock");
    quartzStairs = &_make<StairTile>(156, *quartzBlock, 0).setCategory(1).setDescriptionId("stairsQuartz");
    woodSlabFull = &_make<WoodSlabTile>(157, true)
                        .setDestroyTime(2.0f)
                        .setExplodeable(10.0f)
                        .setSoundType(soundTypeWood)
                        .setCategory(1)
                        .setDescriptionId("woodSlab");
    woodSlab = &_make<WoodSlabTile>(158, false)
                    .setDestroyTime(2.0f)
                    .setExplodeable(10.0f)
                    .setSoundType(soundTypeWood)
                    .setCategory(1)
                    .setDescriptionId("woodSlab");
    // The description id set here belongs to the tile. The item form for id 159 is given
    // "stained_hardened_clay", so changing one of the two strings does not change the other.
    stainedClay = &_make<ColoredTile>()
                       .setDestroyTime(1.25f)
                       .setExplodeable(7.0f)
                       .setSoundType(soundTypeStone)
                       .setCategory(1)
                       .setDescriptionId("clayHardenedStained");
    leaves2 = &_make<NewLeafTile>()
                   .setDestroyTime(0.2f)
                   .setLightBlock(1)
                   .setSoundType(soundTypeGrass)
                   .setCategory(2)
                   .setDescriptionId("leaves");
    log2 = &_make<NewLogTile>()
                .setDestroyTime(2.0f)
                .setSoundType(soundTypeWood)
                .setCategory(1)
                .setDescriptionId("log");
    hayBlock = &_make<HayBlockTile>()
                    .setDestroyTime(0.5f)
                    .setSoundType(soundTypeGrass)
                    .setCategory(2)
                    .setDescriptionId("hayBlock");
    woolCarpet = &_make<WoolCarpetTile>()
                      .setDestroyTime(0.1f)
                      .setSoundType(soundTypeCloth)
                      .setCategory(2)
                      .setDescriptionId("woolCarpet");
    // Made ahead of id 172, which is harmless since neither tile is built from the other.
    coalBlock = &_make<MetalTile>(173, "coal_block")
                     .setAllFacesIsotropic()
                     .setDestroyTime(5.0f)
                     .setExplodeable(10.0f)
                     .setSoundType(soundTypeStone)
                     .setCategory(2)
                     .setDescriptionId("blockCoal");
    hardenedClay = &_make<Tile>(172, "hardened_clay", *Material::stone)
                        .setDestroyTime(1.25f)
                        .setExplodeable(7.0f)
                        .setSoundType(soundTypeStone)
                        .setCategory(1)
                        .setDescriptionId("clayHardened");
    packedIce = &_make<IceTile>(174, "ice_packed", true)
                     .setDestroyTime(0.5f)
                     .setLightBlock(15)
                     .setSoundType(soundTypeGlass)
                     .setCategory(1)
                     .setDescriptionId("icePacked");
    doublePlant = &_make<DoublePlantTile>()
                       .setDestroyTime(0.0f)
                       .setSoundType(soundTypeGrass)
                       .setCategory(2)
                       .setDescriptionId("doublePlant");
    spruceFenceGate = &_make<FenceGateTile>(183, 1)
                           .setDestroyTime(2.0f)
                           .setExplodeable(5.0f)
                           .setSoundType(soundTypeWood)
                           .setCategory(2)
                           .setDescriptionId("spruceFenceGate");
    birchFenceGate = &_make<FenceGateTile>(184, 2)
                          .setDestroyTime(2.0f)
                          .setExplodeable(5.0f)
                          .setSoundType(soundTypeWood)
                          .setCategory(2)
                          .setDescriptionId("birchFenceGate");
    jungleFenceGate = &_make<FenceGateTile>(185, 3)
                           .setDestroyTime(2.0f)
                           .setExplodeable(5.0f)
                           .setSoundType(soundTypeWood)
                           .setCategory(2)
                           .setDescriptionId("jungleFenceGate");
    // Kinds and ids part ways at this point. Ids 183 to 185 carry kinds 1 to 3, but 186 has kind 5
    // and 187 has kind 4. Working the kind out as id minus 182 would give 4 for this gate, which
    // is acacia in the order used by the wood tables.
    darkOakFenceGate = &_make<FenceGateTile>(186, 5)
                            .setDestroyTime(2.0f)
                            .setExplodeable(5.0f)
                            .setSoundType(soundTypeWood)
                            .setCategory(2)
                            .setDescriptionId("darkOakFenceGate");
    acaciaFenceGate = &_make<FenceGateTile>(187, 4)
                           .setDestroyTime(2.0f)
                           .setExplodeable(5.0f)
                           .setSoundType(soundTypeWood)
                           .setCategory(2)
                           .setDescriptionId("acaciaFenceGate");
    grassPath = &_make<GrassPathTile>()
                     .setDestroyTime(0.65f)
                     .setSoundType(soundTypeGrass)
                     .setCategory(2)
                     .setDescriptionId("grassPath");
    podzol = &_make<PodzolTile>()
                  .setDestroyTime(0.5f)
                  .setSoundType(soundTypeGravel)
                  .setCategory(1)
                  .setDescriptionId("dirt.podzol");
    beetroot = &_make<BeetrootTile>().setDestroyTime(0.0f).setCategory(2).setDescriptionId("beetroot");
    stonecutter = &_make<StonecutterTile>()
                       .setDestroyTime(2.5f)
                       .setSoundType(soundTypeStone)
                       .setCategory(2)
                       .setDescriptionId("stonecutter");
    // Uses the class of the ordinary obsidian with the flag set to true. Hardness and explosion
    // value are the same for both; light emission and category 2 are what this block adds.
    glowingObsidian = &_make<ObsidianTile>(246, "glowing_obsidian", true)
                           .setDestroyTime(10.0f)
                           .setExplodeable(2000.0f)
                           .setLightEmission(0.875f)
                           .setSoundType(soundTypeStone)
                           .setCategory(2)
                           .setDescriptionId("glowingobsidian");
    // The returned reference is dropped because no handle is set here for this tile. It stays
    // alive through the owning list and is reached through its slot in Tile::tiles.
    _make<NetherReactorTile>("reactor_core")
        .setDestroyTime(3.0f)
        .setSoundType(soundTypeMetal)
        .setCategory(2)
        .setDescriptionId("netherreactor");
    // Ids 248 and 249 look like the placeholders made in the closing loop, with the same texture
    // and description id, but they are real entries: they have handles, dirt as their material and
    // a destroy time of 1.0f. The placeholders use air and 0.0f. Since their slots are filled,
    // these two also receive items.
    infoUpdate = &_make<Tile>(248, "missing_tile", *Material::dirt)
                      .setDestroyTime(1.0f)
                      .setSoundType(soundTypeGravel)
                      .setCategory(1)
                      .setDescriptionId("info_update");
    infoUpdate2 = &_make<Tile>(249, "missing_tile", *Material::dirt)
                       .setDestroyTime(1.0f)
                       .setSoundType(soundTypeGravel)
                       .setCategory(1)
                       .setDescriptionId("info_update");
    // Calls a constructor without a texture name and sets nothing further. Filling the slot keeps
    // the closing loop from putting a placeholder at 255; the tile gets a plain item there
    // instead.
    _make<Tile>(255, *Material::dirt);
    // At this point the free ids are still null, because the placeholders are made later. Anything
    // that walks the table while this tile is being constructed has to allow for empty slots.
    fire = &_make<FireTile>("fire")
                .setDestroyTime(0.0f)
                .setLightEmission(1.0f)
                .setSoundType(soundTypeWood)
                .setCategory(1)
                .setDescriptionId("fire");

    // Item forms whose stacks tell variants apart.
    _item<AuxDataTileItem>(1 - 256, tiles[1]).setCreativeCategory(1).setDescriptionId("stone");
    // Item constructors take the tile id less 256, and the item then sits in Item::items at the
    // tile's own id. For dirt that is 3 - 256 = -253 in the call and slot 3 in the table. The
    // closing loop and teardownTiles both index the item table by tile id and rely on this.
    _item<AuxDataTileItem>(3 - 256, tiles[3]).setCreativeCategory(1).setDescriptionId("dirt");
    _item<AuxDataTileItem>(12 - 256, tiles[12]).setCreativeCategory(1).setDescriptionId("sand");
    _item<AuxDataTileItem>(159 - 256, tiles[159])
        .setCreativeCategory(1)
        .setDescriptionId("stained_hardened_clay");
    // ClothTileItem serves wool and carpet and is told only the id, unlike AuxDataTileItem, which
    // also takes the tile pointer. The right tile therefore has to be implied by the number alone.
    _item<ClothTileItem>(35 - 256).setCreativeCategory(2).setDescriptionId("cloth");
    _item<ClothTileItem>(171 - 256).setCreativeCategory(2).setDescriptionId("woolCarpet");
    _item<AuxDataTileItem>(17 - 256, tiles[17]).setCreativeCategory(1).setDescriptionId("log");
    // The slot is read when the call is made, so tiles[85] must already hold the fence. The table
    // is indexed directly in these calls, which keeps the number in both arguments visibly the
    // same; the two have to agree.
    _item<AuxDataTileItem>(85 - 256, tiles[85]).setCreativeCategory(2).setDescriptionId("fence");
    _item<AuxDataTileItem>(98 - 256, tiles[98]).setCreativeCategory(1).setDescriptionId("stonebricksmooth");
    // Only the slab with id 44 is listed. The other one, 43, is left for the closing loop and so
    // has no item that tells the slab kinds apart.
    _item<StoneSlabTileItem>(44 - 256).setCreativeCategory(1).setDescriptionId("stoneSlab");
    _item<SaplingTileItem>(6 - 256).setCreativeCategory(2).setDescriptionId("sapling");
    _item<LeafTileItem>(18 - 256).setCreativeCategory(2).setDescriptionId("leaves");
    _item<LeafTileItem>(161 - 256).setCreativeCategory(2).setDescriptionId("leaves");
    _item<AuxDataTileItem>(24 - 256, tiles[24]).setCreativeCategory(1).setDescriptionId("sandStone");
    // The item class is nested in WoodSlabTile, so the name Item in this line is not the general
    // Item class that _item returns a reference to.
    _item<WoodSlabTile::Item>(158 - 256).setCreativeCategory(1).setDescriptionId("woodSlab");
    _item<AuxDataTileItem>(37 - 256, tiles[37]).setCreativeCategory(2).setDescriptionId("flower1");
    _item<AuxDataTileItem>(38 - 256, tiles[38]).setCreativeCategory(2).setDescriptionId("flower2");
    _item<AuxDataTileItem>(175 - 256, tiles[175]).setCreativeCategory(2).setDescriptionId("double_plant");
    _item<WaterLilyTileItem>(111 - 256).setCreativeCategory(2).setDescriptionId("waterlily");
    // This item belongs to the layer, id 78, and not to the block with id 80, which takes a plain
    // item.
    _item<TopSnowTileItem>(78 - 256).setCreativeCategory(2).setDescriptionId("topSnow");
    _item<AuxDataTileItem>(5 - 256, tiles[5]).setCreativeCategory(1).setDescriptionId("wood");
    _item<AuxDataTileItem>(155 - 256, tiles[155]).setCreativeCategory(1).setDescriptionId("quartzBlock");
    // The description id already contains a variant, "normal", which is entry 0 of
    // TileVariantNames::WALL. The tile itself was described as plain "cobbleWall".
    _item<AuxDataTileItem>(139 - 256, tiles[139])
        .setCreativeCategory(2)
        .setDescriptionId("cobbleWall.normal");
    _item<AuxDataTileItem>(31 - 256, tiles[31]).setCreativeCategory(2).setDescriptionId("tallgrass");
    _item<AuxDataTileItem>(140 - 256, tiles[140]).setCreativeCategory(2).setDescriptionId("flower_pot");
    // Names given to the items of 99 and 100 separate the two huge mushrooms, whose tiles share
    // one description id.
    _item<AuxDataTileItem>(99 - 256, tiles[99]).setCreativeCategory(2).setDescriptionId("brownHugeMushroom");
    _item<AuxDataTileItem>(100 - 256, tiles[100]).setCreativeCategory(2).setDescriptionId("redHugeMushroom");
    // Same description id as the item for 17, matching the two log tiles. The id is what separates
    // these items.
    _item<AuxDataTileItem>(162 - 256, tiles[162]).setCreativeCategory(1).setDescriptionId("log");
    _item<AuxDataTileItem>(120 - 256, tiles[120]).setCreativeCategory(2).setDescriptionId("endPortalFrame");
    _item<AuxDataTileItem>(145 - 256, tiles[145]).setCreativeCategory(2).setDescriptionId("anvil");
    // A plain TileItem made by hand rather than by the loop, because the loop sets only the
    // category and this one is to carry a description id. The loop then finds slot 117 taken and
    // leaves it alone.
    _item<TileItem>(117 - 256).setCreativeCategory(2).setDescriptionId("brewingStand");

    // Plain item forms for the other tiles, placeholders for the ids no tile
    // uses.
    for (int id = 0; id < kTileCount; ++id) {
        // There are four outcomes. Id 1 has a tile and a variant item, so nothing happens. Id 4
        // has a tile but no item, so it gets a TileItem made with 4 - 256 = -252. A free id above
        // 0 gets a placeholder tile. Id 0 has no tile and fails the second test, so its slot stays
        // null and readers of the table must expect that.
        if (tiles[id] != nullptr) {
            // Protects the item forms made above. Without the test, stone would be given a second,
            // plain item for a slot that already holds its AuxDataTileItem. This is also why the
            // loop has to run after that list and not before it.
            if (Item::items[id] == nullptr) {
                // The category is read from the finished tile, so a tile whose category is changed
                // later does not pass the change on to its item. No description id is set here.
                _item<TileItem>(id - 256).setCreativeCategory(tiles[id]->creativeCategory);
            }
        } else if (id > 0) {
            // After this the table has no null entry from 1 to kTileCount - 1, so an unknown id
            // read from a world still finds a tile object. The loop moves straight on to the next
            // id, so it makes no item for a placeholder. Placeholders are owned by the same list
            // as the other tiles and are destroyed with them.
            _make<Tile>(id, "missing_tile", *Material::air)
                .setDestroyTime(0.0f)
                .setSoundType(soundTypeGravel)
                .setCategory(1)
                .setDescriptionId("info_update");
        }
    }

    // What a snow layer may cover and give back.
    for (const TileID id : {31, 37, 38, 39, 40}) {
        // The five ids are tall grass, the two flowers and the two small mushrooms. The list they
        // enter belongs to TopSnowTile and outlives the tiles, so teardownTiles has to clear it or
        // the next build would add the same ids again.
        TopSnowTile::addRecoverableTile(id);
    }
}

// Undoes initTiles in an order that matters. Items go first, while the tiles whose pointers they
// were given are still alive; then the handles and tables are cleared; the tiles themselves are
// destroyed last. Pointers that callers have saved from the handles or the table dangle
// afterwards. On an empty registry the assignments and clears simply repeat the empty state.
void Tile::teardownTiles() {
    // The range covers the item slots that share their number with a tile. Items registered at
    // kTileCount or above are not touched.
    for (int id = 0; id < kTileCount; ++id) {
        if (Item::items[id] != nullptr) {
            delete Item::items[id];
            // The null is needed as much as the delete. A stale pointer would make the next
            // initTiles believe the item exists and skip it, and another teardown would delete it
            // twice.
            Item::items[id] = nullptr;
        }
    }
    // The handles do not own their tiles, so they are set to null and not deleted. Their order is
    // of no importance, but the list is kept by hand: a handle added to initTiles needs its line
    // here too, or it would point to a destroyed tile after teardown.
    stone = nullptr;
    grass = nullptr;
    dirt = nullptr;
    cobblestone = nullptr;
    planks = nullptr;
    sapling = nullptr;
    bedrock = nullptr;
    flowingWater = nullptr;
    stillWater = nullptr;
    flowingLava = nullptr;
    stillLava = nullptr;
    sand = nullptr;
    gravel = nullptr;
    goldOre = nullptr;
    ironOre = nullptr;
    coalOre = nullptr;
    log = nullptr;
    leaves = nullptr;
    sponge = nullptr;
    glass = nullptr;
    lapisOre = nullptr;
    lapisBlock = nullptr;
    sandStone = nullptr;
    bed = nullptr;
    goldenRail = nullptr;
    web = nullptr;
    tallGrass = nullptr;
    deadBush = nullptr;
    wool = nullptr;
    flower1 = nullptr;
    flower2 = nullptr;
    brownMushroom = nullptr;
    redMushroom = nullptr;
    goldBlock = nullptr;
    ironBlock = nullptr;
    stoneSlabFull = nullptr;
    stoneSlab = nullptr;
    brick = nullptr;
    tnt = nullptr;
    bookshelf = nullptr;
    mossyCobblestone = nullptr;
    obsidian = nullptr;
    torch = nullptr;
    // Fire is made last but sits in the middle of this list. That is fine because nothing is
    // destroyed or read through the handles at this stage.
    fire = nullptr;
    mobSpawner = nullptr;
    woodStairs = nullptr;
    chest = nullptr;
    diamondOre = nullptr;
    diamondBlock = nullptr;
    workbench = nullptr;
    crops = nullptr;
    farmland = nullptr;
    furnace = nullptr;
    litFurnace = nullptr;
    sign = nullptr;
    woodDoor = nullptr;
    ladder = nullptr;
    rail = nullptr;
    stoneStairs = nullptr;
    wallSign = nullptr;
    ironDoor = nullptr;
    redstoneOre = nullptr;
    litRedstoneOre = nullptr;
    topSnow = nullptr;
    ice = nullptr;
    snow = nullptr;
    cactus = nullptr;
    clay = nullptr;
    reeds = nullptr;
    fence = nullptr;
    pumpkin = nullptr;
    netherrack = nullptr;
    soulSand = nullptr;
    glowstone = nullptr;
    portal = nullptr;
    litPumpkin = nullptr;
    cake = nullptr;
    invisible = nullptr;
    trapdoor = nullptr;
    monsterEgg = nullptr;
    stoneBrick = nullptr;
    brownMushroomBlock = nullptr;
    redMushroomBlock = nullptr;
    ironFence = nullptr;
    thinGlass = nullptr;
    melon = nullptr;
    pumpkinStem = nullptr;
    melonStem = nullptr;
    vine = nullptr;
    fenceGate = nullptr;
    brickStairs = nullptr;
    stoneBrickStairs = nullptr;
    mycelium = nullptr;
    waterLily = nullptr;
    netherBrick = nullptr;
    netherFence = nullptr;
    netherBrickStairs = nullptr;
    netherWart = nullptr;
    brewingStand = nullptr;
    endPortalFrame = nullptr;
    endStone = nullptr;
    secondCake = nullptr;
    cocoa = nullptr;
    sandStoneStairs = nullptr;
    emeraldOre = nullptr;
    emeraldBlock = nullptr;
    spruceStairs = nullptr;
    birchStairs = nullptr;
    jungleStairs = nullptr;
    cobbleWall = nullptr;
    flowerPot = nullptr;
    carrots = nullptr;
    potatoes = nullptr;
    skull = nullptr;
    anvil = nullptr;
    redstoneBlock = nullptr;
    quartzOre = nullptr;
    quartzBlock = nullptr;
    quartzStairs = nullptr;
    woodSlabFull = nullptr;
    woodSlab = nullptr;
    stainedClay = nullptr;
    leaves2 = nullptr;
    log2 = nullptr;
    acaciaStairs = nullptr;
    darkOakStairs = nullptr;
    hayBlock = nullptr;
    woolCarpet = nullptr;
    hardenedClay = nullptr;
    coalBlock = nullptr;
    packedIce = nullptr;
    doublePlant = nullptr;
    spruceFenceGate = nullptr;
    birchFenceGate = nullptr;
    jungleFenceGate = nullptr;
    darkOakFenceGate = nullptr;
    acaciaFenceGate = nullptr;
    grassPath = nullptr;
    podzol = nullptr;
    beetroot = nullptr;
    stonecutter = nullptr;
    glowingObsidian = nullptr;
    infoUpdate = nullptr;
    // The reactor tile and tile 255 do not appear among these lines because initTiles stores no
    // handle for them. Their table entries are cleared by the fill that follows.
    infoUpdate2 = nullptr;
    // Removes the raw pointers while their targets still exist, so a lookup made during the
    // destruction below finds null and not a tile that is already gone.
    tiles.fill(nullptr);
    // These arrays are indexed by tile id and live apart from the tile objects, so destroying a
    // tile does not reset its values. initTiles clears only the tile table; without these fills a
    // light value from one build could carry over into the next for a tile that does not set its
    // own.
    solid.fill(0);
    lightBlock.fill(0);
    lightEmission.fill(0);
    // This includes entry 0, which initTiles raises to 1.0f again. Between a teardown and the next
    // build, id 0 therefore reads 0.0f.
    translucency.fill(0.0f);
    shouldTick.fill(0);
    // The default here is 1, unlike the zeros above. A tile counts as plain until something says
    // otherwise, so filling this array with 0 along with the rest would change the starting state
    // of every id.
    plain.fill(1);
    // Empties the list filled at the end of initTiles, so a rebuild starts it afresh.
    TopSnowTile::clearRecoverableTiles();
    // Destroys the tiles and leaves the list empty, which is what allows initTiles to build again.
    // It has to be the last step: clearing it earlier would leave the handles, the table and the
    // items pointing at freed tiles for the rest of the method.
    _owners().clear();
}
