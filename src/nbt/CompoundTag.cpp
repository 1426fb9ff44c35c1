/*
 * Keeps named tags in a vector sorted by key, so that lookups are binary searches and two
 * compounds can be compared entry by entry. Each put goes through put(), which keeps the order and
 * the one-entry-per-key rule; loading appends first and restores both at the end. The typed
 * getters never return null: a missing entry reads as zero or as an empty value. Nested compounds
 * are written, loaded, compared and copied by recursion through the virtual methods of Tag.
 */
#include "nbt/CompoundTag.h"

#include "nbt/ByteTag.h"
#include "nbt/FloatTag.h"
#include "nbt/Int64Tag.h"
#include "nbt/IntTag.h"
#include "nbt/ListTag.h"
#include "nbt/ShortTag.h"
#include "nbt/StringTag.h"
#include "util/IDataInput.h"
#include "util/IDataOutput.h"

#include <algorithm>
#include <ostream>

CompoundTag::CompoundTag(CompoundTag&& other) noexcept
    : NamedTag(std::move(other.name)), tags(std::move(other.tags)) {
    // A moved-from string may hold anything, so both members are cleared to leave the source as a
    // valid, empty compound.
    other.name.clear();
    other.tags.clear();
}

CompoundTag& CompoundTag::operator=(CompoundTag&& other) noexcept {
    // Without this test, moving a compound onto itself would end in clearing it.
    if (this != &other) {
        name = std::move(other.name);
        tags = std::move(other.tags);
        other.name.clear();
        other.tags.clear();
    }
    return *this;
}

std::vector<CompoundTag::Entry>::const_iterator CompoundTag::_find(std::string_view key) const {
    // Gives the first entry whose key is not less than the wanted one, which need not be a match:
    // among "a" and "c", "b" finds "c". Callers therefore compare the key, and put() uses the same
    // position to insert.
    return std::lower_bound(tags.begin(), tags.end(), key,
                            [](const Entry& entry, std::string_view k) { return entry.first < k; });
}

void CompoundTag::write(IDataOutput& out) const {
    for (const Entry& entry : tags) {
        const uint8_t id = entry.second->getId();
        // An end entry has no value, and its lone 0 byte would end this
        // compound early for the reader: it is not written.
        if (id == Tag::End) {
            continue;
        }
        out.writeByte(static_cast<int8_t>(id));
        out.writeString(entry.first);
        entry.second->write(out);
    }
    // The 0 byte in the place of a type id tells the reader that the compound ends; an empty
    // compound is just this byte.
    out.writeByte(0);
}

bool CompoundTag::_load(IDataInput& in, int32_t depth) {
    tags.clear();
    // Each nested level loads with a greater depth, so this bounds the recursion that hostile or
    // damaged input can cause.
    if (depth > kMaxDepth) {
        return false;
    }
    // Entries are appended as read and sorted once at the end if they came out
    // of order, so that no input makes loading quadratic.
    bool sorted = true;
    std::string key;
    for (;;) {
        std::unique_ptr<Tag> tag;
        const ReadResult result = _readNamedTag(in, key, depth + 1, tag);
        if (result == ReadResult::Malformed) {
            tags.clear();
            return false;
        }
        // An unknown type ends the compound as an end tag does: the entries read so far are kept
        // and loading succeeds. The result is tested first, so the tag is not looked at in that
        // case.
        if (result == ReadResult::UnknownType || tag->getId() == Tag::End) {
            break;
        }
        // Equal keys count as unsorted too, so duplicates also reach the pass that removes them.
        if (!tags.empty() && !(tags.back().first < key)) {
            sorted = false;
        }
        if (tags.empty()) {
            // Reserved only once there is a first entry, so empty compounds allocate nothing here.
            tags.reserve(8);
        }
        // A compound entry already carries the key as its name.
        tags.emplace_back(std::move(key), std::move(tag));
        // The move left the string in an unspecified state.
        key.clear();
    }
    if (!sorted) {
        _sortKeepingLast();
    }
    return true;
}

void CompoundTag::_sortKeepingLast() {
    // The sort has to be stable so that entries of one name stay in the order read. Loading b=1,
    // a=2, b=3 sorts to a=2, b=1, b=3; the loop then drops b=1, and kept ends at 2.
    std::stable_sort(tags.begin(), tags.end(),
                     [](const Entry& a, const Entry& b) { return a.first < b.first; });
    size_t kept = 0;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (i + 1 < tags.size() && tags[i + 1].first == tags[i].first) {
            continue; // a later entry of the same name wins
        }
        // The two indexes are equal until a duplicate is dropped; the test avoids moving an entry
        // onto itself.
        if (kept != i) {
            tags[kept] = std::move(tags[i]);
        }
        ++kept;
    }
    tags.erase(tags.begin() + static_cast<std::ptrdiff_t>(kept), tags.end());
}

std::string CompoundTag::toString() const {
    return std::to_string(tags.size()) + " entries";
}

bool CompoundTag::equals(const Tag& other) const {
    if (!Tag::equals(other)) {
        return false;
    }
    const auto& that = static_cast<const CompoundTag&>(other);
    if (tags.size() != that.tags.size()) {
        return false;
    }
    for (size_t i = 0; i < tags.size(); ++i) {
        // Both sides are sorted by key, so equal compounds match index by index, whatever order
        // their entries were put in.
        if (tags[i].first != that.tags[i].first || !tags[i].second->equals(*that.tags[i].second)) {
            return false;
        }
    }
    return true;
}

void CompoundTag::print(const std::string& prefix, std::ostream& out) const {
    Tag::print(prefix, out);
    out << prefix << "{\n";
    const std::string inner = prefix + "   ";
    for (const Entry& entry : tags) {
        entry.second->print(inner, out);
    }
    out << prefix << "}\n";
}

void CompoundTag::put(std::string key, std::unique_ptr<Tag> tag) {
    // A null tag is ignored, and an entry already under that key stays.
    if (tag == nullptr) {
        return;
    }
    // Has to come before the key is moved into the vector below.
    tag->setName(key);
    // _find() returns a const iterator; its distance from the start gives a writable one to the
    // same place.
    const auto at = tags.begin() + (_find(key) - tags.cbegin());
    if (at != tags.end() && at->first == key) {
        at->second = std::move(tag);
    } else {
        tags.emplace(at, std::move(key), std::move(tag));
    }
}

void CompoundTag::putByte(std::string key, int8_t value) {
    put(std::move(key), std::make_unique<ByteTag>(value));
}

void CompoundTag::putShort(std::string key, int16_t value) {
    put(std::move(key), std::make_unique<ShortTag>(value));
}

void CompoundTag::putInt(std::string key, int32_t value) {
    put(std::move(key), std::make_unique<IntTag>(value));
}

void CompoundTag::putInt64(std::string key, int64_t value) {
    put(std::move(key), std::make_unique<Int64Tag>(value));
}

void CompoundTag::putFloat(std::string key, float value) {
    put(std::move(key), std::make_unique<FloatTag>(value));
}

void CompoundTag::putString(std::string key, std::string value) {
    put(std::move(key), std::make_unique<StringTag>(std::move(value)));
}

void CompoundTag::putCompound(std::string key, std::unique_ptr<CompoundTag> value) {
    put(std::move(key), std::move(value));
}

Tag* CompoundTag::get(std::string_view key) {
    // The object is not const here, so casting away the const that the shared lookup added is
    // allowed.
    return const_cast<Tag*>(std::as_const(*this).get(key));
}

const Tag* CompoundTag::get(std::string_view key) const {
    const auto at = _find(key);
    return at != tags.end() && at->first == key ? at->second.get() : nullptr;
}

bool CompoundTag::contains(std::string_view key, uint8_t type) const {
    const Tag* tag = get(key);
    return tag != nullptr && tag->getId() == type;
}

int8_t CompoundTag::getByte(std::string_view key) const {
    const auto* tag = _getAs<ByteTag>(key, Tag::Byte);
    // A stored 0 and a missing entry look alike here; contains() tells them apart.
    return tag != nullptr ? tag->data : 0;
}

bool CompoundTag::getBoolean(std::string_view key) const {
    return getByte(key) != 0;
}

int16_t CompoundTag::getShort(std::string_view key) const {
    const auto* tag = _getAs<ShortTag>(key, Tag::Short);
    return tag != nullptr ? tag->data : 0;
}

int32_t CompoundTag::getInt(std::string_view key) const {
    const auto* tag = _getAs<IntTag>(key, Tag::Int);
    return tag != nullptr ? tag->data : 0;
}

int64_t CompoundTag::getInt64(std::string_view key) const {
    const auto* tag = _getAs<Int64Tag>(key, Tag::Int64);
    return tag != nullptr ? tag->data : 0;
}

float CompoundTag::getFloat(std::string_view key) const {
    const auto* tag = _getAs<FloatTag>(key, Tag::Float);
    return tag != nullptr ? tag->data : 0.0f;
}

const std::string& CompoundTag::getString(std::string_view key) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    const auto* tag = _getAs<StringTag>(key, Tag::String);
    return tag != nullptr ? tag->data : empty;
}

const CompoundTag& CompoundTag::getCompound(std::string_view key) const {
    const auto* tag = _getAs<CompoundTag>(key, Tag::Compound);
    if (tag != nullptr) {
        return *tag;
    }
    // One fallback per thread, so setting its name does not race with other threads. The next miss
    // on the same thread renames the same object, so a reference kept from an earlier miss shows
    // the later key.
    thread_local CompoundTag fallback;
    fallback.setName(std::string(key));
    return fallback;
}

const ListTag& CompoundTag::getList(std::string_view key) const {
    static const ListTag empty;
    const auto* tag = _getAs<ListTag>(key, Tag::List);
    return tag != nullptr ? *tag : empty;
}

void CompoundTag::remove(std::string_view key) {
    const auto at = _find(key);
    if (at != tags.end() && at->first == key) {
        tags.erase(at);
    }
}

std::unique_ptr<CompoundTag> CompoundTag::clone() const {
    auto copied = std::make_unique<CompoundTag>();
    copied->name = name;
    copied->tags.reserve(tags.size());
    for (const Entry& entry : tags) {
        // The copies share nothing with the source, and put() gives each its key as name. The
        // source is already sorted, so each one lands at the end.
        copied->put(entry.first, entry.second->copy());
    }
    return copied;
}

CompoundTag CompoundTag::copyTo() const {
    // Moves the contents out of the temporary clone, so the entries are deep-copied only once.
    return std::move(*clone());
}
