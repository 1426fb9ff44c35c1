#pragma once

#include "world/entity/Entity.h"
#include "world/entity/EntityInterpolator.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Tile;
struct TilePos;
class TileSource;

// A cart that runs on rails: held to the track's centre line, it follows
// the track's two exits, speeds up downhill and on golden rails, and loses
// speed slowly; off the rails it slides and falls. A moving empty cart takes
// on mobs it meets; carts meeting in line share their momentum. It may show
// a display tile and carry a name, both saved.
//
// The host simulates carts; clients follow through the interpolator.
//
// Used by the thread that ticks its level.
class Minecart : public Entity {
public:
    static constexpr EntityType kType = 0x54;
    static constexpr int32_t kItemId = 328;

    // Synchronised items.
    static constexpr uint8_t kDataHurtTime = 17;
    static constexpr uint8_t kDataHurtDir = 18;
    static constexpr uint8_t kDataDamage = 19;
    static constexpr uint8_t kDataDisplayTile = 20;
    static constexpr uint8_t kDataDisplayOffset = 21;
    static constexpr uint8_t kDataCustomDisplay = 22;

    // One exit of a rail shape: the step from the rail's tile.
    struct Exit {
        int32_t dx;
        int32_t dy;
        int32_t dz;
    };
    // The two exits of rail shape 0 to 9.
    static const std::array<std::array<Exit, 2>, 10>& exits();

    explicit Minecart(TileSource& region);
    // At (x, y, z), at rest.
    Minecart(TileSource& region, float x, float y, float z);

    // A rideable cart at rest at (x, y, z).
    static std::unique_ptr<Minecart> createMinecart(TileSource& region, float x, float y, float z);

    // Added operations.

    virtual void activate(int32_t, int32_t, int32_t, bool) {}
    // 0 for the rideable cart.
    virtual int32_t getType() const = 0;

    // Overrides of Entity.

    using Entity::push;
    void lerpTo(const Vec3& position, const Vec2& rotation, int32_t steps) override;
    void tick() override;
    float getRideHeight() const override { return -0.3f; }
    float getShadowRadius() const override { return 0.0f; }
    float getCenterHeight() const override { return 0.0f; }
    bool canInteractWith(Player& player) override;
    std::string getInteractText(Player& player) override;
    void push(Entity& other) override;
    bool isPickable() const override { return !removed; }
    bool isPushable() const override { return true; }
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    void animateHurt() override;
    EntityType getEntityTypeId() const override { return kType; }
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Own operations.

    // The entity's own position stays reachable beside the track query.
    using Entity::getPos;
    // The point of the track under (x, y, z) (a rail in its tile or the one
    // below); false off the rails.
    bool getPos(Vec3& out, float x, float y, float z);
    // The track point `offset` further along the track's direction,
    // stepping up or down where it passes a sloped exit.
    bool getPosOffs(Vec3& out, float x, float y, float z, float offset);
    // One tick on the rail tile at (x, y, z) of that id and data.
    void moveAlongTrack(int32_t x, int32_t y, int32_t z, int32_t railId, int32_t data);

    // The tile shown, with its data, `offset` pixels up; none (null), 0 and
    // 6 unless set.
    const Tile* getDisplayTile() const;
    int32_t getDisplayData() const;
    int32_t getDisplayOffset() const;
    void setDisplayTile(int32_t id);
    void setDisplayData(int32_t data);
    void setDisplayOffset(int32_t offset);

    int32_t getHurtTime() const { return entityData.getInt(kDataHurtTime); }
    void setHurtTime(int32_t value) { entityData.set<int32_t>(kDataHurtTime, value); }
    // +1 or -1.
    int32_t getHurtDir() const { return entityData.getInt(kDataHurtDir); }
    void setHurtDir(int32_t value) { entityData.set<int32_t>(kDataHurtDir, value); }
    float getDamage() const { return entityData.getFloat(kDataDamage); }
    void setDamage(float value) { entityData.set<float>(kDataDamage, value); }
    bool hasCustomDisplay() const { return entityData.getByte(kDataCustomDisplay) == 1; }

    // The yaw is turned half round from the direction of travel.
    bool flipped = false;
    // Empty for none.
    std::string customName;
    EntityInterpolator interpolator;

private:
    // The rail under (x, y, z): its tile position, id and shape; false when
    // there is none or its shape is not one of the ten.
    bool _railAt(float x, float y, float z, TilePos& at, int32_t& id, int32_t& shape);
};
