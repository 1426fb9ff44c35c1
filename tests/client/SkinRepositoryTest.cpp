/*
 * Runs the skin repository against a temporary folder and a platform that decodes real PNG files.
 * The fixture owns the folder, the platform and the options, and make() builds a repository over
 * them, so a test sets the stored ids or writes the custom picture before it calls make(). What
 * the repository selects is then compared with the options in memory and with a second Options
 * read from the same folder. Imports are checked by comparing file bytes, and the picker is played
 * by the test itself, which calls the repository's callbacks directly.
 */
#include "client/SkinRepository.h"

#include "client/Options.h"
#include "support/TempFolder.h"
#include "support/TestAppPlatform.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Decodes PNG files for real and counts the picker's openings.
class SkinPlatform : public TestAppPlatform {
public:
    // On a failure the image is left as the caller passed it, since its fields are written after
    // both read steps have succeeded.
    void loadPNG(TextureData& image, const std::string& path, bool) const override {
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
            return;
        }
        // The format must be set before PNG_IMAGE_SIZE, which computes the buffer from it: 64 by
        // 32 in RGBA takes 64 * 32 * 4 = 8192 bytes.
        png.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
        if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) == 0) {
            return;
        }
        image.width = static_cast<int32_t>(png.width);
        image.height = static_cast<int32_t>(png.height);
        image.pixels = std::move(pixels);
    }
    // Opens nothing and does not answer, so a pick stays open until the test calls onImagePicked
    // or onImagePickCanceled.
    void pickImage(ImagePickingCallback& callback) override {
        ++picks;
        lastCallback = &callback;
    }

    int picks = 0;
    // Not owned: it points at the repository that asked last, and is compared by address.
    ImagePickingCallback* lastCallback = nullptr;
};

// The shade fills all four channels, alpha included. ASSERT_NE returns from this helper alone, so
// after a failed write the test is marked as failed but goes on.
void writePng(const std::string& path, int width, int height, uint8_t shade) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, shade);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    ASSERT_NE(png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), 0, nullptr), 0);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads through a fresh Options, so the result is what was saved to disk and not what the
// fixture's options hold in memory.
std::string storedSkinId(const std::string& root) {
    Options reread(root);
    reread.load();
    return reread.selectedSkinId;
}

struct SkinRepositoryTest : ::testing::Test {
    // With client id 7 the default skin is Standard_Wren, which the tests that use make() without
    // an argument rely on.
    std::unique_ptr<SkinRepository> make(uint64_t clientId = 7) {
        return std::make_unique<SkinRepository>(options, nullptr, customPath, clientId, &platform);
    }

    // Must stay above options and customPath, whose initializers use it; members are built in the
    // order of declaration.
    TempFolder folder;
    SkinPlatform platform;
    Options options{folder.path};
    std::string customPath = folder / "custom.png";
};

} // namespace

TEST_F(SkinRepositoryTest, StandardPackAndLookups) {
    auto skins = make();
    ASSERT_EQ(skins->getPacks().size(), 2u);
    const SkinPack& standard = *skins->getPacks()[0];
    EXPECT_EQ(standard.name, "Standard");
    EXPECT_EQ(standard.listed, 0);
    ASSERT_EQ(standard.skins.size(), 4u);
    const char* ids[] = {"Standard_Custom", "Standard_CustomSlim", "Standard_Wren", "Standard_Rowan"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(standard.skins[static_cast<size_t>(i)]->id, ids[i]);
        EXPECT_EQ(skins->getStandardSkin(i).id, ids[i]);
        // Compares addresses: a lookup by id returns the very object that the pack holds, not an
        // equal copy.
        EXPECT_EQ(&skins->getSkin(ids[i]), standard.skins[static_cast<size_t>(i)].get());
        EXPECT_EQ(standard.skins[static_cast<size_t>(i)]->pack, &standard);
    }
    // An index outside 0 to 3, on either side, gives the last standard skin.
    EXPECT_EQ(skins->getStandardSkin(9).id, "Standard_Rowan");
    EXPECT_EQ(skins->getStandardSkin(-1).id, "Standard_Rowan");
    EXPECT_EQ(skins->getSkin("Standard_Custom").texturePath, customPath);
    EXPECT_EQ(skins->getSkin("Standard_Wren").slim, 1);
    // Covers an empty id, one without a pack, one with a part too many, an unknown pack, an
    // unknown skin, and a skin name looked up in the wrong pack.
    for (const char* unknown : {"", "Rowan", "Standard_Rowan_2", "Other_Rowan", "Standard_Nobody", "Meadow_Rowan"}) {
        EXPECT_EQ(skins->getSkin(unknown).id, "Standard_Wren") << unknown;
    }

    // The pack that comes with the game: listed, its skins in pack order.
    const SkinPack& meadow = *skins->getPacks()[1];
    EXPECT_EQ(meadow.name, "Meadow");
    EXPECT_EQ(meadow.titleKey, "skinpack.Meadow");
    EXPECT_EQ(meadow.listed, 1);
    ASSERT_EQ(meadow.skins.size(), 2u);
    // The id is the pack's name and the skin's name joined by an underscore; the title key and the
    // texture path below are built from the same two names.
    const Skin& fern = skins->getSkin("Meadow_Fern");
    EXPECT_EQ(&fern, meadow.skins[0].get());
    EXPECT_EQ(fern.pack, &meadow);
    EXPECT_EQ(fern.titleKey, "skin.Meadow.Fern");
    EXPECT_EQ(fern.texturePath, "mob/skins/Meadow/Fern.png");
    EXPECT_EQ(fern.slim, 1);
    EXPECT_FALSE(fern.isCustom());
    EXPECT_EQ(skins->getSkin("Meadow_Tamsin").type, 2);
}

// What the stored id selects, and what is stored and saved after.
TEST_F(SkinRepositoryTest, StartingSelectionFromTheOptions) {
    struct Case {
        std::string stored;
        uint64_t clientId;
        std::string selected;
    };
    // The client id decides for an empty id or an unusable custom skin: 0 gives Rowan, while 3 and
    // 12345 give Wren. An unknown id does not ask it, so "NoUnderscore" gives Wren even with
    // client id 0.
    const Case cases[] = {
        {"", 0, "Standard_Rowan"},
        {"", 12345, "Standard_Wren"},
        {"Standard_Rowan", 12345, "Standard_Rowan"},
        {"NoUnderscore", 0, "Standard_Wren"},
        {"Standard_Wren_Old", 0, "Standard_Wren"},
        // A custom skin without a valid file falls back to the default.
        {"Standard_CustomSlim", 0, "Standard_Rowan"},
        {"Standard_Custom", 3, "Standard_Wren"},
    };
    for (const Case& c : cases) {
        options.selectedSkinId = c.stored;
        auto skins = make(c.clientId);
        EXPECT_EQ(skins->getSelectedSkin().id, c.selected) << c.stored;
        // The fallback is written back, so an id that could not be used does not survive in memory
        // or in the file.
        EXPECT_EQ(options.selectedSkinId, c.selected);
        EXPECT_EQ(storedSkinId(folder.path), c.selected);
    }
}

TEST_F(SkinRepositoryTest, CustomSkinStaysWhileItsFileIsValid) {
    writePng(customPath, 64, 64, 0x40);
    options.selectedSkinId = "Standard_CustomSlim";
    options.lastCustomSkinId = "Standard_CustomSlim";
    auto skins = make();
    EXPECT_EQ(skins->getSelectedSkin().id, "Standard_CustomSlim");
    EXPECT_EQ(skins->getLastCustomSkin().id, "Standard_CustomSlim");

    // The file is gone before the second repository is made, which then finds the stored custom id
    // without its picture and takes the default for client id 7.
    std::filesystem::remove(customPath);
    auto again = make();
    EXPECT_EQ(again->getSelectedSkin().id, "Standard_Wren");
    EXPECT_EQ(storedSkinId(folder.path), "Standard_Wren");
    // A last custom id naming a standard skin is not taken.
    options.lastCustomSkinId = "Standard_Rowan";
    EXPECT_EQ(make()->getLastCustomSkin().id, "Standard_Custom");
}

TEST_F(SkinRepositoryTest, ImportAcceptsOnlyValidSkinPicturesAndKeepsTheOldFileOtherwise) {
    auto skins = make();
    const std::string classic = folder / "classic.png";
    writePng(classic, 64, 32, 0x20);
    ASSERT_TRUE(skins->importCustomSkin(classic));
    // The import copies the file byte for byte; it does not encode the picture again.
    EXPECT_EQ(readFile(customPath), readFile(classic));

    const std::string big = folder / "big.png";
    writePng(big, 128, 128, 0x30);
    const std::string notPng = folder / "fake.png";
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the file is checked.
    std::ofstream(notPng, std::ios::binary) << "GIF89a not a png at all";
    const std::string huge = folder / "huge.png";
    {
        // Starts with the bytes of an accepted picture and goes past the limit by exactly that
        // picture's size. The inner scope closes the stream before the file is read.
        std::ofstream out(huge, std::ios::binary);
        out << readFile(classic) << std::string(SkinRepository::kMaxImageFileBytes, 'x');
    }
    // The last entry is a directory, the one before it does not exist.
    for (const std::string& refused : {big, notPng, huge, folder / "missing.png", folder.path}) {
        EXPECT_FALSE(skins->isValidSkinImage(refused)) << refused;
        EXPECT_FALSE(skins->importCustomSkin(refused)) << refused;
        EXPECT_EQ(readFile(customPath), readFile(classic)) << refused;
    }

    // A target that cannot be written is a failure, not a success.
    SkinRepository unwritable(options, nullptr, folder / "no-such-folder/custom.png", 1, &platform);
    // The source was accepted above, so the failure here comes from the target, whose parent
    // folder does not exist.
    EXPECT_FALSE(unwritable.importCustomSkin(classic));
}

TEST_F(SkinRepositoryTest, PickingOpensOnePickerAndReportsTheImport) {
    auto skins = make();
    std::vector<bool> outcomes;
    const auto record = [&](bool imported) { outcomes.push_back(imported); };
    EXPECT_TRUE(skins->pickCustomSkin(record));
    // While a pick is open a second one is refused and does not reach the platform, so the count
    // stays at 1.
    EXPECT_FALSE(skins->pickCustomSkin(record));
    EXPECT_EQ(platform.picks, 1);
    EXPECT_EQ(platform.lastCallback, skins.get());

    const std::string good = folder / "good.png";
    writePng(good, 64, 64, 0x55);
    skins->onImagePicked(good);
    EXPECT_FALSE(skins->isPicking());
    // One entry, although pickCustomSkin was called twice: the refused call leaves no callback
    // behind.
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(readFile(customPath), readFile(good));

    ASSERT_TRUE(skins->pickCustomSkin(record));
    const std::string bad = folder / "bad.png";
    writePng(bad, 32, 32, 0x66);
    // A refused picture still ends the pick and reports false, and the file imported before stays.
    skins->onImagePicked(bad);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
    EXPECT_EQ(readFile(customPath), readFile(good));

    ASSERT_TRUE(skins->pickCustomSkin(record));
    skins->onImagePickCanceled();
    EXPECT_FALSE(skins->isPicking());
    // Canceling ends the pick without a report, so the two earlier outcomes are still the whole
    // list.
    EXPECT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(platform.picks, 3);
}
