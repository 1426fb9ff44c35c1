/*
 * Holds the tables shared by the tiles, indexed by tile id, and the default behaviour that tile
 * classes override. A constructor fills the table entries of its id, the chained setters adjust
 * them, and init enters the tile in `tiles` and settles its translucency. init therefore belongs
 * after the subclass constructor and the setters that change its inputs. Many defaults forward to
 * a simpler overload: textures end at the one taking a face, collision and clipping pass through
 * getAABB, and drops through spawnResources, so overriding one method often changes several
 * results.
 */
#include "world/level/tile/Tile.h"

#include "Core/Debug/Log.h"
#include "Core/Math/Mth.h"
#include "Core/Resources/I18n.h"
#include "Core/Resources/TextureAtlas.h"
#include "Core/Timing/Timing.h"
#include "RakNet/BitStream.h"
#include "RakNet/RakString.h"
#include "nbt/CompoundTag.h"
#include "world/entity/Entity.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/item/ExperienceOrb.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/player/Player.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/biome/MobSpawnerData.h"
#include "world/level/chunk/ChunkSource.h"

#include <algorithm>
#include <cstdio>
#include <utility>

// Breaking and stepping share one sound here; the other constructor is for tiles where they
// differ.
Tile::SoundType::SoundType(const std::string& name, float volume, float pitch)
    : volume(volume), pitch(pitch), breakSound("step." + name), stepSound("step." + name) {}

// Only the step sound gets the "step." prefix; the break sound is taken as a full name, such as
// "random.glass".
Tile::SoundType::SoundType(const std::string& name, std::string breakSound)
    : volume(1.0f), pitch(1.0f), breakSound(std::move(breakSound)), stepSound("step." + name) {}

const Tile::SoundType Tile::soundTypeDefault("stone", 1.0f, 1.0f);
const Tile::SoundType Tile::soundTypeWood("wood", 1.0f, 1.0f);
const Tile::SoundType Tile::soundTypeGravel("gravel", 1.0f, 1.0f);
const Tile::SoundType Tile::soundTypeGrass("grass", 0.5f, 1.0f);
const Tile::SoundType Tile::soundTypeStone("stone", 1.0f, 1.0f);
const Tile::SoundType Tile::soundTypeMetal("stone", 1.0f, 1.5f);
const Tile::SoundType Tile::soundTypeGlass("stone", "random.glass");
const Tile::SoundType Tile::soundTypeCloth("cloth", 1.0f, 1.0f);
const Tile::SoundType Tile::soundTypeSand("sand", "step.gravel");
const Tile::SoundType Tile::soundTypeLadder("ladder", "step.ladder");
const Tile::SoundType Tile::soundTypeSilent("", 0.0f, 0.0f);

const std::string Tile::TILE_DESCRIPTION_PREFIX = "tile.";

// Null where no tile is registered, so lookups by id need a null check. The destructor does not
// clear the slot, so a tile must live as long as the table is used.
std::array<Tile*, Tile::kTileCount> Tile::tiles{};
std::array<uint8_t, Tile::kTileCount> Tile::solid{};
std::array<Brightness, Tile::kTileCount> Tile::lightBlock{};
std::array<Brightness, Tile::kTileCount> Tile::lightEmission{};
// A negative entry means not chosen yet; init replaces it.
std::array<float, Tile::kTileCount> Tile::translucency{};
std::array<uint8_t, Tile::kTileCount> Tile::shouldTick{};
// Starts at 1 so that ids without a tile count as plain; _updatePlain then sets the entry of each
// registered tile.
std::array<uint8_t, Tile::kTileCount> Tile::plain = [] {
    std::array<uint8_t, kTileCount> all{};
    all.fill(1);
    return all;
}();
// Must be set before tiles are constructed, as their constructors look up textures by name and get
// the placeholder item while it is null.
std::shared_ptr<TextureAtlas> Tile::textureAtlas;

// Shortcuts to single tiles, null until assigned. init fills only the `tiles` table, so
// registration must set these separately.
Tile* Tile::stone = nullptr;
Tile* Tile::grass = nullptr;
Tile* Tile::dirt = nullptr;
Tile* Tile::cobblestone = nullptr;
Tile* Tile::planks = nullptr;
Tile* Tile::sapling = nullptr;
Tile* Tile::bedrock = nullptr;
Tile* Tile::flowingWater = nullptr;
Tile* Tile::stillWater = nullptr;
Tile* Tile::flowingLava = nullptr;
Tile* Tile::stillLava = nullptr;
Tile* Tile::sand = nullptr;
Tile* Tile::gravel = nullptr;
Tile* Tile::goldOre = nullptr;
Tile* Tile::ironOre = nullptr;
Tile* Tile::coalOre = nullptr;
Tile* Tile::log = nullptr;
Tile* Tile::leaves = nullptr;
Tile* Tile::sponge = nullptr;
Tile* Tile::glass = nullptr;
Tile* Tile::lapisOre = nullptr;
Tile* Tile::lapisBlock = nullptr;
Tile* Tile::sandStone = nullptr;
Tile* Tile::bed = nullptr;
Tile* Tile::goldenRail = nullptr;
Tile* Tile::web = nullptr;
Tile* Tile::tallGrass = nullptr;
Tile* Tile::deadBush = nullptr;
Tile* Tile::wool = nullptr;
Tile* Tile::flower1 = nullptr;
Tile* Tile::flower2 = nullptr;
Tile* Tile::brownMushroom = nullptr;
Tile* Tile::redMushroom = nullptr;
Tile* Tile::goldBlock = nullptr;
Tile* Tile::ironBlock = nullptr;
Tile* Tile::stoneSlabFull = nullptr;
Tile* Tile::stoneSlab = nullptr;
Tile* Tile::brick = nullptr;
Tile* Tile::tnt = nullptr;
Tile* Tile::bookshelf = nullptr;
Tile* Tile::mossyCobblestone = nullptr;
Tile* Tile::obsidian = nullptr;
Tile* Tile::torch = nullptr;
Tile* Tile::fire = nullptr;
Tile* Tile::mobSpawner = nullptr;
Tile* Tile::woodStairs = nullptr;
Tile* Tile::chest = nullptr;
Tile* Tile::diamondOre = nullptr;
Tile* Tile::diamondBlock = nullptr;
Tile* Tile::workbench = nullptr;
Tile* Tile::crops = nullptr;
Tile* Tile::farmland = nullptr;
Tile* Tile::furnace = nullptr;
Tile* Tile::litFurnace = nullptr;
Tile* Tile::sign = nullptr;
Tile* Tile::woodDoor = nullptr;
Tile* Tile::ladder = nullptr;
Tile* Tile::rail = nullptr;
Tile* Tile::stoneStairs = nullptr;
Tile* Tile::wallSign = nullptr;
Tile* Tile::ironDoor = nullptr;
Tile* Tile::redstoneOre = nullptr;
Tile* Tile::litRedstoneOre = nullptr;
Tile* Tile::topSnow = nullptr;
Tile* Tile::ice = nullptr;
Tile* Tile::snow = nullptr;
Tile* Tile::cactus = nullptr;
Tile* Tile::clay = nullptr;
Tile* Tile::reeds = nullptr;
Tile* Tile::fence = nullptr;
Tile* Tile::pumpkin = nullptr;
Tile* Tile::netherrack = nullptr;
Tile* Tile::soulSand = nullptr;
Tile* Tile::glowstone = nullptr;
Tile* Tile::portal = nullptr;
Tile* Tile::litPumpkin = nullptr;
Tile* Tile::cake = nullptr;
Tile* Tile::invisible = nullptr;
Tile* Tile::trapdoor = nullptr;
Tile* Tile::monsterEgg = nullptr;
Tile* Tile::stoneBrick = nullptr;
Tile* Tile::brownMushroomBlock = nullptr;
Tile* Tile::redMushroomBlock = nullptr;
Tile* Tile::ironFence = nullptr;
Tile* Tile::thinGlass = nullptr;
Tile* Tile::melon = nullptr;
Tile* Tile::pumpkinStem = nullptr;
Tile* Tile::melonStem = nullptr;
Tile* Tile::vine = nullptr;
Tile* Tile::fenceGate = nullptr;
Tile* Tile::brickStairs = nullptr;
Tile* Tile::stoneBrickStairs = nullptr;
Tile* Tile::mycelium = nullptr;
Tile* Tile::waterLily = nullptr;
Tile* Tile::netherBrick = nullptr;
Tile* Tile::netherFence = nullptr;
Tile* Tile::netherBrickStairs = nullptr;
Tile* Tile::netherWart = nullptr;
Tile* Tile::brewingStand = nullptr;
Tile* Tile::endPortalFrame = nullptr;
Tile* Tile::endStone = nullptr;
Tile* Tile::secondCake = nullptr;
Tile* Tile::cocoa = nullptr;
Tile* Tile::sandStoneStairs = nullptr;
Tile* Tile::emeraldOre = nullptr;
Tile* Tile::emeraldBlock = nullptr;
Tile* Tile::spruceStairs = nullptr;
Tile* Tile::birchStairs = nullptr;
Tile* Tile::jungleStairs = nullptr;
Tile* Tile::cobbleWall = nullptr;
Tile* Tile::flowerPot = nullptr;
Tile* Tile::carrots = nullptr;
Tile* Tile::potatoes = nullptr;
Tile* Tile::skull = nullptr;
Tile* Tile::anvil = nullptr;
Tile* Tile::redstoneBlock = nullptr;
Tile* Tile::quartzOre = nullptr;
Tile* Tile::quartzBlock = nullptr;
Tile* Tile::quartzStairs = nullptr;
Tile* Tile::woodSlabFull = nullptr;
Tile* Tile::woodSlab = nullptr;
Tile* Tile::stainedClay = nullptr;
Tile* Tile::leaves2 = nullptr;
Tile* Tile::log2 = nullptr;
Tile* Tile::acaciaStairs = nullptr;
Tile* Tile::darkOakStairs = nullptr;
Tile* Tile::hayBlock = nullptr;
Tile* Tile::woolCarpet = nullptr;
Tile* Tile::hardenedClay = nullptr;
Tile* Tile::coalBlock = nullptr;
Tile* Tile::packedIce = nullptr;
Tile* Tile::doublePlant = nullptr;
Tile* Tile::spruceFenceGate = nullptr;
Tile* Tile::birchFenceGate = nullptr;
Tile* Tile::jungleFenceGate = nullptr;
Tile* Tile::darkOakFenceGate = nullptr;
Tile* Tile::acaciaFenceGate = nullptr;
Tile* Tile::grassPath = nullptr;
Tile* Tile::podzol = nullptr;
Tile* Tile::beetroot = nullptr;
Tile* Tile::stonecutter = nullptr;
Tile* Tile::glowingObsidian = nullptr;
Tile* Tile::infoUpdate = nullptr;
Tile* Tile::infoUpdate2 = nullptr;

// Leaves the texture at its default, for tiles that supply their own through getTexture or set it
// later.
Tile::Tile(int id, const Material& material) : material(&material) {
    _initDefaults(id);
    _checkSlot();
}

// Takes a ready texture and always uses the dirt material.
Tile::Tile(int id, const TextureUVSet& texture) : texture(texture), material(Material::dirt) {
    _initDefaults(id);
    _checkSlot();
}

Tile::Tile(int id, const std::string& textureName, const Material& material)
    : texture(_getTextureUVCoordinateSet(textureName, 0)), material(&material) {
    _initDefaults(id);
}

Tile::~Tile() = default;

// Runs inside the Tile constructor, so a subclass constructor can still override any of these
// values in its body. The id must be set first because it indexes the tables below.
void Tile::_initDefaults(int newId) {
    shape.set(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    id = static_cast<TileID>(newId);
    // The mark init looks for; a value of 0 or more set before init is kept.
    translucency[id] = -1.0f;
    lightBlock[id] = kBrightnessMax;
    solid[id] = 1;
}

// Only logs the clash. The construction goes on, and init would later replace the tile in the
// slot.
void Tile::_checkSlot() const {
    if (tiles[id] != nullptr) {
        char text[96];
        std::snprintf(text, sizeof(text), "Slot %d is already occupied by %p when adding %p\n", id,
                      static_cast<const void*>(tiles[id]), static_cast<const void*>(this));
        Log::write(text, "Tile");
    }
}

void Tile::setTextureAtlas(std::shared_ptr<TextureAtlas> atlas) {
    textureAtlas = std::move(atlas);
}

const TextureAtlasTextureItem& Tile::_getTextureItem(const std::string& name) {
    // Static so that the returned reference stays valid after the call when there is no atlas.
    static const TextureAtlasTextureItem kNoAtlas;
    return textureAtlas ? textureAtlas->getTextureItem(name) : kNoAtlas;
}

const TextureUVSet& Tile::_getTextureUVCoordinateSet(const std::string& name, int index) {
    return _getTextureItem(name).getUV(index);
}

uint32_t Tile::_clockSeed() {
    // Seconds become whole milliseconds: 12.3456 s gives 12345.
    return static_cast<uint32_t>(Mth::truncToInt(Timing::getTimeS() * 1000.0));
}

Tile& Tile::setCategory(int category) {
    creativeCategory = category;
    return *this;
}

Tile& Tile::setAllFacesIsotropic() {
    isotropicFaces = 255;
    return *this;
}

// Adds the box only if it is not empty and meets the area; the result says whether it was added.
bool Tile::addAABB(const AABB& box, const AABB& area, std::vector<AABB>& out) {
    if (box.empty || !box.intersects(area)) {
        return false;
    }
    out.push_back(box);
    return true;
}

bool Tile::faceVisibleAgainst(TileID neighbour, int8_t face) {
    // An id with no registered tile is treated like air, so the face is drawn.
    if (neighbour == 0 || tiles[neighbour] == nullptr) {
        return true;
    }
    // These special cases come before the solid table because they hide the face whatever that
    // table says.
    if (neighbour == 95) {
        return false;
    }
    // Applies to the top face alone; against the other faces these two tiles are judged by their
    // solid entry.
    if (face == 1 && (neighbour == 78 || neighbour == 171)) {
        return false;
    }
    return solid[neighbour] == 0;
}

// Cuts the segment with the six planes of the box, keeps the cuts that lie within the face's
// rectangle, and returns the one nearest to `from`. The work is done relative to the cell and the
// point moved back at the end. A segment starting inside the box hits the face it leaves through.
HitResult Tile::clipBox(const AABB& box, const TilePos& pos, const Vec3& from, const Vec3& to) {
    if (box.empty) {
        return HitResult();
    }
    const Vec3 offset = pos.toVec3();
    const AABB local = box.move(-offset);
    const Vec3 a = from - offset;
    const Vec3 b = to - offset;

    const auto inYZ = [&](const Vec3& p) {
        return p.y >= local.min.y && p.y <= local.max.y && p.z >= local.min.z && p.z <= local.max.z;
    };
    const auto inXZ = [&](const Vec3& p) {
        return p.x >= local.min.x && p.x <= local.max.x && p.z >= local.min.z && p.z <= local.max.z;
    };
    const auto inXY = [&](const Vec3& p) {
        return p.x >= local.min.x && p.x <= local.max.x && p.y >= local.min.y && p.y <= local.max.y;
    };

    // The planes in the order they are tried, with the face each one is.
    struct Candidate {
        bool hit;
        Vec3 point;
    };
    Candidate c[6] = {};
    // The range test runs only after a successful cut, since the point is meaningful only then.
    c[0].hit = Vec3::clipX(a, b, local.min.x, c[0].point) && inYZ(c[0].point);
    c[1].hit = Vec3::clipX(a, b, local.max.x, c[1].point) && inYZ(c[1].point);
    c[2].hit = Vec3::clipY(a, b, local.min.y, c[2].point) && inXZ(c[2].point);
    c[3].hit = Vec3::clipY(a, b, local.max.y, c[3].point) && inXZ(c[3].point);
    c[4].hit = Vec3::clipZ(a, b, local.min.z, c[4].point) && inXY(c[4].point);
    c[5].hit = Vec3::clipZ(a, b, local.max.z, c[5].point) && inXY(c[5].point);
    // Matches the order of the candidates: the x planes are faces 4 and 5, the y planes 0 and 1,
    // the z planes 2 and 3. Reordering one list without the other would report wrong faces.
    static constexpr int32_t kFaces[6] = {4, 5, 0, 1, 2, 3};

    int best = -1;
    for (int i = 0; i < 6; ++i) {
        // From x = -1 to x = 2 through the middle of a unit box, the cuts at 0 and 1 have squared
        // distances 1 and 4, so face 4 wins. The strict comparison keeps the earlier candidate on
        // a tie, so at an edge x goes before y and y before z.
        if (c[i].hit && (best < 0 || a.distanceToSqr(c[i].point) < a.distanceToSqr(c[best].point))) {
            best = i;
        }
    }
    if (best < 0) {
        return HitResult();
    }
    return HitResult(pos, kFaces[best], c[best].point + offset);
}

// Default operations.

bool Tile::onFertilized(TileSource&, int, int, int) const {
    return false;
}

// Returns the tile's own shape and leaves the buffer untouched, so callers must use the returned
// reference and not assume that the buffer was filled.
const AABB& Tile::getVisualShape(uint8_t, AABB&, bool) const {
    return shape;
}

const AABB& Tile::getVisualShape(TileSource& region, int x, int y, int z, AABB& buffer) const {
    return getVisualShapeIn(region, TilePos(x, y, z), buffer);
}

bool Tile::getCollisionShape(AABB& out, Entity& entity, int x, int y, int z) const {
    // An entity outside any region has no tiles to ask, so it gets a default box and no collision.
    if (entity.region == nullptr) {
        out = AABB();
        return false;
    }
    AABB buffer;
    // getAABB may return a reference to the local buffer, so the box is copied out before the
    // buffer goes away.
    out = getAABB(*entity.region, x, y, z, buffer, 0, false, 0);
    // A box without height counts as no collision, though `out` is still filled.
    return out.max.y != out.min.y;
}

bool Tile::isSolid() const {
    return solid[id] != 0;
}

bool Tile::shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face, const AABB& shape) const {
    return shouldRenderFaceIn(region, TilePos(x, y, z), face, shape);
}

const TextureUVSet& Tile::getTexture(TileSource& region, int x, int y, int z, int8_t face) const {
    // First step of the texture chain: the position is reduced to data, then the next overload
    // reduces face and data to the face alone.
    return getTexture(face, region.getData(x, y, z));
}

const TextureUVSet& Tile::getTexture(int8_t face, int) const {
    // The data is dropped here, so a tile whose look depends on data must override this overload;
    // for the others the one taking a face is enough.
    return getTexture(face);
}

const TextureUVSet& Tile::getTexture(int8_t) const {
    return texture;
}

std::vector<TextureUVSet> Tile::getTextureList() const {
    return {};
}

// Gathers the distinct textures a tile can show, for the listed render shapes only; other shapes
// give an empty list.
std::vector<SpriteSource> Tile::getSpriteSources() const {
    std::vector<SpriteSource> out;
    switch (renderShape) {
    case 1:
    case 7:
    case 14:
    case 28:
    case 40:
    case 65:
    case 66: break;
    default: return out;
    }
    const auto add = [&out](const TextureUVSet& uv) {
        // A negative index stands for no texture and is left out.
        if (uv.index < 0) {
            return;
        }
        for (const SpriteSource& known : out) {
            // Two textures are the same only if both index and atlas match, as the same index can
            // occur in different atlases.
            if (known.uv.index == uv.index && known.uv.atlasIndex == uv.atlasIndex) {
                return;
            }
        }
        out.push_back(SpriteSource{uv});
    };
    // The tile's own list goes first and so fixes the order; the sweep below adds only what it
    // lacks.
    for (const TextureUVSet& uv : getTextureList()) {
        add(uv);
    }
    for (int8_t face = 0; face < 6; ++face) {
        // Tries all 16 data values on all 6 faces, 96 lookups, so getTexture must cope with data
        // that the tile never uses in the world.
        for (int data = 0; data < 16; ++data) {
            add(getTexture(face, data));
        }
    }
    return out;
}

const TextureUVSet& Tile::getCarriedTexture(int8_t face, int data) const {
    return getTexture(face, data);
}

const AABB& Tile::getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int, bool, int) const {
    // The move works on a copy: the visual shape may be the tile's shared `shape` member, which
    // must stay in cell coordinates.
    buffer = getVisualShape(region, x, y, z, buffer)
                 .move(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return buffer;
}

void Tile::addAABBs(TileSource& region, int x, int y, int z, const AABB* area, std::vector<AABB>& out) const {
    AABB buffer;
    // Tiles made of several boxes must override this method, as the default yields at most one.
    const AABB& box = getAABB(region, x, y, z, buffer, 0, false, 0);
    if (area != nullptr) {
        addAABB(box, *area, out);
    } else if (!box.empty) {
        out.push_back(box);
    }
}

bool Tile::addCollisionShapes(Entity& entity, int x, int y, int z, const AABB* area,
                              std::vector<AABB>& out) const {
    AABB box;
    // Goes through getCollisionShape, so a tile can change what entities bump into without
    // changing the box used for clipping.
    getCollisionShape(box, entity, x, y, z);
    if (area != nullptr) {
        return addAABB(box, *area, out);
    }
    if (box.empty) {
        return false;
    }
    out.push_back(box);
    return true;
}

int Tile::getRenderLayer() const {
    return renderLayer;
}

float Tile::getThickness() const {
    return thickness;
}

bool Tile::isCropTile() const {
    return false;
}

bool Tile::isPathfindable(Entity&, const TilePos&, int, int, int) const {
    return !material->blocksMotion;
}

bool Tile::mayPick(TileSource&, int data, bool liquid) const {
    // Ignores the position, so overriding the data overload is enough unless the surroundings
    // matter.
    return mayPick(data, liquid);
}

bool Tile::mayPick(int, bool) const {
    return true;
}

bool Tile::mayPlace(TileSource& region, int x, int y, int z) const {
    return mayPlaceIn(region, TilePos(x, y, z));
}

bool Tile::mayPlace(TileSource& region, int x, int y, int z, int8_t) const {
    // The face is ignored by default; tiles that depend on the side clicked override this
    // overload.
    return mayPlace(region, x, y, z);
}

bool Tile::tryToPlace(TileSource& region, const TilePos& pos, uint8_t data) const {
    // The region decides before anything is written, so a refusal leaves the cell as it was.
    if (!region.mayPlace(id, pos, 1, nullptr, true)) {
        return false;
    }
    FullTile placed(id, data);
    region.setTileAndData(pos, placed, kUpdateAll);
    return true;
}

int Tile::getTickDelay() const {
    return 10;
}

void Tile::tick(TileSource&, int, int, int, Random&) const {}

void Tile::animateTick(TileSource&, int, int, int, Random&) const {}

void Tile::destroy(TileSource&, int, int, int, int, Player*) const {}

FullTile Tile::playerWillDestroy(Player&, int, int, int, int) const {
    return FullTile::AIR;
}

void Tile::neighborChanged(TileSource&, int, int, int, int, int, int) const {}

void Tile::onPlace(TileSource&, int, int, int) const {}

void Tile::onRemove(TileSource&, int, int, int) const {}

bool Tile::getSecondPart(TileSource&, const TilePos&, TilePos&) const {
    return false;
}

void Tile::onGraphicsModeChanged(bool isFancy, bool) {
    fancy = isFancy;
}

int Tile::getResource(Random&, int, int) const {
    return id;
}

int Tile::getResourceCount(Random&, int, int) const {
    return 1;
}

float Tile::getDestroyProgress(Player& player) const {
    return getDestroyProgressFor(player);
}

namespace {

// An item entity with the stack at a random point 0.15 to 0.85 inside the
// cell (three draws of the level's random).
std::unique_ptr<ItemEntity> _dropAt(TileSource& region, int x, int y, int z, const ItemInstance& item) {
    Random& random = region.level->random;
    // Separate statements fix the order of the draws as x, y, z; as constructor arguments they
    // would be evaluated in an unspecified order.
    const float fx = random.nextFloat() * 0.7f + 0.15f;
    const float fy = random.nextFloat() * 0.7f + 0.15f;
    const float fz = random.nextFloat() * 0.7f + 0.15f;
    return std::make_unique<ItemEntity>(region, static_cast<float>(x) + fx, static_cast<float>(y) + fy,
                                        static_cast<float>(z) + fz, item);
}

} // namespace

void Tile::spawnResources(TileSource& region, int x, int y, int z, int data, float chance, int bonus) const {
    Level& level = *region.level;
    // Drops are made on the server side only; the early return also leaves the level's random
    // untouched on a client.
    if (level.isClientSide()) {
        return;
    }
    Random& random = level.random;
    const int count = getResourceCount(random, data, bonus);
    for (int n = 0; n < count; ++n) {
        // Each item is rolled by itself: with a count of 4 and a chance of 0.25, one item drops on
        // average.
        if (random.nextFloat() > chance) {
            continue;
        }
        // Asked anew for each item, so a tile with a random drop can give something in one round
        // and nothing in the next. An id of 0 or less means no drop, as tall grass uses with -1.
        const int resource = getResource(random, data, bonus);
        if (resource <= 0) {
            continue;
        }
        std::unique_ptr<ItemEntity> drop =
            _dropAt(region, x, y, z, ItemInstance(resource, 1, getSpawnResourcesAuxValue(data)));
        // Must be set before the entity is handed over, because the move leaves `drop` empty.
        drop->throwDelay = 10;
        level.addEntity(std::move(drop));
    }
    // Outside the loop, so experience depends on neither the count nor the chance.
    ExperienceOrb::spawnOrbs(region,
                             Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)),
                             getExperienceDrop(random));
}

// Drops exactly the given stack, without the rolls of spawnResources. Subclasses can call it
// freely, as it does nothing on a client.
void Tile::popResource(TileSource& region, int x, int y, int z, const ItemInstance& item) {
    Level& level = *region.level;
    if (level.isClientSide()) {
        return;
    }
    std::unique_ptr<ItemEntity> drop = _dropAt(region, x, y, z, item);
    drop->pickupDelay = 10;
    drop->throwDelay = 10;
    level.addEntity(std::move(drop));
}

bool Tile::extraFlagA() const {
    return false;
}

float Tile::getExplosionResistance(Entity*) const {
    // The stored value is scaled up by the setters: setExplodeable(10) stores 30, which gives 6
    // here.
    return explosionResistance * 0.2f;
}

HitResult Tile::clip(TileSource& region, int x, int y, int z, const Vec3& from, const Vec3& to, bool,
                     int) const {
    AABB buffer;
    // Only the box for index 0 is tested, so tiles that split their shape into several sub-boxes
    // need their own clip, as StairTile has.
    const AABB& box = getAABB(region, x, y, z, buffer, 0, true, 0);
    return clipBox(box, TilePos(x, y, z), from, to);
}

void Tile::wasExploded(TileSource&, int, int, int, Entity*) const {}

bool Tile::use(Player&, int, int, int) const {
    return false;
}

void Tile::stepOn(Entity&, int, int, int) const {}

void Tile::fallOn(TileSource&, int, int, int, Entity&, float) const {}

int Tile::getPlacementDataValue(Entity&, int, int, int, int8_t, float, float, float, int itemData) const {
    // Without an override the item's aux value becomes the data of the placed tile.
    return itemData;
}

void Tile::extraHookA(TileSource&, const TilePos&, int) const {}

void Tile::attack(Player&, int, int, int) const {}

void Tile::handleEntityInside(TileSource&, int, int, int, Entity&, Vec3&) const {}

int Tile::getColor(TileSource&, int, int, int) const {
    // All bits set, which is full red, green and blue in the packing StemTile::getColor uses.
    return -1;
}

int Tile::getColor(int) const {
    return -1;
}

bool Tile::usesSeasonColorMap() const {
    return false;
}

bool Tile::isSignalSource() const {
    return false;
}

bool Tile::extraFlagC() const {
    return false;
}

bool Tile::extraFlagD() const {
    return false;
}

bool Tile::extraFlagE() const {
    return false;
}

void Tile::entityInside(TileSource&, int, int, int, Entity&) const {}

void Tile::playerDestroy(Player& player, int x, int y, int z, int data) const {
    if (player.region != nullptr) {
        const ItemInstance* held = player.getCarriedItem();
        // The tile must allow it as well as the tool: without dropsSelfWhenEnchanted the
        // enchantment has no effect and the normal drops follow.
        if (held != nullptr && dropsSelfWhenEnchanted() &&
            EnchantHelper::getEnchantLevel(kSelfDropEnchant, *held) > 0) {
            // Replaces the normal drops altogether, so neither spawnResources nor its experience
            // runs.
            popResource(*player.region, x, y, z, ItemInstance(id, 1, getSpawnResourcesAuxValue(data)));
        } else {
            // An empty hand has no enchantments to read and counts as bonus 0.
            const int bonus = held != nullptr ? EnchantHelper::getEnchantLevel(kLootBonusEnchant, *held) : 0;
            spawnResources(*player.region, x, y, z, data, 1.0f, bonus);
        }
    }
    // Charged whether or not the player has a region or anything dropped.
    player.addExhaustion(0.025f);
}

bool Tile::_isHolding(const Player& player, int itemId) {
    const ItemInstance* held = player.getCarriedItem();
    return held != nullptr && held->getId() == itemId;
}

void Tile::_popItem(TileSource& region, int x, int y, int z, int itemId, int count, int aux) {
    // The bounds are tested before the lookup because operator[] does not check them. An unknown
    // item is skipped silently.
    if (itemId >= 0 && itemId < Item::kItemCount && Item::items[static_cast<size_t>(itemId)] != nullptr) {
        popResource(region, x, y, z, ItemInstance(*Item::items[static_cast<size_t>(itemId)], count, aux));
    }
}

bool Tile::canSurvive(TileSource&, int, int, int) const {
    return true;
}

int Tile::getExperienceDrop(Random&) const {
    return 0;
}

Tile& Tile::setDescriptionId(const std::string& name) {
    // Stores the prefixed key, \"tile.\" plus the name; getName appends \".name\" and looks the
    // result up.
    descriptionId = TILE_DESCRIPTION_PREFIX + name;
    return *this;
}

std::string Tile::getName(const ItemInstance*) const {
    return I18n::get(descriptionId + ".name");
}

void Tile::triggerEvent(TileSource&, int, int, int, int, int) const {}

const TextureUVSet& Tile::getTextureVariant(int) const {
    return texture;
}

const MobSpawnerData* Tile::getMobToSpawn(TileSource& region, const TilePos& pos) const {
    // A brightness of 8 still allows a monster, 9 does not.
    if (region.getRawBrightness(pos, true) > 8) {
        return nullptr;
    }
    return _pickMobToSpawn(region, kMobCategoryMonster, pos);
}

const MobSpawnerData* Tile::_pickMobToSpawn(TileSource& region, MobCategory category, const TilePos& pos) {
    // The chunk source's list for the spot takes precedence; the biome's list is used only when
    // that one is empty. A pointer is used so that it can be switched between the two without
    // copying.
    const std::vector<MobSpawnerData>* list = &region.chunkSource->getMobsAt(region, category, pos);
    if (list->empty()) {
        list = &region.getBiome(pos).getMobs(category);
    }
    return EntityFactory::pickWeighted(region.level->random, *list);
}

int Tile::extraValueA() const {
    return 0;
}

bool Tile::isEntityOnGround(Entity& entity) const {
    return entity.onGround;
}

float Tile::getFriction() const {
    return friction;
}

// Writes a flag for the repair cost, the cost, a flag for the name and the name, each part only if
// its flag is set. readItemUserData must read them in the same order and types, or the rest of the
// stream is misread.
void Tile::writeItemUserData(const ItemInstance& item, RakNet::BitStream& stream) const {
    const int32_t cost = item.getBaseRepairCost();
    stream.Write(cost != 0);
    if (cost == 0) {
        // A zero cost ends the record after one flag, so a name is sent only along with a nonzero
        // cost.
        return;
    }
    stream.Write(cost);
    const bool named = item.hasCustomName();
    stream.Write(named);
    if (named) {
        // The stored name, without the italics getCustomName adds, so that a
        // name read back is the name sent.
        stream.Write(
            RakNet::RakString(std::string_view(item.userData->getCompound("display").getString("Name"))));
    }
}

void Tile::readItemUserData(ItemInstance& item, RakNet::BitStream& stream) const {
    bool hasCost = false;
    int32_t cost = 0;
    // Each read is tried only if the one before it succeeded, so a short stream or a clear flag
    // leaves the item unchanged.
    if (!stream.Read(hasCost) || !hasCost || !stream.Read(cost)) {
        return;
    }
    item.setRepairCost(cost);
    bool named = false;
    RakNet::RakString name;
    // The cost is already applied at this point and stays even if the name cannot be read.
    if (stream.Read(named) && named && stream.Read(name)) {
        item.setCustomName(name.C_String());
    }
}

Tile& Tile::setVisualShape(float x0, float y0, float z0, float x1, float y1, float z1) {
    shape.set(x0, y0, z0, x1, y1, z1);
    return *this;
}

Tile& Tile::setSoundType(const SoundType& type) {
    soundType = &type;
    return *this;
}

Tile& Tile::setLightBlock(Brightness value) {
    lightBlock[id] = value;
    return *this;
}

Tile& Tile::setLightEmission(float level) {
    // The level is a fraction of kBrightnessMax, and the product is cut down to a whole number,
    // not rounded.
    lightEmission[id] = static_cast<Brightness>(Mth::truncToInt(static_cast<float>(kBrightnessMax) * level));
    // The plain entry depends on the emission, so it is refreshed here in case the setter is
    // called after init.
    _updatePlain();
    return *this;
}

Tile& Tile::setExplodeable(float value) {
    // Overwrites the resistance, while setDestroyTime only raises it, so their order matters.
    // setDestroyTime(50) then setExplodeable(1) leaves 3; the other way round leaves 250.
    explosionResistance = value * 3.0f;
    return *this;
}

Tile& Tile::setDestroyTime(float time) {
    destroyTime = time;
    // A destroy time of 2 asks for at least 10, so a resistance of 30 set earlier is kept.
    explosionResistance = std::max(explosionResistance, time * 5.0f);
    return *this;
}

Tile& Tile::setFriction(float value) {
    friction = value;
    return *this;
}

Tile& Tile::setTicking(bool ticking) {
    shouldTick[id] = ticking ? 1 : 0;
    return *this;
}

int Tile::getSpawnResourcesAuxValue(int) const {
    return 0;
}

void Tile::_updatePlain() const {
    // Plain means no light and no tile entity. It reads the tile entity type as it stands, so a
    // type assigned after init needs another call.
    plain[id] = lightEmission[id] == 0 && tileEntityType == 0 ? 1 : 0;
}

// Makes the tile visible to lookups by id. The render shape must be final by now, since it decides
// the default translucency below.
Tile& Tile::init() {
    tiles[id] = this;
    _updatePlain();
    if (translucency[id] < 0.0f) {
        // The listed shapes take the material's value as it is; any other shape gets at least 0.8.
        // A material value of 0.5 thus stays 0.5 for shape 0 but becomes 0.8 for shape 18.
        switch (renderShape) {
        case 0:
        case 13:
        case 14:
        case 22:
        case 31: translucency[id] = material->translucency; break;
        default: translucency[id] = std::max(material->translucency, 0.8f); break;
        }
    }
    return *this;
}

// Consulted by playerDestroy; a tile returning true here drops itself to a tool with the self-drop
// enchantment.
bool Tile::dropsSelfWhenEnchanted() const {
    return false;
}
