#include "Audio/OpenAL/SoundSystemOpenAL.h"
#include "client/ClientFactory.h"
#include "client/KubrinClient.h"
#include "linux/AppPlatform_Linux.h"
#include "linux/HardwareFacts.h"
#include "linux/HeadlessHost.h"
#include "linux/HostCommandLine.h"
#include "linux/StopSignals.h"
#include "linux/WindowHost_Linux.h"

#include <csignal>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Hosts the world until a stop signal (or for its ticks), then saves it.
int _hostHeadless(const HostCommandLine& line) {
    AppPlatform_Linux platform;
    HeadlessHost::Options options;
    options.worldName = line.worldName;
    options.workerCount = line.workerCount;
    options.ticks = line.ticks;
    options.out = &std::cout;
    options.err = &std::cerr;
    HeadlessHost host(platform, options);
    std::string error;
    if (!host.open(error)) {
        std::cerr << "kubrin: " << HostCommandLine::printable(error) << std::endl;
        return 1;
    }
    const std::string name = HostCommandLine::printable(line.worldName);
    if (line.ticks >= 0) {
        std::cout << "Hosting \"" << name << "\" for " << line.ticks
                  << " ticks, as fast as it can; then it is saved and kubrin stops. Press Ctrl-C to stop "
                  << "sooner." << std::endl;
    } else {
        std::cout << "Hosting \"" << name << "\" at 20 ticks a second; while no player is on it, no chunks "
                  << "are loaded. It is saved every minute. Press Ctrl-C to save it and stop." << std::endl;
    }
    host.run(StopSignals::requested());
    if (host.getLevel() == nullptr) {
        return host.close().isOk() ? 0 : 1; // the game left the world and said why
    }
    std::cout << "Stopping: saving \"" << name << "\"." << std::endl;
    return host.close().isOk() ? 0 : 1;
}

// The game in its window, with an empty command line for the client.
int _runWindow() {
    // Before any thread starts: the sound libraries' own lines stay off the
    // terminal unless logging is on.
    SoundSystemOpenAL::quietLibraryMessages();
    HardwareFacts::setProcess(HardwareFacts::gather());
    WindowHost_Linux::Options options;
    options.stop = &StopSignals::requested();
    options.out = &std::cout;
    options.err = &std::cerr;
    return WindowHost_Linux::run([] { return std::make_unique<KubrinClient>(0, nullptr); }, options);
}

} // namespace

// kubrin: the game in its window; kubrin --headless [world name] [cores N]
// [--ticks N]: hosts the world of that name until SIGINT, SIGTERM or SIGHUP
// (or for N ticks), then saves it and quits; see HostCommandLine::usage.
int main(int argc, char** argv) {
    // Output to a closed pipe or terminal fails (EPIPE) and is lost; it
    // never ends the program before the world is saved.
    std::signal(SIGPIPE, SIG_IGN);
    const HostCommandLine line = HostCommandLine::parse(argc, argv);
    switch (line.action) {
    case HostCommandLine::Action::Help: std::cout << HostCommandLine::usage(); return 0;
    case HostCommandLine::Action::Version: std::cout << HostCommandLine::version() << '\n'; return 0;
    case HostCommandLine::Action::Usage:
        std::cerr << "kubrin: " << HostCommandLine::printable(line.error) << "\n\n"
                  << HostCommandLine::usage();
        return HostCommandLine::kUsageExitStatus;
    case HostCommandLine::Action::Window:
    case HostCommandLine::Action::Host: break;
    }
    StopSignals::install();
    std::cout << HostCommandLine::version() << std::endl;
    return line.action == HostCommandLine::Action::Window ? _runWindow() : _hostHeadless(line);
}
