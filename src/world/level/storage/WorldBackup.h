#pragma once

#include <string>

// A copy of one world's folder beside it, for a change that rewrites the
// world. The copy goes to a folder that does not exist yet: "<id>-old", or
// "<id>-old2", "<id>-old3"... when that one is taken, so an earlier backup is
// never mixed with a new one. Every file and folder below the world is
// copied byte for byte; symbolic links are not followed.
//
// Any thread; the world must not be written meanwhile.
namespace WorldBackup {

// The id of the new copy; empty when the copy could not be made completely,
// and then nothing of it is left behind.
std::string copyWorld(const std::string& worldsFolder, const std::string& id);

} // namespace WorldBackup
