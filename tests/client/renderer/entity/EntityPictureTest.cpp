/*
 * Draws a player and two dropped stacks through the entity dispatcher into an offscreen frame,
 * saves the frame as a PNG and checks it by counting pixels. The fixture swaps its own item atlas
 * into the static slot that items share and puts the old one back afterwards. For a picture the
 * order is fixed: clearPicture() resets GL state and both matrix stacks, the dispatcher draws,
 * then readPicture() copies the pixels before the next clear wipes them. The pixel checks tell
 * figure from background by the clear colour, so that colour and the numbers in the checks must
 * change together.
 */
#include "Core/Resources/TextureAtlas.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "client/renderer/entity/ItemInHandRenderer.h"
#include "client/renderer/entity/PlayerRenderer.h"
#include "client/renderer/entity/PlayerSkinTextures.h"
#include "support/EntityRenderEnvironment.h"
#include "support/ScopedItem.h"
#include "support/TestPlayer.h"
#include "world/entity/item/ItemEntity.h"
#include "world/item/ArmorItem.h"
#include "world/item/WeaponItem.h"
#include "world/level/tile/Tile.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Lets a test put a stack straight into the player's hand by assigning a field, with no inventory
// involved.
class HoldingPlayer : public TestPlayer {
public:
    using TestPlayer::TestPlayer;
    // Points into the player itself, so it is never null, even while held is still
    // default-constructed, and is valid only as long as the player lives.
    const ItemInstance* getCarriedItem() const override { return &held; }
    ItemInstance held;
};

// An enchanted piece: drawn with the glint.
class GlintingArmor : public ArmorItem {
public:
    using ArmorItem::ArmorItem;
    bool isGlint(const ItemInstance*) const override { return true; }
};

// The player, armoured and holding a sword, and a dropped stack, drawn
// from the front and the side into 256 by 256 frames written as PNG files
// next to the test for a look.
class EntityPictureTest : public EntityRenderEnvironment {
protected:
    // Side of the square frame in pixels. The column ranges and pixel counts in the tests assume
    // 256, so they need new numbers if this changes.
    static constexpr int kPicture = 256;

    // The base set-up has to come first, because the context and platform used here belong to it.
    void SetUp() override {
        EntityRenderEnvironment::SetUp();
        context->createWindowSizeDependentResources(kPicture, kPicture, 1.0f, 1.0f);
        itemAtlas = std::make_shared<TextureAtlas>("images/items.meta", 1);
        ASSERT_TRUE(itemAtlas->loadMetaFile(platform));
        // The atlas is static state of Item, so the previous one is kept for TearDown() to
        // restore.
        savedAtlas = Item::_textureAtlas;
        Item::setTextureAtlas(itemAtlas);
    }
    void TearDown() override {
        Item::setTextureAtlas(savedAtlas);
        EntityRenderEnvironment::TearDown();
    }

    // Brings GL and the matrix stacks to a known start, so that nothing left over from an earlier
    // draw reaches the next picture.
    void clearPicture() {
        context->bindFramebuffer();
        glViewport(0, 0, kPicture, kPicture);
        // glClear obeys the scissor box and the colour and depth masks. If a draw had left one of
        // them restricted, parts of the previous picture would survive the clear.
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        // In bytes this is 115, 153, 204, since 0.45 * 255 = 114.75 and 0.8 * 255 = 204. The sky
        // tests further down compare against 115 and 204.
        glClearColor(0.45f, 0.6f, 0.8f, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        context->initDefaultStates();
        // With a 60 degree view, the frame reaches 3.6 * tan(30) = 2.08 units each way from the
        // centre at a depth of 3.6.
        zge::projectionMatrixStack.getTop() = zge::Matrix::perspective(60.0f, 1.0f, 0.05f, 100.0f);
        zge::projectionMatrixStack.makeDirty();
        zge::worldMatrixStack.getTop() = zge::Matrix();
        zge::worldMatrixStack.makeDirty();
    }

    // Returns RGBA bytes with the bottom row first, as GL delivers them; writePicture() relies on
    // that order.
    std::vector<uint8_t> readPicture() const {
        std::vector<uint8_t> pixels(static_cast<size_t>(kPicture) * kPicture * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, context->getFramebuffer());
        // Rows are packed without padding, so the read fills exactly 256 * 256 * 4 = 262144 bytes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kPicture, kPicture, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Returns false when libpng can't write the file. The frame must be kPicture pixels square, as
    // the row arithmetic takes its size from there.
    static bool writePicture(const std::vector<uint8_t>& frame, const std::string& path) {
        std::vector<uint8_t> topFirst(frame.size());
        const size_t row = static_cast<size_t>(kPicture) * 4;
        // PNG stores the top row first, so rows are copied in reverse: output row 0 comes from GL
        // row 255.
        for (int y = 0; y < kPicture; ++y) {
            std::copy_n(frame.data() + static_cast<size_t>(kPicture - 1 - y) * row, row,
                        topFirst.data() + static_cast<size_t>(y) * row);
        }
        // Zeroing the struct also clears its opaque pointer, which libpng's simplified API
        // requires along with the version before a write.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = kPicture;
        image.height = kPicture;
        image.format = PNG_FORMAT_RGBA;
        // A row stride of 0 lets libpng work it out from the width and format. The call returns
        // zero on failure.
        return png_image_write_to_file(&image, path.c_str(), 0, topFirst.data(), 0, nullptr) != 0;
    }

    // Pixels that differ from the sky colour, in a column range.
    static int drawnIn(const std::vector<uint8_t>& frame, int x0, int x1) {
        int count = 0;
        for (int y = 0; y < kPicture; ++y) {
            for (int x = x0; x < x1; ++x) {
                const size_t i = (static_cast<size_t>(y) * kPicture + static_cast<size_t>(x)) * 4;
                // Only red and blue are compared, with 8 steps of tolerance. A mid grey of 128
                // counts as drawn because its blue is 76 away from 204, while a pixel differing in
                // green alone counts as sky.
                if (std::abs(frame[i] - 115) > 8 || std::abs(frame[i + 2] - 204) > 8) {
                    ++count;
                }
            }
        }
        return count;
    }

    std::shared_ptr<TextureAtlas> itemAtlas;
    // Holds a reference to the earlier atlas so it stays alive while the test's own one is
    // installed.
    std::shared_ptr<TextureAtlas> savedAtlas;
};

TEST_F(EntityPictureTest, PlayerWithArmourSwordAndADroppedStack) {
    ScopedItem<WeaponItem> sword(267, Tier::IRON);
    sword->setHandEquipped();
    sword->setIcon("sword", 2);
    ScopedItem<ArmorItem> helmet(306, ArmorItem::iron, 2, ArmorItem::kHead);
    ScopedItem<GlintingArmor> chestplate(311, ArmorItem::diamond, 3, ArmorItem::kChest);
    ScopedItem<ArmorItem> boots(317, ArmorItem::gold, 4, ArmorItem::kFeet);
    const ItemInstance helmetStack(helmet.item), chestStack(chestplate.item), bootsStack(boots.item);

    auto player = std::make_unique<HoldingPlayer>(world->level, "model", 5);
    player->region = world->region.get();
    player->setPos(Vec3(8.0f, 65.0f, 8.0f));
    // Slots 0, 1 and 3 are filled and slot 2 stays empty, so the armour drawing also meets a gap.
    player->setArmor(0, &helmetStack);
    player->setArmor(1, &chestStack);
    player->setArmor(3, &bootsStack);
    player->held = ItemInstance(sword.item);
    ASSERT_NE(player->getCarriedItem(), nullptr);
    player->walkAnimPos = 2.0f;
    // Current and previous speed are equal, so interpolating between ticks gives 0.4 at whatever
    // partial tick is drawn.
    player->walkAnimSpeed = player->walkAnimSpeedO = 0.4f;

    // Twelve lies between 6 and 20, counts for which the item renderer draws three copies. The
    // position here is the one in the world; where the stack appears in the picture is set by the
    // offset passed to render().
    ItemEntity dropped(*world->region, 8.0f, 65.0f, 8.0f, ItemInstance(*Tile::stone, 12, 0));
    ItemEntity droppedSword(*world->region, 8.0f, 65.0f, 8.0f, ItemInstance(sword.item, 1, 0));
    dropped.tickCount = droppedSword.tickCount = 10;
    // The test world has no light computed: draw them fully lit.
    EntityShaderManager::setIgnoreLighting(dropped, true);
    EntityShaderManager::setIgnoreLighting(droppedSword, true);

    auto* renderer = dynamic_cast<MobRenderer*>(dispatcher->getRenderer(27));
    ASSERT_NE(renderer, nullptr);
    // The renderer is shared through the dispatcher, so this flag outlives the loop and is
    // switched off again below.
    renderer->fixedLighting = true;
    for (const auto& [name, yaw] :
         {std::pair{"entity_player_front.png", 0.0f}, {"entity_player_side.png", 90.0f}}) {
        clearPicture();
        // Old and new angles match to keep the pose independent of the partial tick. The head is
        // turned 15 degrees past the body, so the side view has it at 105.
        player->yBodyRot = player->yBodyRotO = yaw;
        player->yHeadRot = player->yHeadRotO = yaw + 15.0f;
        player->xRot = player->xRotO = 10.0f;
        const float feet = -1.1f;
        // The player is placed by a point heightOffset above its feet, whereas the stacks are
        // placed by feet directly. At x -0.5 and depth 3.6 the figure centres near column 97,
        // since -0.5 / 2.08 * 128 is about -31.
        ASSERT_NE(dispatcher->render(*player, Vec3(-0.5f, feet + player->heightOffset, -3.6f), 0.0f, 1.0f),
                  nullptr);
        // The camera looks along -z: yaw 180.
        dispatcher->cameraYaw = 180.0f;
        // At depth 3 the frame reaches 1.73 units from the centre, so x 1.0 lands near column 202
        // and the sword at 1.3 near column 224, both inside the range counted below.
        dispatcher->render(dropped, Vec3(1.0f, feet, -3.0f), 0.0f, 0.0f);
        dispatcher->render(droppedSword, Vec3(1.3f, feet + 0.7f, -3.0f), 0.0f, 0.0f);
        // An unmatched push would leave clearPicture() resetting the wrong level for the second
        // view.
        EXPECT_EQ(zge::worldMatrixStack.size(), 1u);
        const std::vector<uint8_t> frame = readPicture();
        EXPECT_TRUE(writePicture(frame, name));
        // The figure fills its half; the stack shows on the right.
        EXPECT_GT(drawnIn(frame, 0, 128), 4000) << name;
        EXPECT_GT(drawnIn(frame, 160, 256), 300) << name;
    }
    renderer->fixedLighting = false;
    EntityShaderManager::setIgnoreLighting(dropped, false);
    EntityShaderManager::setIgnoreLighting(droppedSword, false);
}

// Gives the player a single-colour skin and checks that nearly all of the drawn figure comes out
// in that colour.
TEST_F(EntityPictureTest, PlayerWearsTheSkinItCarries) {
    auto player = std::make_unique<HoldingPlayer>(world->level, "model", 6);
    player->region = world->region.get();
    player->setPos(Vec3(8.0f, 65.0f, 8.0f));
    // A plain green skin.
    player->skin.assign(16384, '\0');
    // Four bytes make a pixel, so 16384 bytes are 4096 pixels. Red and blue keep the zero from
    // assign(); only green and alpha are written.
    for (size_t i = 0; i < player->skin.size(); i += 4) {
        player->skin[i + 1] = static_cast<char>(220);
        player->skin[i + 3] = static_cast<char>(255);
    }
    PlayerSkinTextures skins(nullptr);
    // The hook is static but captures the local skins by reference, so it has to be cleared before
    // this test returns.
    PlayerRenderer::skinTexture = [&skins](Player& drawn) { return skins.textureFor(drawn); };

    auto* renderer = dynamic_cast<MobRenderer*>(dispatcher->getRenderer(27));
    ASSERT_NE(renderer, nullptr);
    renderer->fixedLighting = true;
    clearPicture();
    ASSERT_NE(dispatcher->render(*player, Vec3(0.0f, -1.1f + player->heightOffset, -3.6f), 0.0f, 1.0f),
              nullptr);
    renderer->fixedLighting = false;
    PlayerRenderer::skinTexture = nullptr;

    const std::vector<uint8_t> frame = readPicture();
    EXPECT_TRUE(writePicture(frame, "entity_player_skin.png"));
    int green = 0;
    int other = 0;
    for (size_t i = 0; i < frame.size(); i += 4) {
        const int r = frame[i], g = frame[i + 1], b = frame[i + 2];
        if (std::abs(r - 115) <= 8 && std::abs(b - 204) <= 8) {
            continue; // the sky
        }
        // The margin of 60 leaves room for shading: pure green 220 darkened to 66 still passes,
        // while grey or skin tones fall into other.
        if (g > r + 60 && g > b + 60) {
            ++green;
        } else {
            ++other;
        }
    }
    EXPECT_GT(green, 3000);
    // Integer division: with 3001 green pixels, at most 299 others are accepted.
    EXPECT_LT(other, green / 10);
}

} // namespace
