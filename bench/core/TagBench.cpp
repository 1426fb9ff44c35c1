/*
 * Times encoding, decoding and deep-copying one fixed set of entity-like tag trees. Each case
 * builds the same trees before its timed loop, and decoding also encodes them there, so setup
 * stays out of the figures. One iteration handles the whole set, and the items rate brings it back
 * to single entities.
 */
#include "nbt/CompoundTag.h"
#include "nbt/DoubleTag.h"
#include "nbt/ListTag.h"
#include "nbt/ListTagFloatAdder.h"
#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

// 10 000 entity records of about 20 keys with nested lists.
// Target: decoding costs at most twice a deep copy of the same trees (both
// make one allocation per tag); encoding costs no more than a deep copy.

namespace {

constexpr int kEntities = 10000;

// Builds the record from i alone, so every benchmark and every run works on identical data. The
// caller owns the tree.
std::unique_ptr<CompoundTag> makeEntity(int i) {
    auto tag = std::make_unique<CompoundTag>();
    const auto f = static_cast<float>(i);
    tag->putString("id", i % 2 == 0 ? "Zombie" : "Skeleton");
    // The adder takes one float per call and done() hands over the list: i = 100 gives 50, 65 and
    // -25.
    tag->put("Pos", ListTagFloatAdder(f * 0.5f)(64.0f + f * 0.01f)(-f * 0.25f).done());
    tag->put("Motion", ListTagFloatAdder(0.0f)(-0.0784f)(0.0f).done());
    tag->put("Rotation", ListTagFloatAdder(f)(0.0f).done());
    tag->putFloat("FallDistance", 0.0f);
    tag->putShort("Fire", -1);
    tag->putShort("Air", 300);
    tag->putByte("OnGround", 1);
    // The shift binds before the or, so i fills the low half below a set bit 32: i = 5 gives
    // 4294967301. A negative i would sign-extend over the high half.
    tag->putInt64("UniqueID", int64_t{1} << 32 | i);
    tag->putShort("Health", 20);
    tag->putShort("HurtTime", 0);
    tag->putShort("DeathTime", 0);
    tag->putShort("AttackTime", 0);
    tag->putInt("Age", i * 3);
    tag->putByte("Persistent", 0);
    tag->putInt("PortalCooldown", 0);
    tag->putString("CustomName", "");
    auto attributes = std::make_unique<ListTag>();
    for (const char* name : {"generic.maxHealth", "generic.followRange", "generic.movementSpeed"}) {
        auto attribute = std::make_unique<CompoundTag>();
        attribute->putString("Name", name);
        attribute->put("Base", std::make_unique<DoubleTag>(20.0));
        attribute->putFloat("Current", 20.0f);
        attributes->add(std::move(attribute));
    }
    tag->put("Attributes", std::move(attributes));
    auto armor = std::make_unique<ListTag>();
    for (int slot = 0; slot < 4; ++slot) {
        auto item = std::make_unique<CompoundTag>();
        // Slot 0 is an empty entry with id and count 0; slots 1 to 3 get ids 299 to 301.
        item->putShort("id", static_cast<int16_t>(slot == 0 ? 0 : 298 + slot));
        item->putByte("Count", slot == 0 ? 0 : 1);
        item->putShort("Damage", 0);
        armor->add(std::move(item));
    }
    tag->put("Armor", std::move(armor));
    // An empty list, so that case is encoded, decoded and copied too.
    tag->put("ActiveEffects", std::make_unique<ListTag>());
    return tag;
}

std::vector<std::unique_ptr<CompoundTag>> makeEntities() {
    std::vector<std::unique_ptr<CompoundTag>> entities;
    for (int i = 0; i < kEntities; ++i) {
        entities.push_back(makeEntity(i));
    }
    return entities;
}

void BM_TagEncodeEntities(benchmark::State& state) {
    const auto entities = makeEntities();
    std::string buffer;
    for (auto _ : state) {
        // Emptied on each pass so that the size read after the loop is that of one pass. The
        // string lives outside the loop so its storage can be reused.
        buffer.clear();
        StringByteOutput out(buffer);
        for (const auto& entity : entities) {
            Tag::writeRootCompound(entity.get(), out);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(buffer.size()));
}
BENCHMARK(BM_TagEncodeEntities)->Unit(benchmark::kMillisecond);

void BM_TagDecodeEntities(benchmark::State& state) {
    const auto entities = makeEntities();
    std::string buffer;
    StringByteOutput out(buffer);
    for (const auto& entity : entities) {
        Tag::writeRootCompound(entity.get(), out);
    }
    for (auto _ : state) {
        // A new input on each pass starts again at the first record.
        StringByteInput in(buffer);
        // The records lie back to back with no count in front, so this must read exactly as many
        // as were written.
        for (int i = 0; i < kEntities; ++i) {
            // The tree is freed at the end of each turn, so its destruction is timed as well, just
            // as in the copy case.
            std::unique_ptr<CompoundTag> tag = Tag::readRootCompound(in);
            benchmark::DoNotOptimize(tag.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(buffer.size()));
}
BENCHMARK(BM_TagDecodeEntities)->Unit(benchmark::kMillisecond);

// The yardstick: a deep copy makes the same allocations as decoding.
void BM_TagCopyEntities(benchmark::State& state) {
    const auto entities = makeEntities();
    for (auto _ : state) {
        for (const auto& entity : entities) {
            std::unique_ptr<CompoundTag> copy = entity->clone();
            benchmark::DoNotOptimize(copy.get());
        }
    }
    // No bytes rate here, since nothing is serialised; compare this case with the others by time
    // or items.
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_TagCopyEntities)->Unit(benchmark::kMillisecond);

} // namespace
