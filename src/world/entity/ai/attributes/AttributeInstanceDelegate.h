#pragma once

#include "world/entity/ai/attributes/AttributeInstanceHandle.h"

#include <cstdint>
#include <utility>

class AttributeBuff;

// The per-attribute hook of an AttributeInstance: asked for the value of
// each buff, told of each change of the current value (it may answer it or
// refuse it), and ticked once per game tick. Shared by copies of the
// instance. The base accepts everything and does nothing.
class AttributeInstanceDelegate {
public:
    explicit AttributeInstanceDelegate(AttributeInstanceHandle attribute) : attribute(std::move(attribute)) {}
    virtual ~AttributeInstanceDelegate() = default;
    AttributeInstanceDelegate(const AttributeInstanceDelegate&) = delete;
    AttributeInstanceDelegate& operator=(const AttributeInstanceDelegate&) = delete;

    virtual void tick() {}
    // From the delegate of an attribute that lists this one.
    virtual void notify(int32_t) {}
    // After a buff or a modifier's removal changed the value: false puts
    // the old value back.
    virtual bool change(float oldValue, float newValue, int32_t type);
    virtual float getBuffValue(const AttributeBuff& buff) const;

    // The attribute it serves.
    AttributeInstanceHandle attribute;
};
