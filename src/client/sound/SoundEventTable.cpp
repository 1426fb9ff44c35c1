/*
 * Reads sound definitions from JSON into a table of events and draws random entries from it. The
 * parse method checks the whole text first, then turns each member into an event with readEvent
 * and enters it with add, where the first event of a name wins. Malformed members fall back to
 * defaults instead of failing the parse.
 */
#include "client/sound/SoundEventTable.h"

#include "util/Random.h"

#include <json/json.h>

#include <memory>

namespace {

// Expects an object or null, since looking up a member by name is an error on other JSON types. A
// missing member reads as null, fails its type test and leaves the entry's default.
void _readEntry(const Json::Value& file, SoundEntry& entry) {
    if (file.isNull()) {
        return;
    }
    const Json::Value& name = file["name"];
    if (name.isString()) {
        entry.name = name.asString();
    }
    const Json::Value& volume = file["volume"];
    if (volume.isNumeric()) {
        entry.volume = volume.asFloat();
    }
    const Json::Value& stream = file["stream"];
    if (stream.isBool()) {
        entry.stream = stream.asBool();
    }
}

} // namespace

// Bucket settings influence the iteration order, which SoundEngine follows when it loads files.
SoundEventTable::SoundEventTable() {
    events.max_load_factor(1.0f);
    events.rehash(8);
}

SoundEvent SoundEventTable::readEvent(const Json::Value& value) {
    SoundEvent event;
    if (!value.isObject()) {
        return event;
    }
    const Json::Value& category = value["category"];
    if (category.isString()) {
        event.category = category.asString();
    }
    // A missing category is "", so such an event is positional.
    const bool positional = event.category != "ui";
    // isDouble() holds for integer literals too; only a written real counts.
    const Json::Value& minDistance = value["min_distance"];
    const float distance = minDistance.type() == Json::realValue ? minDistance.asFloat() : 0.0f;

    const Json::Value& files = value["sounds"];
    if (!files.isArray() && !files.isObject()) {
        return event;
    }
    for (const Json::Value& file : files) {
        SoundEntry entry;
        if (file.isString()) {
            entry.name = file.asString();
        } else if (file.isObject() || file.isNull()) {
            // A null or nameless object still adds an entry with an empty name, and so takes its
            // share of the random draws.
            _readEntry(file, entry);
        } else {
            continue;
        }
        entry.positional = positional;
        entry.minDistance = distance;
        event.entries.push_back(std::move(entry));
    }
    return event;
}

bool SoundEventTable::parse(const std::string& text) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (text.empty() || !reader->parse(text.data(), text.data() + text.size(), &root, &errors) ||
        !root.isObject()) {
        return false;
    }
    for (const std::string& name : root.getMemberNames()) {
        add(name, readEvent(root[name]));
    }
    return true;
}

// Returns false and keeps the old event when the name is taken, so of two parsed texts the earlier
// one wins.
bool SoundEventTable::add(const std::string& name, SoundEvent event) {
    return events.emplace(name, std::move(event)).second;
}

bool SoundEventTable::getRandomSound(const std::string& name, SoundEntry& out) const {
    const auto found = events.find(name);
    // The empty test also guards the modulo below against zero; out is left as it was. With three
    // entries, a draw of 7 picks index 1.
    if (found == events.end() || found->second.entries.empty()) {
        return false;
    }
    const std::vector<SoundEntry>& entries = found->second.entries;
    out = entries[Random::global()._genRandInt32() % entries.size()];
    return true;
}

// The pointer stays valid when more events are added, as a rehash does not move the map's
// elements.
const SoundEvent* SoundEventTable::find(const std::string& name) const {
    const auto found = events.find(name);
    return found != events.end() ? &found->second : nullptr;
}
