/*
 * Tests the shared parts of a platform through a small concrete subclass: its defaults, the
 * listener registry, image decoding and asset reading. Constructing a platform makes it the
 * current instance, and listeners built afterwards register themselves with it, so the order of
 * the local variables in these tests matters. Listener events go into one shared log, which makes
 * the order of calls visible. Image tests build TGA files byte by byte and compare the decoded
 * pixels.
 */
#include "Core/Platform/AppPlatform.h"

#include "Core/Platform/AppPlatformListener.h"
#include "support/FileFixtures.h"
#include "support/TempFolder.h"
#include "support/TestAppPlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The tests give asset and image paths whole.
class TestPlatform : public TestAppPlatform {
public:
    TestPlatform() : TestAppPlatform("") {}
};

// Records every event it receives as "<name>:<event>".
class RecordingListener : public AppPlatformListener {
public:
    // Uses the default base constructor, which registers the listener with the current platform if
    // there is one. The log is held by reference, so that several listeners can write to the same
    // one, and it has to outlive them.
    RecordingListener(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}

    void onLowMemory() override { log.push_back(name + ":low"); }
    void onAppSuspended() override { log.push_back(name + ":suspend"); }
    void onAppResumed() override { log.push_back(name + ":resume"); }
    void onAppFocusLost() override { log.push_back(name + ":lost"); }
    void onAppFocusGained() override { log.push_back(name + ":gained"); }

protected:
    // The tag picks the base constructor that does not register, for subclasses that are to be
    // added by hand.
    RecordingListener(Unregistered tag, std::string name, std::vector<std::string>& log)
        : AppPlatformListener(tag), name(std::move(name)), log(log) {}

private:
    std::string name;
    std::vector<std::string>& log;
};

// Like the application object: not registered until the host does it.
class LateListener : public RecordingListener {
public:
    LateListener(std::string name, std::vector<std::string>& log)
        : RecordingListener(Unregistered{}, std::move(name), log) {}
};

// An uncompressed TGA: `type` 2 for colour, 3 for grey; `descriptor` bit 5
// set for rows stored from the top. Pixels are stored as given (BGR(A)).
std::string makeTga(int width, int height, int bitsPerPixel, uint8_t type, uint8_t descriptor,
                    const std::string& pixels) {
    // A TGA header is 18 bytes. The fields left at zero mean no id text, no colour map and an
    // origin of 0, so the pixels follow the header directly.
    std::string header(18, '\0');
    header[2] = static_cast<char>(type);
    // Sizes are 16 bits with the low byte first: a width of 60000 (0xEA60) is stored as 0x60,
    // 0xEA.
    header[12] = static_cast<char>(width & 0xFF);
    header[13] = static_cast<char>(width >> 8);
    header[14] = static_cast<char>(height & 0xFF);
    header[15] = static_cast<char>(height >> 8);
    header[16] = static_cast<char>(bitsPerPixel);
    header[17] = static_cast<char>(descriptor);
    return header + pixels;
}

std::vector<uint8_t> bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) {
        out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

} // namespace

TEST(AppPlatformTest, BaseDefaults) {
    TestPlatform platform;
    // Construction alone makes the platform the current instance.
    EXPECT_EQ(AppPlatform::instance(), &platform);
    EXPECT_EQ(platform.getScreenWidth(), 854);
    EXPECT_EQ(platform.getScreenHeight(), 480);
    EXPECT_EQ(platform.getPixelsPerMillimeter(), 10.0f);
    EXPECT_EQ(platform.getPlatformStringVar(0), "<getPlatformStringVar NotImplemented>");
    EXPECT_EQ(platform.getPlatformStringVar(7), "<getPlatformStringVar NotImplemented>");
    EXPECT_FALSE(platform.isKeyboardVisible());
    EXPECT_FALSE(platform.isMouseGrabbed());
    EXPECT_TRUE(platform.isFeedbackAvailable());
    EXPECT_TRUE(platform.isNetworkEnabled(true));
    EXPECT_FALSE(platform.useDataDrivenScreens());
    EXPECT_FALSE(platform.useAlternateControllerGlyphs());
    EXPECT_FALSE(platform.useCenteredChat());
    EXPECT_EQ(platform.getAvailableMemory(), 0);
    EXPECT_TRUE(platform.getBroadcastAddresses().empty());

    // The base class only keeps the state here, so showing, hiding and grabbing can be read back
    // at once.
    platform.showKeyboard("text", 160, false);
    EXPECT_TRUE(platform.isKeyboardVisible());
    platform.hideKeyboard();
    EXPECT_FALSE(platform.isKeyboardVisible());
    platform.setMouseGrabbed(true);
    EXPECT_TRUE(platform.isMouseGrabbed());
}

TEST(AppPlatformTest, InstanceEndsWithThePlatform) {
    {
        TestPlatform platform;
        EXPECT_EQ(AppPlatform::instance(), &platform);
    }
    // The pointer is cleared on destruction; otherwise a later listener would try to register with
    // a dead platform.
    EXPECT_EQ(AppPlatform::instance(), nullptr);
}

TEST(AppPlatformTest, BroadcastOrders) {
    TestPlatform platform;
    std::vector<std::string> log;
    RecordingListener a("A", log);
    RecordingListener b("B", log);
    LateListener app("app", log);
    // Lower values are called first, so app goes ahead of a and b although it was added last.
    platform.addListener(app, 0.0f);

    platform._fireAppResumed();
    EXPECT_EQ(log, (std::vector<std::string>{"app:resume", "A:resume", "B:resume"}));

    log.clear();
    platform._fireAppSuspended();
    // Suspending goes through the listeners backwards, so the one resumed first is suspended last.
    // The same call then sends a low-memory round in the normal order.
    EXPECT_EQ(log, (std::vector<std::string>{"B:suspend", "A:suspend", "app:suspend", "app:low", "A:low",
                                             "B:low"}));

    log.clear();
    platform._fireLowMemory();
    EXPECT_EQ(log, (std::vector<std::string>{"app:low", "A:low", "B:low"}));

    log.clear();
    platform._fireAppFocusLost();
    // Losing focus lets go of the mouse, and gaining it grabs the mouse again.
    EXPECT_FALSE(platform.isMouseGrabbed());
    platform._fireAppFocusGained();
    EXPECT_EQ(log, (std::vector<std::string>{"app:lost", "A:lost", "B:lost", "app:gained", "A:gained",
                                             "B:gained"}));
    EXPECT_TRUE(platform.isMouseGrabbed());

    // Registering again moves a listener instead of adding a second entry.
    log.clear();
    // The new value puts a behind b, and a single "A:resume" in the log shows that the old entry
    // is gone.
    platform.addListener(a, 2.0f);
    platform._fireAppResumed();
    EXPECT_EQ(log, (std::vector<std::string>{"app:resume", "B:resume", "A:resume"}));
}

TEST(AppPlatformTest, DestroyedListenersHearNothing) {
    TestPlatform platform;
    std::vector<std::string> log;
    auto gone = std::make_unique<RecordingListener>("gone", log);
    RecordingListener stays("stays", log);
    // The destructor has to take the listener out of the registry, or the next event would go to
    // freed memory.
    gone.reset();
    platform._fireAppSuspended();
    EXPECT_EQ(log, (std::vector<std::string>{"stays:suspend", "stays:low"}));
    EXPECT_EQ(platform.getListeners().size(), 1u);

    // Never registered: its destruction changes nothing.
    { LateListener never("never", log); }
    EXPECT_EQ(platform.getListeners().size(), 1u);
}

TEST(AppPlatformTest, ListenerMayOutliveItsPlatform) {
    std::vector<std::string> log;
    auto platform = std::make_unique<TestPlatform>();
    RecordingListener listener("l", log);
    EXPECT_EQ(listener.getRegisteredPlatform(), platform.get());
    // The platform goes first here, so it has to clear the pointer its listeners keep. Without
    // that, the listener's own destructor would reach for a destroyed platform at the end of the
    // test.
    platform.reset();
    EXPECT_EQ(listener.getRegisteredPlatform(), nullptr);

    // Without a platform a listener starts unregistered.
    RecordingListener orphan("orphan", log);
    EXPECT_EQ(orphan.getRegisteredPlatform(), nullptr);
}

TEST(AppPlatformTest, LoadTgaKeepsTheChannelCount) {
    TempFolder tmp;
    TestPlatform platform;
    // Two pixels in one row, stored BGR and BGRA from the top.
    const std::string rgb =
        writeFile(tmp / "rgb.tga", makeTga(2, 1, 24, 2, 0x20, "\x03\x02\x01\x06\x05\x04"));
    // The descriptor 0x28 is bit 5 for rows from the top plus 8 in the low bits, the number of
    // alpha bits.
    const std::string rgba = writeFile(
        tmp / "rgba.tga", makeTga(2, 1, 32, 2, 0x28, std::string("\x03\x02\x01\x80\x06\x05\x04\xFF", 8)));
    // One column of two rows stored from the bottom: the bottom row comes first.
    const std::string flipped =
        writeFile(tmp / "up.tga", makeTga(1, 2, 24, 2, 0x00, "\x0B\x0B\x0B\x0A\x0A\x0A"));
    const std::string grey = writeFile(tmp / "grey.tga", makeTga(2, 1, 8, 3, 0x20, "\x10\x20"));

    TextureData image;
    platform.loadTGA(image, rgb);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.format, TextureFormat::RGB);
    // Red and blue change places: the stored bytes 3, 2, 1 come out as 1, 2, 3.
    EXPECT_EQ(image.pixels, bytes({1, 2, 3, 4, 5, 6}));

    // Cleared before each load, so that pixels left from the last one cannot make a failed load
    // pass.
    image = {};
    platform.loadTGA(image, rgba);
    EXPECT_EQ(image.format, TextureFormat::RGBA);
    EXPECT_EQ(image.pixels, bytes({1, 2, 3, 0x80, 4, 5, 6, 0xFF}));

    image = {};
    platform.loadTGA(image, flipped);
    EXPECT_EQ(image.height, 2);
    // The file starts with the bottom row of 0x0B bytes, but decoded images start with the top
    // row, so the 10s come first.
    EXPECT_EQ(image.pixels, bytes({10, 10, 10, 11, 11, 11}));

    // A grey file is widened, so the format always describes the bytes.
    image = {};
    platform.loadTGA(image, grey);
    EXPECT_EQ(image.format, TextureFormat::RGBA);
    EXPECT_EQ(image.pixels, bytes({0x10, 0x10, 0x10, 0xFF, 0x20, 0x20, 0x20, 0xFF}));

    // A missing file and one that is no image are both reported only by an image that stays empty;
    // nothing is thrown.
    for (const std::string& bad : {tmp / "missing.tga", writeFile(tmp / "junk.tga", "not an image")}) {
        TextureData empty;
        platform.loadTGA(empty, bad);
        EXPECT_TRUE(empty.isEmpty()) << bad;
        EXPECT_EQ(empty.width, 0);
    }
}

TEST(AppPlatformTest, LoadImagePicksTheDecoderByThePathsText) {
    TempFolder tmp;
    TestPlatform platform;
    // The folder ends in a slash because names are simply appended to it.
    platform.imageFolder = tmp.path + "/images/";
    writeFile(tmp / "images/b.tga", makeTga(1, 1, 24, 2, 0x20, "\x01\x02\x03"));
    // The content is a valid TGA, so the empty result further down shows that the name decides and
    // not the bytes.
    writeFile(tmp / "images/c.bmp", makeTga(1, 1, 24, 2, 0x20, "\x01\x02\x03"));

    TextureData image;
    // The name ends in .tga but contains .png, and that is enough to send it to the PNG loader,
    // which records the full path.
    platform.loadImage(image, "a.png.tga", true);
    EXPECT_EQ(platform.pngPaths, (std::vector<std::string>{tmp.path + "/images/a.png.tga"}));

    EXPECT_EQ(platform.loadTexture("b.tga", true).pixels, bytes({3, 2, 1}));
    EXPECT_TRUE(platform.loadTexture("c.bmp", true).isEmpty());
    EXPECT_EQ(platform.pngPaths.size(), 1u);

    // Outside the images folder the name is the path.
    EXPECT_EQ(platform.loadTexture(tmp / "images/b.tga", false).pixels, bytes({3, 2, 1}));
}

TEST(AppPlatformTest, ReadAssetFile) {
    TempFolder tmp;
    TestPlatform platform;
    // The explicit length keeps the zero byte in the middle and what follows it. The "\r\n" and
    // 0xFF would show any text conversion or early stop while reading.
    const std::string content("line\r\n\0binary\xFF", 14);
    EXPECT_EQ(platform.readAssetFile(writeFile(tmp / "a.bin", content)), content);
    EXPECT_EQ(platform.readAssetFile(writeFile(tmp / "empty", "")), "");
    // An empty file and a missing one give the same result, so a caller cannot tell them apart.
    EXPECT_EQ(platform.readAssetFile(tmp / "missing"), "");
}

TEST(AppPlatformTest, ListAssetFilesIsSortedAndSkipsFolders) {
    TempFolder tmp;
    TestPlatform platform;
    const std::string folder = tmp / "img";
    writeFile(tmp / "img/b.png", "b");
    writeFile(tmp / "img/a.png", "a");
    writeFile(tmp / "img/c.txt", "c");
    // A folder whose name matches the extension; neither it nor the file inside may be listed.
    writeFile(tmp / "img/d.png/inner.png", "d");
    writeFile(tmp / "img/e.PNG", "e");

    // The extension is given without its dot and matched by case, so e.PNG is left out.
    EXPECT_EQ(platform.listAssetFiles(folder, "png"),
              (std::set<std::string>{folder + "/a.png", folder + "/b.png"}));
    // An empty extension lets every file through, though still no folders.
    EXPECT_EQ(
        platform.listAssetFiles(folder, ""),
        (std::set<std::string>{folder + "/a.png", folder + "/b.png", folder + "/c.txt", folder + "/e.PNG"}));
    EXPECT_TRUE(platform.listAssetFiles(tmp / "missing", "png").empty());
}

TEST(AppPlatformTest, TgaLargerThanItsFileOrTheLimitIsRefused) {
    // Header only, or with too few bytes for what it declares.
    struct Case {
        int width;
        int height;
        int type;
        size_t dataBytes;
        bool loads;
    };
    // The 8192 and 8193 rows come with all their data, so only the limit on a side decides them.
    // At 3 bytes a pixel, 60000 x 60000 declares 10.8 billion bytes, which is also more than 32
    // bits can count.
    const Case cases[] = {
        {2, 2, 2, 12, true},  // 2 x 2 RGB, every byte there
        {2, 2, 2, 11, false}, // one byte short
        {8192, 1, 2, 8192 * 3, true},  {8193, 1, 2, 8193 * 3, false},
        {1, 8193, 2, 8193 * 3, false}, {60000, 60000, 2, 30, false}, // gigabytes declared, 30 bytes given
        {60000, 60000, 10, 30, false}, // run-length: 30 bytes give at most a few hundred pixels
        {4, 4, 10, 4, true},           // one packet of 16 pixels
    };
    for (const Case& c : cases) {
        std::string data(c.dataBytes, '\x40');
        if (c.type == 10 && c.dataBytes == 4) {
            // In the packet byte 0x8F the top bit means repeat and the low seven bits hold the
            // count less one: 15 + 1 = 16 pixels, exactly 4 x 4.
            data = std::string("\x8F\x01\x02\x03", 4); // repeat the next pixel 16 times
        }
        const std::string file = makeTga(c.width, c.height, 24, c.type, 0x20, data);
        TextureData image;
        // Called without any platform object, on bytes in memory, so no file access takes part.
        AppPlatform::decodeTGA(image, reinterpret_cast<const uint8_t*>(file.data()), file.size());
        EXPECT_EQ(!image.isEmpty(), c.loads) << c.width << "x" << c.height << " type " << c.type;
    }
}
