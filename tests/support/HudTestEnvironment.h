/*
 * Builds a started client around a player whose HUD state is held in plain fields, and turns what
 * a HUD method draws into a list of quads a test can compare. SetUp makes the client, then the
 * level, then the player that refers to both. A test sets state through the player and give(),
 * passes a drawing call to record(), which reads the vertices back from the shared tessellator,
 * and can narrow the result with onRow(). SetUp reads `joined` and the size fields, so a derived
 * fixture must change them before it runs.
 */
#pragma once

#include "client/gui/Gui.h"
#include "client/player/LocalPlayer.h"
#include "client/renderer/Tessellator.h"
#include "network/RakNetPacketSender.h"
#include "support/MemoryLevelStorage.h"
#include "support/RecordingNetEventCallback.h"
#include "support/RecordingSoundListener.h"
#include "support/ScopedItem.h"
#include "support/TestLevel.h"
#include "support/WidgetTestEnvironment.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/ServerLevel.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A local player whose armour, wet eyes and sleep the test sets.
class HudPlayer : public LocalPlayer {
public:
    // The 0 is the game type, survival.
    HudPlayer(Level& level, PacketSender& sender, KubrinClient* client)
        : LocalPlayer(level, sender, 0, client) {}

    int32_t getArmorValue() const override { return armour; }
    // The material is ignored, so a question about any liquid gets the same answer.
    bool isUnderLiquid(const Material* /*material*/) override { return underWater; }
    int32_t getSleepTimer() const override { return sleep; }

    void setAttribute(const AttributeDefinition& definition, float value) {
        getAttribute(definition).setCurrentValue(value);
    }

    int32_t armour = 0;
    bool underWater = false;
    int32_t sleep = 0;
};

// A HUD whose pointer the test holds down.
class HeldPointerGui : public Gui {
public:
    using Gui::Gui;
    bool _isPointerDown() const override { return held; }
    bool held = false;
};

// The started client in a hosted game with a survival player, at a GUI
// scale of 2 over 854 x 480 pixels (427 x 240 GUI units), no screen open.
class HudTestEnvironment : public WidgetTestEnvironment {
protected:
    // One quad of the shared tessellator's batch: where and which texels.
    struct Blit {
        // x and y are the top left corner in the units of the vertices, u and v the texel at that
        // corner on a sheet of 256 by 256. Rounded to whole numbers, two blits can be compared
        // exactly.
        int x, y, w, h, u, v;
        bool operator==(const Blit&) const = default;
    };

    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        setGuiScale(scale);
        makeClient(width, height);
        client->setScreen(nullptr);
        client->setupClientGame(std::make_unique<RecordingNetEventCallback>());
        if (joined) {
            client->setLevel(std::make_unique<TestLevel>(true));
        } else {
            client->setLevel(std::make_unique<ServerLevel>(RecordingSoundPlayer::shared(),
                                                           std::make_unique<MemoryLevelStorage>(world),
                                                           "World", LevelSettings()));
        }
        client->getLevel()->addListener(sounds);
        // The player takes the level by reference, so the level has to be set before this.
        player = std::make_unique<HudPlayer>(*client->getLevel(), client->getPacketSender(), client.get());
        player->name = "Tova";
        client->setLocalPlayer(player.get());
        item.emplace(400);
        TextureUVSet icon;
        // 0.0625 is 1/16, which is 16 of the 256 texels record() counts along a side.
        icon.u1 = 0.0625f;
        icon.v1 = 0.0625f;
        (*item)->setIcon(icon);
    }

    void TearDown() override {
        // The client lets go of its raw pointer before the player is destroyed.
        client->setLocalPlayer(nullptr);
        player.reset();
        // `sounds` belongs to this class and the client to its base, so the level must drop the
        // listener while both still exist.
        if (Level* level = client->getLevel()) {
            level->removeListener(sounds);
        }
        // Goes after the player, whose inventory may still hold stacks of this item.
        item.reset();
        WidgetTestEnvironment::TearDown();
    }

    Gui& gui() { return *client->getGui(); }

    // Puts `count` of the test item into hot-bar entry `slot`.
    void give(int32_t slot, int32_t count) {
        ItemInstance stack(**item, count, 0);
        // The stack lies in an ordinary slot and the hot-bar entry links to it: give(2, 5) stores
        // five items in slot 11 and links entry 2 to slot 11.
        player->inventory.setItem(slot + 9, &stack);
        player->inventory.linkSlot(slot, slot + 9);
    }

    // The quads `draw` adds to one open batch; nothing is drawn.
    static std::vector<Blit> record(const std::function<void()>& draw) {
        Tessellator& t = Tessellator::instance;
        t.begin(zge::PrimitiveMode::QuadList);
        // Raised before `draw` runs so that the batch is not submitted and its vertices can still
        // be read afterwards.
        t.keepBatchOpen = true;
        draw();
        t.keepBatchOpen = false;
        std::vector<Blit> blits;
        const zge::VertexFormat& format = t.getVertexFormat();
        const std::vector<uint8_t>& data = t.getData();
        const auto vertex = [&](uint32_t i, float& x, float& y, float& u, float& v) {
            // Fields are found by the format's stride and offsets and copied out with memcpy, as
            // the bytes need not be aligned for float or uint16_t.
            const uint8_t* record = data.data() + static_cast<size_t>(i) * format.stride;
            float position[3];
            std::memcpy(position, record + format.getFieldOffset(zge::VertexField::POSITION), 12);
            uint16_t uv[2];
            std::memcpy(uv, record + format.getFieldOffset(zge::VertexField::TEXCOORD_0), 4);
            x = position[0];
            y = position[1];
            // Texture coordinates are stored as fractions of 65535: a stored 4096 gives 16.0002
            // here, which lround later makes 16.
            u = static_cast<float>(uv[0]) / 65535.0f * 256.0f;
            v = static_cast<float>(uv[1]) / 65535.0f * 256.0f;
        };
        // Four vertices make a quad; the bound leaves out an incomplete one at the end and holds
        // for an empty batch too.
        for (uint32_t q = 0; q + 3 < t.getVertexCount(); q += 4) {
            // The names follow the corner order: bottom left, bottom right, top right, top left.
            // The height is therefore vertex 0's y less vertex 2's, and the position and texel
            // come from vertex 3.
            float x0, y1, u0, v1, x1, y1b, u1, v1b, x2, y0, u2, v0, x3, y3, u3, v3;
            vertex(q, x0, y1, u0, v1);
            vertex(q + 1, x1, y1b, u1, v1b);
            vertex(q + 2, x2, y0, u2, v0);
            vertex(q + 3, x3, y3, u3, v3);
            blits.push_back({static_cast<int>(std::lround(x3)), static_cast<int>(std::lround(y3)),
                             static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0)),
                             static_cast<int>(std::lround(u3)), static_cast<int>(std::lround(v3))});
        }
        // Discards the vertices, so the next user of the shared tessellator does not inherit them.
        t.resetBatch();
        return blits;
    }

    // The blits at texel row v.
    static std::vector<Blit> onRow(const std::vector<Blit>& blits, int v) {
        std::vector<Blit> found;
        for (const Blit& b : blits) {
            // Compares the top edge only, and keeps the blits in the order they were drawn.
            if (b.v == v) {
                found.push_back(b);
            }
        }
        return found;
    }

    // A joined game's client copy of the level in place of a hosted one.
    bool joined = false;
    float scale = 2.0f;
    int width = 854;
    int height = 480;
    MemoryWorld world;
    RecordingSoundListener sounds;
    std::unique_ptr<HudPlayer> player;
    std::optional<ScopedItem<Item>> item;
};
