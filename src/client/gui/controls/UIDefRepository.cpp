#include "client/gui/controls/UIDefRepository.h"

#include "Core/Platform/AppPlatform.h"

#include <json/reader.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct DefinitionRecord {
    std::string ns;
    std::string name;
    std::string baseNs;
    std::string baseName;
    Json::Value json;
};

std::string _readAsset(const std::string& path) {
    const AppPlatform* platform = AppPlatform::instance();
    return platform != nullptr ? platform->readAssetFile(path) : std::string();
}

std::string _fileNamespace(const Json::Value& file) {
    const Json::Value& ns = file["namespace"];
    if (ns.isNull()) {
        return "_root";
    }
    if (ns.isString()) {
        return ns.asString();
    }
    if (ns.isBool()) {
        return ns.asBool() ? "true" : "false";
    }
    return {};
}

// The records of one parsed definition file, appended in key order.
void _readRecords(const Json::Value& file, std::vector<DefinitionRecord>& records) {
    if (!file.isObject()) {
        return;
    }
    const std::string fileNs = _fileNamespace(file);
    for (auto it = file.begin(); it != file.end(); ++it) {
        if (!it->isObject() && !it->isNull()) {
            continue;
        }
        UIDefRepository::SplitName split = UIDefRepository::_splitDefinitionName(it.name());
        DefinitionRecord record;
        record.ns = fileNs;
        record.name = std::move(split.name);
        record.baseNs = split.ns.empty() ? fileNs : std::move(split.ns);
        record.baseName = std::move(split.base);
        record.json = *it;
        records.push_back(std::move(record));
    }
}

// Merges every record that names a base, in record order: the chain follows
// each base to the first record of that namespace and name not in the chain
// yet, then every level from the farthest base inward replaces the members
// it sets (not null), whole and shallow.
void _resolveInheritance(std::vector<DefinitionRecord>& records) {
    std::map<std::pair<std::string_view, std::string_view>, std::vector<size_t>> byName;
    for (size_t i = 0; i < records.size(); ++i) {
        byName[{records[i].ns, records[i].name}].push_back(i);
    }
    std::vector<size_t> chain;
    std::vector<bool> inChain(records.size(), false);
    for (size_t start = 0; start < records.size(); ++start) {
        if (records[start].baseName.empty()) {
            continue;
        }
        chain.assign(1, start);
        inChain[start] = true;
        for (;;) {
            const DefinitionRecord& current = records[chain.back()];
            if (current.baseName.empty()) {
                break;
            }
            const auto found = byName.find({current.baseNs, current.baseName});
            size_t next = records.size();
            if (found != byName.end()) {
                for (size_t candidate : found->second) {
                    if (!inChain[candidate]) {
                        next = candidate;
                        break;
                    }
                }
            }
            if (next == records.size()) {
                break;
            }
            chain.push_back(next);
            inChain[next] = true;
        }
        Json::Value result = records[chain.back()].json;
        for (size_t level = chain.size() - 1; level-- > 0;) {
            const Json::Value& own = records[chain[level]].json;
            if (!own.isObject()) {
                continue;
            }
            if (!result.isObject()) {
                result = Json::Value(Json::objectValue);
            }
            for (auto it = own.begin(); it != own.end(); ++it) {
                if (!it->isNull()) {
                    result[it.name()] = *it;
                }
            }
        }
        for (size_t index : chain) {
            inChain[index] = false;
        }
        records[start].json = std::move(result);
    }
}

} // namespace

UIDefRepository& UIDefRepository::instance() {
    static UIDefRepository repository;
    return repository;
}

void UIDefRepository::clear() {
    namespaces = {};
}

bool UIDefRepository::_parseDefinitionFile(const std::string& text, Json::Value& out) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    out = Json::Value();
    if (text.empty() || !reader->parse(text.data(), text.data() + text.size(), &out, &errors)) {
        out = Json::Value();
        return false;
    }
    return true;
}

UIDefRepository::SplitName UIDefRepository::_splitDefinitionName(std::string_view key) {
    SplitName split;
    std::string_view name = key;
    std::string_view reference;
    const size_t at = key.find('@');
    if (at != std::string_view::npos) {
        name = key.substr(0, at);
        reference = key.substr(at + 1);
    }
    std::string_view& part = reference.empty() ? name : reference;
    const size_t dot = part.find('.');
    if (dot != std::string_view::npos) {
        split.ns = std::string(part.substr(0, dot));
        part = part.substr(dot + 1);
    }
    split.name = std::string(name);
    split.base = std::string(reference);
    return split;
}

void UIDefRepository::loadDefinitions(const std::string& listPath) {
    clear();
    Json::Value list;
    if (!_parseDefinitionFile(_readAsset(listPath), list)) {
        return;
    }
    std::vector<std::string> paths;
    const Json::Value& defs = list.isObject() ? list["ui_defs"] : Json::Value::nullSingleton();
    if (defs.isArray() || defs.isObject()) {
        for (const Json::Value& path : defs) {
            paths.push_back(path.isString() ? path.asString() : std::string());
        }
    }
    std::vector<DefinitionRecord> records;
    for (const std::string& path : paths) {
        Json::Value file;
        if (_parseDefinitionFile(_readAsset(path), file)) {
            _readRecords(file, records);
        }
    }
    _resolveInheritance(records);
    for (DefinitionRecord& record : records) {
        Definitions& definitions = namespaces[record.ns];
        definitions.try_emplace(record.name, std::move(record.json));
    }
}

const Json::Value& UIDefRepository::getDefinition(const std::string& ns, const std::string& name) const {
    const auto space = namespaces.find(ns);
    if (space == namespaces.end()) {
        return Json::Value::nullSingleton();
    }
    const auto definition = space->second.find(name);
    return definition != space->second.end() ? definition->second : Json::Value::nullSingleton();
}
