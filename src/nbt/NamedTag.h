/*
 * Replaces Tag's ignored setName and empty getName with a stored string.
 */
#pragma once

#include "nbt/Tag.h"

// A tag that keeps a name of its own.
class NamedTag : public Tag {
public:
    void setName(std::string newName) override { name = std::move(newName); }
    // The reference shows later renames and is valid only while the tag lives.
    const std::string& getName() const override { return name; }

protected:
    // Protected, so outside code cannot copy or assign just the name part of a derived tag.
    NamedTag() = default;
    explicit NamedTag(std::string name) : name(std::move(name)) {}
    NamedTag(const NamedTag&) = default;
    NamedTag& operator=(const NamedTag&) = default;
    NamedTag(NamedTag&&) = default;
    NamedTag& operator=(NamedTag&&) = default;

    std::string name;
};
