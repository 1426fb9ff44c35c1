#pragma once

#include <json/value.h>

#include <string>
#include <string_view>
#include <unordered_map>

// The user-interface definitions of the whole process, by namespace and name,
// each already merged with its bases. "ui/_ui_defs.json" lists the definition
// files ("ui_defs": an array of asset paths, or an object whose member values
// are paths, in key order). A definition file is one JSON object: its
// "namespace" names the namespace of all its definitions ("_root" when
// absent), and every member whose value is an object (or null) is a
// definition keyed name, name@base, name@namespace.base or namespace.name.
//
// Loading never fails: an unreadable or unparsable file is skipped, a missing
// base or a cycle of bases ends the inheritance chain silently, and the first
// definition of a name in a namespace wins.
//
// User-interface thread only. References handed out (and the resolved
// definitions made from them) are valid until the next load.
class UIDefRepository {
public:
    // A definition reference split into its parts. For "n@ns.b": name n,
    // namespace ns, base b; for "ns.n": name n, namespace ns, no base.
    struct SplitName {
        std::string name;
        std::string ns;
        std::string base;
    };

    static UIDefRepository& instance();

    // Replaces every definition by those of the files the list names, read
    // through the platform's asset reader.
    void loadDefinitions(const std::string& listPath);
    void clear();

    // The merged definition, or the null value.
    const Json::Value& getDefinition(const std::string& ns, const std::string& name) const;
    size_t getNamespaceCount() const { return namespaces.size(); }

    static SplitName _splitDefinitionName(std::string_view key);
    // Parses a definition or list file (comments of both kinds allowed).
    static bool _parseDefinitionFile(const std::string& text, Json::Value& out);

private:
    using Definitions = std::unordered_map<std::string, Json::Value>;
    std::unordered_map<std::string, Definitions> namespaces;
};
