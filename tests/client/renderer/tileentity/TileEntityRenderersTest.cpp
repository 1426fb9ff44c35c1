/*
 * Checks where each tile-entity renderer puts its model, and with which texture, material and
 * pose. Recording subclasses replace the renderers' models and copy the top of the world matrix
 * stack at the moment of drawing. Helpers then push known model points through that matrix, and
 * the tests compare the results with tile coordinates, so no pixels are read. Renderers are built
 * directly but linked to the singleton dispatcher, which the fixture fills before a test and
 * clears after it. The fixture also checks after each test that the matrix stack is back to one
 * entry.
 */
#include "client/renderer/tileentity/ChestRenderer.h"

#include "Renderer/MatrixStack.h"
#include "client/gui/Font.h"
#include "client/renderer/entity/EntityRenderer.h"
#include "client/renderer/texture/TextureResource.h"
#include "client/renderer/tileentity/EnchantingTableRenderer.h"
#include "client/renderer/tileentity/MobSpawnerRenderer.h"
#include "client/renderer/tileentity/SignRenderer.h"
#include "client/renderer/tileentity/SkullTileRenderer.h"
#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"
#include "support/EntityRenderEnvironment.h"
#include "world/entity/monster/EnderMan.h"
#include "world/entity/monster/Zombie.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/EnchantingTableEntity.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"
#include "world/level/tile/entity/SignTileEntity.h"
#include "world/level/tile/entity/SkullTileEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float kPi = 3.1415927f;

// What a recording model was asked to draw with.
struct Draw {
    zge::Matrix world;
    const TextureResource* texture;
    const MaterialPtr* material;
};

// Must be called from inside a draw, while the renderer's transforms are still pushed and its
// texture is still bound to unit 0. The matrix is copied, because the stack is popped afterwards;
// the texture and material are only pointed at.
Draw noteDraw(const MaterialPtr* material) {
    return {zge::worldMatrixStack.getTop(), TextureResource::getBoundTexture(0), material};
}

class RecordingChest : public ChestModel {
public:
    using ChestModel::ChestModel;
    void renderAll() override {
        draws.push_back(noteDraw(activeMaterial));
        // Pushed together with the draw, so the last angle belongs to the last draw.
        lidAngles.push_back(lid.xRot);
    }
    std::vector<Draw> draws;
    std::vector<float> lidAngles;
};

class RecordingSign : public SignModel {
public:
    void renderAll() override {
        draws.push_back(noteDraw(activeMaterial));
        // The renderer may change stick visibility between signs, so the flag is noted at each
        // draw and not read afterwards.
        stickShown.push_back(stick.visible);
    }
    std::vector<Draw> draws;
    std::vector<bool> stickShown;
};

class RecordingHead : public SkeletonHeadModel {
public:
    using SkeletonHeadModel::SkeletonHeadModel;
    // Only the draw is noted. The skull's turn is checked through the matrix, not through the
    // angles of the model's parts.
    void renderAll() override { draws.push_back(noteDraw(activeMaterial)); }
    std::vector<Draw> draws;
};

// Hooks setupAnim, where the page and opening inputs arrive, and then calls the base so that the
// book is still posed and drawn. Pitch and scale are passed on but not kept.
class RecordingBook : public EnchantingBookModel {
public:
    struct Pose {
        float time, flip1, flip2, open;
        Draw draw;
    };
    void setupAnim(float time, float flip1, float flip2, float open, float pitch, float scale) override {
        poses.push_back({time, flip1, flip2, open, noteDraw(activeMaterial)});
        EnchantingBookModel::setupAnim(time, flip1, flip2, open, pitch, scale);
    }
    std::vector<Pose> poses;
};

// Takes an entity renderer's place in the entity dispatcher's table, so the spawner test sees what
// reaches the creature and under which world matrix.
class RecordingEntityRenderer : public EntityRenderer {
public:
    struct Seen {
        Entity* entity;
        Vec3 position;
        float yaw, partialTicks;
        zge::Matrix world;
    };
    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override {
        seen.push_back({&entity, position, yaw, partialTicks, zge::worldMatrixStack.getTop()});
    }
    std::vector<Seen> seen;
};

// With w = 1 the matrix's translation counts, so this maps a point.
Vec3 apply(const zge::Matrix& m, float x, float y, float z) {
    const glm::vec4 v = m * glm::vec4(x, y, z, 1.0f);
    return Vec3(v.x, v.y, v.z);
}

// With w = 0 the translation drops out, so this maps a direction. Its length still carries the
// scale, which the spawner test uses.
Vec3 direction(const zge::Matrix& m, float x, float y, float z) {
    const glm::vec4 v = m * glm::vec4(x, y, z, 0.0f);
    return Vec3(v.x, v.y, v.z);
}

struct Box {
    Vec3 min, max;
};

// The world box of a model-space box given in sixteenths.
Box worldBox(const zge::Matrix& m, Vec3 lo, Vec3 hi) {
    // Starts inside out, so the first corner replaces both ends.
    Box out{Vec3(1e9f, 1e9f, 1e9f), Vec3(-1e9f, -1e9f, -1e9f)};
    // The three bits of corner choose low or high per axis: 5 is binary 101 and takes hi.x, lo.y,
    // hi.z. Going through all eight keeps the box right when the matrix flips or swaps axes, as
    // these models' matrices do.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p =
            apply(m, ((corner & 1) != 0 ? hi.x : lo.x) / 16.0f, ((corner & 2) != 0 ? hi.y : lo.y) / 16.0f,
                  ((corner & 4) != 0 ? hi.z : lo.z) / 16.0f);
        out.min = Vec3(std::min(out.min.x, p.x), std::min(out.min.y, p.y), std::min(out.min.z, p.z));
        out.max = Vec3(std::max(out.max.x, p.x), std::max(out.max.y, p.y), std::max(out.max.z, p.z));
    }
    return out;
}

void expectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
    // The tolerance leaves room for float rounding after several rotations.
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class TileEntityRenderersTest : public EntityRenderEnvironment {
protected:
    void SetUp() override {
        EntityRenderEnvironment::SetUp();
        tiles().textures = textures.get();
        tiles().region = world->region.get();
    }
    // Pointers to the fixture's textures and to a test's local font must not stay in the
    // singleton.
    void TearDown() override {
        tiles().textures = nullptr;
        tiles().region = nullptr;
        tiles().font = nullptr;
        // Runs after each test here, so a renderer that pushes a matrix without popping it fails
        // even where the test itself does not look at the stack.
        EXPECT_EQ(zge::worldMatrixStack.size(), 1u);
        EntityRenderEnvironment::TearDown();
    }
    static TileEntityRenderDispatcher& tiles() { return TileEntityRenderDispatcher::getInstance(); }

    void place(const TilePos& pos, TileID id, int data) {
        // Both corners are the same, so the fill sets just one tile. The tests call it before
        // rendering because the renderers take facing and placement from the region's tile data,
        // not from the tile entity.
        world->fill(pos, pos, FullTile(id, static_cast<uint8_t>(data)));
    }
    // The tests compare addresses, which relies on the same name giving the same texture object.
    const TextureResource* texture(const std::string& name) { return &textures->getTexture(name); }

    template <class R>
    std::unique_ptr<R> make() {
        // A renderer made outside the dispatcher's table has no link to it, so the link is set by
        // hand; textures and font are supplied through the dispatcher.
        auto renderer = std::make_unique<R>();
        renderer->dispatcher = &tiles();
        return renderer;
    }

    // The position a renderer gets when the camera offset is zero, so expected values can be
    // written in world coordinates.
    static Vec3 corner(const TilePos& p) {
        return Vec3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    }

    // An empty material, which leaves each model with its own.
    const MaterialPtr none;
};

// The chest's bottom fills its tile; the lock is on the side it faces.
TEST_F(TileEntityRenderersTest, ASingleChestStandsInItsTileFacingItsData) {
    auto renderer = make<ChestRenderer>();
    auto model = std::make_unique<RecordingChest>(false);
    RecordingChest& chest = *model;
    // The renderer now owns the recorder. The reference taken above stays valid, since moving a
    // unique_ptr does not move the object.
    renderer->chestModel = std::move(model);
    struct Case {
        int data;
        Vec3 facing;
    };
    // Data 2 to 5 name the four sides. Data 0 names none of them and is expected to face +z, as 3
    // does.
    const Case cases[] = {
        {2, Vec3(0, 0, -1)}, {3, Vec3(0, 0, 1)}, {4, Vec3(-1, 0, 0)}, {5, Vec3(1, 0, 0)}, {0, Vec3(0, 0, 1)}};
    const TilePos at(8, 64, 8);
    for (const Case& c : cases) {
        place(at, Tile::chest->id, c.data);
        ChestTileEntity entity(at);
        renderer->render(*world->region, entity, corner(at), 0.0f, none, "");
        ASSERT_FALSE(chest.draws.empty());
        const Draw& d = chest.draws.back();
        const std::string what = "data " + std::to_string(c.data);
        // The model's y runs downwards: its 16 lands on the tile's floor at 64.0 and its 6 at 64 +
        // 10/16 = 64.625. The sides are inset by one sixteenth.
        const Box bottom = worldBox(d.world, Vec3(1, 6, 1), Vec3(15, 16, 15));
        expectNear(bottom.min, Vec3(8.0625f, 64.0f, 8.0625f), what);
        expectNear(bottom.max, Vec3(8.9375f, 64.625f, 8.9375f), what);
        // The lock's middle, 7.5 units out from the centre.
        const Vec3 lock = apply(d.world, 0.5f, 7.0f / 16.0f, 0.5f / 16.0f);
        // Height is zeroed to compare only the horizontal offset from the tile's centre. 7.5
        // sixteenths is 0.46875, and its direction tells which way the chest faces.
        expectNear(Vec3(lock.x - 8.5f, 0, lock.z - 8.5f),
                   Vec3(c.facing.x * 0.46875f, 0, c.facing.z * 0.46875f), what);
        EXPECT_EQ(d.texture, texture("item/chest/normal.png")) << what;
        EXPECT_EQ(d.material->getName(), "entity_static") << what;
    }
}

// The lid angle is -(1 - (1 - o)^3) times a quarter turn, where o is the openness interpolated
// between two ticks. It moves fast at first and eases out when nearly open.
TEST_F(TileEntityRenderersTest, TheLidOpensByTheCubeOfTheInterpolatedOpenness) {
    auto renderer = make<ChestRenderer>();
    auto model = std::make_unique<RecordingChest>(false);
    RecordingChest& chest = *model;
    renderer->chestModel = std::move(model);
    struct Case {
        float before, now, partialTicks, lid;
    };
    // In the last row openness falls from 1 to 0 and partial tick 0.75 gives o = 0.25. So 1 -
    // 0.75^3 = 0.578, and the lid stands at about -0.908 radians.
    const Case cases[] = {{0.0f, 0.0f, 1.0f, 0.0f},
                          {1.0f, 1.0f, 0.3f, -kPi / 2.0f},
                          {0.5f, 0.5f, 0.0f, -(1.0f - 0.125f) * kPi / 2.0f},
                          {0.0f, 1.0f, 0.5f, -(1.0f - 0.125f) * kPi / 2.0f},
                          {1.0f, 0.0f, 0.75f, -(1.0f - 0.75f * 0.75f * 0.75f) * kPi / 2.0f}};
    const TilePos at(8, 64, 8);
    place(at, Tile::chest->id, 3);
    for (const Case& c : cases) {
        ChestTileEntity entity(at);
        entity.oOpenness = c.before;
        entity.openness = c.now;
        renderer->render(*world->region, entity, corner(at), c.partialTicks, none, "");
        // The sign matters: a positive angle would swing the lid down into the box.
        EXPECT_NEAR(chest.lidAngles.back(), c.lid, 1e-5f)
            << c.before << " " << c.now << " " << c.partialTicks;
    }
}

// Only the main half draws, with the large model over both tiles.
TEST_F(TileEntityRenderersTest, APairIsDrawnOnceAsALargeChestOverBothTiles) {
    auto renderer = make<ChestRenderer>();
    auto single = std::make_unique<RecordingChest>(false);
    auto large = std::make_unique<RecordingChest>(true);
    RecordingChest& small = *single;
    RecordingChest& big = *large;
    renderer->chestModel = std::move(single);
    renderer->largeChestModel = std::move(large);
    struct Case {
        TilePos lead, other;
        int data;
    };
    // For each of the four facings the lead half stands once at the lower and once at the higher
    // coordinate. The large chest must cover the same two tiles either way, so its shift depends
    // on both facing and partner side.
    const Case cases[] = {
        {TilePos(8, 64, 8), TilePos(9, 64, 8), 3}, {TilePos(9, 64, 8), TilePos(8, 64, 8), 3},
        {TilePos(8, 64, 8), TilePos(9, 64, 8), 2}, {TilePos(9, 64, 8), TilePos(8, 64, 8), 2},
        {TilePos(8, 64, 8), TilePos(8, 64, 9), 4}, {TilePos(8, 64, 9), TilePos(8, 64, 8), 4},
        {TilePos(8, 64, 8), TilePos(8, 64, 9), 5}, {TilePos(8, 64, 9), TilePos(8, 64, 8), 5},
    };
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(c.lead.x) + "," + std::to_string(c.lead.z) + " data " + std::to_string(c.data);
        place(c.lead, Tile::chest->id, c.data);
        place(c.other, Tile::chest->id, c.data);
        ChestTileEntity lead(c.lead);
        ChestTileEntity other(c.other);
        lead.pairWith(&other, true);
        other.pairWith(&lead, false);
        big.draws.clear();
        // The other half goes first, so the list is still empty when it is checked.
        renderer->render(*world->region, other, corner(c.other), 0.0f, none, "");
        EXPECT_TRUE(big.draws.empty()) << what;
        renderer->render(*world->region, lead, corner(c.lead), 0.0f, none, "");
        ASSERT_EQ(big.draws.size(), 1u) << what;
        // The large bottom spans -7 to 23, 30 units across two tiles of 32, and is centred on 8
        // like the small one. It therefore needs a shift of half a tile towards the partner.
        const Box bottom = worldBox(big.draws[0].world, Vec3(-7, 6, 1), Vec3(23, 16, 15));
        const Vec3 lo(static_cast<float>(std::min(c.lead.x, c.other.x)), 64.0f,
                      static_cast<float>(std::min(c.lead.z, c.other.z)));
        const Vec3 hi(static_cast<float>(std::max(c.lead.x, c.other.x) + 1), 64.625f,
                      static_cast<float>(std::max(c.lead.z, c.other.z) + 1));
        // For tiles 8 and 9 along x the box runs from 8.0625 to 9.9375, with the usual
        // one-sixteenth inset at the outer ends only.
        expectNear(bottom.min, Vec3(lo.x + 0.0625f, lo.y, lo.z + 0.0625f), what);
        expectNear(bottom.max, Vec3(hi.x - 0.0625f, hi.y, hi.z - 0.0625f), what);
        EXPECT_EQ(big.draws[0].texture, texture("item/chest/double_normal.png")) << what;
        // The halves hold pointers to each other and go out of scope at the end of this pass, so
        // they are parted first.
        other.unpair();
        lead.unpair();
    }
    // The small model must stay unused for a pair in every case above, or the lead tile would show
    // two chests.
    EXPECT_TRUE(small.draws.empty());
}

TEST_F(TileEntityRenderersTest, TheDisplayChestIsCentredOnTheOriginWithoutItsRegion) {
    auto renderer = make<ChestRenderer>();
    auto model = std::make_unique<RecordingChest>(false);
    RecordingChest& chest = *model;
    renderer->chestModel = std::move(model);
    // This chest's position lies far outside the world, so its facing cannot come from the region
    // passed here.
    renderer->render(*world->region, TileEntityRenderDispatcher::getDisplayChest(), Vec3(0, 0, 0), 0.0f, none,
                     "");
    ASSERT_EQ(chest.draws.size(), 1u);
    const Box bottom = worldBox(chest.draws[0].world, Vec3(1, 6, 1), Vec3(15, 16, 15));
    // A placed chest's box shifted by half a tile on each axis: 0.0625 - 0.5 = -0.4375 at the
    // sides and 0.625 - 0.5 = 0.125 at the top. This centres the icon and the held item on the
    // origin.
    expectNear(bottom.min, Vec3(-0.4375f, -0.5f, -0.4375f), "display");
    expectNear(bottom.max, Vec3(0.4375f, 0.125f, 0.4375f), "display");
}

TEST_F(TileEntityRenderersTest, SignsTurnByTheirDataAndHideTheStickOnAWall) {
    auto renderer = make<SignRenderer>();
    auto model = std::make_unique<RecordingSign>();
    RecordingSign& sign = *model;
    renderer->signModel = std::move(model);
    struct Case {
        TileID id;
        int data;
        bool stick;
        // The board's middle on x and z within the tile, and its thin axis.
        float x, z;
        bool thinAlongX;
    };
    // Tile 63 stands on the ground and reads its data as sixteenths of a turn, so 4 is a quarter
    // turn and the board becomes thin along x. Tile 68 hangs on a wall and reads its data as a
    // side: with 2 the board lies at z 0.9375, against the tile behind it. Data 0 on a wall
    // behaves like 3.
    const Case cases[] = {
        {63, 0, true, 0.5f, 0.5f, false},     {63, 4, true, 0.5f, 0.5f, true},
        {63, 8, true, 0.5f, 0.5f, false},     {68, 2, false, 0.5f, 0.9375f, false},
        {68, 3, false, 0.5f, 0.0625f, false}, {68, 4, false, 0.9375f, 0.5f, true},
        {68, 5, false, 0.0625f, 0.5f, true},  {68, 0, false, 0.5f, 0.0625f, false},
    };
    const TilePos at(8, 64, 8);
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.id) + " data " + std::to_string(c.data);
        place(at, c.id, c.data);
        SignTileEntity entity(at);
        renderer->render(*world->region, entity, corner(at), 0.0f, none, "");
        ASSERT_FALSE(sign.draws.empty()) << what;
        const Draw& d = sign.draws.back();
        // One model serves both kinds of sign, so the stick must be switched on again for a
        // standing sign as well as off for a wall sign. A check on every draw catches a flag left
        // behind.
        EXPECT_EQ(sign.stickShown.back(), c.stick) << what;
        // The board: (-12, -14, -1) to (12, -2, 1) at 1/16.5.
        const float k = 16.0f / 16.5f;
        // worldBox divides by 16 but the sign model is built at 1/16.5, so the factor k cancels
        // the one and applies the other: 12 * k / 16 equals 12 / 16.5.
        const Box board = worldBox(d.world, Vec3(-12 * k, -14 * k, -k), Vec3(12 * k, -2 * k, k));
        EXPECT_NEAR((board.min.x + board.max.x) * 0.5f, 8.0f + c.x, 1e-4f) << what;
        EXPECT_NEAR((board.min.z + board.max.z) * 0.5f, 8.0f + c.z, 1e-4f) << what;
        // The renderer shrinks the model to two thirds, so a board 2 units thick becomes 2 / 16.5
        // * 2 / 3, about 0.081 of a tile. A board turned the wrong way would give its much larger
        // width here.
        const float thin = c.thinAlongX ? board.max.x - board.min.x : board.max.z - board.min.z;
        EXPECT_NEAR(thin, 2.0f / 16.5f * 2.0f / 3.0f, 1e-4f) << what;
        EXPECT_EQ(d.texture, texture("item/sign.png")) << what;
        EXPECT_EQ(d.material->getName(), "entity_static") << what;
    }
}

TEST_F(TileEntityRenderersTest, TheEditedLineIsMarkedAndEveryLineCentred) {
    Font font("font/default8.png", *textures, RenderMaterialGroup::common);
    SignTileEntity sign(TilePos(0, 64, 0));
    sign.lines = {"Kubrin", "", "north", "x"};
    // The edited line is the empty one, the case where the marks are the only thing to see.
    sign.selectedLine = 1;
    const auto lines = SignRenderer::layoutText(sign, font);
    // The two adjacent literals join into one string with two spaces, the marks around an empty
    // line.
    const char* expected[] = {"Kubrin",
                              "> "
                              " <",
                              "north", "x"};
    for (int i = 0; i < 4; ++i) {
        const SignRenderer::TextLine& line = lines[static_cast<size_t>(i)];
        EXPECT_EQ(line.text, expected[i]) << i;
        // The text is centred on x 0, so it starts half its width to the left. The width includes
        // the marks, so an edited line stays centred too.
        EXPECT_FLOAT_EQ(line.x, -static_cast<float>(font.width(line.text)) / 2.0f) << i;
        EXPECT_FLOAT_EQ(line.y, -20.0f + 10.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(line.xScale, 1.0f) << i;
    }
    EXPECT_LT(lines[1].x, 0.0f);
    // A full line of wide glyphs is narrowed to the board's measure.
    sign.lines[3] = "WWWWWWWWWWWWWWW";
    const SignRenderer::TextLine full = SignRenderer::layoutText(sign, font)[3];
    // Without a line wider than the limit the narrowing below would not be tested, so this stops
    // the test if the font changes.
    ASSERT_GT(font.width(full.text), SignRenderer::kLineWidth);
    // The scale brings the width to exactly the limit. The x value stays at half the unscaled
    // width, because scaling about the centre line shrinks both and keeps the text centred.
    EXPECT_FLOAT_EQ(static_cast<float>(font.width(full.text)) * full.xScale, SignRenderer::kLineWidth);
    EXPECT_FLOAT_EQ(full.x, -static_cast<float>(font.width(full.text)) / 2.0f);
    sign.selectedLine = 2;
    EXPECT_EQ(SignRenderer::lineText(sign, 2), "> north <");
    // An empty line that is not being edited stays empty and gets no marks.
    EXPECT_EQ(SignRenderer::lineText(sign, 1), "");
    // -1 means no line is being edited.
    sign.selectedLine = -1;
    EXPECT_EQ(SignRenderer::lineText(sign, 0), "Kubrin");
    EXPECT_FLOAT_EQ(SignRenderer::kTextScale, 1.0f / 96.0f);

    // Drawn with the font, inside the balanced transforms.
    auto renderer = make<SignRenderer>();
    // The renderer finds its font through the dispatcher, so it has to be set before the draw.
    tiles().font = &font;
    place(TilePos(0, 64, 0), 63, 0);
    const size_t before = font.getBuildCount();
    renderer->render(*world->region, sign, Vec3(0, 0, 0), 0.0f, none, "");
    // Three of the four lines hold text by now and no line is selected, so at least three strings
    // must be built.
    EXPECT_GE(font.getBuildCount(), before + 3);
}

TEST_F(TileEntityRenderersTest, SkullsByTypeAndPlacement) {
    auto renderer = make<SkullTileRenderer>();
    auto small = std::make_unique<RecordingHead>(32);
    auto tall = std::make_unique<RecordingHead>(64);
    RecordingHead& head32 = *small;
    RecordingHead& head64 = *tall;
    renderer->skullModel = std::move(small);
    renderer->playerSkullModel = std::move(tall);
    const TilePos at(8, 64, 8);
    struct TypeCase {
        int32_t type;
        const char* texture;
        bool tall;
    };
    // Type 3 alone uses the model made with 64, the others the one made with 32. Type 9 is unknown
    // and falls back to the skeleton.
    const TypeCase types[] = {{0, "mob/skeleton.png", false}, {1, "mob/wither_skeleton.png", false},
                              {2, "mob/zombie.png", false},   {3, "mob/rowan.png", true},
                              {4, "mob/creeper.png", false},  {9, "mob/skeleton.png", false}};
    place(at, Tile::skull->id, 1);
    for (const TypeCase& c : types) {
        SkullTileEntity skull(at);
        skull.skullType = c.type;
        // Both counts are taken before the draw, so the checks show that the right head drew once
        // and the other did not draw at all.
        const size_t small32 = head32.draws.size();
        const size_t tall64 = head64.draws.size();
        renderer->render(*world->region, skull, corner(at), 0.0f, none, "");
        RecordingHead& used = c.tall ? head64 : head32;
        EXPECT_EQ(head32.draws.size(), small32 + (c.tall ? 0 : 1)) << c.type;
        EXPECT_EQ(head64.draws.size(), tall64 + (c.tall ? 1 : 0)) << c.type;
        EXPECT_EQ(used.draws.back().texture, texture(c.texture)) << c.type;
    }

    struct PlaceCase {
        int data, rotation;
        // The head's middle within the tile, and where its face looks.
        Vec3 middle, face;
    };
    const float r45 = std::sqrt(0.5f);
    // Data 1 sits on the floor and turns by sixteenths, so rotation 2 looks halfway between -z and
    // +x. Data 9 acts as 1, so its 8 bit is ignored. Data 3 to 5 fix the face to the wall's side
    // whatever the rotation, while data 2 still turns with it. Data 0 is placed like 5. On a wall
    // the middle sits 0.24 from the tile's centre.
    const PlaceCase places[] = {
        {1, 0, Vec3(0.5f, 0.25f, 0.5f), Vec3(0, 0, -1)},     {1, 4, Vec3(0.5f, 0.25f, 0.5f), Vec3(1, 0, 0)},
        {1, 2, Vec3(0.5f, 0.25f, 0.5f), Vec3(r45, 0, -r45)}, {9, 8, Vec3(0.5f, 0.25f, 0.5f), Vec3(0, 0, 1)},
        {2, 0, Vec3(0.5f, 0.5f, 0.74f), Vec3(0, 0, -1)},     {2, 4, Vec3(0.5f, 0.5f, 0.74f), Vec3(1, 0, 0)},
        {3, 0, Vec3(0.5f, 0.5f, 0.26f), Vec3(0, 0, 1)},      {3, 5, Vec3(0.5f, 0.5f, 0.26f), Vec3(0, 0, 1)},
        {4, 7, Vec3(0.74f, 0.5f, 0.5f), Vec3(-1, 0, 0)},     {5, 3, Vec3(0.26f, 0.5f, 0.5f), Vec3(1, 0, 0)},
        {0, 0, Vec3(0.26f, 0.5f, 0.5f), Vec3(1, 0, 0)},
    };
    for (const PlaceCase& c : places) {
        const std::string what = "data " + std::to_string(c.data) + " rotation " + std::to_string(c.rotation);
        place(at, Tile::skull->id, c.data);
        SkullTileEntity skull(at);
        skull.rotation = c.rotation;
        renderer->render(*world->region, skull, corner(at), 0.0f, none, "");
        // Refers into the recorder's vector, so it holds only until the next render adds a draw.
        const zge::Matrix& m = head32.draws.back().world;
        // The head box reaches half a tile up from the model's origin, and up is negative y in the
        // model, so its middle is at -0.25.
        expectNear(apply(m, 0.0f, -0.25f, 0.0f), corner(at) + c.middle, what);
        // The face is the head box's -z side.
        expectNear(direction(m, 0.0f, 0.0f, -1.0f), c.face, what);
    }
}

TEST_F(TileEntityRenderersTest, TheSpawnerTurnsItsSmallCreature) {
    auto renderer = make<MobSpawnerRenderer>();
    const TilePos at(8, 64, 8);
    MobSpawnerTileEntity spawner(at);

    // Nothing to show: nothing drawn, the stack balanced (checked at the end).
    renderer->render(*world->region, spawner, corner(at), 0.5f, none, "");
    // With no creature id set there is no display entity, and the renderer must cope with null.
    EXPECT_EQ(spawner.spawner->getDisplayEntity(*world->region), nullptr);

    struct Case {
        EntityType type;
        float scale;
    };
    // The usual scale is 0.4375, or 7/16. The enderman's 0.30625 is 0.7 of that, which makes it
    // fit the cage.
    for (const Case& c : {Case{Zombie::kType, 0.4375f}, Case{EnderMan::kType, 0.30625f}}) {
        spawner.spawner->setEntityId(c.type);
        Entity* shown = spawner.spawner->getDisplayEntity(*world->region);
        ASSERT_NE(shown, nullptr) << c.type;
        // The display entity is made once and kept. The checks after the draw rely on it, since
        // they look at the same object the renderer changed.
        EXPECT_EQ(shown, spawner.spawner->getDisplayEntity(*world->region));
        // The id is used as an index into the renderer table below, so a value outside it must
        // stop the test first.
        ASSERT_GE(shown->rendererId, 0);
        ASSERT_LT(shown->rendererId, EntityRenderDispatcher::kRendererCount);
        auto recording = std::make_unique<RecordingEntityRenderer>();
        RecordingEntityRenderer& seen = *recording;
        std::unique_ptr<EntityRenderer> saved = std::exchange(
            dispatcher->renderers[static_cast<size_t>(shown->rendererId)], std::move(recording));
        // A yaw other than zero, so the check after the draw can show that the renderer resets it.
        shown->yRot = 40.0f;
        spawner.spawner->oSpin = 1.0f;
        spawner.spawner->spin = 4.0f;
        renderer->render(*world->region, spawner, Vec3(2, 3, 4), 0.5f, none, "");
        // Back in the table; the recording is kept until the checks are done.
        std::unique_ptr<EntityRenderer> recorded =
            std::exchange(dispatcher->renderers[static_cast<size_t>(shown->rendererId)], std::move(saved));

        // By now the real renderer is back in the table. An ASSERT returns from the test at once,
        // so checking before the swap could leave the recorder in the dispatcher.
        ASSERT_EQ(seen.seen.size(), 1u) << c.type;
        const RecordingEntityRenderer::Seen& s = seen.seen[0];
        EXPECT_EQ(s.entity, shown);
        EXPECT_EQ(s.position, Vec3(0, 0, 0));
        EXPECT_FLOAT_EQ(s.partialTicks, 0.5f);
        // The entity is moved to the render position, though its renderer is handed the origin
        // because the matrix already holds the translation.
        EXPECT_EQ(shown->pos.x, 2.0f);
        EXPECT_EQ(shown->yRot, 0.0f);
        // Spin 2.5 at that partial tick: 25 degrees about y; x stays level.
        const Vec3 x = direction(s.world, 1.0f, 0.0f, 0.0f);
        // Spin goes from 1 to 4, so halfway it is 2.5, and one unit of spin is ten degrees.
        const float turn = 25.0f * kPi / 180.0f;
        expectNear(x, Vec3(std::cos(turn) * c.scale, 0.0f, -std::sin(turn) * c.scale), "x axis");
        // Scaled about the point 0.4 over the cage's floor middle.
        expectNear(apply(s.world, 0.0f, 0.4f / c.scale, 0.0f), Vec3(2.5f, 3.4f, 4.5f), "pivot");
    }
}

TEST_F(TileEntityRenderersTest, TheBookFloatsTurnsAndFlipsItsPages) {
    struct Case {
        float oRot, rot, oFlip, flip, oOpen, open;
        int time;
        float a;
        float yaw, flip1, flip2, openness;
    };
    // Degrees per radian: rot is held in radians, while the pose's yaw is in degrees and negated.
    const float deg = 57.295776f;
    // The expected flips fit one rule: take the fraction of flip + 0.25 for the first page and
    // flip + 0.75 for the second, multiply by 1.6, subtract 0.3 and clamp to 0..1. At flip 0 that
    // gives 0.25 * 1.6 - 0.3 = 0.1 and 0.75 * 1.6 - 0.3 = 0.9. In the wrap case the yaw comes to
    // about -180 degrees; interpolating without the wrap would give 0.
    const Case cases[] = {
        // Still and shut.
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0.1f, 0.9f, 0},
        // Halfway through a turn and through opening; the second page
        // clamps at 0.
        {1.0f, 2.0f, 0.0f, 0.5f, 0.0f, 1.0f, 10, 0.5f, -1.5f * deg, 0.5f, 0.0f, 0.5f},
        // Across the wrap: from 3 to -3 radians is 0.283 forward.
        {3.0f, -3.0f, 0.5f, 0.5f, 1.0f, 1.0f, 7, 0.5f, -(3.0f + 0.5f * (2 * kPi - 6.0f)) * deg, 0.9f, 0.1f,
         1.0f},
        // Page phases past 1 wrap; above 1 clamps.
        {0, 0, 2.125f, 2.125f, 0, 0, 0, 1.0f, 0, 0.3f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        EnchantingTableEntity table(TilePos(0, 64, 0));
        table.oRot = c.oRot;
        table.rot = c.rot;
        table.oFlip = c.oFlip;
        table.flip = c.flip;
        table.oOpen = c.oOpen;
        table.open = c.open;
        table.time = c.time;
        // The pose is computed by a static function from the table and the partial tick, so these
        // cases need no drawing.
        const EnchantingTableRenderer::BookPose pose = EnchantingTableRenderer::pose(table, c.a);
        const std::string what = "time " + std::to_string(c.time);
        EXPECT_FLOAT_EQ(pose.time, static_cast<float>(c.time) + c.a) << what;
        // Yaw is in degrees, hence the wider tolerance than for the flips.
        EXPECT_NEAR(pose.yaw, c.yaw, 1e-3f) << what;
        EXPECT_NEAR(pose.flip1, c.flip1, 1e-5f) << what;
        EXPECT_NEAR(pose.flip2, c.flip2, 1e-5f) << what;
        EXPECT_NEAR(pose.open, c.openness, 1e-6f) << what;
        // The book floats around 0.1 by at most 0.01. At time 10.5 that is 0.1 + 0.01 * sin(1.05),
        // about 0.1087.
        EXPECT_NEAR(pose.bob, 0.1f + 0.01f * std::sin(0.1f * pose.time), 1e-4f) << what;
    }

    // The book gets those inputs, over the table and with its own texture.
    auto renderer = make<EnchantingTableRenderer>();
    auto model = std::make_unique<RecordingBook>();
    RecordingBook& book = *model;
    renderer->bookModel = std::move(model);
    EnchantingTableEntity table(TilePos(8, 64, 8));
    table.time = 20;
    table.open = table.oOpen = 1.0f;
    // The position passed differs from the table's own tile position, so the check below shows
    // that the renderer places the book by the argument.
    renderer->render(*world->region, table, Vec3(1, 2, 3), 0.0f, none, "");
    ASSERT_EQ(book.poses.size(), 1u);
    const RecordingBook::Pose& p = book.poses[0];
    EXPECT_FLOAT_EQ(p.time, 20.0f);
    EXPECT_FLOAT_EQ(p.open, 1.0f);
    EXPECT_EQ(p.draw.texture, texture("entity/enchanting_table_book.png"));
    EXPECT_EQ(p.draw.material->getName(), "entity");
    // Time 20 at partial tick 0 gives sin(0.1 * 20) = sin(2), so the bob is about 0.109.
    const float bob = 0.1f + 0.01f * std::sin(2.0f);
    // The book's origin lies over the middle of the tile, 0.75 up plus the bob: y is 2 + 0.75 +
    // 0.109, about 2.859.
    expectNear(apply(p.draw.world, 0, 0, 0), Vec3(1.5f, 2.75f + bob, 3.5f), "book");
    // Laid 80 degrees over: the spine's up axis leans to -x.
    const Vec3 up = direction(p.draw.world, 0, 1, 0);
    // The table's rot is 0 here, so no yaw mixes into the lean and the whole sideways part of the
    // up axis, about -0.985, falls on x.
    EXPECT_NEAR(up.x, -std::sin(80.0f * kPi / 180.0f), 1e-4f);
}

} // namespace
