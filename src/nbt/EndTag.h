#pragma once

#include "nbt/Tag.h"

// Ends a compound on disk; carries no value.
class EndTag : public Tag {
public:
    void write(IDataOutput&) const override {}
    bool _load(IDataInput&, int32_t) override { return true; }
    std::string toString() const override { return "END"; }
    uint8_t getId() const override { return Tag::End; }
    std::unique_ptr<Tag> copy() const override { return std::make_unique<EndTag>(); }
};
