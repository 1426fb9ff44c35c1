#pragma once

#include "world/entity/Entity.h"
#include "world/entity/EntityTypes.h"
#include "world/level/Level.h"

// A temporary entity pointer: it caches the entity it resolved by unique id
// and registers with the level while it does, so that the level can make it
// resolve again. Main (user-interface) thread only.
class _TickPtr {
public:
    virtual ~_TickPtr() = default;

    // Forgets the cached entity; the next use looks it up again.
    virtual void invalidate() = 0;
};

// A weak reference to an entity of kind T by unique id. The address found by
// a lookup is kept until the level's next invalidation (the start of its
// entity tick), so it is never used across ticks; an entity that left the
// level resolves to null while the pointer keeps its id.
template <typename T>
class TempEPtr : public _TickPtr {
public:
    TempEPtr() = default;
    TempEPtr(const TempEPtr&) = delete;
    TempEPtr& operator=(const TempEPtr&) = delete;
    ~TempEPtr() override { _unset(); }

    // Follows `entity`, giving it a unique id when it has none; null forgets
    // whatever was followed.
    void set(T* entity) {
        if (entity == nullptr) {
            _unset();
            return;
        }
        // By id: a pointer whose cache was dropped still follows its entity.
        if (entity->uniqueId != -1 && entity->uniqueId == id && level == entity->level) {
            if (cached != entity) {
                resolved = false;
            }
            return;
        }
        _unset();
        id = entity->getOrCreateUniqueID();
        level = entity->level;
        if (level != nullptr) {
            level->registerTemporaryPointer(*this);
        }
    }

    // The entity, or null when it is gone; one lookup per tick at most.
    T* lock() {
        if (resolved) {
            return cached;
        }
        cached = nullptr;
        if (level != nullptr && id != -1) {
            cached = dynamic_cast<T*>(level->getEntity(id, false));
        }
        resolved = true;
        return cached;
    }

    void invalidate() override {
        cached = nullptr;
        resolved = false;
    }

    EntityUniqueID getId() const { return id; }
    bool isSet() const { return id != -1; }

private:
    void _unset() {
        cached = nullptr;
        id = -1;
        resolved = false;
        if (level != nullptr) {
            level->unregisterTemporaryPointer(*this);
            level = nullptr;
        }
    }

    T* cached = nullptr;
    EntityUniqueID id = -1;
    Level* level = nullptr;
    bool resolved = false;
};
