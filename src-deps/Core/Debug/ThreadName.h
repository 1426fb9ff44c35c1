#pragma once

#include <string_view>

// Names the calling thread for debuggers and /proc/<pid>/task/<tid>/comm.
// Linux keeps at most 15 bytes; longer names are cut (never inside a UTF-8
// sequence). Any thread.
void setThreadName(std::string_view name);
