#pragma once

#include "Core/Platform/AppPlatformListener.h"
#include "Renderer/RenderMaterial.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Json {
class Value;
}

class AppPlatform;
class MaterialPtr;

// The materials of one list file ("materials/common.json", the quality
// group's "materials/fancy.json" or "materials/sad.json"), by name, with the
// handles bound to them. Each material is parsed on its parent, parents
// before children. Reloaded on a new list and on every resume, reset on
// suspension. Frame thread only.
class RenderMaterialGroup : public AppPlatformListener {
public:
    // The client's common group ("materials/common.json"): the user
    // interface's, the sky's, the entities' shared materials. Loaded by the
    // client's start-up.
    static RenderMaterialGroup common;
    // The graphics-mode group: "materials/fancy.json" or
    // "materials/sad.json" by the fancy-graphics option (terrain, clouds,
    // entities).
    static RenderMaterialGroup graphicsMode;

    RenderMaterialGroup();
    ~RenderMaterialGroup() override;

    // Loads the list (registering with the platform on the first load) or,
    // on a later call, replaces every material by the new list's and
    // resolves the handles again.
    void loadList(const std::string& listPath);
    MaterialPtr getMaterialPtr(const std::string& name);

    // The material of that full name, or null (noted in the log).
    const zge::RenderMaterial* _getMaterial(const std::string& name) const;
    const zge::RenderMaterial* _findMaterial(const std::string& name) const;
    // (name + tag, parent + tag) from "name:parent", split at the last ':';
    // (name + tag, "") without one.
    static std::pair<std::string, std::string> _splitNameAndParent(const std::string& memberName,
                                                                   const std::string& tag);

    // Every material becomes a fresh record (states and program pair go),
    // in place, so that handles keep pointing at live objects.
    void onAppSuspended() override;
    // Loads the list again and resolves the handles.
    void onAppResumed() override;

    const std::string& getListPath() const { return listPath; }
    size_t getMaterialCount() const { return materials.size(); }
    size_t getHandleCount() const { return handles.size(); }

    void _registerHandle(MaterialPtr& handle) { handles.insert(&handle); }
    void _unregisterHandle(MaterialPtr& handle) { handles.erase(&handle); }

private:
    void _loadList();
    void _addMaterialsWithParents(const Json::Value& file, const zge::RenderMaterial& base,
                                  const std::string& tag);
    void _store(const std::string& name, std::unique_ptr<zge::RenderMaterial> material);
    void _resolveHandles();

    std::unordered_map<std::string, std::unique_ptr<zge::RenderMaterial>> materials;
    std::unordered_set<MaterialPtr*> handles;
    std::string listPath;
};
