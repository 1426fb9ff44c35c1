/*
 * Turns a JSON list of material files into named RenderMaterial records and keeps the bound
 * handles pointing at them. loadList and onAppResumed both go through _loadList, which reads each
 * listed file and stores either one material or a whole family of parents and children. Handles
 * hold raw pointers into the materials map, so whenever the map is cleared _resolveHandles has to
 * follow before a handle is used. The platform reaches the suspend and resume callbacks only after
 * loadList has registered the group.
 */
#include "client/renderer/renderer/RenderMaterialGroup.h"

#include "Core/Debug/Log.h"
#include "Core/Platform/AppPlatform.h"
#include "client/renderer/renderer/MaterialPtr.h"

#include <json/json.h>

#include <deque>
#include <map>
#include <vector>

namespace {

// Empty text, which _readAsset gives without a platform, counts as a failure and never reaches the
// parser. The parser's error text is dropped.
bool _parse(const std::string& text, Json::Value& out) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return !text.empty() && reader->parse(text.data(), text.data() + text.size(), &out, &errors);
}

// Booleans become "true" or "false"; numbers, null, arrays and objects give an empty string.
std::string _asString(const Json::Value& v) {
    if (v.isString()) {
        return v.asString();
    }
    if (v.isBool()) {
        return v.asBool() ? "true" : "false";
    }
    return {};
}

// The file's base name: without the folders, and without everything from
// the last '.' when that '.' comes after them.
std::string _baseName(const std::string& path) {
    // For example "materials/a.b.json" gives "a.b".
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) {
        name.resize(dot);
    }
    return name;
}

std::string _readAsset(const std::string& path) {
    const AppPlatform* platform = AppPlatform::instance();
    return platform != nullptr ? platform->readAssetFile(path) : std::string();
}

} // namespace

RenderMaterialGroup RenderMaterialGroup::common;
RenderMaterialGroup RenderMaterialGroup::graphicsMode;

// Starts unregistered: the static groups are constructed during static initialisation, and
// loadList adds the listener later.
RenderMaterialGroup::RenderMaterialGroup() : AppPlatformListener(Unregistered{}) {}

RenderMaterialGroup::~RenderMaterialGroup() {
    for (MaterialPtr* handle : handles) {
        handle->_unbindFromDestroyedGroup();
    }
    handles.clear();
}

void RenderMaterialGroup::loadList(const std::string& path) {
    // A non-empty path marks an earlier load, so the listener is added on the first load and not
    // again.
    const bool reload = !listPath.empty();
    if (!reload) {
        if (AppPlatform* platform = AppPlatform::instance()) {
            platform->addListener(*this, 1.0f);
        }
    } else {
        // Destroys the records that handles point at. They dangle until _resolveHandles at the end
        // of this call, so nothing in between may read through a handle.
        materials.clear();
        materials.rehash(8);
    }
    listPath = path;
    _loadList();
    if (reload) {
        _resolveHandles();
    }
}

MaterialPtr RenderMaterialGroup::getMaterialPtr(const std::string& name) {
    return MaterialPtr(*this, name);
}

// Silent lookup, for callers to whom an absent name is normal; _getMaterial is the one that logs.
const zge::RenderMaterial* RenderMaterialGroup::_findMaterial(const std::string& name) const {
    const auto found = materials.find(name);
    return found != materials.end() ? found->second.get() : nullptr;
}

const zge::RenderMaterial* RenderMaterialGroup::_getMaterial(const std::string& name) const {
    const zge::RenderMaterial* material = _findMaterial(name);
    if (material == nullptr) {
        Log::write("Filename: " + name + "not found", "RenderMaterialGroup");
    }
    return material;
}

std::pair<std::string, std::string> RenderMaterialGroup::_splitNameAndParent(const std::string& memberName,
                                                                             const std::string& tag) {
    // With tag "_t", "a:b:c" gives "a:b_t" and "c_t". Without a colon the parent stays empty and
    // gets no tag, which is how _addMaterialsWithParents recognises a root material.
    const size_t colon = memberName.find_last_of(':');
    if (colon == std::string::npos) {
        return {memberName + tag, std::string()};
    }
    return {memberName.substr(0, colon) + tag, memberName.substr(colon + 1) + tag};
}

void RenderMaterialGroup::_store(const std::string& name, std::unique_ptr<zge::RenderMaterial> material) {
    // A material that handles already point at is overwritten in place.
    auto found = materials.find(name);
    if (found != materials.end()) {
        *found->second = std::move(*material);
    } else {
        // The map owns each record through a unique_ptr, so its address survives a rehash.
        materials.emplace(name, std::move(material));
    }
}

void RenderMaterialGroup::_loadList() {
    Json::Value list;
    if (!_parse(_readAsset(listPath), list) || !(list.isArray() || list.isObject())) {
        return;
    }
    for (const Json::Value& entry : list) {
        if (!entry.isObject()) {
            continue;
        }
        const std::string path = _asString(entry["path"]);
        // A fresh base for each entry, so the defines of one file do not leak into the next.
        zge::RenderMaterial base;
        const Json::Value& defines = entry["defines"];
        if (defines.isArray() || defines.isObject()) {
            for (const Json::Value& define : defines) {
                base.defines.insert(_asString(define));
            }
        }
        const std::string tag = _asString(entry["tag"]);
        Json::Value parsed;
        if (!_parse(_readAsset(path), parsed)) {
            // A file that cannot be read or parsed is skipped; the entries after it still load.
            continue;
        }
        // Read through a const reference: a missing member is not added.
        const Json::Value& file = parsed;
        // A string "vertexShader" at the top level marks a file holding a single material, named
        // after the file. Any other object is read as a set of named materials.
        if (file.isObject() && file["vertexShader"].isString()) {
            _store(_baseName(path) + tag, std::make_unique<zge::RenderMaterial>(file, base));
        } else if (file.isObject()) {
            _addMaterialsWithParents(file, base, tag);
        }
    }
}

// Members may come in any order, so the links are collected first and built afterwards. With "a"
// and "b:a" the root lists a, and a lists b; a is built on base, then b on a.
void RenderMaterialGroup::_addMaterialsWithParents(const Json::Value& file, const zge::RenderMaterial& base,
                                                   const std::string& tag) {
    struct Record {
        std::string parent;
        const Json::Value* definition = nullptr;
        std::vector<std::string> children;
    };
    // The empty name is the root: the materials without a parent hang there.
    std::map<std::string, Record> records;
    records[""];
    for (const std::string& member : file.getMemberNames()) {
        auto [name, parent] = _splitNameAndParent(member, tag);
        Record& record = records[name];
        record.parent = parent;
        record.definition = &file[member];
        // May insert a new record; references into a std::map stay valid, so record above is
        // unaffected.
        records[parent].children.push_back(name);
    }
    // Breadth first from the root: a parent is built before its children,
    // and a chain that never reaches the root (a cycle, a parent of another
    // file) is never built. A name is built once even when listed twice.
    std::deque<std::string> queue{""};
    std::map<std::string, bool> built;
    while (!queue.empty()) {
        const std::string name = queue.front();
        queue.pop_front();
        if (built[name]) {
            continue;
        }
        built[name] = true;
        Record& record = records[name];
        if (!name.empty() && record.definition != nullptr) {
            // An empty parent name finds nothing and falls back to base. The silent lookup keeps
            // that normal case out of the log.
            const zge::RenderMaterial* parent = _findMaterial(record.parent);
            _store(name, std::make_unique<zge::RenderMaterial>(*record.definition,
                                                               parent != nullptr ? *parent : base));
        }
        for (const std::string& child : record.children) {
            queue.push_back(child);
        }
    }
}

void RenderMaterialGroup::_resolveHandles() {
    for (MaterialPtr* handle : handles) {
        handle->onGroupReloaded();
    }
}

void RenderMaterialGroup::onAppSuspended() {
    for (auto& [name, material] : materials) {
        *material = zge::RenderMaterial();
    }
}

void RenderMaterialGroup::onAppResumed() {
    // The same order as a reload in loadList: clear, load, resolve. listPath still names the last
    // list.
    materials.clear();
    materials.rehash(8);
    _loadList();
    _resolveHandles();
}
