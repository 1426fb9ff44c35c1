#include "linux/WindowHost_Linux.h"

#include "Core/Debug/Log.h"
#include "client/ClientFactory.h"
#include "client/KubrinClient.h"
#include "support/Deadline.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// D-Bus keeps the buffers of the connection SDL opens to the process's end
// (SDL 2.26 never shuts D-Bus down): the leak checker of this test program
// is told so.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

// Sets `flag` when the test has not ended it by the deadline.
class Watchdog {
public:
    explicit Watchdog(std::atomic<bool>& flag)
        : thread([this, &flag] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!done.wait_for(lock, Deadline::kLimit, [this] { return finished; })) {
                  flag.store(true);
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        done.notify_all();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread thread;
};

// The window's shown frame as a PNG, top row first.
void writeWindowPng(int width, int height, const std::string& path) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glReadBuffer(GL_BACK);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const auto stride = -static_cast<png_int_32>(width * 4); // GL's rows run bottom-up
    EXPECT_NE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), stride, nullptr), 0);
}

} // namespace

// Under Xvfb: the window opens with a GL 3.3 core context, the client
// starts over it with the window's size, frames run for a few seconds, and
// the quit flag ends the loop cleanly; nothing tries to leave the machine.
TEST(WindowHost_LinuxTest, RendersFramesUntilTheQuitFlag) {
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    TempFolder storage;
    std::vector<std::string> logLines;
    std::mutex logMutex;
    Log::Sink previous = Log::setSink([&](std::string_view line) {
        const std::lock_guard<std::mutex> lock(logMutex);
        logLines.emplace_back(line);
    });

    std::atomic<bool> stop{false};
    WindowHost_Linux::Options options;
    options.platform.storageRoot = storage.path;
    options.stop = &stop;
    int frames = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    std::string renderer;
    std::chrono::steady_clock::time_point first;
    options.afterFrame = [&](AppMain_Linux& main) {
        const auto now = std::chrono::steady_clock::now();
        if (frames++ == 0) {
            XvfbDisplay::keepGLDriversLoaded();
            first = now;
            auto& client = dynamic_cast<KubrinClient&>(main.getApp());
            clientWidth = client.getWidth();
            clientHeight = client.getHeight();
            renderer = main.getPlatform().getGraphicsRenderer();
        }
        if (now - first >= std::chrono::seconds(3)) {
            writeWindowPng(clientWidth, clientHeight, "window_host_frame_test.png");
            main.quit();
        }
    };
    int status = -1;
    {
        Watchdog watchdog(stop);
        status = WindowHost_Linux::run([] { return std::make_unique<KubrinClient>(0, nullptr); }, options);
    }
    Log::setSink(std::move(previous));

    EXPECT_EQ(status, 0);
    EXPECT_FALSE(stop.load()) << "the window did not quit within the deadline";
    EXPECT_GE(frames, 5);
    EXPECT_EQ(clientWidth, 854);
    EXPECT_EQ(clientHeight, 480);
    EXPECT_FALSE(renderer.empty());
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find("refused"), std::string::npos) << line;
    }
}

// The stop flag (what SIGINT and SIGTERM set) and closing the window quit
// as the client's own quit does: the frame after the request still runs.
TEST(WindowHost_LinuxTest, TheStopFlagAndClosingTheWindowQuit) {
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    for (const bool byClosing : {false, true}) {
        SCOPED_TRACE(byClosing ? "closed" : "stop flag");
        TempFolder storage;
        std::atomic<bool> stop{false};
        WindowHost_Linux::Options options;
        options.platform.storageRoot = storage.path;
        options.stop = &stop;
        int frames = 0;
        options.afterFrame = [&](AppMain_Linux&) {
            XvfbDisplay::keepGLDriversLoaded();
            if (++frames == 3) {
                if (byClosing) {
                    SDL_Event event{};
                    event.type = SDL_QUIT;
                    SDL_PushEvent(&event);
                } else {
                    stop.store(true);
                }
            }
        };
        Watchdog watchdog(stop);
        EXPECT_EQ(WindowHost_Linux::run([] { return std::make_unique<KubrinClient>(0, nullptr); }, options),
                  0);
        EXPECT_EQ(frames, 4);
    }
}
