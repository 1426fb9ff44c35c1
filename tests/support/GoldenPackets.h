/*
 * Pairs sample messages with the bytes expected for them on the wire. Wire assembles those bytes
 * field by field in big-endian order, while le16 and le32 spell the little-endian numbers inside
 * value lists. all gathers the pairs as Golden entries, each with a function that builds its
 * message when called, so making the list builds no message itself. Several kinds appear more than
 * once, with values chosen to change which fields are written or to reach the end of a range.
 */
#pragma once

#include "Core/Math/UUID.h"
#include "world/entity/EntityDataTable.h"
#include "world/item/ItemInstance.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/net/SetEntityDataPacket.h"
#include "world/level/net/StatusPackets.h"
#include "world/level/net/TilePackets.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Messages of every kind with the bytes they must be on the wire, spelt out
// field by field from the protocol's tables (big-endian numbers, raw and
// RakNet strings, item stacks, value lists, trailing bits). The packet tests
// check them both ways; the fuzz seeds are their bytes. Building a message
// with a stack needs the tile registry (stone is id 1).
namespace GoldenPackets {

// Big-endian bytes, as the protocol's tables describe them.
class Wire {
public:
    // The id goes in first, so a chain of calls reads in the order of the bytes, starting with the
    // message's id.
    explicit Wire(uint8_t id) { u8(id); }
    Wire& u8(uint8_t v) { return _be(v); }
    Wire& i8(int8_t v) { return _be(v); }
    Wire& i16(int16_t v) { return _be(v); }
    Wire& u16(uint16_t v) { return _be(v); }
    Wire& i32(int32_t v) { return _be(v); }
    Wire& u32(uint32_t v) { return _be(v); }
    Wire& i64(int64_t v) { return _be(v); }
    Wire& u64(uint64_t v) { return _be(v); }
    // Sends the float's bit pattern as a 32-bit number: 0.5f is 0x3F000000 and goes out as 3F 00
    // 00 00.
    Wire& f32(float v) { return _be(std::bit_cast<uint32_t>(v)); }
    Wire& vec(float x, float y, float z) { return f32(x).f32(y).f32(z); }
    // A raw string and, at a byte boundary, a RakNet string: the same bytes.
    Wire& raw(std::string_view text) { return u16(static_cast<uint16_t>(text.size())).bytes(text); }
    Wire& str(std::string_view text) { return raw(text); }
    // Appends the bytes as they are, with no length before them. A plain literal turns into a view
    // that ends at its first zero byte, so pieces that hold zeros must come as a std::string with
    // an explicit length.
    Wire& bytes(std::string_view b) {
        out.append(b);
        return *this;
    }
    // A stack without user data; -1 alone for none.
    Wire& item(int16_t id, uint8_t count = 0, int16_t aux = 0) {
        // An id of 0 or less becomes FF FF with no count or aux after it. Otherwise the last i16
        // is the zero length of the user data: item(1, 5, 0) gives 00 01 05 00 00 00 00.
        return id <= 0 ? i16(-1) : i16(id).u8(count).i16(aux).i16(0);
    }
    Wire& uuid(const UUID& id) { return u64(id.most).u64(id.least); }
    // Implicit on purpose of use: a whole chain can stand where Golden expects its bytes or again
    // string.
    operator std::string() const { return out; }

private:
    // Shared by all the number methods. Widening a negative value to 64 bits repeats its sign bit,
    // and the mask then keeps one byte per step, so int16_t -2 gives FF FE.
    template <typename T>
    Wire& _be(T v) {
        // Walks from the highest byte to the lowest. The test comes before the decrement, so the
        // unsigned counter takes the values sizeof(T) - 1 down to 0 and the loop ends without
        // using a wrapped value.
        for (size_t i = sizeof(T); i-- > 0;) {
            out.push_back(static_cast<char>(static_cast<uint64_t>(v) >> (8 * i) & 0xFF));
        }
        return *this;
    }
    std::string out;
};

// A value list in the byte-stream format: little-endian.
inline std::string le16(int16_t v) {
    // Low byte first: 300 is 0x012C and gives 2C 01.
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}
inline std::string le32(uint32_t v) {
    // Low half first, each half low byte first: the bits of 1.5f, 0x3FC00000, give 00 00 C0 3F.
    return le16(static_cast<int16_t>(v & 0xFFFF)) + le16(static_cast<int16_t>(v >> 16));
}

// One sample. all fills the members by position, so a new member belongs at the end or the
// existing entries would put their values in the wrong place. An empty again means that the
// message must write back as bytes.
struct Golden {
    std::string name;
    // Null for a message only read here.
    std::function<std::unique_ptr<Packet>()> make;
    // The message on the wire, id byte first.
    std::string bytes;
    // What reading those bytes and writing the message again gives, when it
    // is not the same.
    std::string again;
};

// Its sixteen bytes all differ (01 23 45 ... 32 10), so swapped halves or a reversed byte order
// show up in a comparison.
inline const UUID kUuid{0x0123456789ABCDEFull, 0xFEDCBA9876543210ull};
inline const UUID kOtherUuid{1, 2};

// Turns a function that fills in a T into one that builds it: T is default-constructed, filled and
// returned as a Packet. fill is captured by copy because the parameter is gone by the time the
// result is called, and each call gives a new packet. Fields that fill leaves alone keep T's
// defaults, which the expected bytes then have to match.
template <typename T, typename F>
std::function<std::unique_ptr<Packet>()> make(F fill) {
    return [fill] {
        auto packet = std::make_unique<T>();
        fill(*packet);
        return packet;
    };
}

inline std::vector<Golden> all() {
    std::vector<Golden> g;
    // The bytes of the stack ItemInstance(1, 5, 0), shared by the entries below. Wire insists on
    // an id byte, so a 0 is written first and substr(1) cuts it off, leaving seven bytes.
    const std::string stone = Wire(0).item(1, 5, 0).operator std::string().substr(1);

    // The constructor is not given the protocol numbers, so the two 28s are what the packet sets
    // by itself. An entry that needs other numbers has to assign them afterwards, as the next one
    // does.
    g.push_back({"login",
                 [] {
                     return std::make_unique<LoginPacket>("Bruno", 0x0102030405060708ull, kUuid, true,
                                                          std::string("\x01\x02\x03", 3));
                 },
                 Wire(0x82)
                     .raw("Bruno")
                     .i32(28)
                     .i32(28)
                     .u64(0x0102030405060708ull)
                     .uuid(kUuid)
                     .u8(1)
                     .raw(std::string("\x01\x02\x03", 3)),
                 {}});
    // Another protocol: the name and its number, nothing more.
    g.push_back({"login of protocol 27", make<LoginPacket>([](LoginPacket& p) {
                     // The fields after the first number get values of their own, so that it shows
                     // when reading drops them. Writing the message again gives 27 and then -1, 0,
                     // an empty UUID, 0 and an empty string in place of 27, 9, kUuid, 1 and "sk".
                     p = LoginPacket("Old", 9, kUuid, true, "sk");
                     p.protocol = 27;
                     p.protocol2 = 27;
                 }),
                 Wire(0x82).raw("Old").i32(27).i32(27).u64(9).uuid(kUuid).u8(1).raw("sk"),
                 Wire(0x82).raw("Old").i32(27).i32(-1).u64(0).uuid(UUID()).u8(0).raw("")});
    // The status is a full 32-bit number, and PlayerSpawn is 3.
    g.push_back({"play status",
                 [] { return std::make_unique<PlayStatusPacket>(PlayStatusPacket::PlayerSpawn); },
                 Wire(0x83).i32(3),
                 {}});
    g.push_back({"disconnect",
                 [] { return std::make_unique<DisconnectPacket>("disconnectionScreen.serverFull"); },
                 Wire(0x84).str("disconnectionScreen.serverFull"),
                 {}});
    // Five characters go in, but the expected string stops before the zero byte and its length
    // says 2: 00 02 61 62. The explicit 5 matters, since a std::string made from the literal alone
    // would already end at "ab" and the case would check nothing.
    g.push_back({"disconnect cut at a zero byte",
                 make<DisconnectPacket>([](DisconnectPacket& p) { p.message = std::string("ab\0cd", 5); }),
                 Wire(0x84).str("ab"),
                 {}});
    // Read only: the batch is the network layer's.
    g.push_back({"empty batch",
                 nullptr,
                 Wire(0x85).u32(8).bytes(std::string("\x78\xDA\x03\x00\x00\x00\x00\x01", 8)),
                 {}});
    // Type 2 writes the text, then a one-byte count and that many parameters, each with its own
    // length.
    g.push_back({"text translated",
                 [] {
                     return std::make_unique<TextPacket>(
                         TextPacket::createTranslated("death.attack.fall", {"Bruno", "Tova"}));
                 },
                 Wire(0x86).u8(2).str("death.attack.fall").u8(2).str("Bruno").str("Tova"),
                 {}});
    // Type 1 puts the sender before the text and has no parameter count.
    g.push_back({"text chat",
                 [] { return std::make_unique<TextPacket>(TextPacket::createChat("Tova", "hi")); },
                 Wire(0x86).u8(1).str("Tova").str("hi"),
                 {}});
    // The source and the parameter are set so that it shows if they are written: type 3 carries
    // the text alone.
    g.push_back({"text popup",
                 [] {
                     return std::make_unique<TextPacket>(TextPacket::kPopup, "src", "Look",
                                                         std::vector<std::string>{"p"});
                 },
                 Wire(0x86).u8(3).str("Look"),
                 {}});
    // For type 7 the message ends after the type byte, although source, text and parameters are
    // all set.
    g.push_back({"text of type 7",
                 [] { return std::make_unique<TextPacket>(7, "src", "msg", std::vector<std::string>{"p"}); },
                 Wire(0x86).u8(7),
                 {}});
    // The flag takes a whole byte here, 1 for true. Messages with trailing bits write a true flag
    // as 0x80 instead.
    g.push_back({"set time",
                 [] { return std::make_unique<SetTimePacket>(12000, true); },
                 Wire(0x87).i32(12000).u8(1),
                 {}});
    // The widths differ between neighbouring fields: the dimension is one byte, while the
    // generator and the game type after it take four each.
    g.push_back({"start game",
                 make<StartGamePacket>([](StartGamePacket& p) {
                     p.seed = 12345;
                     p.dimension = 1;
                     p.generator = 2;
                     p.gameType = 1;
                     p.id = 42;
                     p.spawn = TilePos(10, 64, -20);
                     p.pos = Vec3(10.5f, 65.62f, -19.5f);
                     // A single trailing bit. Bits fill a byte from the top, so true gives 0x80
                     // and the other seven bits stay 0.
                     p.loadedInCreative = true;
                 }),
                 Wire(0x88)
                     .i32(12345)
                     .u8(1)
                     .i32(2)
                     .i32(1)
                     .i64(42)
                     .i32(10)
                     .i32(64)
                     .i32(-20)
                     .vec(10.5f, 65.62f, -19.5f)
                     .u8(0x80),
                 {}});
    // The three angles are all different, which pins their order on the wire: yaw 90, head yaw 45,
    // pitch -10. The stack and the value list follow them.
    g.push_back({"add player",
                 make<AddPlayerPacket>([](AddPlayerPacket& p) {
                     p.uuid = kUuid;
                     p.name = "Tova";
                     p.id = 7;
                     p.pos = Vec3(1.0f, 64.0f, 2.0f);
                     p.motion = Vec3(0.0f, -0.08f, 0.0f);
                     p.yRot = 90.0f;
                     p.headYaw = 45.0f;
                     p.xRot = -10.0f;
                     p.item = ItemInstance(1, 5, 0);
                     // A value starts with a byte that holds its type times 32 plus its id. A byte
                     // is type 0, so with id 0 the list is 00, the value 10, and 7F as the end
                     // mark.
                     p.items.push_back(std::make_unique<DataItem2<int8_t>>(0, int8_t{0x10}));
                 }),
                 Wire(0x89)
                     .uuid(kUuid)
                     .raw("Tova")
                     .i64(7)
                     .vec(1.0f, 64.0f, 2.0f)
                     .vec(0.0f, -0.08f, 0.0f)
                     .f32(90.0f)
                     .f32(45.0f)
                     .f32(-10.0f)
                     .bytes(stone)
                     .bytes(std::string("\x00\x10\x7F", 3)),
                 {}});
    g.push_back({"remove player",
                 [] { return std::make_unique<RemovePlayerPacket>(7, kUuid); },
                 Wire(0x8A).i64(7).uuid(kUuid),
                 {}});
    // A boat with two riders; its table holds a short and a float.
    g.push_back({"add entity",
                 [] {
                     // The packet keeps a pointer to the table, so the table has to outlive this
                     // function; being static, it does.
                     static EntityDataTable table;
                     // The function may be called more than once while the table stays, so the
                     // values are defined on the first call alone.
                     if (table.items.empty()) {
                         // A short is type 1, so id 1 gives the leading byte 1 * 32 + 1 = 0x21.
                         // The float below is type 3, and id 21 gives 3 * 32 + 21 = 0x75.
                         table.define<int16_t>(1, 300);
                         table.define<float>(21, 1.5f);
                     }
                     auto p = std::make_unique<AddEntityPacket>();
                     p->id = 20;
                     p->type = kEntityTypeBoat;
                     p->pos = Vec3(0.5f, 63.0f, 0.5f);
                     p->motion = Vec3(0.25f, 0.0f, 0.0f);
                     p->yRot = 180.0f;
                     p->xRot = 0.0f;
                     p->data = &table;
                     // After the value list comes a 16-bit count, then for each link the vehicle,
                     // the rider and one byte for the type: 1 for the first rider, 2 for a further
                     // one.
                     p->links = {{EntityLink::kFirstRider, 20, 21}, {EntityLink::kFurtherRider, 20, 22}};
                     return p;
                 },
                 Wire(0x8B)
                     .i64(20)
                     .i32(0x5A)
                     .vec(0.5f, 63.0f, 0.5f)
                     .vec(0.25f, 0.0f, 0.0f)
                     .f32(180.0f)
                     .f32(0.0f)
                     .bytes("\x21" + le16(300) + "\x75" + le32(std::bit_cast<uint32_t>(1.5f)) + "\x7F")
                     .u16(2)
                     .i64(20)
                     .i64(21)
                     .u8(1)
                     .i64(20)
                     .i64(22)
                     .u8(2),
                 {}});
    // With no table set, the value list is still there as its end mark 7F, and the links as a
    // count of 0. The position, motion and angles are expected to default to zero.
    g.push_back({"add entity without data",
                 make<AddEntityPacket>([](AddEntityPacket& p) {
                     p.id = 3;
                     p.type = 0x40;
                 }),
                 Wire(0x8B).i64(3).i32(0x40).vec(0, 0, 0).vec(0, 0, 0).f32(0).f32(0).u8(0x7F).u16(0),
                 {}});
    g.push_back(
        {"remove entity", [] { return std::make_unique<RemoveEntityPacket>(20); }, Wire(0x8C).i64(20), {}});
    // The stack comes right after the id, before the position; in the add player message it
    // follows the angles.
    g.push_back({"add item entity",
                 make<AddItemEntityPacket>([](AddItemEntityPacket& p) {
                     p.id = 30;
                     p.item = ItemInstance(1, 5, 0);
                     p.pos = Vec3(1.5f, 65.0f, -2.5f);
                     p.motion = Vec3(0.0f, 0.2f, 0.0f);
                 }),
                 Wire(0x8D).i64(30).bytes(stone).vec(1.5f, 65.0f, -2.5f).vec(0.0f, 0.2f, 0.0f),
                 {}});
    g.push_back({"take item entity",
                 [] { return std::make_unique<TakeItemEntityPacket>(30, 7); },
                 Wire(0x8E).i64(30).i64(7),
                 {}});
    // The angles go yaw, head yaw, pitch.
    g.push_back({"move entity",
                 make<MoveEntityPacket>([](MoveEntityPacket& p) {
                     // The entry holds its angles as pitch 10, yaw 20 and head yaw 30, so the
                     // bytes carry 20, 30, 10. A second entry with its own id and position checks
                     // that the entries follow each other without padding.
                     p.entries.push_back({5, Vec3(1, 2, 3), 10.0f, 20.0f, 30.0f});
                     p.entries.push_back({6, Vec3(-1, -2, -3), 0.0f, 0.0f, 0.0f});
                 }),
                 Wire(0x8F)
                     .u32(2)
                     .i64(5)
                     .vec(1, 2, 3)
                     .f32(20)
                     .f32(30)
                     .f32(10)
                     .i64(6)
                     .vec(-1, -2, -3)
                     .f32(0)
                     .f32(0)
                     .f32(0),
                 {}});
    // Here the angles are written in the order yaw 90, head yaw 91, pitch 5, followed by the mode.
    g.push_back({"move player",
                 make<MovePlayerPacket>([](MovePlayerPacket& p) {
                     p.id = 7;
                     p.pos = Vec3(1.0f, 65.62f, 2.0f);
                     p.yRot = 90.0f;
                     p.headYaw = 91.0f;
                     p.xRot = 5.0f;
                     // The mode takes a whole byte, and Reset is 1. onGround after it is a single
                     // trailing bit, so true is 0x80.
                     p.mode = MovePlayerPacket::Reset;
                     p.onGround = true;
                 }),
                 Wire(0x90).i64(7).vec(1.0f, 65.62f, 2.0f).f32(90).f32(91).f32(5).u8(1).u8(0x80),
                 {}});
    // The tile is written x, z, y, with y in one byte: (5, 70, -3) gives 5, -3, 70.
    g.push_back({"remove block",
                 [] { return std::make_unique<RemoveBlockPacket>(7, TilePos(5, 70, -3)); },
                 Wire(0x91).i64(7).i32(5).i32(-3).u8(70),
                 {}});
    g.push_back({"update block",
                 make<UpdateBlockPacket>([](UpdateBlockPacket& p) {
                     // The position goes x, z, y again. The entry's last two numbers share a byte,
                     // the later one in the high half: 2 and 3 give 3 * 16 + 2 = 0x32.
                     p.entries.push_back({TilePos(1, 2, 3), 1, 2, 3});
                 }),
                 Wire(0x92).u32(1).i32(1).i32(3).u8(2).u8(1).u8(0x32),
                 {}});
    g.push_back({"add painting",
                 make<AddPaintingPacket>([](AddPaintingPacket& p) {
                     p.id = 40;
                     p.x = 1;
                     p.y = 2;
                     p.z = 3;
                     p.direction = 2;
                     p.motive = "Kebab";
                 }),
                 Wire(0x93).i64(40).i32(1).i32(2).i32(3).i32(2).str("Kebab"),
                 {}});
    // Offsets from the floored centre (10, 64, -1).
    g.push_back({"explode",
                 make<ExplodePacket>([](ExplodePacket& p) {
                     // The centre is rounded down, not towards zero, so z -0.5 becomes -1. The
                     // tile (9, 63, -2) is then -1, -1, -1 away and (12, 60, 0) is 2, -4, 1 away;
                     // each offset takes one signed byte.
                     p.pos = Vec3(10.5f, 64.9f, -0.5f);
                     p.power = 4.0f;
                     p.tiles = {TilePos(9, 63, -2), TilePos(10, 64, -1), TilePos(12, 60, 0)};
                 }),
                 Wire(0x94)
                     .vec(10.5f, 64.9f, -0.5f)
                     .f32(4.0f)
                     .i32(3)
                     .i8(-1)
                     .i8(-1)
                     .i8(-1)
                     .i8(0)
                     .i8(0)
                     .i8(0)
                     .i8(2)
                     .i8(-4)
                     .i8(1),
                 {}});
    // An offset of 200 does not fit a signed byte, so that tile is left out and the count says 1
    // for the two tiles given. The second tile uses both ends of the range, -128 and 127, and must
    // be kept.
    g.push_back({"explode beyond a byte's reach",
                 make<ExplodePacket>([](ExplodePacket& p) {
                     p.pos = Vec3(0.0f, 64.0f, 0.0f);
                     p.power = 100.0f;
                     p.tiles = {TilePos(200, 64, 0), TilePos(-128, 64, 127)};
                 }),
                 Wire(0x94).vec(0, 64, 0).f32(100).i32(1).i8(-128).i8(0).i8(127),
                 {}});
    // The event number is 16 bits wide, while the data after the position is 32 bits.
    g.push_back({"level event",
                 [] { return std::make_unique<LevelEventPacket>(3001, Vec3(), 32767); },
                 Wire(0x95).i16(3001).vec(0, 0, 0).i32(32767),
                 {}});
    g.push_back({"tile event",
                 [] { return std::make_unique<TileEventPacket>(1, 2, 3, 4, 5); },
                 Wire(0x96).i32(1).i32(2).i32(3).i32(4).i32(5),
                 {}});
    g.push_back({"entity event",
                 [] { return std::make_unique<EntityEventPacket>(7, 9); },
                 Wire(0x97).i64(7).u8(9),
                 {}});
    // Added is 1. The effect, its level and the flag take a byte each, and the duration is a
    // 32-bit number.
    g.push_back(
        {"mob effect added",
         [] { return std::make_unique<MobEffectPacket>(7, MobEffectPacket::kAdded, 1, 2, true, 600); },
         Wire(0x98).i64(7).u8(1).u8(1).u8(2).u8(1).i32(600),
         {}});
    // Removed is 3. The level 2, the flag and the duration 100 are given but must come out as
    // zeros; of the effect's values, the effect number 5 alone is kept.
    g.push_back(
        {"mob effect removed",
         [] { return std::make_unique<MobEffectPacket>(7, MobEffectPacket::kRemoved, 5, 2, true, 100); },
         Wire(0x98).i64(7).u8(3).u8(5).u8(0).u8(0).i32(0),
         {}});
    g.push_back({"update attributes",
                 make<UpdateAttributesPacket>([](UpdateAttributesPacket& p) {
                     p.id = 7;
                     // The 0 stands second in the entry but first on the wire, so the numbers are
                     // not written in the order the entry holds them. The name comes after them,
                     // and the count before them is 16 bits.
                     p.attributes.push_back({20.0f, 0.0f, 20.0f, "generic.health"});
                 }),
                 Wire(0x99).i64(7).u16(1).f32(0).f32(20).f32(20).str("generic.health"),
                 {}});
    // kNoSlot is written as the byte 255, ahead of the selected slot.
    g.push_back({"player equipment",
                 make<PlayerEquipmentPacket>([](PlayerEquipmentPacket& p) {
                     p.id = 7;
                     p.item = ItemInstance(1, 5, 0);
                     p.slot = PlayerEquipmentPacket::kNoSlot;
                     p.selectedSlot = 3;
                 }),
                 Wire(0x9A).i64(7).bytes(stone).u8(255).u8(3),
                 {}});
    // Four stacks are written with no count before them. One is set here, and each empty one takes
    // two bytes, FF FF.
    g.push_back({"mob armour",
                 make<MobArmorEquipmentPacket>([](MobArmorEquipmentPacket& p) {
                     p.id = 8;
                     p.armor[0] = ItemInstance(1, 5, 0);
                 }),
                 Wire(0x9B).i64(8).bytes(stone).i16(-1).i16(-1).i16(-1),
                 {}});
    g.push_back({"interact",
                 [] { return std::make_unique<InteractPacket>(InteractPacket::kAttack, 8); },
                 Wire(0x9C).u8(2).i64(8),
                 {}});
    // For a use in the air, the three tile numbers hold the direction times 32768, so -1 becomes
    // -32768. The face is 255, both vectors are zero and the missing stack is -1.
    g.push_back({"use item in the air down",
                 [] { return std::make_unique<UseItemPacket>(ItemInstance(), Vec3(0.0f, -1.0f, 0.0f)); },
                 Wire(0x9D).i32(0).i32(-32768).i32(0).u8(255).vec(0, 0, 0).vec(0, 0, 0).i16(-1),
                 {}});
    // The same scaling with fractions: 0.5 * 32768 = 16384 and -0.25 * 32768 = -8192.
    g.push_back({"use item in the air aslant",
                 [] { return std::make_unique<UseItemPacket>(ItemInstance(), Vec3(0.5f, 0.0f, -0.25f)); },
                 Wire(0x9D).i32(16384).i32(0).i32(-8192).u8(255).vec(0, 0, 0).vec(0, 0, 0).i16(-1),
                 {}});
    g.push_back(
        {"use item on a tile",
         [] {
             // The click point is given in world coordinates but written relative to the tile:
             // 10.25 - 10, 64.5 - 64 and -3.75 + 4 give 0.25, 0.5, 0.25. It also comes before the
             // player's position, the reverse of the constructor's order.
             return std::make_unique<UseItemPacket>(TilePos(10, 64, -4), 1, ItemInstance(1, 5, 0),
                                                    Vec3(10.0f, 66.0f, -2.0f), Vec3(10.25f, 64.5f, -3.75f));
         },
         Wire(0x9D).i32(10).i32(64).i32(-4).u8(1).vec(0.25f, 0.5f, 0.25f).vec(10, 66, -2).bytes(stone),
         {}});
    // Jump is action 8. The five numbers after it are still written, as zeros, although the
    // constructor was given no tile.
    g.push_back({"player action jump",
                 [] { return std::make_unique<PlayerActionPacket>(7, PlayerActionPacket::Jump); },
                 Wire(0x9E).i64(7).i32(8).i32(0).i32(0).i32(0).i32(0).i32(0),
                 {}});
    // The damage is cut to its low byte: 300 - 256 = 44.
    g.push_back(
        {"hurt armour", [] { return std::make_unique<HurtArmorPacket>(300); }, Wire(0x9F).u8(44), {}});
    g.push_back({"set entity data",
                 [] {
                     // The packet takes over this list, so unlike the table of the add entity
                     // message it needs nothing that outlives the function.
                     DataItemList items;
                     items.push_back(std::make_unique<DataItem2<int8_t>>(0, int8_t{0x10}));
                     items.push_back(std::make_unique<DataItem2<float>>(21, 1.5f));
                     return std::make_unique<SetEntityDataPacket>(9, std::move(items));
                 },
                 Wire(0xA0).i64(9).bytes(std::string("\x00\x10\x75", 3) +
                                         le32(std::bit_cast<uint32_t>(1.5f)) + "\x7F"),
                 {}});
    // As with move entity, a 32-bit count comes before the entries.
    g.push_back({"set entity motion",
                 make<SetEntityMotionPacket>([](SetEntityMotionPacket& p) {
                     p.entries.push_back({5, Vec3(0.1f, 0.0f, -0.1f)});
                 }),
                 Wire(0xA1).u32(1).i64(5).vec(0.1f, 0.0f, -0.1f),
                 {}});
    // A rider leaves: type 0, the vehicle first.
    g.push_back({"set entity link",
                 [] {
                     return std::make_unique<SetEntityLinkPacket>(EntityLink{EntityLink::kRemoved, 20, 21});
                 },
                 Wire(0xA2).i64(20).i64(21).u8(0),
                 {}});
    // The cast drops the fraction, so 7.9 is sent as 7 and not rounded to 8.
    g.push_back({"set health",
                 [] { return std::make_unique<SetHealthPacket>(static_cast<int32_t>(7.9f)); },
                 Wire(0xA3).i32(7),
                 {}});
    // Here y keeps its place between x and z and is 32 bits wide, unlike in the block messages.
    g.push_back({"set spawn position",
                 [] { return std::make_unique<SetSpawnPositionPacket>(TilePos(1, 64, -1)); },
                 Wire(0xA4).i32(1).i32(64).i32(-1),
                 {}});
    // A swing ends after the entity's id; no float follows.
    g.push_back({"animate swing",
                 [] { return std::make_unique<AnimatePacket>(AnimatePacket::kSwing, 7); },
                 Wire(0xA5).u8(1).i64(7),
                 {}});
    // The paddle action, 129, carries one more float after the id.
    g.push_back({"animate paddle",
                 [] { return std::make_unique<AnimatePacket>(AnimatePacket::kPaddleRight, 20, 0.5f); },
                 Wire(0xA5).u8(129).i64(20).f32(0.5f),
                 {}});
    g.push_back({"respawn",
                 [] { return std::make_unique<RespawnPacket>(Vec3(0.5f, 65.62f, 0.5f)); },
                 Wire(0xA6).vec(0.5f, 65.62f, 0.5f),
                 {}});
    // The constructor is given the stack alone, so the byte 0 before it is the packet's default.
    g.push_back({"drop item",
                 [] { return std::make_unique<DropItemPacket>(ItemInstance(1, 5, 0)); },
                 Wire(0xA7).u8(0).bytes(stone),
                 {}});
    // The size is 16 bits wide, and the position after it is three 32-bit numbers in the order x,
    // y, z.
    g.push_back({"container open",
                 make<ContainerOpenPacket>([](ContainerOpenPacket& p) {
                     p.containerId = 2;
                     p.type = ContainerOpenPacket::kFurnace;
                     p.size = 3;
                     p.pos = TilePos(4, 5, 6);
                 }),
                 Wire(0xA8).u8(2).u8(2).i16(3).i32(4).i32(5).i32(6),
                 {}});
    g.push_back(
        {"container close", [] { return std::make_unique<ContainerClosePacket>(2); }, Wire(0xA9).u8(2), {}});
    // The slot is a signed 16-bit number between the container's id and the stack.
    g.push_back({"container set slot",
                 [] { return std::make_unique<ContainerSetSlotPacket>(2, 1, ItemInstance(1, 5, 0)); },
                 Wire(0xAA).u8(2).i16(1).bytes(stone),
                 {}});
    // The container id first, although the message holds it last.
    g.push_back({"container set data",
                 [] { return std::make_unique<ContainerSetDataPacket>(2, 0, 200); },
                 Wire(0xAB).u8(2).i16(0).i16(200),
                 {}});
    g.push_back({"container set content",
                 [] {
                     // The last argument, 1, skips the first stack. Of the three given, two are
                     // counted and written: the stone and an empty one as -1. The final 0 is the
                     // count of hot bar entries.
                     return std::make_unique<ContainerSetContentPacket>(
                         0, std::vector<ItemInstance>{ItemInstance(), ItemInstance(1, 5, 0), ItemInstance()},
                         1);
                 },
                 Wire(0xAC).u8(0).i16(2).bytes(stone).i16(-1).i16(0),
                 {}});
    // Six bytes: id, container id and two empty counts.
    g.push_back(
        {"container set content, empty",
         [] { return std::make_unique<ContainerSetContentPacket>(122, std::vector<ItemInstance>{}, 0); },
         Wire(0xAC).u8(122).i16(0).i16(0),
         {}});
    // A negative slot keeps its sign: -2 goes out as FF FE, followed by FF FF for the empty stack.
    g.push_back({"container set slot, empty stack",
                 [] { return std::make_unique<ContainerSetSlotPacket>(0, -2, ItemInstance()); },
                 Wire(0xAA).u8(0).i16(-2).i16(-1),
                 {}});
    g.push_back({"container set content with a hot bar",
                 make<ContainerSetContentPacket>([](auto& p) {
                     // The hot bar follows the stacks with a 16-bit count of its own, while each
                     // of its entries is 32 bits wide. No stacks are set, so their count is 0.
                     p.hotbar = {9, 10};
                 }),
                 Wire(0xAC).u8(0).i16(0).i16(2).i32(9).i32(10),
                 {}});
    // The one rule that is true adds no bit to the flags, so the whole number is 0.
    g.push_back({"adventure settings",
                 [] {
                     return std::make_unique<AdventureSettingsPacket>(
                         AdventureSettingsPacket::Rules{true, false, false, false, false, false, false},
                         false, false);
                 },
                 Wire(0xAD).i32(0),
                 {}});
    // Differs from the entry before in the last argument alone, which adds 0x100, bit 8 of the
    // flags.
    g.push_back({"adventure settings with the fifth ability",
                 [] {
                     return std::make_unique<AdventureSettingsPacket>(
                         AdventureSettingsPacket::Rules{true, false, false, false, false, false, false},
                         false, true);
                 },
                 Wire(0xAD).i32(0x100),
                 {}});
    g.push_back(
        {"tile entity data",
         [] {
             // The bytes are little-endian NBT without a length before them: 0A 00 00 opens a
             // compound with an empty name, 08 marks a string, 05 00 is the length of "Text1" and
             // again of "hello", and 00 closes the compound. The pieces with zero bytes are given
             // explicit lengths so that they are not cut short.
             CompoundTag data;
             data.putString("Text1", "hello");
             return std::make_unique<TileEntityDataPacket>(TilePos(1, 2, 3), std::move(data));
         },
         Wire(0xAE).i32(1).i32(2).i32(3).bytes(std::string("\x0A\x00\x00\x08\x05\x00", 6) + "Text1" +
                                               std::string("\x05\x00", 2) + "hello" + std::string("\x00", 1)),
         {}});
    g.push_back({"player input",
                 make<PlayerInputPacket>([](PlayerInputPacket& p) {
                     p.strafe = 0.5f;
                     p.forward = -1.0f;
                     // Written as the highest bit of the last byte, hence 0x80.
                     p.jumping = true;
                 }),
                 Wire(0xAF).f32(0.5f).f32(-1.0f).u8(0x80),
                 {}});
    // The byte 0 after the chunk's position is the packet's default. The data has a 32-bit length,
    // where raw would write 16 bits.
    g.push_back({"full chunk data",
                 [] { return std::make_unique<FullChunkDataPacket>(ChunkPos(3, -4), "abc"); },
                 Wire(0xB0).i32(3).i32(-4).u8(0).i32(3).bytes("abc"),
                 {}});
    g.push_back(
        {"set difficulty", [] { return std::make_unique<SetDifficultyPacket>(2); }, Wire(0xB1).i32(2), {}});
    // The dimension takes one byte, and the flag at the end is a trailing bit, 0x80 for true.
    g.push_back({"change dimension",
                 [] { return std::make_unique<ChangeDimensionPacket>(1, Vec3(8.0f, 64.0f, 8.0f), true); },
                 Wire(0xB2).u8(1).vec(8, 64, 8).u8(0x80),
                 {}});
    g.push_back({"set player game type",
                 [] { return std::make_unique<SetPlayerGameTypePacket>(1); },
                 Wire(0xB3).i32(1),
                 {}});
    g.push_back({"player list add",
                 make<PlayerListPacket>([](PlayerListPacket& p) {
                     // The entry holds the id before the UUID, but the wire has the UUID first.
                     // The last string contains a zero byte and is kept whole with length 2,
                     // unlike the text of the disconnect message.
                     p.entries.push_back({7, kUuid, "Tova", 1, std::string("\x00\xFF", 2)});
                 }),
                 Wire(0xB4).u8(0).u32(1).uuid(kUuid).i64(7).raw("Tova").u8(1).raw(std::string("\x00\xFF", 2)),
                 {}});
    g.push_back({"player list remove",
                 [] {
                     auto p = std::make_unique<PlayerListPacket>(PlayerListPacket::Remove);
                     // The entries are filled in completely to show that a removal writes the
                     // UUIDs alone. Two different ones also pin the order of the entries.
                     p->entries.push_back({7, kUuid, "Tova", 1, "skin"});
                     p->entries.push_back({8, kOtherUuid, "Bo", 0, "skin"});
                     return p;
                 },
                 Wire(0xB4).u8(1).u32(2).uuid(kUuid).uuid(kOtherUuid),
                 {}});
    // What follows the id and the type depends on the type. Type 3 carries the old and the new
    // dimension as 32-bit numbers.
    g.push_back({"telemetry dimension change",
                 make<TelemetryEventPacket>([](TelemetryEventPacket& p) {
                     p.id = 7;
                     p.type = TelemetryEventPacket::kDimensionChanged;
                     p.from = 0;
                     p.to = 1;
                 }),
                 Wire(0xB5).i64(7).i32(3).i32(0).i32(1),
                 {}});
    // Type 1 carries a 32-bit value and then the mob's 64-bit id.
    g.push_back({"telemetry mob interaction",
                 make<TelemetryEventPacket>([](TelemetryEventPacket& p) {
                     p.id = 7;
                     p.type = TelemetryEventPacket::kMobInteraction;
                     p.value = 2;
                     p.mobId = 12;
                 }),
                 Wire(0xB5).i64(7).i32(1).i32(2).i64(12),
                 {}});
    // Type 4 carries two 64-bit ids, the source before the victim, and then the cause in 32 bits.
    g.push_back({"telemetry mob killed",
                 make<TelemetryEventPacket>([](TelemetryEventPacket& p) {
                     p.id = 7;
                     p.type = TelemetryEventPacket::kMobKilled;
                     p.sourceId = 7;
                     p.victimId = 12;
                     p.cause = 2;
                 }),
                 Wire(0xB5).i64(7).i32(4).i64(7).i64(12).i32(2),
                 {}});
    return g;
}

} // namespace GoldenPackets
