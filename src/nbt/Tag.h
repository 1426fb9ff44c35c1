#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class CompoundTag;
class IDataInput;
class IDataOutput;

// A node of the tag tree in which game data is saved and sent. Twelve kinds,
// told apart by a one-byte id; CompoundTag and ListTag are the containers and
// own their children outright. Only compounds carry a name of their own; on
// disk every other tag is named by the key under which its compound holds it.
//
// The format is little-endian (it goes through IDataOutput and IDataInput)
// and carries no checksum. Reading outside data never trusts it: lengths and
// counts that the remaining input cannot hold, and nesting deeper than
// kMaxDepth containers, make the read fail instead of allocating or
// recursing without bound.
//
// Tags are not synchronised; one thread uses a tree at a time.
class Tag {
public:
    enum Type : uint8_t {
        End = 0,
        Byte = 1,
        Short = 2,
        Int = 3,
        Int64 = 4,
        Float = 5,
        Double = 6,
        ByteArray = 7,
        String = 8,
        List = 9,
        Compound = 10,
        IntArray = 11,
    };

    // Containers nested below the root that a read accepts.
    static constexpr int32_t kMaxDepth = 512;

    virtual ~Tag() = default;

    // Destroys what a container holds; other tags have nothing to destroy.
    virtual void deleteChildren() {}
    // The payload only: no type byte, no name.
    virtual void write(IDataOutput& out) const = 0;
    // Replaces the value with a payload read from in. False when the input is
    // malformed; the value is then incomplete and the whole record must be
    // treated as absent.
    bool load(IDataInput& in) { return _load(in, 0); }
    // load for a tag nested depth containers below the root; containers pass
    // depth + 1 to their children.
    virtual bool _load(IDataInput& in, int32_t depth) = 0;
    virtual std::string toString() const = 0;
    virtual uint8_t getId() const = 0;
    // Same kind, same name and, for every kind with a value, the same value.
    virtual bool equals(const Tag& other) const;
    // A readable dump, one line per tag; containers add their children
    // between "{" and "}" lines, indented by three spaces.
    virtual void print(const std::string& prefix, std::ostream& out) const;
    void print(std::ostream& out) const { print(std::string(), out); }
    // Only compounds keep a name; the others ignore it and answer "".
    virtual void setName(std::string name);
    virtual const std::string& getName() const;
    virtual std::unique_ptr<Tag> copy() const = 0;

    // A new empty tag of a kind 0 to 11, null for any other. Only a compound
    // takes the name.
    static std::unique_ptr<Tag> newTag(uint8_t type, std::string name);
    // "TAG_Byte" and so on; "UNKNOWN" for other ids.
    static std::string_view getTagName(uint8_t type);

    // Reads a type byte, then (unless it is 0, which gives an EndTag and
    // leaves name alone) the name into name and the payload. Null for an
    // unknown type (read up to its name) or malformed input.
    static std::unique_ptr<Tag> readNamedTag(IDataInput& in, std::string& name);
    static void writeNamedTag(std::string_view name, const Tag& tag, IDataOutput& out);
    // How records holding a tree are read: one named tag, which must be a
    // compound (it keeps the name read). Null for anything else, for an end
    // byte and for malformed input: the caller treats the record as absent.
    static std::unique_ptr<CompoundTag> readRootCompound(IDataInput& in);
    // Writes the compound as a named tag under its own name; null writes
    // nothing.
    static void writeRootCompound(const CompoundTag* tag, IDataOutput& out);
    // Whether bytes hold one named root compound, well formed to the last
    // byte: every type known, no negative length or count, nothing read past
    // the end and nothing after the root. The readers above stop at an
    // unknown type or at the end of the input as if the compound ended
    // there; callers that must not take a damaged tree for a whole one ask
    // this first.
    static bool isWholeRootCompound(std::string_view bytes);

    enum class ReadResult {
        Ok,
        UnknownType,
        Malformed
    };
    // readNamedTag for a tag nested depth containers below the root, telling
    // an unknown type from malformed input.
    static ReadResult _readNamedTag(IDataInput& in, std::string& name, int32_t depth,
                                    std::unique_ptr<Tag>& out);

protected:
    Tag() = default;
    Tag(const Tag&) = default;
    Tag& operator=(const Tag&) = default;
};
