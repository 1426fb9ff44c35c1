/*
 * Checks a door made of two tiles that share its state: the lower half holds the facing in bits 0
 * and 1 and the open bit 4, the upper half holds 8 and the hinge in bit 0. Calls on either half
 * find the other one to get the whole state, which decides the box and the textures. The tests use
 * the fixture's world, or a new one per case where broken tiles and drops must not carry over. In
 * these worlds put changes a tile without telling its neighbours, while set tells them.
 */
#include "world/level/tile/DoorTile.h"

#include "support/TileBehaviourWorld.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

const TilePos kLower(0, 64, 0);
const TilePos kUpper(0, 65, 0);

class DoorTileTest : public testing::Test {
protected:
    // A door on the stone floor: the lower half with `lowerData`, the upper
    // one with 8 | hinge.
    void putDoor(const DoorTile& door, int lowerData, int hinge = 0) {
        // The lower half can stand alone for a moment here because put sends no neighbour change,
        // which would make a door without its other half break.
        world.put(kLower, {door.id, static_cast<uint8_t>(lowerData)});
        world.put(kUpper, {door.id, static_cast<uint8_t>(8 | hinge)});
    }

    // Declared before the door references, so the world is constructed before the tile pointers
    // are read.
    TileBehaviourWorld world;
    const DoorTile& wood = static_cast<const DoorTile&>(*Tile::woodDoor);
    const DoorTile& iron = static_cast<const DoorTile&>(*Tile::ironDoor);
};

} // namespace

TEST_F(DoorTileTest, UsingAWoodenDoorTogglesItWithOneSoundEach) {
    // Facing 2 with the hinge bit gives lower 2 and upper 9. Opening turns the lower value into 2
    // | 4 = 6, and the attack further down turns it back into 2.
    putDoor(wood, 2, 1);
    EXPECT_TRUE(wood.use(world.player, kUpper.x, kUpper.y, kUpper.z)) << "from the upper half too";
    EXPECT_EQ(world.at(kLower), FullTile(64, 6)) << "the open bit set, the facing kept";
    EXPECT_EQ(world.at(kUpper), FullTile(64, 9)) << "the upper half is not rewritten";
    ASSERT_EQ(world.levelEvents(1003).size(), 1u);
    EXPECT_EQ(world.levelEvents(1003)[0]->pos, kUpper.center());
    EXPECT_EQ(world.levelEvents(1003)[0]->data, 0);
    EXPECT_EQ(world.listener.only("tile 0,65,0"), std::vector<std::string>{"tile 0,65,0 64:9<-64:0 f11"})
        << "the upper half is announced as changed";

    // Hitting a wooden door toggles it just as using it does, and adds a second sound event.
    wood.attack(world.player, kLower.x, kLower.y, kLower.z);
    EXPECT_EQ(world.at(kLower), FullTile(64, 2));
    EXPECT_EQ(world.levelEvents(1003).size(), 2u);
}

TEST_F(DoorTileTest, SetOpenSetsTheOpenBitAndIgnoresTheStateItIsIn) {
    putDoor(wood, 3);
    wood.setOpen(world.region(), kLower.x, kLower.y, kLower.z, false);
    EXPECT_TRUE(world.levelEvents(1003).empty()) << "closed already";
    wood.setOpen(world.region(), kLower.x, kLower.y, kLower.z, true);
    EXPECT_EQ(world.at(kLower).data, 7) << "(c & 3) | 4, not the facing with bit 0 toggled";
    // The call on the upper half looks at the lower one, finds the door open already and does
    // nothing, so the count stays at one.
    wood.setOpen(world.region(), kUpper.x, kUpper.y, kUpper.z, true);
    EXPECT_EQ(world.levelEvents(1003).size(), 1u);
}

TEST_F(DoorTileTest, AnIronDoorIgnoresPlayersButReportsTheUse) {
    putDoor(iron, 1);
    // The use counts as handled even though the door stays shut, and the value 1 and the empty
    // event list show that nothing was toggled.
    EXPECT_TRUE(iron.use(world.player, kLower.x, kLower.y, kLower.z));
    iron.attack(world.player, kLower.x, kLower.y, kLower.z);
    EXPECT_EQ(world.at(kLower), FullTile(71, 1));
    EXPECT_TRUE(world.levelEvents(1003).empty());
}

TEST_F(DoorTileTest, BreakingOneHalfOrTheGroundBreaksTheDoorWithOneDrop) {
    struct Case {
        const char* what;
        bool iron;
        std::vector<TileBehaviourWorld::Drop> drops;
    };
    // The item comes from the lower half when it loses its support or its partner. Clearing the
    // lower half directly drops nothing by itself, and the upper half that follows has no item of
    // its own.
    const Case cases[] = {
        {"upper half", false, {{324, 1, 0}}},
        {"lower half", false, {}},
        {"ground", false, {{324, 1, 0}}},
        {"ground", true, {{330, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.iron ? " of an iron door" : ""));
        // A new world per case keeps the drops and broken tiles of one case out of the next. The
        // door tiles themselves hold no position, so the fixture's references serve here too.
        TileBehaviourWorld fresh;
        const DoorTile& door = c.iron ? iron : wood;
        fresh.put(kLower, {door.id, 0});
        fresh.put(kUpper, {door.id, 8});
        // Wrapped in std::string because == on two char pointers would compare addresses, not
        // text.
        if (std::string(c.what) == "upper half") {
            // Broken in survival: the upper half goes without telling; the
            // lower one goes on its next neighbour change.
            fresh.put(kUpper, FullTile::AIR);
            EXPECT_EQ(fresh.at(kLower).id, door.id);
            fresh.poke(kLower, kUpper);
        } else if (std::string(c.what) == "lower half") {
            fresh.set(kLower, FullTile::AIR);
        } else {
            // Removing the floor tells the lower half, which breaks with its drop and takes the
            // upper half along.
            fresh.set(kLower.below(), FullTile::AIR);
        }
        EXPECT_EQ(fresh.at(kLower), FullTile::AIR);
        EXPECT_EQ(fresh.at(kUpper), FullTile::AIR);
        EXPECT_EQ(fresh.drops(), c.drops);
    }
}

TEST_F(DoorTileTest, AnInstantBuilderBreakingTheUpperHalfTakesTheLowerOne) {
    putDoor(wood, 0);
    // The last argument is the data of the broken half: 8 marks the upper one, 0 the lower one.
    // The lower half is taken only when that is the upper one and the player builds instantly; the
    // three calls change one condition at a time.
    EXPECT_EQ(wood.playerWillDestroy(world.player, kUpper.x, kUpper.y, kUpper.z, 8), FullTile::AIR);
    EXPECT_EQ(world.at(kLower).id, 64) << "not in survival";
    world.player.abilities.instabuild = true;
    wood.playerWillDestroy(world.player, kLower.x, kLower.y, kLower.z, 0);
    EXPECT_EQ(world.at(kLower).id, 64) << "not from the lower half";
    wood.playerWillDestroy(world.player, kUpper.x, kUpper.y, kUpper.z, 8);
    EXPECT_EQ(world.at(kLower), FullTile::AIR);
    EXPECT_TRUE(world.drops().empty());
}

TEST_F(DoorTileTest, PlacementNeedsASolidFloorAndRoomForBothHalves) {
    struct Case {
        TilePos pos;
        FullTile below;
        FullTile above;
        bool may;
    };
    // The last two cases mark the height limit: a lower half at y 126 puts the upper at 127, which
    // fits, while one at 127 would need 128.
    const Case cases[] = {
        {{4, 64, 4}, {1, 0}, FullTile::AIR, true},
        {{4, 64, 4}, {20, 0}, FullTile::AIR, false}, // glass is not solid blocking
        {{4, 64, 4}, {44, 8}, FullTile::AIR, false}, // nor is an upper slab
        {{4, 64, 4}, {1, 0}, {1, 0}, false},         // no room for the upper half
        {{4, 64, 4}, {1, 0}, {31, 1}, true},         // tall grass gives way
        {{4, 126, 4}, {1, 0}, FullTile::AIR, true},
        {{4, 127, 4}, {1, 0}, FullTile::AIR, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.pos.y << " on " << int(c.below.id) << " under " << int(c.above.id));
        TileBehaviourWorld fresh;
        fresh.put(c.pos.below(), c.below);
        fresh.put(c.pos.above(), c.above);
        EXPECT_EQ(wood.mayPlace(fresh.region(), c.pos.x, c.pos.y, c.pos.z), c.may);
    }
}

TEST_F(DoorTileTest, TheDrawnAndCollisionBoxFollowsFacingOpenAndHinge) {
    struct Case {
        int lower;
        int hinge;
        AABB box;
    };
    // The panel is 3/16 = 0.1875 thick. Closed facings 0 to 3 put it at -x, -z, +x and +z,
    // whatever the hinge. Opening turns it to the next facing with hinge 0 and to the previous one
    // with hinge 1, wrapping round: 4 with hinge 0 looks like closed 1, 4 with hinge 1 like closed
    // 3, and 7 with hinge 0 like closed 0.
    const Case cases[] = {
        {0, 0, {0.0f, 0.0f, 0.0f, 0.1875f, 1.0f, 1.0f}}, {1, 1, {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.1875f}},
        {2, 0, {0.8125f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f}}, {3, 0, {0.0f, 0.0f, 0.8125f, 1.0f, 1.0f, 1.0f}},
        {4, 0, {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.1875f}}, {4, 1, {0.0f, 0.0f, 0.8125f, 1.0f, 1.0f, 1.0f}},
        {5, 0, {0.8125f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f}}, {6, 1, {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.1875f}},
        {7, 0, {0.0f, 0.0f, 0.0f, 0.1875f, 1.0f, 1.0f}}, {7, 1, {0.8125f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lower " << c.lower << " hinge " << c.hinge);
        putDoor(wood, c.lower, c.hinge);
        // Both halves must give the same box, although each stores only part of the state it
        // depends on.
        for (const TilePos& half : {kLower, kUpper}) {
            AABB buffer;
            EXPECT_EQ(wood.getVisualShape(world.region(), half.x, half.y, half.z, buffer), c.box);
            // getVisualShape answers relative to the tile and getAABB in world coordinates, so the
            // expected box is moved to the half that was asked.
            EXPECT_EQ(wood.getAABB(world.region(), half.x, half.y, half.z, buffer, 0, false, 0),
                      c.box.move(half.toVec3()));
        }
    }
}

TEST_F(DoorTileTest, TexturesComeFromTheCompositeValueAlone) {
    // Swapping the two u coordinates flips the picture left to right without changing the area it
    // covers.
    const auto mirrored = [](TextureUVSet t) {
        std::swap(t.u0, t.u1);
        return t;
    };
    // These two guard the checks below: if the halves looked the same, or the picture equalled its
    // own mirror image, a wrong choice would go unseen.
    ASSERT_NE(wood.woodUpperTexture, wood.woodLowerTexture);
    ASSERT_NE(wood.woodLowerTexture, mirrored(wood.woodLowerTexture));
    for (int facing = 0; facing < 4; ++facing) {
        for (int8_t face = 2; face < 6; ++face) {
            SCOPED_TRACE(testing::Message() << "facing " << facing << " face " << int(face));
            putDoor(wood, facing, 0);
            const TextureUVSet plain = wood.getTexture(world.region(), kLower.x, kLower.y, kLower.z, face);
            // Only the hinge bit of the upper half differs from the call before, so any change in
            // the texture comes from it.
            putDoor(wood, facing, 1);
            EXPECT_EQ(wood.getTexture(world.region(), kLower.x, kLower.y, kLower.z, face), mirrored(plain))
                << "the hinge mirrors every side of a closed door";
        }
    }
    // Top and bottom follow the half they are asked of, whatever was asked
    // before: lower, upper, iron and wood alike.
    putDoor(wood, 4, 1);
    world.put(TilePos(3, 64, 0), {71, 0});
    world.put(TilePos(3, 65, 0), {71, 8});
    // One tile object serves every door of its kind, so the calls alternate between halves, doors
    // and faces, and the second round must match the first. An answer that leaned on the previous
    // call would differ.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(wood.getTexture(world.region(), kUpper.x, kUpper.y, kUpper.z, 1), wood.woodUpperTexture);
        EXPECT_EQ(wood.getTexture(world.region(), kLower.x, kLower.y, kLower.z, 0), wood.woodLowerTexture);
        EXPECT_EQ(iron.getTexture(world.region(), 3, 65, 0, 0), iron.ironUpperTexture);
        EXPECT_EQ(wood.getTexture(world.region(), kLower.x, kLower.y, kLower.z, 2),
                  mirrored(wood.woodLowerTexture));
    }
    EXPECT_EQ(iron.getTexture(1, 0), iron.ironUpperTexture);
    EXPECT_EQ(wood.getTextureList().size(), 8u);
}

TEST_F(DoorTileTest, DropsAndSecondParts) {
    Random random(1);
    // Value 8 marks an upper half, which yields item 0. That is how a whole door gives a single
    // item.
    EXPECT_EQ(wood.getResource(random, 0, 0), 324);
    EXPECT_EQ(wood.getResource(random, 8, 0), 0);
    EXPECT_EQ(iron.getResource(random, 3, 0), 330);
    putDoor(wood, 0);
    // Filled in by getSecondPart, which returns whether there is a second part. The check follows
    // each call at once since the next one overwrites it.
    TilePos other;
    ASSERT_TRUE(wood.getSecondPart(world.region(), kLower, other));
    EXPECT_EQ(other, kUpper);
    ASSERT_TRUE(wood.getSecondPart(world.region(), kUpper, other));
    EXPECT_EQ(other, kLower);
}
