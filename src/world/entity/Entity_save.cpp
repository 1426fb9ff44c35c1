// The entity's save data: the keys every entity writes, the clamps applied
// on reading them, and the riding links saved with a vehicle.
#include "world/entity/Entity.h"

#include "Core/Debug/Log.h"
#include "nbt/CompoundTag.h"
#include "nbt/Int64Tag.h"
#include "nbt/ListTag.h"
#include "nbt/ListTagFloatAdder.h"
#include "world/level/SavedRange.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Far more than any fall in a world 128 tiles high; the damage and dust
// it causes are cast to integers.
constexpr float kMaxFallDistance = 4096.0f;

// The float at i of a list; 0 when absent, not a float, or not a finite
// number (a position or motion read from a damaged or foreign save must not
// carry NaN or infinity into the box and the chunk keys).
float _finiteAt(const ListTag& list, int32_t i) {
    // The getter already yields 0 for an absent or mistyped element, so only NaN and infinity need
    // replacing here.
    const float v = list.getFloat(i);
    return std::isfinite(v) ? v : 0.0f;
}

} // namespace

// Writes nothing and answers false for an entity that is removed or has no type, so the caller
// knows the tag holds no entity. Otherwise the id goes in first and saveWithoutId adds the rest.
bool Entity::save(CompoundTag& tag) {
    const EntityType type = getEntityTypeId();
    if (removed || type == kEntityTypeNone) {
        return false;
    }
    // Only the low byte is the saved id; the bits above it are dropped, so a type of 0xB29 is
    // stored as 0x29, which is 41.
    tag.putInt("id", type & 0xFF);
    saveWithoutId(tag);
    return true;
}

void Entity::saveWithoutId(CompoundTag& tag) {
    tag.putInt64("UniqueID", uniqueId);
    tag.put("Pos", ListTagFloatAdder(pos.x)(pos.y)(pos.z).done());
    tag.put("Motion", ListTagFloatAdder(motion.x)(motion.y)(motion.z).done());
    tag.put("Rotation", ListTagFloatAdder(yRot)(xRot).done());
    tag.putFloat("FallDistance", fallDistance);
    tag.putShort("Fire", static_cast<int16_t>(fireTicks));
    tag.putShort("Air", static_cast<int16_t>(airSupply));
    tag.putByte("OnGround", onGround ? 1 : 0);
    tag.putInt("PortalCooldown", portalCooldown);
    tag.putByte("IsGlobal", isGlobal ? 1 : 0);
    // No key is written when nobody rides, and loadLinks then finds nothing to add.
    if (!riders.empty()) {
        auto links = std::make_unique<ListTag>();
        for (size_t i = 0; i < riders.size(); ++i) {
            auto link = std::make_unique<CompoundTag>();
            // The link can only name its rider by unique id, so a rider that has none yet is given
            // one here.
            link->putInt64("entityID", riders[i]->getOrCreateUniqueID());
            // The index in riders is kept as the link's number: 0 marks the first rider and
            // loadLinks treats any other number as a further one, so the order of riders matters.
            link->putInt("linkID", static_cast<int32_t>(i));
            links->add(std::move(link));
        }
        tag.put("LinksTag", std::move(links));
    }
    addAdditionalSaveData(tag);
}

// Reads what saveWithoutId wrote and answers whether a usable position was found. A false answer
// does not stop the reading: motion, rotation and the other fields are still taken, and pos keeps
// the value it had before.
bool Entity::load(const CompoundTag& tag) {
    // An id the entity already holds wins over the saved one; -1 stands for having none. A key of
    // another type gives 0 rather than being reinterpreted.
    if (const Tag* id = tag.get("UniqueID"); id != nullptr && uniqueId == -1) {
        uniqueId = id->getId() == Tag::Int64 ? static_cast<const Int64Tag*>(id)->data : 0;
    }

    const ListTag& savedMotion = tag.getList("Motion");
    for (int32_t i = 0; i < 3; ++i) {
        float v = _finiteAt(savedMotion, i);
        // Too large a component is dropped, not limited: 12 becomes 0 while 10 is kept. Each axis
        // is judged by itself.
        if (std::abs(v) > 10.0f) {
            v = 0.0f;
        }
        (i == 0 ? motion.x : i == 1 ? motion.y : motion.z) = v;
    }

    // Elements missing or of another type read as 0; a position that is not
    // finite or lies beyond the world is not taken.
    const ListTag& savedPos = tag.getList("Pos");
    const Vec3 lenient(savedPos.getFloat(0), std::clamp(savedPos.getFloat(1), kMinSavedY, kMaxSavedY),
                       savedPos.getFloat(2));
    Vec3 at;
    // The strict reading is tried first; the lenient one serves only when it fails, for instance
    // when the list has two elements and the third reads as 0.
    const bool whole = readSavedPosition(tag, at);
    const bool placed =
        whole ||
        (std::isfinite(lenient.x) && std::isfinite(lenient.y) && std::isfinite(lenient.z) &&
         std::abs(lenient.x) <= kMaxHorizontalCoordinate && std::abs(lenient.z) <= kMaxHorizontalCoordinate);
    if (placed) {
        // All three copies must agree, or the first tick would see a movement from a stale
        // position.
        pos = posOld = posPrev = whole ? at : lenient;
    }
    if (!whole) {
        Log::write("the saved entity of id " + std::to_string(tag.getInt("id")) + " holds " +
                       _describePosition(tag) +
                       (placed ? ", read as its position" : ", not read as its position"),
                   "Entity");
    }

    const ListTag& rotation = tag.getList("Rotation");
    // The remainder keeps the sign of the angle, so 725 becomes 5 and -450 becomes -90. The old
    // angles are set alike so that nothing turns on the first frame.
    yRot = yRotO = std::fmod(_finiteAt(rotation, 0), 360.0f);
    xRot = xRotO = std::fmod(_finiteAt(rotation, 1), 360.0f);

    fallDistance =
        SavedRange::clamp(tag.getFloat("FallDistance"), 0.0f, kMaxFallDistance, 0.0f, "FallDistance");
    fireTicks = tag.getShort("Fire");
    airSupply = tag.getShort("Air");
    onGround = tag.getByte("OnGround") != 0;
    portalCooldown = tag.getInt("PortalCooldown");
    isGlobal = tag.getByte("IsGlobal") != 0;

    // Called even when no position was taken, with the one the entity already had. It precedes the
    // hook below, so a derived kind reads its own data with the shared fields in place.
    setPos(pos);
    readAdditionalSaveData(tag);
    return placed;
}

// Accepts only a list whose first three elements are finite floats within the horizontal limits.
// `out` is written on success alone, so a caller may keep a default in it.
bool Entity::readSavedPosition(const CompoundTag& tag, Vec3& out) {
    if (!tag.contains("Pos", Tag::List)) {
        return false;
    }
    const ListTag& saved = tag.getList("Pos");
    if (saved.size() < 3) {
        return false;
    }
    float v[3];
    for (int32_t i = 0; i < 3; ++i) {
        const Tag* element = saved.get(i);
        if (element == nullptr || element->getId() != Tag::Float) {
            return false;
        }
        v[i] = saved.getFloat(i);
        if (!std::isfinite(v[i])) {
            return false;
        }
    }
    if (std::abs(v[0]) > kMaxHorizontalCoordinate || std::abs(v[2]) > kMaxHorizontalCoordinate) {
        return false;
    }
    // Height is brought into range instead of being refused, unlike x and z.
    out = Vec3(v[0], std::clamp(v[1], kMinSavedY, kMaxSavedY), v[2]);
    return true;
}

// Words for the log when the strict reading fails. A list of the floats 1.5 and 64 gives "Pos"
// [1.5, 64]; at most four elements are shown, and a longer list ends in dots. Elements that are
// not floats appear as their type's name.
std::string Entity::_describePosition(const CompoundTag& tag) {
    const Tag* saved = tag.get("Pos");
    if (saved == nullptr) {
        return "no \"Pos\"";
    }
    if (saved->getId() != Tag::List) {
        return "\"Pos\" is a " + std::string(Tag::getTagName(saved->getId()));
    }
    const auto& list = static_cast<const ListTag&>(*saved);
    std::string text = "\"Pos\" [";
    for (int32_t i = 0; i < list.size() && i < 4; ++i) {
        const Tag* element = list.get(i);
        text += i == 0 ? "" : ", ";
        if (element->getId() == Tag::Float) {
            char number[32];
            std::snprintf(number, sizeof number, "%g", static_cast<double>(list.getFloat(i)));
            text += number;
        } else {
            text += std::string(Tag::getTagName(element->getId()));
        }
    }
    return text + (list.size() > 4 ? ", ...]" : "]");
}

// Appends to `links` without clearing it. Call it after load, so that the links carry the
// vehicle's saved id.
void Entity::loadLinks(const CompoundTag& tag, std::vector<EntityLink>& links) {
    const ListTag& list = tag.getList("LinksTag");
    for (int32_t i = 0; i < list.size(); ++i) {
        const Tag* element = list.get(i);
        // A malformed entry is passed over and the remaining ones are still read.
        if (element == nullptr || element->getId() != Tag::Compound) {
            continue;
        }
        const auto& entry = static_cast<const CompoundTag&>(*element);
        const uint8_t type =
            entry.getInt("linkID") != 0 ? EntityLink::kFurtherRider : EntityLink::kFirstRider;
        links.push_back({type, getOrCreateUniqueID(), entry.getInt64("entityID")});
    }
}
