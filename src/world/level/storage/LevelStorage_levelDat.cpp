// "level.dat": reading with its fallback, the durable write, "levelname.txt".

#include "world/level/storage/LevelStorage.h"

#include "Core/File/File.h"
#include "RakNet/BitStream.h"
#include "nbt/CompoundTag.h"
#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"
#include "world/level/storage/LevelData.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

constexpr const char* kLevelDat = "/level.dat";
constexpr const char* kLevelDatOld = "/level.dat_old";
constexpr const char* kLevelDatNew = "/level.dat_new";
constexpr const char* kLevelNameTxt = "/levelname.txt";
constexpr int32_t kHeaderBytes = 8;
// The lowest header version that the reader takes for the tag form.
constexpr int32_t kFirstTagFormVersion = 2;

enum class FileRead {
    Loaded,
    Missing,
    Damaged,
};

// Decodes one file into data; data changes only when it decodes.
FileRead _readFile(const std::string& path, LevelData& data) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return errno == ENOENT ? FileRead::Missing : FileRead::Damaged;
    }
    std::string header(kHeaderBytes, '\0');
    std::string payload;
    bool complete = false;
    if (std::fread(header.data(), 1, header.size(), file) == header.size()) {
        StringByteInput in(header);
        const int32_t version = in.readInt();
        const int32_t length = in.readInt();
        if (version >= 1 && length >= 1 && File::getFileSize(file) >= length) {
            payload.resize(static_cast<size_t>(length));
            complete = std::fread(payload.data(), 1, payload.size(), file) == payload.size();
            if (complete && version == 1) {
                RakNet::BitStream stream(reinterpret_cast<const unsigned char*>(payload.data()),
                                         payload.size(), false);
                complete = data.loadOld(stream);
            } else if (complete) {
                StringByteInput payloadIn(payload);
                const std::unique_ptr<CompoundTag> tag = Tag::readRootCompound(payloadIn);
                complete = tag != nullptr;
                if (complete) {
                    data.load(*tag);
                }
            }
        }
    }
    std::fclose(file);
    return complete ? FileRead::Loaded : FileRead::Damaged;
}

// Creates or replaces the file and flushes it to the device.
bool _writeDurably(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool ok = true;
    size_t written = 0;
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n > 0) {
            written += static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            ok = false;
        }
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

// Makes the renames inside the folder durable.
bool _syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

std::string LevelStorage::_encodeLevelDat(const LevelData& data) {
    std::string payload;
    StringByteOutput payloadOut(payload);
    const std::unique_ptr<CompoundTag> tag = data.createTag();
    Tag::writeRootCompound(tag.get(), payloadOut);

    std::string bytes;
    StringByteOutput out(bytes);
    out.writeInt(std::max(data.storageVersion, kFirstTagFormVersion));
    out.writeInt(static_cast<int32_t>(payload.size()));
    bytes += payload;
    return bytes;
}

LevelStorage::LevelDatRead LevelStorage::_readLevelDatChecked(const std::string& folder, LevelData& data) {
    const FileRead current = _readFile(folder + kLevelDat, data);
    if (current == FileRead::Loaded) {
        return LevelDatRead::Loaded;
    }
    const FileRead old = _readFile(folder + kLevelDatOld, data);
    if (old == FileRead::Loaded) {
        return LevelDatRead::Loaded;
    }
    return current == FileRead::Missing && old == FileRead::Missing ? LevelDatRead::Missing
                                                                    : LevelDatRead::Damaged;
}

bool LevelStorage::_readLevelDat(const std::string& folder, LevelData& data) {
    return _readLevelDatChecked(folder, data) == LevelDatRead::Loaded;
}

bool LevelStorage::_writeLevelDat(const std::string& folder, const LevelData& data) {
    return _writeLevelDatSafely(folder, data);
}

bool LevelStorage::_writeLevelDatSafely(const std::string& folder, const LevelData& data) {
    const std::string newPath = folder + kLevelDatNew;
    const std::string path = folder + kLevelDat;
    if (!_writeDurably(newPath, _encodeLevelDat(data))) {
        ::unlink(newPath.c_str());
        return false;
    }
    const std::string namePath = folder + kLevelNameTxt;
    if (::access(namePath.c_str(), F_OK) != 0) {
        _writeLevelName(namePath, data.levelName);
    }
    // rename(2) replaces the target in one step, so "level.dat_old" needs no
    // deleting first, and a folder without "level.dat" keeps its old copy.
    if (::rename(path.c_str(), (folder + kLevelDatOld).c_str()) != 0 && errno != ENOENT) {
        return false;
    }
    if (::rename(newPath.c_str(), path.c_str()) != 0) {
        return false;
    }
    return _syncFolder(folder);
}

bool LevelStorage::_writeLevelName(const std::string& path, const std::string& name) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(name.data(), 1, name.size(), file) == name.size();
    return std::fclose(file) == 0 && written;
}
