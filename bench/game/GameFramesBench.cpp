// The whole game as the window runs it: the real client from its own
// factory over the data folder, the window host's app main object and its
// frame (clear, update, present), but on a headless OpenGL 3.3 context of
// Mesa's llvmpipe through EGL instead of a window. The world is a new
// generated one in creative mode at the client's default render distance,
// kept in a temporary folder.
//
//   build/bench/bench/bench_game [--frames=N] [--no-driver-timing]
//                                [--frame-log=FILE]
//
// --frames: frames of each repetition (600); --no-driver-timing: the GL
// entry points are left alone, for frame figures without the clock
// readings (and without the driver's share); --frame-log: one line for
// each frame of the moving cases (case, start and end of the frame's work
// in CLOCK_MONOTONIC seconds, frame CPU and own work in ms, meshes built in
// the frame, builds out after it, draw calls, timed GL calls), to pick the
// slow frames out of a profile recorded with `perf record -k mono`.
//
// Frames are paced to 60 Hz as the window host paces them. Figures, as
// counters:
// - WorldLoad: seconds from entering a new world to a full view (for five
//   frames no hole, as below, no build out and the visibility walk reaching
//   no further), the chunks loaded then, the heap per loaded chunk (its
//   meshes and everything else of the world included) and the mesh bytes
//   per loaded chunk.
// - StandStill: frame-thread CPU per frame (median, 99th percentile), its
//   share inside the GL driver's entry points (draws, buffer and texture
//   uploads, clears, flushes; the thread-clock readings that time them are
//   taken out of both, at each frame's own price of a reading), the rest
//   as the game's own work, the
//   llvmpipe threads' CPU per frame, draw calls and vertices per frame, and
//   the visible chunks still without a mesh in the view's outer band (the
//   last 32 blocks) at the end, with those whose terrain the player's
//   region does not hold.
// - Walk and Fly in a straight line at the top speed (sprinting; flying
//   while sprinting): hitches (frames longer than twice the median) per
//   1000 frames, frames whose work took longer than the 60 Hz period and
//   the longest, chunks meshed a second, frames with a hole (a visible
//   chunk inside the view, more than two chunks in from its edge, without
//   a mesh) and the nearest such chunk as a fraction of the view.
// - WalkWhileSaving: the walk, with the world's periodic save begun at the
//   start of each repetition: the frames it took, those over the period
//   and the longest, and the seconds until it was on the disk.
//   Repetitions go on from where the last one stopped.

#include "Renderer/HAL/GL/EGLOffscreenSurface.h"
#include "Renderer/HAL/GL/RenderContextGL.h"
#include "Renderer/RenderDevice.h"
#include "client/ClientFactory.h"
#include "client/KubrinClient.h"
#include "client/StartupDataCheck.h"
#include "client/input/KubrinInputHandler.h"
#include "client/input/MoveInputHandler.h"
#include "client/player/LocalPlayer.h"
#include "client/renderer/LevelRenderer.h"
#include "client/renderer/RenderChunk.h"
#include "linux/AppMain_Linux.h"
#include "linux/AppPlatform_Linux.h"
#include "linux/DeviceResources.h"
#include "linux/GamePadPoller.h"
#include "linux/PlatformInput_Linux.h"
#include "world/level/Level.h"
#include "world/level/LevelSettings.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/PlayerChunkSource.h"
#include "world/level/dimension/Dimension.h"

#include <benchmark/benchmark.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

constexpr int32_t kWidth = 854;
constexpr int32_t kHeight = 480;
constexpr uint32_t kSeed = 20261228;
constexpr double kFramePeriodS = 1.0 / 60.0;
constexpr double kLoadLimitS = 180.0;
// Chunks farther in from the view's edge than this must have their meshes.
constexpr float kEdgeBlocks = 32.0f;
// Eye height of the flight, above most of the terrain.
constexpr float kFlightHeight = 120.0f;

int gFrames = 600;
bool gTimeDriver = true;
std::ofstream gFrameLog;

uint64_t threadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

double wallS() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

size_t heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// CPU time of the process's llvmpipe rasteriser threads, from their
// schedstat (nanoseconds on a CPU).
uint64_t rasterThreadsNs() {
    uint64_t total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("llvmpipe", 0) != 0) {
            continue;
        }
        std::ifstream stat(task.path() / "schedstat");
        uint64_t ns = 0;
        if (stat >> ns) {
            total += ns;
        }
    }
    return total;
}

// Frame-thread CPU spent inside the GL entry points that do the driver's
// work: libepoxy calls through one pointer per function, and each of these
// is pointed at a wrapper that times the real one.
uint64_t gDriverNs = 0;
uint64_t gDriverCalls = 0;

template <auto* Slot, typename Pointer>
struct TimedEntry;

template <auto* Slot, typename R, typename... A>
struct TimedEntry<Slot, R (*)(A...)> {
    static inline R (*real)(A...) = nullptr;
    static R call(A... args) {
        ++gDriverCalls;
        const uint64_t start = threadCpuNs();
        if constexpr (std::is_void_v<R>) {
            real(args...);
            gDriverNs += threadCpuNs() - start;
        } else {
            R result = real(args...);
            gDriverNs += threadCpuNs() - start;
            return result;
        }
    }
    static bool install(const char* name) {
        real = reinterpret_cast<R (*)(A...)>(eglGetProcAddress(name));
        if (real == nullptr) {
            return false;
        }
        *Slot = &call;
        return true;
    }
};

#define KUBRIN_TIME_GL(name)                                                                                 \
    TimedEntry<&epoxy_##name, std::remove_reference_t<decltype(epoxy_##name)>>::install(#name)

bool timeDriverEntries() {
    bool all = true;
    all &= KUBRIN_TIME_GL(glDrawElements);
    all &= KUBRIN_TIME_GL(glDrawArrays);
    all &= KUBRIN_TIME_GL(glBufferData);
    all &= KUBRIN_TIME_GL(glBufferSubData);
    all &= KUBRIN_TIME_GL(glMapBufferRange);
    all &= KUBRIN_TIME_GL(glUnmapBuffer);
    all &= KUBRIN_TIME_GL(glTexImage2D);
    all &= KUBRIN_TIME_GL(glTexSubImage2D);
    all &= KUBRIN_TIME_GL(glGenerateMipmap);
    all &= KUBRIN_TIME_GL(glClear);
    all &= KUBRIN_TIME_GL(glFlush);
    all &= KUBRIN_TIME_GL(glFinish);
    return all;
}

// CPU of one reading of the thread's clock, over `reads` readings. Each
// timed call reads it twice: once counted with the driver's share and once
// with the rest.
double clockReadNs(int reads = 20000) {
    const uint64_t start = threadCpuNs();
    for (int i = 0; i < reads; ++i) {
        benchmark::DoNotOptimize(threadCpuNs());
    }
    return static_cast<double>(threadCpuNs() - start) / reads;
}

// Readings that price the clock again after every frame: a reading costs a
// system call, whose price follows the machine's speed from one frame to the
// next (about 0.3 ms).
constexpr int kFrameClockReads = 256;

class NoGamePad : public GamePadStateSource {
public:
    bool read(GamePadState&) override { return false; }
};

std::string glText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? std::string(text) : std::string();
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

// The chunks the frame's visibility walk reached that have no mesh yet,
// inside the view's inner part.
struct ViewGaps {
    int32_t holes = 0;
    // Holes whose terrain the player's region does not hold yet.
    int32_t withoutTerrain = 0;
    // Chunks the walk reached.
    int32_t visible = 0;
    // Visible chunks without a mesh in the view's outer band, and those of
    // them whose terrain the region does not hold yet.
    int32_t edge = 0;
    int32_t edgeWithoutTerrain = 0;
    // Horizontal distance of the nearest one, in blocks; the view's
    // distance when there is none.
    float nearest = 0.0f;
};

ViewGaps findGaps(LevelRenderer& renderer, TileSource* region, const Vec3& camera) {
    ViewGaps gaps;
    const auto view = static_cast<float>(renderer.renderDistance);
    gaps.nearest = view;
    for (RenderChunkHandle& cell : renderer.grid.cells) {
        if (!cell || !cell->visible || cell->visitStamp != renderer.frameCount) {
            continue;
        }
        ++gaps.visible;
        const RenderChunk::BuildState state = cell->getState();
        if (state == RenderChunk::Built || state == RenderChunk::Empty || cell->hasBeenBuilt) {
            continue;
        }
        const float dx = static_cast<float>(cell->center.x) - camera.x;
        const float dz = static_cast<float>(cell->center.z) - camera.z;
        const float distance = std::sqrt(dx * dx + dz * dz);
        gaps.nearest = std::min(gaps.nearest, distance);
        const bool withoutTerrain = region == nullptr || !region->hasChunksAt(cell->chunkArea);
        if (distance < view - kEdgeBlocks) {
            ++gaps.holes;
            gaps.withoutTerrain += withoutTerrain ? 1 : 0;
        } else {
            ++gaps.edge;
            gaps.edgeWithoutTerrain += withoutTerrain ? 1 : 0;
        }
    }
    return gaps;
}

// The process's one game: the headless context, the device, the app main
// object with the real client, and a storage folder of its own.
class Game {
public:
    // Opened at the first call; null when it could not be.
    static Game* get() {
        if (!tried) {
            tried = true;
            auto made = std::make_unique<Game>();
            if (made->open()) {
                instance = std::move(made);
            }
        }
        return instance.get();
    }
    static void close() { instance.reset(); }

    ~Game() {
        app.reset();
        device.reset();
        if (zge::RenderDevice::hasInstance()) {
            zge::RenderDevice::destroyInstance();
        }
        surface.reset();
        std::error_code error;
        std::filesystem::remove_all(storage, error);
    }

    // One frame as the window host runs it, paced to 60 Hz.
    struct FrameCost {
        // The frame's work, steady clock seconds.
        double startS = 0.0;
        double workEndS = 0.0;
        double wallS = 0.0;
        uint64_t cpuNs = 0;
        uint64_t driverNs = 0;
        uint64_t driverCalls = 0;
        uint64_t draws = 0;
        uint64_t vertices = 0;
        // One clock reading's CPU, measured right after the frame's work
        // (0 when the driver is not timed).
        double clockNs = 0.0;
    };
    FrameCost frame() {
        FrameCost cost;
        const uint64_t draws = context->getDrawCount();
        const uint64_t vertices = context->getDrawnVertexCount();
        const uint64_t driver = gDriverNs;
        const uint64_t calls = gDriverCalls;
        const double start = wallS();
        const uint64_t cpu = threadCpuNs();
        device->beginFrame();
        app->update();
        context->swapBuffers();
        cost.cpuNs = threadCpuNs() - cpu;
        cost.startS = start;
        cost.workEndS = wallS();
        cost.driverNs = gDriverNs - driver;
        cost.driverCalls = gDriverCalls - calls;
        cost.draws = context->getDrawCount() - draws;
        cost.vertices = context->getDrawnVertexCount() - vertices;
        if (driverTimed) {
            cost.clockNs = clockReadNs(kFrameClockReads);
        }
        const double rest = kFramePeriodS - (wallS() - last);
        if (rest > kFramePeriodS / 8.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(rest));
        }
        const double end = wallS();
        cost.wallS = end - start;
        last = end;
        return cost;
    }

    KubrinClient& client() { return static_cast<KubrinClient&>(app->getApp()); }
    LocalPlayer* player() { return dynamic_cast<LocalPlayer*>(client().getLocalPlayer()); }
    LevelRenderer& renderer() { return *client().getLevelRenderer(); }
    bool inWorld() { return client().getLevel() != nullptr; }

    // Leaves any world, then enters a new one and runs frames until the
    // view is full. False (with `error`) when that did not happen in time.
    bool enterNewWorld(std::string& error) {
        if (inWorld()) {
            client().leaveGame(true);
            for (int i = 0; i < 600 && inWorld(); ++i) {
                frame();
            }
            if (inWorld()) {
                error = "the last world was not left";
                return false;
            }
        }
        ++worlds;
        heapBefore = heapBytes();
        LevelSettings settings;
        settings.seed = static_cast<int32_t>(kSeed);
        settings.gameType = 1;
        settings.generator = GeneratorType::Infinite;
        enteredAt = wallS();
        client().startGame("bench-" + std::to_string(worlds), "Ada's Bench " + std::to_string(worlds),
                           settings);
        // Full: no hole, no build out and the walk reaching no further,
        // for a few frames in a row.
        int fullFrames = 0;
        int32_t reached = 0;
        while (fullFrames < 5) {
            frame();
            if (wallS() - enteredAt > kLoadLimitS) {
                error = "no full view within " + std::to_string(static_cast<int>(kLoadLimitS)) + " s";
                return false;
            }
            LocalPlayer* local = player();
            if (local == nullptr || local->loadingState != LocalPlayer::kReady ||
                client().getScreen() != nullptr || renderer().getMeshesBuilt() == 0) {
                fullFrames = 0;
                continue;
            }
            const ViewGaps gaps = findGaps(renderer(), local->region, local->getPos());
            const bool full =
                gaps.holes == 0 && renderer().getBuildsInFlight() == 0 && gaps.visible == reached;
            reached = gaps.visible;
            fullFrames = full ? fullFrames + 1 : 0;
        }
        fullAt = wallS();
        return true;
    }

    // Bytes of the vertex and index buffers of the render chunks' meshes.
    size_t meshBytes() {
        size_t bytes = 0;
        for (RenderChunkHandle& cell : renderer().grid.cells) {
            if (cell) {
                bytes += cell->mesh.getVertexBuffer().getSize() + cell->mesh.getIndexBuffer().getSize();
            }
        }
        return bytes;
    }

    size_t loadedChunks() {
        LocalPlayer* local = player();
        if (local == nullptr || local->region == nullptr) {
            return 0;
        }
        return local->region->dimension->getChunkSource().getStoredChunks().size();
    }

    MoveInputHandler& moveInput() { return client().getInputHandler()->getMoveInput(); }

    double enteredAt = 0.0;
    double fullAt = 0.0;
    size_t heapBefore = 0;
    bool driverTimed = false;
    double clockNs = 0.0;

private:
    bool open() {
        surface = zge::EGLOffscreenSurface::create();
        if (surface == nullptr) {
            std::cerr << "bench_game: no headless OpenGL 3.3 context" << std::endl;
            return false;
        }
        char pattern[] = "/tmp/kubrin-bench-game-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return false;
        }
        storage = pattern;
        zge::RenderDevice::setInstance(std::make_unique<zge::RenderDevice>());
        context = zge::RenderDevice::getInstance()->getRenderContext();
        context->createDeviceResources(*surface);
        if (!context->hasDevice()) {
            std::cerr << "bench_game: the context is not 3.3 core" << std::endl;
            return false;
        }
        device = std::make_unique<DeviceResources>(*context);
        device->setAdapter(glText(GL_RENDERER), 0, glText(GL_VENDOR), 1920, 1080);
        AppPlatform_Linux::Settings settings;
        settings.storageRoot = storage;
        auto platform = std::make_unique<AppPlatform_Linux>(settings);
        platform->setGraphics(glText(GL_VERSION), device->getAdapterDescription(), device->getVendorName());
        platform->setScreenSize(device->getDisplayLongSide(), device->getDisplayShortSide());
        const std::vector<StartupDataCheck::Problem> problems = StartupDataCheck::run(*platform);
        for (const StartupDataCheck::Problem& problem : problems) {
            std::cerr << StartupDataCheck::describe(problem) << std::endl;
        }
        if (StartupDataCheck::anyEssential(problems)) {
            std::cerr << "bench_game: the data folder " << platform->getAssetRoot()
                      << " is incomplete (make build)" << std::endl;
            return false;
        }
        device->setWindow(kWidth, kHeight, 1.0f, 1.0f);
        app = std::make_unique<AppMain_Linux>(
            std::move(platform), std::make_unique<PlatformInput_Linux>(std::make_unique<NoGamePad>()),
            [] { return std::make_unique<KubrinClient>(0, nullptr); });
        app->getPlatform().setDisplayMetrics(96.0f, 96.0f, device->getScaleX(), 1.0f);
        app->onWindowSizeChanged(kWidth, kHeight, device->getScaleX(), device->getScaleY());
        app->setReady();
        last = wallS();
        // The start menu's first frames resolve every entry point once.
        for (int i = 0; i < 10; ++i) {
            frame();
        }
        driverTimed = gTimeDriver && timeDriverEntries();
        clockNs = clockReadNs();
        return true;
    }

    static inline std::unique_ptr<Game> instance;
    static inline bool tried = false;

    std::unique_ptr<zge::EGLOffscreenSurface> surface;
    zge::RenderContextGL* context = nullptr;
    std::unique_ptr<DeviceResources> device;
    std::unique_ptr<AppMain_Linux> app;
    std::string storage;
    int worlds = 0;
    double last = 0.0;
};

Game* gameOrSkip(benchmark::State& state) {
    Game* game = Game::get();
    if (game == nullptr) {
        state.SkipWithError("the game could not start headless");
    }
    return game;
}

bool ensureWorld(benchmark::State& state, Game& game) {
    if (game.inWorld() && game.player() != nullptr) {
        return true;
    }
    std::string error;
    if (!game.enterNewWorld(error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

void BM_WorldLoad(benchmark::State& state) {
    Game* game = gameOrSkip(state);
    if (game == nullptr) {
        return;
    }
    for (auto _ : state) {
        std::string error;
        if (!game->enterNewWorld(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(game->fullAt - game->enteredAt);
    }
    const size_t chunks = game->loadedChunks();
    const size_t heap = heapBytes();
    state.counters["load_s"] = game->fullAt - game->enteredAt;
    state.counters["loaded_chunks"] = static_cast<double>(chunks);
    state.counters["render_distance"] = static_cast<double>(game->renderer().renderDistance);
    if (LocalPlayer* local = game->player(); local != nullptr && local->viewArea != nullptr) {
        state.counters["region_radius"] = static_cast<double>(local->viewArea->radius);
    }
    if (chunks > 0) {
        state.counters["mesh_kib_per_chunk"] =
            static_cast<double>(game->meshBytes()) / 1024.0 / static_cast<double>(chunks);
    }
    if (chunks > 0 && heap > game->heapBefore) {
        state.counters["heap_kib_per_chunk"] =
            static_cast<double>(heap - game->heapBefore) / 1024.0 / static_cast<double>(chunks);
    }
}

// The frame-thread figures of a run of frames.
struct FrameSeries {
    std::vector<double> wallMs;
    // The frame's work, its pacing left out.
    std::vector<double> workMs;
    std::vector<double> cpuMs;
    std::vector<double> ownMs;
    std::vector<double> driverMs;
    std::vector<double> timedCalls;
    std::vector<double> draws;
    std::vector<double> vertices;

    // The clock readings of the timed calls are taken out of both shares.
    // The clock readings of the timed calls come out at the frame's own
    // price of a reading, or else at `clockNs`.
    void add(const Game::FrameCost& cost, double clockNs) {
        const double perReading = cost.clockNs > 0.0 ? cost.clockNs : clockNs;
        const double readings = static_cast<double>(cost.driverCalls) * perReading;
        const double cpu = std::max(static_cast<double>(cost.cpuNs) - 2.0 * readings, 0.0);
        const double driver = std::max(static_cast<double>(cost.driverNs) - readings, 0.0);
        wallMs.push_back(cost.wallS * 1000.0);
        workMs.push_back((cost.workEndS - cost.startS) * 1000.0);
        cpuMs.push_back(cpu / 1e6);
        driverMs.push_back(driver / 1e6);
        ownMs.push_back(std::max(cpu - driver, 0.0) / 1e6);
        timedCalls.push_back(static_cast<double>(cost.driverCalls));
        draws.push_back(static_cast<double>(cost.draws));
        vertices.push_back(static_cast<double>(cost.vertices));
    }
    void report(benchmark::State& state, bool driverTimed) const {
        state.counters["frame_wall_ms_median"] = percentile(wallMs, 0.5);
        state.counters["frame_cpu_ms_median"] = percentile(cpuMs, 0.5);
        state.counters["frame_cpu_ms_p99"] = percentile(cpuMs, 0.99);
        if (driverTimed) {
            state.counters["gl_driver_ms_median"] = percentile(driverMs, 0.5);
            state.counters["own_cpu_ms_median"] = percentile(ownMs, 0.5);
            state.counters["own_cpu_ms_p99"] = percentile(ownMs, 0.99);
            state.counters["gl_calls_timed"] = percentile(timedCalls, 0.5);
        }
        state.counters["draw_calls"] = percentile(draws, 0.5);
        state.counters["vertices"] = percentile(vertices, 0.5);
    }
    int hitches() const {
        const double median = percentile(wallMs, 0.5);
        return static_cast<int>(
            std::count_if(wallMs.begin(), wallMs.end(), [&](double ms) { return ms > 2.0 * median; }));
    }
};

void BM_StandStill(benchmark::State& state) {
    Game* game = gameOrSkip(state);
    if (game == nullptr || !ensureWorld(state, *game)) {
        return;
    }
    LocalPlayer& player = *game->player();
    game->moveInput().clearMovement();
    game->moveInput().sprintHeld = false;
    game->moveInput().jumpHeld = false;
    FrameSeries series;
    uint64_t rasterNs = 0;
    for (auto _ : state) {
        const uint64_t raster = rasterThreadsNs();
        const double start = wallS();
        for (int i = 0; i < gFrames; ++i) {
            player.xRot = player.xRotO = 10.0f;
            series.add(game->frame(), game->clockNs);
        }
        rasterNs = rasterThreadsNs() - raster;
        state.SetIterationTime(wallS() - start);
    }
    series.report(state, game->driverTimed);
    const ViewGaps gaps = findGaps(game->renderer(), player.region, player.getPos());
    state.counters["edge_unmeshed"] = gaps.edge;
    state.counters["edge_unmeshed_without_terrain"] = gaps.edgeWithoutTerrain;
    state.counters["clock_read_ns"] = game->clockNs;
    state.counters["raster_threads_cpu_ms"] = static_cast<double>(rasterNs) / 1e6 / gFrames;
    state.counters["frames"] = gFrames;
}

// Straight on at the top speed; flying or on foot; with `save`, the
// world's periodic save begins at the first frame of each repetition.
void runStraight(benchmark::State& state, bool fly, bool save = false) {
    Game* game = gameOrSkip(state);
    if (game == nullptr || !ensureWorld(state, *game)) {
        return;
    }
    LocalPlayer& player = *game->player();
    MoveInputHandler& move = game->moveInput();
    if (fly) {
        player.abilities.flying = true;
        const Vec3 at = player.getPos();
        if (at.y < kFlightHeight) {
            player.setPos(Vec3(at.x, kFlightHeight, at.z));
        }
    }
    FrameSeries series;
    ViewGaps worst;
    int holeFrames = 0;
    int terrainHoleFrames = 0;
    // A wall, a trunk or a peak can stop the player: after half a second
    // without headway the player is set down two blocks aside, on the
    // ground or (flying) above it.
    int detours = 0;
    double meshedPerS = 0.0;
    double speed = 0.0;
    // The frames while the save was under way: their work (not the pacing).
    std::vector<double> savingWorkMs;
    std::vector<double> savingOwnMs;
    std::vector<double> savingS;
    for (auto _ : state) {
        if (save) {
            game->client().beginSave();
        }
        const double saveStart = wallS();
        bool saving = save;
        player.abilities.flying = fly;
        const Vec3 from = player.getPos();
        const uint64_t meshed = game->renderer().getMeshesBuilt();
        const double start = wallS();
        worst.nearest = static_cast<float>(game->renderer().renderDistance);
        Vec3 headway = from;
        double headwayAt = start;
        for (int i = 0; i < gFrames; ++i) {
            player.abilities.flying = fly;
            player.yRot = player.yRotO = -90.0f;
            player.xRot = player.xRotO = 10.0f;
            move.upHeld = true;
            move.sprintHeld = true;
            move.jumpHeld = !fly;
            const uint64_t builtBefore = game->renderer().getMeshesBuilt();
            const Game::FrameCost cost = game->frame();
            series.add(cost, game->clockNs);
            if (saving) {
                savingWorkMs.push_back((cost.workEndS - cost.startS) * 1000.0);
                savingOwnMs.push_back(series.ownMs.back());
                if (!game->client().isSaving()) {
                    saving = false;
                    savingS.push_back(wallS() - saveStart);
                }
            }
            if (gFrameLog.is_open()) {
                gFrameLog << (fly ? "fly " : "walk ") << std::fixed << std::setprecision(6) << cost.startS
                          << ' ' << cost.workEndS << ' ' << std::setprecision(3) << series.cpuMs.back() << ' '
                          << series.ownMs.back() << ' ' << game->renderer().getMeshesBuilt() - builtBefore
                          << ' ' << game->renderer().getBuildsInFlight() << ' ' << cost.draws << ' '
                          << cost.driverCalls << '\n';
            }
            const Vec3 at = player.getPos();
            if (std::abs(at.x - headway.x) > 1.5f) {
                headway = at;
                headwayAt = wallS();
            } else if (wallS() - headwayAt > 0.5 && player.region != nullptr) {
                const int x = static_cast<int>(std::floor(at.x));
                const int z = static_cast<int>(std::floor(at.z)) + 2;
                const float ground = static_cast<float>(player.region->getHeightmap(x, z)) + 2.2f;
                player.setPos(Vec3(at.x, fly ? std::max(ground + 4.0f, kFlightHeight) : ground,
                                   static_cast<float>(z) + 0.5f));
                ++detours;
                headwayAt = wallS();
            }
            const ViewGaps gaps = findGaps(game->renderer(), player.region, player.getPos());
            holeFrames += gaps.holes > 0 ? 1 : 0;
            terrainHoleFrames += gaps.withoutTerrain > 0 ? 1 : 0;
            worst.holes = std::max(worst.holes, gaps.holes);
            worst.nearest = std::min(worst.nearest, gaps.nearest);
        }
        const double seconds = wallS() - start;
        state.SetIterationTime(seconds);
        meshedPerS = static_cast<double>(game->renderer().getMeshesBuilt() - meshed) / seconds;
        const Vec3 to = player.getPos();
        speed = std::sqrt((to.x - from.x) * (to.x - from.x) + (to.z - from.z) * (to.z - from.z)) / seconds;
    }
    move.clearMovement();
    move.sprintHeld = false;
    move.jumpHeld = false;
    series.report(state, game->driverTimed);
    state.counters["hitches_per_1000"] =
        1000.0 * series.hitches() / static_cast<double>(series.wallMs.size());
    state.counters["chunks_meshed_per_s"] = meshedPerS;
    state.counters["hole_frames"] = holeFrames;
    state.counters["hole_frames_without_terrain"] = terrainHoleFrames;
    state.counters["detours"] = detours;
    state.counters["max_holes"] = worst.holes;
    state.counters["nearest_unmeshed_of_view"] =
        worst.nearest / static_cast<float>(std::max(game->renderer().renderDistance, 1));
    state.counters["speed_blocks_per_s"] = speed;
    state.counters["frames"] = gFrames;
    state.counters["frames_over_budget"] = static_cast<double>(std::count_if(
        series.workMs.begin(), series.workMs.end(), [](double ms) { return ms > kFramePeriodS * 1000.0; }));
    state.counters["frame_work_ms_max"] =
        series.workMs.empty() ? 0.0 : *std::max_element(series.workMs.begin(), series.workMs.end());
    state.counters["own_cpu_ms_max"] =
        series.ownMs.empty() ? 0.0 : *std::max_element(series.ownMs.begin(), series.ownMs.end());
    if (save) {
        state.counters["save_frames"] = static_cast<double>(savingWorkMs.size());
        state.counters["save_frames_over_budget"] = static_cast<double>(std::count_if(
            savingWorkMs.begin(), savingWorkMs.end(), [](double ms) { return ms > kFramePeriodS * 1000.0; }));
        state.counters["save_frame_work_ms_max"] =
            savingWorkMs.empty() ? 0.0 : *std::max_element(savingWorkMs.begin(), savingWorkMs.end());
        state.counters["save_frame_work_ms_median"] =
            savingWorkMs.empty() ? 0.0 : percentile(savingWorkMs, 0.5);
        state.counters["save_s"] = savingS.empty() ? -1.0 : percentile(savingS, 0.5);
        // The game's own share, the GL driver's left out.
        state.counters["save_frame_own_ms_max"] =
            savingOwnMs.empty() ? 0.0 : *std::max_element(savingOwnMs.begin(), savingOwnMs.end());
    }
}

void BM_Walk(benchmark::State& state) {
    runStraight(state, false);
}
void BM_WalkWhileSaving(benchmark::State& state) {
    runStraight(state, false, true);
}
void BM_Fly(benchmark::State& state) {
    runStraight(state, true);
}

BENCHMARK(BM_WorldLoad)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_StandStill)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Walk)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_WalkWhileSaving)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Fly)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

// The game goes before the process ends: its workers and GL context are
// torn down in order, not by the static destructors.
int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        constexpr const char* kFrames = "--frames=";
        if (std::strncmp(argv[i], kFrames, std::strlen(kFrames)) == 0) {
            gFrames = std::max(1, std::atoi(argv[i] + std::strlen(kFrames)));
        } else if (std::strncmp(argv[i], "--frame-log=", 12) == 0) {
            gFrameLog.open(argv[i] + 12);
        } else if (std::strcmp(argv[i], "--no-driver-timing") == 0) {
            gTimeDriver = false;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    // Opened before any benchmark, so that what it lacks (said on stderr as
    // it tries) ends the program with a failure instead of skipped figures.
    if (Game::get() == nullptr) {
        std::cerr << "bench_game: the game could not start headless" << std::endl;
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Game::close();
    return 0;
}
