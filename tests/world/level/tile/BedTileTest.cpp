/*
 * Exercises a two-tile bed whose state is spread over both halves: the low two data bits give the
 * direction, bit 4 marks an occupied head and bit 8 tells the head from the foot. The fixture lays
 * a bed along +z before each test and adds one player whose sleep result is scripted. Using either
 * half leads to the head, where the occupied bit, the sleepers in the level and the biome decide
 * what happens. World edits come in two kinds: put leaves the other half standing, while set makes
 * it react.
 */
#include "world/level/tile/BedTile.h"

#include "support/TileBehaviourWorld.h"
#include "world/level/biome/Biome.h"
#include "world/level/dimension/Dimension.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Facing direction 0: the head lies one step towards +z.
const TilePos kFoot(0, 64, 0);
const TilePos kHead(0, 64, 1);

// A player whose answer to startSleepInBed is set by the test, and who
// keeps the messages it is shown.
class Sleeper : public TestPlayer {
public:
    Sleeper(Level& level, std::string name, uint64_t guid) : TestPlayer(level, std::move(name), guid) {}

    // Success has to set both fields, because the bed finds its sleeper among the players by them.
    // The other answers leave both as they were.
    SleepStatus startSleepInBed(int x, int y, int z) override {
        ++tries;
        if (answer == SleepStatus::Ok) {
            sleeping = true;
            bedPosition = TilePos(x, y, z);
        }
        return answer;
    }
    void displayClientMessage(const std::string& text) override {
        messages.push_back(text);
    }

    SleepStatus answer = SleepStatus::Ok;
    int tries = 0;
    std::vector<std::string> messages;
};

class BedTileTest : public testing::Test {
protected:
    void SetUp() override { putBed(0); }

    // Takes the value of the occupied bit itself, 0 or 4, not a flag. It is written to both
    // halves, so putBed(4) gives a foot of 4 and a head of 12.
    void putBed(int occupied) {
        world.put(kFoot, {26, static_cast<uint8_t>(occupied)});
        world.put(kHead, {26, static_cast<uint8_t>(8 | occupied)});
    }
    bool use(Player& player, const TilePos& pos) { return bed.use(player, pos.x, pos.y, pos.z); }

    // Members are initialised in the order they are declared, and user is created through world,
    // so world has to stay above it.
    TileBehaviourWorld world;
    const BedTile& bed = static_cast<const BedTile&>(*Tile::bed);
    Sleeper& user = world.addPlayer<Sleeper>("user", 2, Vec3(0.5f, 64.0f, 2.5f));
};

// Looks for one drop among others, for tests where an explosion may scatter more than the bed. A
// drop is written as id, count and aux value.
bool hasDrop(const TileBehaviourWorld& world, const TileBehaviourWorld::Drop& drop) {
    const auto drops = world.drops();
    return std::find(drops.begin(), drops.end(), drop) != drops.end();
}

} // namespace

TEST_F(BedTileTest, TheSleepAnswerDecidesTheOccupiedBitAndTheMessage) {
    struct Case {
        SleepStatus answer;
        bool occupied;
        const char* message;
    };
    const Case cases[] = {
        {SleepStatus::Ok, true, nullptr},
        {SleepStatus::WrongDimension, false, nullptr},
        {SleepStatus::NoSleep, false, "%tile.bed.noSleep"},
        {SleepStatus::TooFar, false, nullptr},
        {SleepStatus::Unable, false, nullptr},
        {SleepStatus::NotSafe, false, "%tile.bed.notSafe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // The case before may have marked the head, and an occupied bed would be refused before
        // the player is asked, so bed, sleeping flag and messages are all reset.
        putBed(0);
        user.sleeping = false;
        user.messages.clear();
        user.answer = c.answer;
        // The use counts as handled even when sleep is refused.
        EXPECT_TRUE(use(user, kFoot)) << "from the foot";
        EXPECT_EQ((world.at(kHead).data & 4) != 0, c.occupied);
        EXPECT_EQ(world.at(kFoot).data, 0) << "only the head is marked";
        EXPECT_EQ(user.messages,
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
    // Only the Ok case, which runs first, writes bedPosition, so its value survives the later
    // refusals. The bed was used from the foot, which shows that the position was moved to the
    // head.
    EXPECT_EQ(user.bedPosition, kHead) << "the player lies in the head";
}

TEST_F(BedTileTest, AnOccupiedBedTellsItsSleeperOrForgetsAGoneOne) {
    putBed(4);
    Sleeper& sleeper = world.addPlayer<Sleeper>("sleeper", 3, kHead.center());
    sleeper.sleeping = true;
    // The sleeper has to be both sleeping and at this head to count as the bed's occupant.
    sleeper.bedPosition = kHead;
    EXPECT_TRUE(use(user, kHead));
    EXPECT_EQ(sleeper.messages, std::vector<std::string>{"%tile.bed.occupied"});
    EXPECT_TRUE(user.messages.empty());
    // An occupied bed is refused before startSleepInBed is reached, and the user gets no message;
    // it goes to the sleeper instead.
    EXPECT_EQ(user.tries, 0);
    EXPECT_EQ(world.at(kHead).data, 12);

    // The sleeper got up elsewhere: the bit goes and the user may try.
    sleeper.bedPosition = TilePos(5, 64, 5);
    // A refusal is used here on purpose: the bit can then be seen to go from 12 to 8 without a new
    // sleeper setting it again. The sleeping flag is still true, so it is the position that no
    // longer matches.
    user.answer = SleepStatus::NoSleep;
    use(user, kHead);
    EXPECT_EQ(user.tries, 1);
    EXPECT_EQ(world.at(kHead).data, 8);
    user.answer = SleepStatus::Ok;
    use(user, kHead);
    EXPECT_EQ(world.at(kHead).data, 12);
}

TEST_F(BedTileTest, AFootWithoutItsHeadIsNotABed) {
    // The head is removed with put, so that the foot stays and can be used alone; set would take
    // the foot away too.
    world.put(kHead, FullTile::AIR);
    EXPECT_TRUE(use(user, kFoot));
    EXPECT_EQ(user.tries, 0);
    EXPECT_EQ(world.at(kFoot), FullTile(26, 0));
}

TEST_F(BedTileTest, InHellTheBedExplodes) {
    // The biome is changed in the head's column alone, while the use starts at the foot.
    world.world.chunk(0, 0).setBiome(*Biome::getBiome(BiomeId::kHell), kHead.x, kHead.z);
    EXPECT_TRUE(use(user, kFoot));
    EXPECT_EQ(user.tries, 0);
    EXPECT_EQ(world.at(kHead), FullTile::AIR);
    // The foot is at z 0 and the head at z 1, so one more step plus half a tile gives the centre
    // at z 2.5.
    const auto blasts = world.sender.of<ExplodePacket>();
    ASSERT_FALSE(blasts.empty());
    const auto* blast = blasts[0]->as<ExplodePacket>();
    EXPECT_EQ(blast->pos, Vec3(0.5f, 64.5f, 2.5f)) << "centred beyond the head";
    EXPECT_EQ(blast->power, 5.0f);
    EXPECT_TRUE(hasDrop(world, {355, 1, 0})) << "the foot left behind drops the bed";
}

TEST_F(BedTileTest, EachHalfGoesWithTheOtherAndOnlyTheFootDrops) {
    // Here set lets the foot notice the missing head and remove itself, and that removal drops the
    // bed.
    world.set(kHead, FullTile::AIR);
    EXPECT_EQ(world.at(kFoot), FullTile::AIR);
    EXPECT_EQ(world.drops(), (std::vector<TileBehaviourWorld::Drop>{{355, 1, 0}}));

    // The same break from the other side needs its own world, as the first one already holds a
    // drop.
    TileBehaviourWorld other;
    other.put(kFoot, {26, 0});
    other.put(kHead, {26, 8});
    other.set(kFoot, FullTile::AIR);
    EXPECT_EQ(other.at(kHead), FullTile::AIR);
    EXPECT_TRUE(other.drops().empty());
    // The head is tried first, because drops add up and the foot's bed would hide a wrong one.
    // Both cells are air by now, so the data argument alone tells the halves apart.
    bed.spawnResources(other.region(), kHead.x, kHead.y, kHead.z, 8, 1.0f, 0);
    EXPECT_TRUE(other.drops().empty()) << "a head drops nothing";
    bed.spawnResources(other.region(), kFoot.x, kFoot.y, kFoot.z, 0, 0.0f, 0);
    EXPECT_EQ(other.drops(), (std::vector<TileBehaviourWorld::Drop>{{355, 1, 0}})) << "whatever the chance";
}

TEST_F(BedTileTest, TheWakeUpSpotIsSearchedAroundTheHeadThenOneStepBack) {
    struct Case {
        const char* what;
        std::vector<std::pair<TilePos, FullTile>> changes;
        bool found;
        TilePos spot;
    };
    const FullTile stone(1, 0);
    // The head is at x 0, z 1, so the first search covers x -1 to 1 and z 0 to 2. With the x -1
    // column blocked, x 0 has the bed at z 0 and 1, which leaves z 2. In the third case two cells
    // lack a floor and the last has stone at y 65, so headroom counts too. In the last case the
    // search moves back to the foot, covers z -1 to 1 and starts at -1, -1.
    const Case cases[] = {
        {"smallest x, then smallest z", {}, true, {-1, 64, 0}},
        {"a column in the way",
         {{{-1, 64, 0}, stone}, {{-1, 64, 1}, stone}, {{-1, 64, 2}, stone}},
         true,
         {0, 64, 2}},
        {"water and glass are no floor",
         {{{-1, 63, 0}, {9, 0}}, {{-1, 63, 1}, {20, 0}}, {{-1, 65, 2}, stone}},
         true,
         {0, 64, 2}},
        {"no room around the head",
         {{{-1, 64, 0}, stone},
          {{-1, 64, 1}, stone},
          {{-1, 64, 2}, stone},
          {{0, 64, 2}, stone},
          {{1, 64, 0}, stone},
          {{1, 64, 1}, stone},
          {{1, 64, 2}, stone}},
         true,
         {-1, 64, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps the stones of one from blocking the next.
        TileBehaviourWorld fresh;
        fresh.put(kFoot, {26, 0});
        fresh.put(kHead, {26, 8});
        for (const auto& [pos, tile] : c.changes) {
            fresh.put(pos, tile);
        }
        TilePos spot;
        EXPECT_EQ(BedTile::findWakeUpSpot(fresh.region(), kHead.x, kHead.y, kHead.z, spot), c.found);
        EXPECT_EQ(spot, c.spot);
    }
    TileBehaviourWorld buried;
    buried.put(kFoot, {26, 0});
    buried.put(kHead, {26, 8});
    // A layer at y 65 takes the headroom from every cell of both searches while the floor stays
    // good.
    buried.world.fill({-2, 65, -2}, {2, 65, 3}, {1, 0});
    // The odd starting value shows that a failed search leaves the output untouched.
    TilePos spot(7, 7, 7);
    EXPECT_FALSE(BedTile::findWakeUpSpot(buried.region(), kHead.x, kHead.y, kHead.z, spot));
    EXPECT_EQ(spot, TilePos(7, 7, 7));
}

TEST_F(BedTileTest, TexturesTurnWithTheDirection) {
    struct Case {
        int data;
        int8_t face;
        int texture;
    };
    // Textures 0 to 2 belong to the foot and 3 to 5 to the head, in the order top, end, side. The
    // end is the outer face along the bed: for direction 0 it is face 3 on the head and face 2 on
    // the foot, and direction 2 swaps them. The head's inner face, data 8 and face 2, gives its
    // top texture 3.
    const Case cases[] = {
        {8, 1, 3}, {8, 3, 4}, {8, 4, 5},  {8, 2, 3}, {0, 1, 0},  {0, 2, 1},
        {0, 5, 2}, {2, 3, 1}, {10, 2, 4}, {1, 5, 1}, {11, 5, 4}, {3, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "data " << c.data << " face " << int(c.face));
        EXPECT_EQ(bed.getTexture(c.face, c.data), bed.textures[static_cast<size_t>(c.texture)]);
    }
    EXPECT_EQ(bed.getTexture(0, 8), Tile::planks->getTexture(0)) << "planks below";
}

TEST_F(BedTileTest, MarkingOccupiedTouchesOnlyBitTwo) {
    // Bit 8 has to survive both calls: 8 becomes 12 and then 8 again. Losing it would turn the
    // head into a second foot.
    BedTile::markOccupied(world.region(), kHead.x, kHead.y, kHead.z, true);
    EXPECT_EQ(world.at(kHead), FullTile(26, 12));
    BedTile::markOccupied(world.region(), kHead.x, kHead.y, kHead.z, false);
    EXPECT_EQ(world.at(kHead), FullTile(26, 8));
    TilePos other;
    // The partner is found from either half, with the foot looking along the direction and the
    // head against it.
    ASSERT_TRUE(bed.getSecondPart(world.region(), kHead, other));
    EXPECT_EQ(other, kFoot);
    ASSERT_TRUE(bed.getSecondPart(world.region(), kFoot, other));
    EXPECT_EQ(other, kHead);
}
