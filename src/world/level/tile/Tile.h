#pragma once

#include "Core/Math/AABB.h"
#include "Core/Math/HitResult.h"
#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"
#include "Core/Resources/TextureAtlasTextureItem.h"
#include "Core/Resources/TextureUVSet.h"
#include "world/entity/EntityTypes.h"
#include "world/level/Brightness.h"
#include "world/level/TileID.h"
#include "world/level/material/Material.h"
#include "world/level/tile/SpriteSource.h"
#include "world/level/tile/TileReader.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Entity;
class ItemInstance;
class Level;
class Player;
class Random;
class TextureAtlas;
class TileSource;
struct MobSpawnerData;
namespace RakNet {
class BitStream;
}

// The kinds that neighbouring tiles test (`Tile::tileKind`).
enum TileKind : int32_t {
    kTileKindNone = 0,
    kTileKindStairs = 1,
    kTileKindSlab = 2,
    kTileKindTopSnow = 4,
    kTileKindFenceGate = 5,
    kTileKindLeaves = 6,
    kTileKindGlass = 7,
    kTileKindThinFence = 8,
    kTileKindFence = 9,
    kTileKindCarpet = 10,
    kTileKindLiquid = 11,
    kTileKindDoor = 12,
    kTileKindPortal = 13,
    kTileKindAnvil = 14,
};

// The base of every kind of block. Each kind is one object made once by the
// registry (initTiles) and shared by every position that holds its id; a
// position stores only its FullTile. Subclasses override the virtual
// operations they need.
//
// Threads: the registry writes the objects and the per-id tables on the
// user-interface thread at start-up; afterwards every thread reads them
// without locks. The only field that changes later is `fancy`.
class Tile {
public:
    // The sounds of stepping on, placing and breaking a tile. The shared
    // objects below are built by static initialisation; tiles point at them.
    class SoundType {
    public:
        float volume;
        float pitch;
        std::string breakSound;
        std::string stepSound;

        // Both sounds "step." + name.
        SoundType(const std::string& name, float volume, float pitch);
        // Volume and pitch 1, step sound "step." + name.
        SoundType(const std::string& name, std::string breakSound);
    };

    static const SoundType soundTypeDefault;
    static const SoundType soundTypeWood;
    static const SoundType soundTypeGravel;
    static const SoundType soundTypeGrass;
    static const SoundType soundTypeStone;
    static const SoundType soundTypeMetal;
    static const SoundType soundTypeGlass;
    static const SoundType soundTypeCloth;
    static const SoundType soundTypeSand;
    static const SoundType soundTypeLadder;
    static const SoundType soundTypeSilent;

    static constexpr int kTileCount = 256;
    // Items and enchantments the tile rules test for.
    static constexpr int kShearsId = 359;
    static constexpr int32_t kLootBonusEnchant = 17;
    static constexpr int32_t kSelfDropEnchant = 26;
    // The stem of every description id.
    static const std::string TILE_DESCRIPTION_PREFIX;

    // Per-id tables, read by the chunk, light and render code with one index.
    // `tiles` does not own its entries (the registry does).
    static std::array<Tile*, kTileCount> tiles;
    static std::array<uint8_t, kTileCount> solid;
    static std::array<Brightness, kTileCount> lightBlock;
    static std::array<Brightness, kTileCount> lightEmission;
    static std::array<float, kTileCount> translucency;
    // The chunk's random ticks call `tick` only for ids set here.
    static std::array<uint8_t, kTileCount> shouldTick;
    // 1 for ids whose tile neither emits light nor carries a tile entity,
    // and for ids without a tile: a chunk stores those without removal or
    // placement work when it tells nobody. Kept by init and
    // setLightEmission.
    static std::array<uint8_t, kTileCount> plain;

    // The terrain atlas the name constructor looks textures up in; set before
    // the registry runs.
    static std::shared_ptr<TextureAtlas> textureAtlas;

    // Named tiles, valid from registration on.
    static Tile* stone;
    static Tile* grass;
    static Tile* dirt;
    static Tile* cobblestone;
    static Tile* planks;
    static Tile* sapling;
    static Tile* bedrock;
    static Tile* flowingWater;
    static Tile* stillWater;
    static Tile* flowingLava;
    static Tile* stillLava;
    static Tile* sand;
    static Tile* gravel;
    static Tile* goldOre;
    static Tile* ironOre;
    static Tile* coalOre;
    static Tile* log;
    static Tile* leaves;
    static Tile* sponge;
    static Tile* glass;
    static Tile* lapisOre;
    static Tile* lapisBlock;
    static Tile* sandStone;
    static Tile* bed;
    static Tile* goldenRail;
    static Tile* web;
    static Tile* tallGrass;
    static Tile* deadBush;
    static Tile* wool;
    static Tile* flower1;
    static Tile* flower2;
    static Tile* brownMushroom;
    static Tile* redMushroom;
    static Tile* goldBlock;
    static Tile* ironBlock;
    static Tile* stoneSlabFull;
    static Tile* stoneSlab;
    static Tile* brick;
    static Tile* tnt;
    static Tile* bookshelf;
    static Tile* mossyCobblestone;
    static Tile* obsidian;
    static Tile* torch;
    static Tile* fire;
    static Tile* mobSpawner;
    static Tile* woodStairs;
    static Tile* chest;
    static Tile* diamondOre;
    static Tile* diamondBlock;
    static Tile* workbench;
    static Tile* crops;
    static Tile* farmland;
    static Tile* furnace;
    static Tile* litFurnace;
    static Tile* sign;
    static Tile* woodDoor;
    static Tile* ladder;
    static Tile* rail;
    static Tile* stoneStairs;
    static Tile* wallSign;
    static Tile* ironDoor;
    static Tile* redstoneOre;
    static Tile* litRedstoneOre;
    static Tile* topSnow;
    static Tile* ice;
    static Tile* snow;
    static Tile* cactus;
    static Tile* clay;
    static Tile* reeds;
    static Tile* fence;
    static Tile* pumpkin;
    static Tile* netherrack;
    static Tile* soulSand;
    static Tile* glowstone;
    static Tile* portal;
    static Tile* litPumpkin;
    static Tile* cake;
    static Tile* invisible;
    static Tile* trapdoor;
    static Tile* monsterEgg;
    static Tile* stoneBrick;
    static Tile* brownMushroomBlock;
    static Tile* redMushroomBlock;
    static Tile* ironFence;
    static Tile* thinGlass;
    static Tile* melon;
    static Tile* pumpkinStem;
    static Tile* melonStem;
    static Tile* vine;
    static Tile* fenceGate;
    static Tile* brickStairs;
    static Tile* stoneBrickStairs;
    static Tile* mycelium;
    static Tile* waterLily;
    static Tile* netherBrick;
    static Tile* netherFence;
    static Tile* netherBrickStairs;
    static Tile* netherWart;
    static Tile* brewingStand;
    static Tile* endPortalFrame;
    static Tile* endStone;
    static Tile* secondCake;
    static Tile* cocoa;
    static Tile* sandStoneStairs;
    static Tile* emeraldOre;
    static Tile* emeraldBlock;
    static Tile* spruceStairs;
    static Tile* birchStairs;
    static Tile* jungleStairs;
    static Tile* cobbleWall;
    static Tile* flowerPot;
    static Tile* carrots;
    static Tile* potatoes;
    static Tile* skull;
    static Tile* anvil;
    static Tile* redstoneBlock;
    static Tile* quartzOre;
    static Tile* quartzBlock;
    static Tile* quartzStairs;
    static Tile* woodSlabFull;
    static Tile* woodSlab;
    static Tile* stainedClay;
    static Tile* leaves2;
    static Tile* log2;
    static Tile* acaciaStairs;
    static Tile* darkOakStairs;
    static Tile* hayBlock;
    static Tile* woolCarpet;
    static Tile* hardenedClay;
    static Tile* coalBlock;
    static Tile* packedIce;
    static Tile* doublePlant;
    static Tile* spruceFenceGate;
    static Tile* birchFenceGate;
    static Tile* jungleFenceGate;
    static Tile* darkOakFenceGate;
    static Tile* acaciaFenceGate;
    static Tile* grassPath;
    static Tile* podzol;
    static Tile* beetroot;
    static Tile* stonecutter;
    static Tile* glowingObsidian;
    static Tile* infoUpdate;
    static Tile* infoUpdate2;

    // The visual shape in block-local coordinates.
    AABB shape;
    TextureUVSet texture;
    TileID id = 0;
    const SoundType* soundType = &soundTypeDefault;
    // A tile placed from an item onto this tile replaces it.
    bool canBeBuiltOver = false;
    int32_t renderLayer = 2;
    // The tessellator's shape selector; 0 the plain cube, -1 not drawn.
    int32_t renderShape = 0;
    int32_t tileKind = kTileKindNone;
    // The tile-entity type a position of this tile carries, 0 for none.
    int32_t tileEntityType = 0;
    // Height of thin flat tiles as collision queries report it.
    float thickness = 0.0f;
    // Falls when nothing holds it up.
    bool heavy = false;
    // Still receives neighbour changes while a tick queue drains at once.
    bool reactsDuringInstantTicking = false;
    const Material* material = nullptr;
    float friction = 0.6f;
    // Hardness; negative: cannot be broken.
    float destroyTime = 0.0f;
    // Stored resistance; explosions see a fifth of it.
    float explosionResistance = 0.0f;
    int32_t creativeCategory = 0;
    bool fancy = false;
    // Bit f set: the tessellator may turn the texture of face f by a hash of
    // the position.
    int32_t isotropicFaces = 0;
    std::string descriptionId;

    // The texture stays empty.
    Tile(int id, const Material& material);
    // The given texture, Material::dirt.
    Tile(int id, const TextureUVSet& texture);
    // The first rectangle of the atlas item of that name.
    Tile(int id, const std::string& textureName, const Material& material);

    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    // Fills the tile table once per process, after Material::initMaterials
    // (which it runs itself when it was missed) and setTextureAtlas; does
    // nothing while the table is filled. Without an atlas every tile gets the
    // empty texture.
    static void initTiles();
    // Frees every tile and item form the registry made and clears the tables,
    // the handles and the snow cover set.
    static void teardownTiles();
    static void setTextureAtlas(std::shared_ptr<TextureAtlas> atlas);

    static void popResource(TileSource& region, int x, int y, int z, const ItemInstance& item);
    // A weighted pick, with the level's random, of the chunk source's spawn
    // list of the category at pos, or the biome's when that is empty.
    static const MobSpawnerData* _pickMobToSpawn(TileSource& region, MobCategory category,
                                                 const TilePos& pos);
    // Appends `shape` when it is not empty and overlaps `area`; true when it
    // did. Boxes that only touch do not overlap.
    static bool addAABB(const AABB& shape, const AABB& area, std::vector<AABB>& out);

    Tile& setCategory(int category);
    Tile& setAllFacesIsotropic();

    virtual ~Tile();
    virtual bool onFertilized(TileSource& region, int x, int y, int z) const;
    virtual const AABB& getVisualShape(uint8_t data, AABB& buffer, bool forItem) const;
    virtual const AABB& getVisualShape(TileSource& region, int x, int y, int z, AABB& buffer) const;
    virtual bool getCollisionShape(AABB& out, Entity& entity, int x, int y, int z) const;
    virtual bool isSolid() const;
    // (x, y, z) is the neighbour seen through `face`.
    virtual bool shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face,
                                  const AABB& shape) const;
    virtual const TextureUVSet& getTexture(TileSource& region, int x, int y, int z, int8_t face) const;
    virtual const TextureUVSet& getTexture(int8_t face, int data) const;
    virtual const TextureUVSet& getTexture(int8_t face) const;
    virtual std::vector<TextureUVSet> getTextureList() const;
    // The textures the client cuts into sprite rectangles: for the tiles
    // that may be drawn as sprites (plants, double plants, beds, doors,
    // cocoa), every texture of their faces and data values and of their
    // texture list, each once; empty for every other tile.
    virtual std::vector<SpriteSource> getSpriteSources() const;
    virtual const TextureUVSet& getCarriedTexture(int8_t face, int data) const;
    // `data`, `picking` and `index` let subclasses pick a box (a picking box,
    // a sub-box); the base ignores them.
    virtual const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                                int index) const;
    virtual void addAABBs(TileSource& region, int x, int y, int z, const AABB* area,
                          std::vector<AABB>& out) const;
    virtual bool addCollisionShapes(Entity& entity, int x, int y, int z, const AABB* area,
                                    std::vector<AABB>& out) const;
    virtual int getRenderLayer() const;
    virtual float getThickness() const;
    virtual bool isCropTile() const;
    virtual bool isPathfindable(Entity& entity, const TilePos& from, int x, int y, int z) const;
    virtual bool mayPick(TileSource& region, int data, bool liquid) const;
    virtual bool mayPick(int data, bool liquid) const;
    virtual bool mayPlace(TileSource& region, int x, int y, int z) const;
    virtual bool mayPlace(TileSource& region, int x, int y, int z, int8_t face) const;
    virtual bool tryToPlace(TileSource& region, const TilePos& pos, uint8_t data) const;
    virtual int getTickDelay() const;
    virtual void tick(TileSource& region, int x, int y, int z, Random& random) const;
    virtual void animateTick(TileSource& region, int x, int y, int z, Random& random) const;
    virtual void destroy(TileSource& region, int x, int y, int z, int data, Player* destroyer) const;
    // What takes the tile's place when a player breaks it.
    virtual FullTile playerWillDestroy(Player& player, int x, int y, int z, int data) const;
    virtual void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const;
    virtual void onPlace(TileSource& region, int x, int y, int z) const;
    virtual void onRemove(TileSource& region, int x, int y, int z) const;
    virtual bool getSecondPart(TileSource& region, const TilePos& pos, TilePos& out) const;
    // `second` is the plant-sprite setting, which some plants follow.
    virtual void onGraphicsModeChanged(bool fancy, bool second);
    virtual int getResource(Random& random, int data, int bonus) const;
    virtual int getResourceCount(Random& random, int data, int bonus) const;
    // The share of the tile broken per tick.
    virtual float getDestroyProgress(Player& player) const;
    virtual void spawnResources(TileSource& region, int x, int y, int z, int data, float chance,
                                int bonus) const;
    virtual bool extraFlagA() const;
    virtual float getExplosionResistance(Entity* source) const;
    virtual HitResult clip(TileSource& region, int x, int y, int z, const Vec3& from, const Vec3& to,
                           bool subBox, int index) const;
    virtual void wasExploded(TileSource& region, int x, int y, int z, Entity* source) const;
    virtual bool use(Player& player, int x, int y, int z) const;
    virtual void stepOn(Entity& entity, int x, int y, int z) const;
    virtual void fallOn(TileSource& region, int x, int y, int z, Entity& entity, float distance) const;
    virtual int getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float clickX,
                                      float clickY, float clickZ, int itemData) const;
    virtual void extraHookA(TileSource& region, const TilePos& pos, int value) const;
    virtual void attack(Player& player, int x, int y, int z) const;
    virtual void handleEntityInside(TileSource& region, int x, int y, int z, Entity& entity,
                                    Vec3& motion) const;
    // 0xAARRGGBB; -1 is white.
    virtual int getColor(TileSource& region, int x, int y, int z) const;
    virtual int getColor(int data) const;
    // True: getColor is a position in the seasonal colour map.
    virtual bool usesSeasonColorMap() const;
    virtual bool isSignalSource() const;
    virtual bool extraFlagC() const;
    virtual bool extraFlagD() const;
    virtual bool extraFlagE() const;
    virtual void entityInside(TileSource& region, int x, int y, int z, Entity& entity) const;
    // The drops of a tile a player broke: the tile itself when it allows that
    // and the held stack has the self-drop enchantment, else its resources
    // with the held stack's loot bonus; then 0.025 exhaustion.
    virtual void playerDestroy(Player& player, int x, int y, int z, int data) const;
    virtual bool canSurvive(TileSource& region, int x, int y, int z) const;
    virtual int getExperienceDrop(Random& random) const;
    virtual Tile& setDescriptionId(const std::string& name);
    // The localised name of a stack of this tile (`stack` may be null); the
    // variant tiles name the stack's variant.
    virtual std::string getName(const ItemInstance* stack) const;
    virtual void triggerEvent(TileSource& region, int x, int y, int z, int event, int parameter) const;
    virtual const TextureUVSet& getTextureVariant(int index) const;
    virtual const MobSpawnerData* getMobToSpawn(TileSource& region, const TilePos& pos) const;
    // The item icon's vertical offset (torches -3).
    virtual int extraValueA() const;
    virtual bool isEntityOnGround(Entity& entity) const;
    virtual float getFriction() const;
    // The network form of a stack's extra data inside item packets: a bit
    // for a non-zero repair cost; with it the cost (int32), a bit for a
    // custom name and the name (a RakNet string). The name travels only with
    // a repair cost. A short record stops the read where it ends.
    virtual void writeItemUserData(const ItemInstance& item, RakNet::BitStream& stream) const;
    virtual void readItemUserData(ItemInstance& item, RakNet::BitStream& stream) const;
    virtual Tile& setVisualShape(float x0, float y0, float z0, float x1, float y1, float z1);
    virtual Tile& setSoundType(const SoundType& type);
    virtual Tile& setLightBlock(Brightness value);
    // Stores int(15 * level), truncated.
    virtual Tile& setLightEmission(float level);
    // Resistance = 3 * value.
    virtual Tile& setExplodeable(float value);
    // Resistance is raised to at least 5 * time.
    virtual Tile& setDestroyTime(float time);
    virtual Tile& setFriction(float value);
    virtual Tile& setTicking(bool ticking);
    // The aux value of the items the tile drops.
    virtual int getSpawnResourcesAuxValue(int data) const;
    // Stores the tile into `tiles` and settles its translucency and its
    // entry of `plain`.
    virtual Tile& init();
    virtual bool dropsSelfWhenEnchanted() const;

    std::string getName() const { return getName(nullptr); }

    // The algorithms of the operations above that read the level, written
    // once over any TileReader so that the level's TileSource and the small
    // regions of the tests run the same code.

    template <TileReader R>
    const AABB& getVisualShapeIn(R& region, const TilePos& pos, AABB& buffer) const {
        return getVisualShape(static_cast<uint8_t>(region.getData(pos)), buffer, false);
    }

    // The face is drawn when the shape does not reach the cell's side there;
    // otherwise the neighbour at `neighbour` decides.
    template <TileReader R>
    bool shouldRenderFaceIn(R& region, const TilePos& neighbour, int8_t face, const AABB& shape) const;

    // False when the tile there is not air and its material is not
    // replaceable; otherwise true below y 128.
    template <TileReader R>
    bool mayPlaceIn(R& region, const TilePos& pos) const;

    // `player` answers canDestroy(const Tile&) and getDestroySpeed(const
    // Tile&), as Player does.
    template <class P>
    float getDestroyProgressFor(P& player) const;

    // The ray test against `box` (the tile's picking box at `pos`, in world
    // coordinates): the crossing nearest to `from` of the planes x min, x max,
    // y min, y max, z min, z max, tried in that order, a later one winning
    // only when strictly nearer. No hit for an empty box.
    static HitResult clipBox(const AABB& box, const TilePos& pos, const Vec3& from, const Vec3& to);

    // Whether a face that reaches its cell side is drawn against a neighbour
    // tile, the leaves excepted (they ask their surroundings).
    static bool faceVisibleAgainst(TileID neighbour, int8_t face);

protected:
    static constexpr bool _isLeafId(TileID id) { return id == 18 || id == 161; }
    // The player's carried stack holds item `itemId`.
    static bool _isHolding(const Player& player, int itemId);
    // popResource of `count` of item `itemId`; nothing while the item table
    // lacks the item.
    static void _popItem(TileSource& region, int x, int y, int z, int itemId, int count = 1, int aux = 0);

    // True when none of the four sides and the tile below lets light through
    // without being leaves (a positive translucency entry), and the tile
    // above is leaves, a snow layer or a tile whose translucency entry is not
    // positive. Asked below, -z, +z, -x, +x, then above.
    template <TileReader R>
    static bool _isDeepLeafTileIn(R& region, const TilePos& pos) {
        static constexpr int8_t kFaces[5] = {0, 2, 3, 4, 5};
        for (const int8_t face : kFaces) {
            const TileID other = static_cast<TileID>(region.getTile(pos.relative(face)));
            if (!_isLeafId(other) && translucency[other] > 0.0f) {
                return false;
            }
        }
        const TileID above = static_cast<TileID>(region.getTile(pos.above()));
        return _isLeafId(above) || above == 78 || translucency[above] <= 0.0f;
    }

    // Variant `index` of the atlas item `name` (variant 0 when it has fewer,
    // the empty texture when the atlas lacks the name).
    static const TextureUVSet& _getTextureUVCoordinateSet(const std::string& name, int index);
    static const TextureAtlasTextureItem& _getTextureItem(const std::string& name);
    // A seed from the clock, in milliseconds, for the tiles that keep a
    // Random of their own.
    static uint32_t _clockSeed();
    // Sets the id's entry of `plain` from the tile; registration calls it.
    void _updatePlain() const;

private:
    void _initDefaults(int id);
    void _checkSlot() const;
};

template <TileReader R>
bool Tile::shouldRenderFaceIn(R& region, const TilePos& neighbour, int8_t face, const AABB& shape) const {
    switch (face) {
    case 0:
        if (shape.min.y > 0.0f) return true;
        break;
    case 1:
        if (shape.max.y < 1.0f) return true;
        break;
    case 2:
        if (shape.min.z > 0.0f) return true;
        break;
    case 3:
        if (shape.max.z < 1.0f) return true;
        break;
    case 4:
        if (shape.min.x > 0.0f) return true;
        break;
    case 5:
        if (shape.max.x < 1.0f) return true;
        break;
    default: break;
    }
    const TileID other = static_cast<TileID>(region.getTile(neighbour));
    if (_isLeafId(other) && tiles[other] != nullptr) {
        return !_isDeepLeafTileIn(region, neighbour);
    }
    return faceVisibleAgainst(other, face);
}

template <TileReader R>
bool Tile::mayPlaceIn(R& region, const TilePos& pos) const {
    const TileID there = static_cast<TileID>(region.getTile(pos));
    const Tile* tile = tiles[there];
    if (there != 0 && tile != nullptr && !tile->material->replaceable) {
        return false;
    }
    return pos.y < 128;
}

template <class P>
float Tile::getDestroyProgressFor(P& player) const {
    if (destroyTime < 0.0f) {
        return 0.0f;
    }
    if (!player.canDestroy(*this)) {
        return 0.01f / destroyTime;
    }
    return player.getDestroySpeed(*this) / destroyTime * (1.0f / 30.0f);
}
