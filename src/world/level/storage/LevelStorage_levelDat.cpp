// "level.dat": reading with its fallback, the durable write, "levelname.txt".

#include "world/level/storage/LevelStorage.h"

#include "Core/File/File.h"
#include "RakNet/BitStream.h"
#include "nbt/CompoundTag.h"
#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/PosixEnv.h"

#include <sys/stat.h>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

constexpr const char* kLevelDat = "/level.dat";
constexpr const char* kLevelDatOld = "/level.dat_old";
constexpr const char* kLevelDatNew = "/level.dat_new";
constexpr const char* kLevelNameTxt = "/levelname.txt";
constexpr int32_t kHeaderBytes = 8;
// The lowest header version that the reader takes for the tag form.
constexpr int32_t kFirstTagFormVersion = 2;
// After the payload: kChecksumTag and the CRC-32 of the header and the
// payload (little-endian). Readers that take only the header's length of
// bytes never see it; files written before it have none.
constexpr char kChecksumTag[4] = {'C', 'R', 'C', '1'};
constexpr size_t kTrailerBytes = 8;

// Every key LevelData::save writes, with its tag type: a file of the tag
// form that lacks one, or holds one of another type, is damaged.
struct RequiredKey {
    const char* name;
    uint8_t type;
};
constexpr RequiredKey kRequiredKeys[] = {
    {"RandomSeed", Tag::Int64},
    {"GameType", Tag::Int},
    {"SpawnX", Tag::Int},
    {"SpawnY", Tag::Int},
    {"SpawnZ", Tag::Int},
    {"Time", Tag::Int64},
    {"LastPlayed", Tag::Int64},
    {"LevelName", Tag::String},
    {"StorageVersion", Tag::Int},
    {"Platform", Tag::Int},
    {"spawnMobs", Tag::Byte},
    {"Generator", Tag::Int},
    {"LimitedWorldOriginX", Tag::Int},
    {"LimitedWorldOriginY", Tag::Int},
    {"LimitedWorldOriginZ", Tag::Int},
    {"DayCycleStopTime", Tag::Int},
    {"worldStartCount", Tag::Int64},
    {"currentTick", Tag::Int64},
    {"rainLevel", Tag::Float},
    {"rainTime", Tag::Int},
    {"lightningLevel", Tag::Float},
    {"lightningTime", Tag::Int},
    {"hasBeenLoadedInCreative", Tag::Byte},
};

uint32_t _checksum(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib counts in uInt; level.dat is far below that.
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    return static_cast<uint32_t>(crc);
}

std::string _trailer(std::string_view bytes) {
    std::string trailer(kChecksumTag, sizeof kChecksumTag);
    StringByteOutput out(trailer);
    out.writeInt(static_cast<int32_t>(_checksum(bytes)));
    return trailer;
}

std::string _wrongType(const char* key, uint8_t found, uint8_t wanted) {
    return std::string("\"") + key + "\" holds a " + std::string(Tag::getTagName(found)) + " where a " +
           std::string(Tag::getTagName(wanted)) + " belongs";
}

// Why the keys of a tag-form payload are not those this program writes;
// empty when they are.
std::string _keyProblem(const CompoundTag& tag) {
    for (const RequiredKey& key : kRequiredKeys) {
        const Tag* found = tag.get(key.name);
        if (found == nullptr) {
            return std::string("it lacks \"") + key.name + "\"";
        }
        if (found->getId() != key.type) {
            return _wrongType(key.name, found->getId(), key.type);
        }
    }
    // Files written before the marker existed have none.
    if (const Tag* marker = tag.get(LevelData::kSaveMarkerKey);
        marker != nullptr && marker->getId() != Tag::Int64) {
        return _wrongType(LevelData::kSaveMarkerKey, marker->getId(), Tag::Int64);
    }
    return {};
}

// The file's bytes, read through env: NotFound when it does not exist,
// IoError when it cannot be read. Reads no more than the header's length
// says and a checksum after it, and only when the file holds that much: a
// shorter or longer length gives the bytes there are, which do not decode.
// size is the file's.
StorageStatus _readBytes(PosixEnv& env, const std::string& path, std::string& bytes, uint64_t& size) {
    bytes.clear();
    size = 0;
    // Asked first: the environment reports every failure as an IO error,
    // and makes the folders along a name it opens. A file that is not there
    // is a world without settings, not a failing disk.
    if (struct stat st; ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        return StorageStatus::notFound(path);
    }
    leveldb::SequentialFile* opened = nullptr;
    if (const leveldb::Status status = env.NewSequentialFile(path, &opened); !status.ok()) {
        return StorageStatus::fromLeveldb(status);
    }
    const std::unique_ptr<leveldb::SequentialFile> file(opened);
    if (const leveldb::Status sized = env.GetFileSize(path, &size); !sized.ok()) {
        return StorageStatus::fromLeveldb(sized);
    }
    auto read = [&](size_t count) {
        const size_t start = bytes.size();
        bytes.resize(start + count);
        leveldb::Slice got;
        const leveldb::Status result = file->Read(count, &got, bytes.data() + start);
        if (result.ok() && got.data() != bytes.data() + start) {
            std::memmove(bytes.data() + start, got.data(), got.size());
        }
        bytes.resize(start + got.size());
        return result;
    };
    if (const leveldb::Status header = read(kHeaderBytes); !header.ok()) {
        return StorageStatus::fromLeveldb(header);
    }
    if (bytes.size() < static_cast<size_t>(kHeaderBytes)) {
        return StorageStatus::ok();
    }
    StringByteInput in(bytes, 4);
    const int32_t length = in.readInt();
    if (length >= 1 && static_cast<uint64_t>(length) <= size - kHeaderBytes) {
        const uint64_t rest = size - kHeaderBytes;
        return StorageStatus::fromLeveldb(read(
            static_cast<size_t>(std::min<uint64_t>(rest, static_cast<uint64_t>(length) + kTrailerBytes))));
    }
    return StorageStatus::ok();
}

// Decodes one file into data; data changes only when it decodes.
StorageStatus _readFile(PosixEnv& env, const std::string& path, LevelData& data) {
    std::string bytes;
    uint64_t size = 0;
    const StorageStatus read = _readBytes(env, path, bytes, size);
    if (!read.isOk()) {
        return read;
    }
    std::string why;
    return LevelStorage::_decodeLevelDat(bytes, data, &why, size)
               ? StorageStatus::ok()
               : StorageStatus::corrupt(path + " is damaged: " + why);
}

// Creates or replaces the file and flushes it to the device.
StorageStatus _writeDurably(PosixEnv& env, const std::string& path, const std::string& bytes) {
    leveldb::WritableFile* opened = nullptr;
    if (const leveldb::Status status = env.NewWritableFile(path, &opened); !status.ok()) {
        return StorageStatus::fromLeveldb(status);
    }
    const std::unique_ptr<leveldb::WritableFile> file(opened);
    leveldb::Status status = file->Append(bytes);
    if (status.ok()) {
        status = file->Sync();
    }
    const leveldb::Status closed = file->Close();
    return StorageStatus::fromLeveldb(status.ok() ? closed : status);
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
    bytes += _trailer(bytes);
    return bytes;
}

bool LevelStorage::_decodeLevelDat(const std::string& bytes, LevelData& data, std::string* why,
                                   uint64_t fileSize) {
    const auto refuse = [why](std::string reason) {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return false;
    };
    if (bytes.size() < static_cast<size_t>(kHeaderBytes)) {
        return refuse("it is shorter than its header");
    }
    StringByteInput header(bytes, 0, kHeaderBytes);
    const int32_t version = header.readInt();
    const int32_t length = header.readInt();
    if (version < 1) {
        return refuse("its header names version " + std::to_string(version));
    }
    if (length < 1 || static_cast<size_t>(length) > bytes.size() - kHeaderBytes) {
        return refuse("its header's length " + std::to_string(length) + " does not fit the file's " +
                      std::to_string(std::max<uint64_t>(fileSize, bytes.size())) + " bytes");
    }
    const std::string_view whole =
        std::string_view(bytes).substr(0, kHeaderBytes + static_cast<size_t>(length));
    const std::string_view after = std::string_view(bytes).substr(whole.size());
    if (!after.empty()) {
        if (after.size() != kTrailerBytes ||
            after.substr(0, sizeof kChecksumTag) != std::string_view(kChecksumTag, sizeof kChecksumTag)) {
            return refuse("it holds " + std::to_string(after.size()) + " bytes after its settings");
        }
        if (after != _trailer(whole)) {
            return refuse("its checksum does not match its contents");
        }
    }
    // No checksum guards a file without one: a tree that is not whole to its
    // last byte is damage, not a shorter "level.dat".
    const std::string_view payloadBytes = whole.substr(kHeaderBytes);
    const bool tagForm = Tag::isWholeRootCompound(payloadBytes);
    if (version == 1) {
        // A tree under version 1 is the tag form under a damaged header.
        if (tagForm) {
            return refuse("its header names the old form, but it holds the tag form");
        }
        RakNet::BitStream stream(reinterpret_cast<const unsigned char*>(payloadBytes.data()),
                                 static_cast<unsigned int>(payloadBytes.size()), false);
        return data.loadOld(stream) ? true : refuse("its settings in the old form end early");
    }
    if (!tagForm) {
        return refuse("its settings do not decode");
    }
    StringByteInput payload(bytes, kHeaderBytes, kHeaderBytes + length);
    const std::unique_ptr<CompoundTag> tag = Tag::readRootCompound(payload);
    if (tag == nullptr) {
        return refuse("its settings do not decode");
    }
    if (std::string problem = _keyProblem(*tag); !problem.empty()) {
        return refuse(std::move(problem));
    }
    data.load(*tag);
    return true;
}

StorageStatus LevelStorage::_readLevelDat(const std::string& folder, LevelData& data, PosixEnv& env,
                                          std::string* fellBack) {
    if (fellBack != nullptr) {
        fellBack->clear();
    }
    const StorageStatus current = _readFile(env, folder + kLevelDat, data);
    if (current.isOk() || current.isIoError()) {
        return current;
    }
    const StorageStatus old = _readFile(env, folder + kLevelDatOld, data);
    if (old.isOk() && current.isCorrupt() && fellBack != nullptr) {
        *fellBack = current.message() + "; the settings were read from " + folder + kLevelDatOld +
                    ", the copy of the save before";
    }
    if (old.isOk() || old.isIoError()) {
        return old;
    }
    if (current.isNotFound() && old.isNotFound()) {
        return StorageStatus::notFound(folder + kLevelDat);
    }
    return StorageStatus::corrupt("neither level.dat nor level.dat_old of " + folder + " can be read (" +
                                  current.message() + "; " + old.message() + ")");
}

StorageStatus LevelStorage::_writeLevelDat(const std::string& folder, const LevelData& data, PosixEnv& env) {
    // A world folder that is gone is not made again.
    if (!env.FileExists(folder)) {
        return StorageStatus::notFound(folder);
    }
    const std::string newPath = folder + kLevelDatNew;
    const std::string path = folder + kLevelDat;
    // What is there now must be known before it is moved aside or replaced.
    LevelData current;
    const StorageStatus now = _readFile(env, path, current);
    if (now.isIoError()) {
        return now;
    }
    if (const StorageStatus written = _writeDurably(env, newPath, _encodeLevelDat(data)); !written.isOk()) {
        env.RemoveFile(newPath);
        return written;
    }
    const std::string namePath = folder + kLevelNameTxt;
    if (!env.FileExists(namePath)) {
        // Informational only: a failure here does not fail the save.
        (void)_writeLevelName(namePath, data.levelName, env);
    }
    // The renames replace their targets in one step, so "level.dat_old"
    // needs no deleting first. A "level.dat" that does not decode is
    // replaced where it is: "level.dat_old" holds what was read instead, and
    // a crash before the second rename must find it there.
    if (now.isOk()) {
        if (const leveldb::Status moved = env.RenameFile(path, folder + kLevelDatOld); !moved.ok()) {
            return StorageStatus::fromLeveldb(moved);
        }
    }
    if (const leveldb::Status moved = env.RenameFile(newPath, path); !moved.ok()) {
        return StorageStatus::fromLeveldb(moved);
    }
    // The environment syncs the folder after each rename; a failed sync is
    // kept for this folder.
    return StorageStatus::fromLeveldb(env._takeLostSync(folder));
}

StorageStatus LevelStorage::_writeLevelName(const std::string& path, const std::string& name, PosixEnv& env) {
    leveldb::WritableFile* opened = nullptr;
    if (const leveldb::Status status = env.NewWritableFile(path, &opened); !status.ok()) {
        return StorageStatus::fromLeveldb(status);
    }
    const std::unique_ptr<leveldb::WritableFile> file(opened);
    const leveldb::Status appended = file->Append(name);
    const leveldb::Status closed = file->Close();
    return StorageStatus::fromLeveldb(appended.ok() ? closed : appended);
}
