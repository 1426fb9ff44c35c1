#pragma once

#include "world/entity/Entity.h"
#include "world/entity/Mob.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/level/pathfinder/Path.h"

#include <memory>
#include <vector>

// A navigation that finds no routes of its own: it writes down where it is
// sent and answers with the results it is given. A successful move holds a
// one-node path at the goal until stop.
class ScriptedNavigation : public PathNavigation {
public:
    using PathNavigation::moveTo;

    explicit ScriptedNavigation(Mob& mob) : PathNavigation(mob) {}

    // Gives the mob this navigation in place of its own.
    static ScriptedNavigation& install(Mob& mob) {
        auto made = std::make_unique<ScriptedNavigation>(mob);
        ScriptedNavigation& installed = *made;
        mob.navigation = std::move(made);
        return installed;
    }

    std::unique_ptr<Path> createPath(float x, float y, float z) override {
        created.push_back(Vec3(x, y, z));
        return pathsFound ? _pathTo(Vec3(x, y, z)) : nullptr;
    }
    std::unique_ptr<Path> createPath(Entity& target) override {
        return createPath(target.pos.x, target.pos.y, target.pos.z);
    }
    bool moveTo(Entity& target, float newSpeed) override {
        return moveTo(target.pos.x, target.pos.y, target.pos.z, newSpeed);
    }
    bool moveTo(float x, float y, float z, float newSpeed) override {
        moves.push_back(Vec3(x, y, z));
        speeds.push_back(newSpeed);
        if (!pathsFound) {
            return false;
        }
        path = _pathTo(Vec3(x, y, z));
        speed = newSpeed;
        return true;
    }
    bool moveTo(std::unique_ptr<Path> newPath, float newSpeed) override {
        followed = newPath != nullptr;
        path = std::move(newPath);
        speed = newSpeed;
        return followed;
    }
    void tick() override {}
    void stop() override {
        ++stops;
        path.reset();
    }

    bool pathsFound = true;
    std::vector<Vec3> created;
    std::vector<Vec3> moves;
    std::vector<float> speeds;
    bool followed = false;
    int stops = 0;

private:
    static std::unique_ptr<Path> _pathTo(const Vec3& to) {
        const TilePos at(to);
        return std::make_unique<Path>(std::vector<PathNode>{PathNode(at.x, at.y, at.z)});
    }
};
