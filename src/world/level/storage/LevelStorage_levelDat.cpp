// "level.dat": reading with its fallback, the durable write, "levelname.txt".

#include "world/level/storage/LevelStorage.h"

#include "Core/File/File.h"
#include "RakNet/BitStream.h"
#include "nbt/CompoundTag.h"
#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/PosixEnv.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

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
    std::string bytes(kHeaderBytes, '\0');
    bool complete = false;
    if (std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size()) {
        StringByteInput in(bytes, 4);
        const int32_t length = in.readInt();
        if (length >= 1 && File::getFileSize(file) >= length) {
            bytes.resize(kHeaderBytes + static_cast<size_t>(length));
            complete = std::fread(bytes.data() + kHeaderBytes, 1, static_cast<size_t>(length), file) ==
                       static_cast<size_t>(length);
        }
    }
    std::fclose(file);
    return complete && LevelStorage::_decodeLevelDat(bytes, data) ? FileRead::Loaded : FileRead::Damaged;
}

// Creates or replaces the file and flushes it to the device.
bool _writeDurably(PosixEnv& env, const std::string& path, const std::string& bytes) {
    leveldb::WritableFile* opened = nullptr;
    if (!env.NewWritableFile(path, &opened).ok()) {
        return false;
    }
    const std::unique_ptr<leveldb::WritableFile> file(opened);
    leveldb::Status status = file->Append(bytes);
    if (status.ok()) {
        status = file->Sync();
    }
    const leveldb::Status closed = file->Close();
    return status.ok() && closed.ok();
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

bool LevelStorage::_decodeLevelDat(const std::string& bytes, LevelData& data) {
    if (bytes.size() < static_cast<size_t>(kHeaderBytes)) {
        return false;
    }
    StringByteInput header(bytes, 0, kHeaderBytes);
    const int32_t version = header.readInt();
    const int32_t length = header.readInt();
    if (version < 1 || length < 1 || static_cast<size_t>(length) > bytes.size() - kHeaderBytes) {
        return false;
    }
    if (version == 1) {
        RakNet::BitStream stream(reinterpret_cast<const unsigned char*>(bytes.data()) + kHeaderBytes,
                                 static_cast<unsigned int>(length), false);
        return data.loadOld(stream);
    }
    StringByteInput payload(bytes, kHeaderBytes, kHeaderBytes + length);
    const std::unique_ptr<CompoundTag> tag = Tag::readRootCompound(payload);
    if (tag == nullptr) {
        return false;
    }
    data.load(*tag);
    return true;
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
    return _writeLevelDatSafely(folder, data, PosixEnv::getDefault());
}

bool LevelStorage::_writeLevelDat(const std::string& folder, const LevelData& data, PosixEnv& env) {
    return _writeLevelDatSafely(folder, data, env);
}

bool LevelStorage::_writeLevelDatSafely(const std::string& folder, const LevelData& data) {
    return _writeLevelDatSafely(folder, data, PosixEnv::getDefault());
}

bool LevelStorage::_writeLevelDatSafely(const std::string& folder, const LevelData& data, PosixEnv& env) {
    // A world folder that is gone is not made again.
    if (::access(folder.c_str(), F_OK) != 0) {
        return false;
    }
    const std::string newPath = folder + kLevelDatNew;
    const std::string path = folder + kLevelDat;
    if (!_writeDurably(env, newPath, _encodeLevelDat(data))) {
        env.RemoveFile(newPath);
        return false;
    }
    const std::string namePath = folder + kLevelNameTxt;
    if (::access(namePath.c_str(), F_OK) != 0) {
        _writeLevelName(namePath, data.levelName);
    }
    // The renames replace their targets in one step, so "level.dat_old"
    // needs no deleting first. A "level.dat" that does not decode is
    // replaced where it is: "level.dat_old" holds what was read instead, and
    // a crash before the second rename must find it there.
    LevelData current;
    if (_readFile(path, current) == FileRead::Loaded && !env.RenameFile(path, folder + kLevelDatOld).ok()) {
        return false;
    }
    if (!env.RenameFile(newPath, path).ok()) {
        return false;
    }
    // The environment syncs the folder after each rename; a failed sync is
    // kept for this folder.
    return env._takeLostSync(folder).ok();
}

bool LevelStorage::_writeLevelName(const std::string& path, const std::string& name) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(name.data(), 1, name.size(), file) == name.size();
    return std::fclose(file) == 0 && written;
}
