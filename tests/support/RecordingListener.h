/*
 * Turns level callbacks into text lines, so that a test can compare what arrived, and in which
 * order, with plain strings. Most callbacks format their arguments with the text overloads and
 * pass one line to record, which stores it in events and, when a journal is attached, in that
 * shared list too. Area changes and particles bypass record: they only update counters and
 * last-value fields, so they appear in neither list.
 */
#pragma once

#include "Core/Math/TilePos.h"
#include "world/level/LevelListener.h"
#include "world/level/TileID.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/tile/entity/TileEntity.h"

#include <string>
#include <utility>
#include <vector>

// A level listener that writes down every event it receives, each as one
// line ("tile 1,2,3 1:0<-0:0 f3", "created <name>"), and keeps the tile
// entities handed to it on removal when `keepRemoved` is set.
class RecordingListener : public LevelListener {
public:
    explicit RecordingListener(std::string name = "listener") : name(std::move(name)) {}

    void onSourceCreated(TileSource&) override { record("created " + name); }
    void onSourceDestroyed(TileSource&) override { record("destroyed " + name); }
    void onColumnHeightChanged(TileSource&, int x, int z, int oldHeight, int, int newHeight, int) override {
        // Only the two named heights enter the line. The int after each is dropped, so reports
        // that differ just there give equal lines.
        record("height " + std::to_string(x) + "," + std::to_string(z) + " " + std::to_string(oldHeight) +
               "->" + std::to_string(newHeight));
    }
    void onAreaChanged(TileSource&, const TilePos& min, const TilePos&) override {
        ++areaChanges;
        lastArea = min;
    }
    void onTileChanged(TileSource&, const TilePos& pos, FullTile newTile, FullTile oldTile,
                       int flags) override {
        record("tile " + text(pos) + " " + text(newTile) + "<-" + text(oldTile) + " f" +
               std::to_string(flags));
    }
    void onTileEntityChanged(TileSource&, TileEntity& tileEntity) override {
        record("te changed " + text(tileEntity.pos));
    }
    void onTileEntityRemoved(TileSource&, std::unique_ptr<TileEntity>& tileEntity) override {
        // The position has to be read before the move below, which leaves tileEntity null.
        record("te removed " + text(tileEntity->pos));
        if (keepRemoved) {
            // Ownership passes to kept, so the caller finds its unique_ptr empty. With keepRemoved
            // off the entity stays with the caller.
            kept.push_back(std::move(tileEntity));
        }
    }
    void onTileEvent(TileSource&, int x, int y, int z, int event, int parameter) override {
        record("event " + text(TilePos(x, y, z)) + " " + std::to_string(event) + " " +
               std::to_string(parameter));
    }

    Particle* addParticle(ParticleType type, const Vec3& position, const Vec3& direction,
                          int32_t data) override {
        ++particles;
        lastParticle = {type, position, direction, data};
        return particleToMake;
    }
    void playSound(const std::string& sound, float x, float y, float z, float, float) override {
        record("sound " + sound + " " + text(x) + "," + text(y) + "," + text(z));
    }
    void onEntityAdded(Entity&) override { record("entity added"); }
    void onEntityRemoved(Entity&) override { record("entity removed"); }
    void onChunkLoaded(Player&, LevelChunk& chunk) override {
        record("chunk loaded " + std::to_string(chunk.position.x) + "," + std::to_string(chunk.position.z));
    }
    void levelEvent(uint16_t eventId, const Vec3& position, int32_t data) override {
        record("level event " + std::to_string(eventId) + " " + text(position.x) + "," + text(position.y) +
               "," + text(position.z) + " " + std::to_string(data));
    }

    void record(std::string line) {
        // The journal gets its copy first because line is moved into events afterwards. A listener
        // named "a" journals "a: entity added" but keeps the bare "entity added" in its own list.
        if (journal != nullptr) {
            journal->push_back(name + ": " + line);
        }
        events.push_back(std::move(line));
    }

    // The events whose line starts with `prefix`.
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& event : events) {
            // Searching backwards from position 0 can match only at the start of the line. The
            // prefix "te " picks both the changed and the removed tile entity lines, and an empty
            // prefix picks everything.
            if (event.rfind(prefix, 0) == 0) {
                out.push_back(event);
            }
        }
        return out;
    }

    static std::string text(const TilePos& p) {
        return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
    }
    // Floats as the shortest text that reads back: 8.5, -1.
    static std::string text(float v) {
        // to_string writes six decimals, so 8.5 starts as 8.500000 and trims to 8.5, while 100
        // goes from 100.000000 to "100." and then 100. The dot stops the trimming before it
        // reaches zeros of the whole part. Digits past the sixth decimal are already rounded away
        // here.
        std::string out = std::to_string(v);
        out.erase(out.find_last_not_of('0') + 1);
        if (out.back() == '.') {
            out.pop_back();
        }
        return out;
    }
    static std::string text(FullTile t) { return std::to_string(t.id) + ":" + std::to_string(t.data); }

    std::string name;
    std::vector<std::string> events;
    // When set, every event is also appended here, prefixed with the name,
    // so that several listeners show their order.
    std::vector<std::string>* journal = nullptr;
    // Brightness changes arrive as area changes; counted, not listed.
    int areaChanges = 0;
    TilePos lastArea;
    bool keepRemoved = false;
    // What addParticle answers; it counts the calls and keeps the last.
    Particle* particleToMake = nullptr;
    int particles = 0;
    struct ParticleCall {
        ParticleType type;
        Vec3 position;
        Vec3 direction;
        int32_t data;
    } lastParticle{};
    std::vector<std::unique_ptr<TileEntity>> kept;
};
