/*
 * Ties a named material to its group and keeps the group's set of handles in step with this
 * object's life. The group stores plain addresses of handles, so construction and moves register
 * the new address, while a move or destruction takes the old one out.
 */
#include "client/renderer/renderer/MaterialPtr.h"

#include "client/renderer/renderer/RenderMaterialGroup.h"

#include <utility>

MaterialPtr::MaterialPtr(RenderMaterialGroup& owner, std::string materialName)
    : group(&owner), name(std::move(materialName)) {
    group->_registerHandle(*this);
    onGroupReloaded();
}

MaterialPtr::MaterialPtr(MaterialPtr&& other) noexcept {
    *this = std::move(other);
}

MaterialPtr& MaterialPtr::operator=(MaterialPtr&& other) noexcept {
    if (this == &other) {
        return *this;
    }
    _unregister();
    // Saved first, because other._unregister() sets both group and material to null.
    RenderMaterialGroup* otherGroup = other.group;
    const zge::RenderMaterial* otherMaterial = other.material;
    std::string otherName = std::move(other.name);
    other._unregister();
    other.name.clear();
    group = otherGroup;
    material = otherMaterial;
    name = std::move(otherName);
    if (group != nullptr) {
        group->_registerHandle(*this);
    }
    return *this;
}

MaterialPtr::~MaterialPtr() {
    _unregister();
}

void MaterialPtr::onGroupReloaded() {
    material = group != nullptr ? group->_getMaterial(name) : nullptr;
}

void MaterialPtr::_unregister() {
    if (group != nullptr) {
        group->_unregisterHandle(*this);
    }
    group = nullptr;
    material = nullptr;
}

// Does not call back into the group, whose destructor is iterating over the handle set; an erase
// there would break the loop.
void MaterialPtr::_unbindFromDestroyedGroup() {
    group = nullptr;
    material = nullptr;
}
