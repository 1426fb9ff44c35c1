/*
 * Runs a pointer that caches an entity, keeps its id and registers itself with the level against a
 * hosted level that really ticks. Each test notes the registration count first and compares with
 * it later, so pointers registered elsewhere do not disturb the result. The cached entity is
 * refreshed by the level's tick, so a removal shows only after `host->tick()`.
 */
#include "world/entity/TempEPtr.h"

#include "support/HostLevelTest.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A hosted level with one ready player, where entities are found by id.
class TempEPtrTest : public HostLevelTest {
protected:
    void SetUp() override {
        HostLevelTest::SetUp();
        host = &open();
        Player& player = join("a", 1, Vec3(8, 64, 8));
        pumpUntil([&] { return readyAround(player); });
    }

    TestEntity& add(const Vec3& feet) {
        auto owned = TestEntity::at(host->getDimension(0)->getTileSource(), 0x10D, feet);
        // The reference is taken before the move, which leaves `owned` empty.
        TestEntity& entity = *owned;
        EXPECT_TRUE(host->addEntity(std::move(owned)));
        return entity;
    }

    size_t registered() const { return host->temporaryPointers.size(); }

    Level* host = nullptr;
};

} // namespace

TEST_F(TempEPtrTest, ResolvesOncePerTickAndFollowsTheEntityById) {
    TestEntity& entity = add(Vec3(6.5f, 70.0f, 6.5f));
    const size_t before = registered();
    {
        TempEPtr<Entity> pointer;
        pointer.set(&entity);
        EXPECT_EQ(registered(), before + 1);
        EXPECT_EQ(pointer.getId(), entity.uniqueId);
        EXPECT_EQ(pointer.lock(), &entity);
        // Setting the cached entity again changes nothing.
        pointer.set(&entity);
        EXPECT_EQ(registered(), before + 1);

        // Gone from the level: null from the next tick on, the id kept.
        entity.remove();
        EXPECT_EQ(pointer.lock(), &entity) << "cached for the rest of the tick";
        host->tick();
        EXPECT_EQ(pointer.lock(), nullptr);
        EXPECT_EQ(pointer.getId(), entity.uniqueId);
    }
    EXPECT_EQ(registered(), before) << "the destructor unregisters";
}

TEST_F(TempEPtrTest, SettingNullForgetsTheEntityEvenWhenNothingIsCached) {
    TestEntity& entity = add(Vec3(6.5f, 70.0f, 6.5f));
    const size_t before = registered();
    TempEPtr<Entity> pointer;
    pointer.set(nullptr);
    EXPECT_EQ(registered(), before) << "never set: no level touched";

    pointer.set(&entity);
    // With the cache emptied but the id still held, the next `set(nullptr)` finds null already
    // cached. It must clear the id to -1 and unregister all the same.
    pointer.invalidate();
    pointer.set(nullptr);
    EXPECT_EQ(pointer.getId(), -1);
    EXPECT_EQ(pointer.lock(), nullptr);
    EXPECT_EQ(registered(), before);
}
