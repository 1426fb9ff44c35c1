#pragma once

#include "Core/Debug/PerfTimer.h"

#include <functional>
#include <memory>
#include <string>

// The process-wide registry of per-thread profiling records. Set up during
// static initialisation and torn down at exit, when every record writes its
// dump; with no records no file is written. Any thread.
namespace Profiler {

// Makes the record for the calling thread.
using Factory = std::function<std::unique_ptr<PerfTimer>()>;

// Starts an empty registry. An empty factory means the default one, a
// PerfTimer for the calling thread's id. Replaces a running registry (whose
// records are dumped first).
void init(Factory factory = {});
// Dumps and frees every record, then the registry.
void shutdown();
// The calling thread's record, made through the factory on first use; null
// while no registry runs. Valid until shutdown.
PerfTimer* getThreadRecord();

// The folder under which "/profiler/profile<id>.txt" is written; empty by
// default (the file system's root).
void setOutputFolder(std::string folder);
std::string getOutputFolder();

} // namespace Profiler
