#include "linux/AppPlatform_Linux.h"
#include "linux/HeadlessHost.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::atomic<bool> gStop{false};

void _onSignal(int) {
    gStop.store(true);
}

} // namespace

// kubrin [world name] [cores N]: hosts the world of that name ("World" by
// default) until SIGINT or SIGTERM, then saves it and quits.
int main(int argc, char** argv) {
    HeadlessHost::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "cores" && i + 1 < argc) {
            options.workerCount = std::atoi(argv[++i]);
        } else {
            options.worldName = argument;
        }
    }
    std::signal(SIGINT, _onSignal);
    std::signal(SIGTERM, _onSignal);

    std::printf("Kubrin v0.12.0 alpha\n");
    AppPlatform_Linux platform;
    HeadlessHost host(platform, options);
    std::string error;
    if (!host.open(error)) {
        std::fprintf(stderr, "cannot open \"%s\": %s\n", options.worldName.c_str(), error.c_str());
        return 1;
    }
    std::printf("hosting \"%s\" (%s)\n", options.worldName.c_str(), host.getWorldId().c_str());
    std::fflush(stdout);
    host.run(gStop);
    std::printf("saving \"%s\"\n", options.worldName.c_str());
    return 0;
}
