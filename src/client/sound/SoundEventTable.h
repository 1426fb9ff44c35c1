#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace Json {
class Value;
}

// One file of a sound event.
struct SoundEntry {
    // Relative to the sound directory, without ".ogg".
    std::string name;
    // Kept with the entry; the engine plays at the caller's volume.
    float volume = 1.0f;
    bool stream = false;
    bool positional = true;
    // 0: the library's default distances.
    float minDistance = 0.0f;
};

struct SoundEvent {
    std::string category;
    // In file order.
    std::vector<SoundEntry> entries;
};

// The sound events by name, read from "sounds/sounds.json": one JSON object
// whose members are the events:
//   "category": a string; "ui" makes the event's files play without
//       position. Anything else, or another type, is read as "".
//   "min_distance": the files' minimum 3-D distance; only a real number
//       (16.0, 1e1) is taken, an integer literal or another type gives 0.
//   "sounds": an array, or an object whose member values count in order, of
//       files: a string (the name), or an object {"name": string, "volume":
//       number, "stream": bool} whose missing members give "", 1.0 and
//       false; null counts as an empty object, other elements are skipped.
//       Anything else gives the event no files.
// Every file takes its event's positional flag and minimum distance.
//
// User-interface thread only.
class SoundEventTable {
public:
    using Events = std::unordered_map<std::string, SoundEvent>;

    SoundEventTable();

    // Adds the events of a definitions text, members in the reader's order
    // (sorted by name); an event whose name is taken already is skipped.
    // False, and nothing added, when the text does not parse as an object.
    bool parse(const std::string& text);
    static SoundEvent readEvent(const Json::Value& value);
    // Enters the event unless one of that name is there.
    bool add(const std::string& name, SoundEvent event);

    // One of the event's entries, drawn from the process-wide Random; false
    // for an unknown event or one without entries.
    bool getRandomSound(const std::string& name, SoundEntry& out) const;
    const SoundEvent* find(const std::string& name) const;
    const Events& getEvents() const { return events; }

private:
    Events events;
};
