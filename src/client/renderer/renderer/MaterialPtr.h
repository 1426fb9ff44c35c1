#pragma once

#include <string>

namespace zge {
class RenderMaterial;
}

class RenderMaterialGroup;

// A renderer's handle on a material of a group, by name. The group resolves
// it again whenever it reloads, so the handle stays valid across list
// changes and suspensions. Movable, not copyable; a handle of static
// storage duration starts unbound and is bound by moving a bound handle in.
// Frame thread only.
class MaterialPtr {
public:
    MaterialPtr() = default;
    MaterialPtr(RenderMaterialGroup& group, std::string name);
    MaterialPtr(MaterialPtr&& other) noexcept;
    MaterialPtr& operator=(MaterialPtr&& other) noexcept;
    MaterialPtr(const MaterialPtr&) = delete;
    MaterialPtr& operator=(const MaterialPtr&) = delete;
    ~MaterialPtr();

    // The resolved material, or null when the group has none of that name.
    const zge::RenderMaterial* get() const { return material; }
    const zge::RenderMaterial* operator->() const { return material; }
    const std::string& getName() const { return name; }
    RenderMaterialGroup* getGroup() const { return group; }
    bool isBound() const { return group != nullptr; }

    // Called by the group after it reloaded.
    void onGroupReloaded();
    // Called by a group that is being destroyed: the handle becomes unbound.
    void _unbindFromDestroyedGroup();

private:
    void _unregister();

    RenderMaterialGroup* group = nullptr;
    const zge::RenderMaterial* material = nullptr;
    std::string name;
};
