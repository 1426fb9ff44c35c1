/*
 * Collects the machine's description from sysfs, uname and /proc/cpuinfo, and keeps one copy for
 * the process. Gathering runs two asynchronous tasks, merges their results on the calling thread
 * and fills gaps with fallbacks. The parsing helpers work on plain text, apart from the reading of
 * files. A mutex guards the stored copy, which is either set from outside or gathered on first
 * use.
 */
#include "linux/HardwareFacts.h"

#include "util/Util.h"

#include <sys/utsname.h>

#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

namespace {

// A file that cannot be opened gives an empty string, which the parser reads as no processors.
std::string _readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Empty when the file is missing, as on machines without DMI data, so the name falls back further
// on.
std::string _firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Util::stringTrim(line);
}

std::mutex gProcessMutex;
std::optional<HardwareFacts> gProcess;

} // namespace

HardwareFacts HardwareFacts::gather() {
    // The machine itself: its maker and model.
    std::future<std::string> device = std::async(std::launch::async, [] {
        return deviceNameOf(_firstLine("/sys/class/dmi/id/sys_vendor"),
                            _firstLine("/sys/class/dmi/id/product_name"));
    });
    // Its system and processors.
    struct Devices {
        std::string os;
        std::string machine;
        std::string cpuName;
        int32_t cores = 0;
    };
    std::future<Devices> devices = std::async(std::launch::async, [] {
        Devices found;
        utsname system{};
        // If uname fails, both strings stay empty and so does the processor type.
        if (::uname(&system) == 0) {
            found.os = std::string(system.sysname) + " " + system.release;
            found.machine = system.machine;
        }
        readCpuInfo(_readFile("/proc/cpuinfo"), found.cpuName, found.cores);
        return found;
    });
    HardwareFacts facts;
    facts.deviceName = device.get();
    const Devices found = devices.get();
    facts.osVersion = found.os;
    facts.cpuType = cpuTypeOf(found.machine);
    facts.cpuName = found.cpuName;
    facts.cpuCores = found.cores;
    if (facts.deviceName.empty()) {
        facts.deviceName = "Linux";
    }
    // No "processor" entry was found, so the standard library's count is used; it may itself be 0
    // when unknown.
    if (facts.cpuCores == 0) {
        facts.cpuCores = static_cast<int32_t>(std::thread::hardware_concurrency());
    }
    return facts;
}

// The lock is held while gathering, so a second caller waits for the first result. The reference
// outlives the lock, so setProcess must not run while a caller still reads through it.
const HardwareFacts& HardwareFacts::process() {
    const std::lock_guard<std::mutex> lock(gProcessMutex);
    if (!gProcess) {
        gProcess = gather();
    }
    return *gProcess;
}

void HardwareFacts::setProcess(HardwareFacts facts) {
    const std::lock_guard<std::mutex> lock(gProcessMutex);
    gProcess = std::move(facts);
}

std::string HardwareFacts::deviceNameOf(std::string_view manufacturer, std::string_view model) {
    if (manufacturer.empty()) {
        return std::string(model);
    }
    if (model.empty()) {
        return std::string(manufacturer);
    }
    return std::string(manufacturer) + " " + std::string(model);
}

void HardwareFacts::readCpuInfo(std::string_view text, std::string& name, int32_t& cores) {
    name.clear();
    cores = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack a newline: end is then npos, the line takes all the rest, and the
        // empty view ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        // Keys are padded with tabs before the colon, so "processor\t: 0" must be trimmed to
        // match. Each logical processor has its own entry, so hardware threads count separately.
        const std::string key = Util::stringTrim(std::string(line.substr(0, colon)));
        if (key == "processor") {
            ++cores;
        } else if (key == "model name" && name.empty()) {
            name = Util::stringTrim(std::string(line.substr(colon + 1)));
        }
    }
}

// Other names pass unchanged, such as "aarch64".
std::string HardwareFacts::cpuTypeOf(std::string_view machine) {
    if (machine == "x86_64" || machine == "amd64") {
        return "x64";
    }
    return std::string(machine);
}
