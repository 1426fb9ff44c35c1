/*
 * Exercises AppPlatform_Linux against real files in temporary folders and against environment
 * variables set by each test. settingsIn() puts the asset and storage roots below a TempFolder,
 * and the tests write their files there before asking the platform for them. The environment
 * belongs to the whole process, so EnvironmentGuard puts it back when a test ends. The network
 * check and the opening of links are replaced by callbacks that count or record their calls. Since
 * the network flags change only when a check has finished, the tests wait for it before they look.
 */
#include "linux/AppPlatform_Linux.h"

#include "support/FileFixtures.h"
#include "support/TempFolder.h"
#include "util/Util.h"

#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard {
public:
    ~EnvironmentGuard() {
        for (const auto& [name, value] : saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    void set(const std::string& name, const char* value) {
        // Only the first change of a name saves the old value. The tables below set the same
        // variable once per row, and a later save would record the value of the row before.
        if (!saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            // The value is copied because a later setenv may invalidate the pointer from getenv.
            // nullopt keeps "was not set" apart from "was empty", so the destructor knows whether
            // to unset the name.
            saved[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value != nullptr) {
            ::setenv(name.c_str(), value, 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};

// Writes a PNG of the given simplified-API format; `colormap` for palette
// images.
void writePng(const std::string& path, int width, int height, png_uint_32 format,
              const std::vector<uint8_t>& pixels, const std::vector<uint8_t>& colormap = {}) {
    // libpng expects the structure to be zeroed, its opaque pointer above all, before the version
    // and the other fields are filled in.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = format;
    // Six bytes of RGB palette make 6 / 3 = 2 entries. The eight bytes of the RGBA palette also
    // give 2, as 8 / 3 is rounded down.
    png.colormap_entries = static_cast<png_uint_32>(colormap.size() / 3);
    // The call returns 0 on failure. A row stride of 0 tells libpng that the rows follow each
    // other without gaps. A failed ASSERT leaves this helper only, not the test that called it.
    ASSERT_NE(png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), 0,
                                      colormap.empty() ? nullptr : colormap.data()),
              0)
        << png.message;
}

AppPlatform_Linux::Settings settingsIn(const TempFolder& tmp) {
    return {tmp.path + "/data", tmp.path + "/storage"};
}

} // namespace

TEST(AppPlatform_LinuxTest, LoadPngKeepsThreeChannelsAsRgb) {
    TempFolder tmp;
    AppPlatform_Linux platform(settingsIn(tmp));
    makeFolder(tmp / "data/images");
    // Two rows of one pixel each: top red, bottom green.
    writePng(tmp / "data/images/rgb.png", 1, 2, PNG_FORMAT_RGB, {255, 0, 0, 0, 255, 0});
    writePng(tmp / "data/images/rgba.png", 2, 1, PNG_FORMAT_RGBA, {1, 2, 3, 4, 5, 6, 7, 8});
    // Grey has no texture format of its own here: each value is repeated for red, green and blue,
    // with alpha 255.
    writePng(tmp / "data/images/grey.png", 2, 1, PNG_FORMAT_GRAY, {0x40, 0x80});
    // The indices 1, 0 name the palette entries in reverse, so the second colour has to come out
    // first; pixels in palette order would show that the indices were ignored.
    writePng(tmp / "data/images/palette.png", 2, 1, PNG_FORMAT_RGB_COLORMAP, {1, 0},
             {10, 20, 30, 40, 50, 60});
    writePng(tmp / "data/images/grey-alpha.png", 2, 1, PNG_FORMAT_GA, {0x40, 0x10, 0x80, 0xFF});
    // Palette entries with transparency (a tRNS chunk).
    writePng(tmp / "data/images/palette-alpha.png", 2, 1, PNG_FORMAT_RGBA_COLORMAP, {1, 0},
             {10, 20, 30, 0, 40, 50, 60, 128});
    // 16 bits a channel, the ends of the range (linear values come back as
    // sRGB bytes).
    {
        // One black and one white pixel, both opaque. The linear format stores colour already
        // multiplied by alpha, so full alpha leaves the values as written.
        const std::vector<uint16_t> wide{0, 0, 0, 65535, 65535, 65535, 65535, 65535};
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        png.width = 2;
        png.height = 1;
        png.format = PNG_FORMAT_LINEAR_RGB_ALPHA;
        ASSERT_NE(png_image_write_to_file(&png, (tmp / "data/images/sixteen.png").c_str(), 0, wide.data(), 0,
                                          nullptr),
                  0);
    }

    struct Case {
        const char* name;
        int width;
        int height;
        TextureFormat format;
        std::vector<uint8_t> pixels;
    };
    // Only colour images without any transparency stay RGB; grey, alpha, transparent palettes and
    // 16-bit RGBA all become RGBA. Rows keep the order of the file, the top one first.
    const Case cases[] = {
        {"rgb.png", 1, 2, TextureFormat::RGB, {255, 0, 0, 0, 255, 0}},
        {"rgba.png", 2, 1, TextureFormat::RGBA, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"grey.png", 2, 1, TextureFormat::RGBA, {0x40, 0x40, 0x40, 255, 0x80, 0x80, 0x80, 255}},
        {"palette.png", 2, 1, TextureFormat::RGB, {40, 50, 60, 10, 20, 30}},
        {"grey-alpha.png", 2, 1, TextureFormat::RGBA, {0x40, 0x40, 0x40, 0x10, 0x80, 0x80, 0x80, 0xFF}},
        {"palette-alpha.png", 2, 1, TextureFormat::RGBA, {40, 50, 60, 128, 10, 20, 30, 0}},
        {"sixteen.png", 2, 1, TextureFormat::RGBA, {0, 0, 0, 255, 255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextureData image = platform.loadTexture(c.name, true);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.format, c.format);
        EXPECT_EQ(image.pixels, c.pixels);
    }

    // The eight signature bytes are right, so the failure comes only when the chunks after them
    // are read.
    writeFile(tmp / "data/images/broken.png", "\x89PNG\r\n\x1a\n garbage");
    for (const char* bad : {"broken.png", "missing.png"}) {
        TextureData image;
        // A damaged file and a missing one end the same way: an empty image with width 0.
        platform.loadPNG(image, platform.getImagePath(bad, true), true);
        EXPECT_TRUE(image.isEmpty()) << bad;
        EXPECT_EQ(image.width, 0) << bad;
    }
}

TEST(AppPlatform_LinuxTest, AssetsAreReadBelowTheAssetRoot) {
    TempFolder tmp;
    AppPlatform_Linux platform(settingsIn(tmp));
    writeFile(tmp / "data/lang/languages.json", "[\"en_US\"]");
    // The setting has no slash at its end, but the root does, so relative names can be appended
    // directly.
    EXPECT_EQ(platform.getAssetRoot(), tmp.path + "/data/");
    EXPECT_EQ(platform.readAssetFile("lang/languages.json"), "[\"en_US\"]");
    // A missing asset reads as an empty string, so by the result alone it looks the same as an
    // empty file.
    EXPECT_EQ(platform.readAssetFile("lang/missing.json"), "");
    EXPECT_EQ(platform.getImagePath("gui/gui.png", true), tmp.path + "/data/images/gui/gui.png");
    // With false the path is taken as it is, without the asset root or the images folder.
    EXPECT_EQ(platform.getImagePath("/home/me/custom.png", false), "/home/me/custom.png");
}

TEST(AppPlatform_LinuxTest, AssetRootRules) {
    EnvironmentGuard environment;
    environment.set("KUBRIN_ASSET_ROOT", "/opt/kubrin/data");
    // The setting wins over the variable, which counts only when the setting is empty.
    EXPECT_EQ(AppPlatform_Linux::resolveAssetRoot("/from/setting"), "/from/setting/");
    EXPECT_EQ(AppPlatform_Linux::resolveAssetRoot(""), "/opt/kubrin/data/");

    // Without either, the nearest data folder above the executable.
    TempFolder tmp;
    makeFolder(tmp / "repo/data");
    makeFolder(tmp / "repo/build/dev/tests");
    // The search climbs from tests through dev and build to repo, the first folder that has a data
    // folder in it.
    EXPECT_EQ(AppPlatform_Linux::findDataFolderAbove(tmp / "repo/build/dev/tests"), tmp / "repo/data/");
    // The starting folder is looked at too, not only those above it.
    EXPECT_EQ(AppPlatform_Linux::findDataFolderAbove(tmp / "repo"), tmp / "repo/data/");
    EXPECT_EQ(AppPlatform_Linux::findDataFolderAbove(""), "");
}

TEST(AppPlatform_LinuxTest, StorageRootRules) {
    EnvironmentGuard environment;
    environment.set("HOME", "/home/player");
    struct Case {
        const char* setting;
        const char* storage;
        const char* dataHome;
        std::string expected;
    };
    // The first usable source wins: the setting, then KUBRIN_STORAGE, then XDG_DATA_HOME, then
    // HOME. The first two are used as they are, without a slash at the end, while the other two
    // get a kubrin folder below them. A relative XDG_DATA_HOME is passed over, as the last row
    // shows.
    const Case cases[] = {
        {"/set/here/", "/env/storage", "/xdg", "/set/here"},
        {"", "/env/storage", "/xdg", "/env/storage"},
        {"", nullptr, "/xdg/", "/xdg/kubrin"},
        {"", nullptr, nullptr, "/home/player/.local/share/kubrin"},
        {"", nullptr, "relative/xdg", "/home/player/.local/share/kubrin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A null in a row unsets the variable, which also clears what the row before had set.
        environment.set("KUBRIN_STORAGE", c.storage);
        environment.set("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(AppPlatform_Linux::resolveStoragePath(c.setting), c.expected);
    }

    TempFolder tmp;
    EXPECT_EQ(AppPlatform_Linux(settingsIn(tmp)).getStoragePath(), tmp / "storage");
}

// Capital letters and dashes fail this check, so the usual dashed form of a UUID does not pass.
bool isHex32(const std::string& text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The device id file is made by the first launch and read by every later
// one; the first getDeviceId call of a run decides its first-launch flag.
TEST(AppPlatform_LinuxTest, TheDeviceIdFileMarksTheFirstLaunch) {
    TempFolder tmp;
    // The path is written out in full on purpose of the check: a launch that finds no file here
    // counts as the first, so moving the file would make known devices look new.
    const std::string file = tmp / "storage/games/com.lumeno/kubrinmobi/deviceid.txt";
    std::string id;
    {
        AppPlatform_Linux first(settingsIn(tmp));
        EXPECT_TRUE(first.isFirstLaunch()) << "until it is known, a launch counts as the first";
        id = first.getDeviceId();
        EXPECT_TRUE(isHex32(id)) << id;
        EXPECT_EQ(readFile(file), id) << "one line, no line end";
        EXPECT_TRUE(first.isFirstLaunch());
        EXPECT_TRUE(first.shouldSendHardwareInfo());
        EXPECT_EQ(first.getDeviceId(), id);
        EXPECT_TRUE(first.isFirstLaunch()) << "the first call decided it";
    }
    // A second object over the same storage folder stands for the next launch: it finds the file
    // and takes its identifier from there.
    AppPlatform_Linux second(settingsIn(tmp));
    EXPECT_EQ(second.getDeviceId(), id);
    EXPECT_FALSE(second.isFirstLaunch());
    EXPECT_FALSE(second.shouldSendHardwareInfo());

    writeFile(file, "abc\nrest");
    EXPECT_EQ(AppPlatform_Linux(settingsIn(tmp)).getDeviceId(), "abc") << "the first line only";

    // A file that cannot be written still gives the run an identifier.
    TempFolder blocked;
    // A plain file in the place of the folder stops the folder from being made, whatever rights
    // the user running the test has.
    writeFile(blocked / "storage/games", "a file where the folder should be");
    AppPlatform_Linux unwritable(settingsIn(blocked));
    const std::string once = unwritable.getDeviceId();
    EXPECT_TRUE(isHex32(once)) << once;
    // Nothing could be stored, so the run still counts as a first launch.
    EXPECT_TRUE(unwritable.isFirstLaunch());
}

// The flags change only when a check finishes: mobile broadband counts as
// online unless Wi-Fi is asked for, and a check that finds no connection
// profile leaves the last answer.
TEST(AppPlatform_LinuxTest, TheNetworkCheck) {
    TempFolder tmp;
    AppPlatform_Linux platform(settingsIn(tmp));
    EXPECT_FALSE(platform.isNetworkEnabled(false)) << "offline until a check finished";
    // The callback below holds references to checks, answer and profile. The test changes or reads
    // them only while no check is running, that is after waitForNetworkCheck().
    int checks = 0;
    AppPlatform_Linux::NetworkState answer{true, false};
    bool profile = true;
    platform.setNetworkCheck([&](AppPlatform_Linux::NetworkState& state) {
        ++checks;
        state = answer;
        return profile;
    });
    platform.tickNetwork(0);
    platform.waitForNetworkCheck();
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(platform.isNetworkEnabled(false));
    EXPECT_FALSE(platform.isNetworkEnabled(true));

    // The next one is due 30 s after this one finished, by the same clock.
    const uint64_t now = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                   std::chrono::steady_clock::now().time_since_epoch())
                                                   .count());
    // Far less than 30 s have passed since the first check finished, so this tick starts nothing
    // and the count stays at 1.
    platform.tickNetwork(now);
    platform.waitForNetworkCheck();
    EXPECT_EQ(checks, 1);

    profile = false;
    answer = {false, false};
    // The time in now was read after the first check had finished, so adding the interval reaches
    // the due time, and the extra 1000 ms leave a margin.
    platform.tickNetwork(now + AppPlatform_Linux::kNetworkCheckIntervalMs + 1000);
    platform.waitForNetworkCheck();
    EXPECT_EQ(checks, 2);
    // The check did run and wrote false to both fields, but its false return value means that they
    // are not taken over.
    EXPECT_TRUE(platform.isNetworkEnabled(false)) << "no profile: the last answer stays";

    profile = true;
    answer = {true, true};
    // The largest possible time is past any due time, so a check starts without waiting another 30
    // s.
    platform.tickNetwork(UINT64_MAX);
    platform.waitForNetworkCheck();
    EXPECT_TRUE(platform.isNetworkEnabled(true));
    answer = {false, true};
    platform.tickNetwork(UINT64_MAX);
    platform.waitForNetworkCheck();
    EXPECT_FALSE(platform.isNetworkEnabled(false));
    EXPECT_FALSE(platform.isNetworkEnabled(true)) << "not connected is never Wi-Fi";
}

TEST(AppPlatform_LinuxTest, ADefaultRouteOverARealInterfaceIsOnline) {
    const std::string header = "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n";
    // A destination of all zeros is the default route. The second row only covers the local
    // network and would not be enough by itself. The rows stop after the flags, so the answer must
    // come from the first four columns.
    EXPECT_TRUE(AppPlatform_Linux::hasDefaultRoute(header + "eth0\t00000000\t0102A8C0\t0003\n"
                                                            "eth0\t0002A8C0\t00000000\t0001\n"));
    EXPECT_FALSE(AppPlatform_Linux::hasDefaultRoute(header + "eth0\t0002A8C0\t00000000\t0001\n"));
    // The destination is right, but the loopback interface leads nowhere outside this machine.
    EXPECT_FALSE(AppPlatform_Linux::hasDefaultRoute(header + "lo\t00000000\t00000000\t0001\n"));
    EXPECT_FALSE(AppPlatform_Linux::hasDefaultRoute(""));
}

TEST(AppPlatform_LinuxTest, LocaleFromTheEnvironment) {
    EnvironmentGuard environment;
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        std::string expected;
    };
    // LC_ALL comes before LC_MESSAGES, and that before LANG. The encoding after a dot and the
    // modifier after an @ are cut off, and a dash becomes an underscore: "de-AT" gives "de_AT". C
    // and POSIX mean en_US, and a POSIX in LC_ALL settles it without a look at LANG.
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE"}, {nullptr, "fr_CA.UTF-8", "de_DE.UTF-8", "fr_CA"},
        {"pt_BR@latin", "fr_CA", "de_DE", "pt_BR"}, {nullptr, nullptr, "C.UTF-8", "en_US"},
        {"POSIX", nullptr, "de_DE", "en_US"},       {"", "", "", "en_US"},
        {nullptr, nullptr, nullptr, "en_US"},       {nullptr, nullptr, "de-AT", "de_AT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        environment.set("LC_ALL", c.all);
        environment.set("LC_MESSAGES", c.messages);
        environment.set("LANG", c.lang);
        EXPECT_EQ(AppPlatform_Linux::localeFromEnvironment(), c.expected);
    }
}

TEST(AppPlatform_LinuxTest, MachineFacts) {
    TempFolder tmp;
    AppPlatform_Linux platform(settingsIn(tmp));
    const HardwareInformation& hardware = platform.getHardwareInformation();
    EXPECT_GT(hardware.cpuCores, 0);
    EXPECT_GT(hardware.memorySize, 0);
    EXPECT_FALSE(hardware.os.empty());
    const int64_t available = platform.getAvailableMemory();
    EXPECT_GT(available, 0);
    // Both numbers have to be in the same unit for this to hold; a change to one of them must be
    // made to the other as well.
    EXPECT_LE(available, hardware.memorySize);

    EXPECT_FALSE(hardware.deviceName.empty());
    EXPECT_FALSE(hardware.cpuType.empty());
    std::set<std::string> ids;
    for (int i = 0; i < 100; ++i) {
        const std::string id = platform.createUUID();
        EXPECT_TRUE(isHex32(id)) << id;
        ids.insert(id);
    }
    // The set drops duplicates, so 100 entries mean that no identifier came twice.
    EXPECT_EQ(ids.size(), 100u);
}

TEST(AppPlatform_LinuxTest, PngLargerThanItsFileOrTheLimitIsRefused) {
    TempFolder tmp;
    // Reads the whole file and hands the bytes straight to the static decoder, so neither the
    // asset root nor a platform object is involved.
    const auto load = [&](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        TextureData image;
        AppPlatform_Linux::decodePNG(image, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        return image;
    };
    // 8192 is the largest side accepted. One pixel more is refused in either direction, even
    // though these images are only one pixel thick.
    writePng(tmp / "wide.png", 8192, 1, PNG_FORMAT_GRAY, std::vector<uint8_t>(8192, 7));
    writePng(tmp / "wider.png", 8193, 1, PNG_FORMAT_GRAY, std::vector<uint8_t>(8193, 7));
    writePng(tmp / "tall.png", 1, 8193, PNG_FORMAT_GRAY, std::vector<uint8_t>(8193, 7));
    EXPECT_EQ(load(tmp / "wide.png").width, 8192);
    EXPECT_TRUE(load(tmp / "wider.png").isEmpty());
    EXPECT_TRUE(load(tmp / "tall.png").isEmpty());

    // A one-pixel file whose header, with a correct checksum, declares
    // 8000 x 8000 pixels: refused before 256 MiB are allocated for it.
    writePng(tmp / "one.png", 1, 1, PNG_FORMAT_GRAY, {7});
    std::ifstream in(tmp / "one.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Eight signature bytes and four length bytes come before the chunk type, which puts IHDR at
    // 12, the width at 16 and the height at 20.
    ASSERT_EQ(bytes.substr(12, 4), "IHDR");
    for (int at : {16, 20}) {
        bytes[at] = 0;
        bytes[at + 1] = 0;
        // PNG stores numbers with the high byte first: 8000 is 0x1F40, so the four bytes are 0, 0,
        // 0x1F, 0x40. Both sides stay below 8192, so the limit on the sides cannot be what refuses
        // this image.
        bytes[at + 2] = static_cast<char>(8000 >> 8);
        bytes[at + 3] = static_cast<char>(8000 & 0xFF);
    }
    // The checksum covers the four type bytes and the 13 data bytes, 17 in all, but not the length
    // before them.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17);
    for (int i = 0; i < 4; ++i) {
        // The checksum follows at 12 + 17 = 29, high byte first, with shifts of 24, 16, 8 and 0.
        // With the old one left in place the file would be refused as damaged, and the size rule
        // would go untested.
        bytes[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    }
    TextureData image;
    AppPlatform_Linux::decodePNG(image, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_TRUE(image.isEmpty());
}

TEST(AppPlatform_LinuxTest, LinksOpenThroughTheDesktopAndStayOnThisMachineUnderTheLoopbackPolicy) {
    EnvironmentGuard environment;
    TempFolder tmp;
    AppPlatform_Linux platform(settingsIn(tmp));
    std::vector<std::string> opened;
    // The recorder takes the place of the desktop, so no browser opens during the test and each
    // link handed over can be compared.
    platform.setUriOpener([&](const std::string& link) {
        opened.push_back(link);
        return true;
    });

    environment.set("KUBRIN_FEEDBACK_URL", nullptr);
    EXPECT_EQ(platform.getFeedbackAddress(), "");
    environment.set("KUBRIN_FEEDBACK_URL", "http://localhost:8123/feedback");
    EXPECT_EQ(platform.getFeedbackAddress(), "http://localhost:8123/feedback");

    struct Case {
        const wchar_t* link;
        bool opensUnderPolicy;
    };
    const Case cases[] = {
        {L"http://127.0.0.1:8123/feedback", true},
        {L"https://localhost/feedback?from=start", true},
        {L"http://127.8.9.10/", true},
        {L"https://feedback.kubrin.invalid/form", false},
        {L"http://10.0.0.1/", false},
        {L"ftp://127.0.0.1/file", false},
        {L"file:///tmp/page.html", false},
        {L"not a link", false},
        {L"", false},
    };
    for (const bool policy : {true, false}) {
        // The variable is changed while the platform object exists, so the policy has to be read
        // at each openUri call and not once at the start.
        environment.set("KUBRIN_LOOPBACK_ONLY", policy ? "1" : nullptr);
        for (const Case& c : cases) {
            const std::string link = Util::toNarrow(c.link);
            SCOPED_TRACE(link + (policy ? " (loopback only)" : ""));
            opened.clear();
            platform.openUri(c.link);
            // Without the policy every link but the empty one goes to the
            // desktop, which judges it.
            const bool opens = policy ? c.opensUnderPolicy : !link.empty();
            // An allowed link arrives exactly once and unchanged; a refused one must not reach the
            // opener at all.
            EXPECT_EQ(opened, opens ? std::vector<std::string>{link} : std::vector<std::string>{});
        }
    }
}
