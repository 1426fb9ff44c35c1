// The repair of the world database and the report of what it, or an open
// that found writes missing, lost: counted against the key list, told in
// the world folder's report until shown.

#include "world/level/storage/DBStorage.h"

#include "Core/Debug/Log.h"
#include "world/level/storage/DBKeyList.h"
#include "world/level/storage/DamagedTable.h"
#include "world/level/storage/PosixEnv.h"
#include "world/level/storage/RecordCount.h"

#include <leveldb/db.h>
#include <leveldb/env.h>
#include <leveldb/status.h>
#include <leveldb/write_batch.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

bool _readWholeFile(const std::string& path, std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char chunk[65536];
    for (size_t got = 0; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        bytes.append(chunk, got);
    }
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    return read;
}

// The lines a repair logs, and from them what it found damaged.
class RepairLog : public leveldb::Logger {
public:
    void Logv(const char* format, std::va_list arguments) override {
        char line[1024];
        std::vsnprintf(line, sizeof line, format, arguments);
        std::string text = line;
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        lines.push_back(std::move(text));
    }

    // The lines that tell of damage (a table or log that could not be read
    // whole, the tables set aside), and the keys that the tables set aside
    // still show, whether kept by the repair or not.
    void outcome(DBStorage::RepairOutcome& out) const {
        for (const std::string& line : lines) {
            const bool damage = line.find("Corruption") != std::string::npos ||
                                line.find("ignoring") != std::string::npos ||
                                line.find("unparsable") != std::string::npos ||
                                line.find("conversion failed") != std::string::npos ||
                                line.find("entries repaired") != std::string::npos ||
                                line.find("dropping") != std::string::npos;
            const bool archivedTable =
                line.starts_with("Archiving ") &&
                (line.find(".ldb:") != std::string::npos || line.find(".sst:") != std::string::npos);
            if (damage || archivedTable) {
                out.damage += (out.damage.empty() ? "" : "; ") + line;
                out.damaged = out.damaged || damage;
            }
            // Records in the damaged part of a log are dropped unread.
            out.unknown =
                out.unknown || (line.starts_with("Log #") && line.find("dropping") != std::string::npos);
            out.archived = out.archived || archivedTable;
            if (const std::string table = _archivedTable(line); !table.empty()) {
                const size_t slash = table.rfind('/');
                const std::string aside = table.substr(0, slash) + "/lost/" + table.substr(slash + 1);
                std::string bytes;
                if (!_readWholeFile(aside, bytes)) {
                    out.unknown = true;
                    continue;
                }
                const DamagedTable read = DamagedTable::read(bytes);
                out.candidates.insert(out.candidates.end(), read.lostKeys.begin(), read.lostKeys.end());
                out.salvage.insert(out.salvage.end(), read.wholeValues.begin(), read.wholeValues.end());
                out.unknown = out.unknown || read.blocksReadInPart > 0 || read.stoppedShort ||
                              (!read.indexWhole && read.lostKeys.empty());
            }
        }
    }

private:
    // The table a line "Archiving <path>: OK" moved aside; empty for any
    // other line.
    static std::string _archivedTable(const std::string& line) {
        static constexpr std::string_view kStart = "Archiving ";
        static constexpr std::string_view kEnd = ": OK";
        if (!line.starts_with(kStart) || !line.ends_with(kEnd)) {
            return {};
        }
        std::string path = line.substr(kStart.size(), line.size() - kStart.size() - kEnd.size());
        return path.ends_with(".ldb") || path.ends_with(".sst") ? path : std::string();
    }

    std::vector<std::string> lines;
};

// Notes of repairs that could not be written to their world's report (a
// full disk), by folder: told by readRepairReport all the same while this
// program runs.
std::mutex gUnwrittenMutex;
std::map<std::string, std::string>& _unwrittenReports() {
    static std::map<std::string, std::string> reports;
    return reports;
}

// Appends the line to the world's report and brings it to the disk; a line
// that cannot be written is kept in memory and logged with why.
void _appendRepairReport(const std::string& folder, const std::string& line) {
    const std::string path = folder + DBStorage::kRepairReport;
    const std::string text = line + "\n";
    int error = 0;
    if (std::FILE* file = std::fopen(path.c_str(), "ab")) {
        // Unbuffered: a write that fails is not tried again by the close.
        std::setvbuf(file, nullptr, _IONBF, 0);
        struct stat before {};
        const bool sized = ::fstat(fileno(file), &before) == 0;
        errno = 0;
        if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0 ||
            ::fsync(fileno(file)) != 0) {
            error = errno != 0 ? errno : EIO;
            // Part of the line may have reached the file: the whole of it
            // is kept below instead.
            if (sized) {
                (void)::ftruncate(fileno(file), before.st_size);
            }
        }
        if (std::fclose(file) != 0 && error == 0) {
            error = errno != 0 ? errno : EIO;
        }
    } else {
        error = errno != 0 ? errno : EIO;
    }
    if (error == 0) {
        return;
    }
    Log::write("the report " + path + " could not be written (" + std::generic_category().message(error) +
                   "): " + line,
               "DBStorage");
    std::lock_guard lock(gUnwrittenMutex);
    std::string& kept = _unwrittenReports()[folder];
    if (kept.find(line) == std::string::npos) {
        kept += text;
    }
}

} // namespace

std::string DBStorage::_damagedTables(leveldb::DB& opened) const {
    const std::string path = fullPath + "/db";
    std::string listed;
    if (!opened.GetProperty("leveldb.sstables", &listed)) {
        return {};
    }
    std::string damage;
    std::string bytes;
    // Lines " <number>:<size>[<smallest> .. <largest>]" under "--- level n ---".
    for (size_t at = 0; at < listed.size();) {
        size_t end = listed.find('\n', at);
        if (end == std::string::npos) {
            end = listed.size();
        }
        const std::string line = listed.substr(at, end - at);
        at = end + 1;
        unsigned long long number = 0;
        unsigned long long size = 0;
        if (line.empty() || line[0] != ' ' || std::sscanf(line.c_str(), " %llu:%llu[", &number, &size) != 2) {
            continue;
        }
        char name[32];
        std::snprintf(name, sizeof name, "%06llu.ldb", number);
        std::string file = path + "/" + name;
        uint64_t actual = 0;
        if (!env.GetFileSize(file, &actual).ok()) {
            file.replace(file.size() - 4, 4, ".sst");
            // A table a compaction has just replaced may be gone.
            if (!env.GetFileSize(file, &actual).ok()) {
                continue;
            }
        }
        std::string why;
        if (actual != size) {
            why = "it is " + std::to_string(actual) + " bytes, not the " + std::to_string(size) +
                  " it was written with";
        } else {
            // A file that cannot be read (its mode, a failing disk) is left
            // to the reads in play, which name the cause.
            bytes.clear();
            if (!leveldb::ReadFileToString(&env, file, &bytes).ok()) {
                continue;
            }
            why = DamagedTable::check(bytes);
        }
        if (!why.empty()) {
            damage += (damage.empty() ? "" : "; ") + file.substr(path.size() + 1) + ": " + why;
        }
    }
    return damage;
}

void DBStorage::_tellLossAtOpen(bool listed, int64_t expectedMarker) {
    const std::string path = fullPath + "/db";
    const std::string markerBehind = _checkSaveMarker(expectedMarker);
    std::vector<std::string> lines;
    bool listable = true;
    if (listed) {
        // The list names every key: what the database lacks of it is lost,
        // counted exactly. Only the writes since its snapshot can be missing
        // unless the tables were touched.
        RecordCount lost;
        RecordCount older;
        const bool everything = openRepair.has_value() || keyList->repairBegan() || !markerBehind.empty();
        if (openRepair.has_value()) {
            _salvage(*openRepair);
        }
        keyList->compare(*db, readOptions, everything, lost, older);
        if (openRepair.has_value()) {
            if (const std::string line = _describeRepair(*openRepair, lost, older, true); !line.empty()) {
                lines.push_back(line);
            }
        } else if (!lost.empty() || !older.empty()) {
            std::string why;
            if (!logDropped.empty()) {
                why = "its log was damaged:";
                for (const std::string& entry : logDropped) {
                    why += " " + entry + ";";
                }
                why.pop_back();
            } else if (logMissing) {
                why = "its log is missing";
            } else if (!markerBehind.empty()) {
                why = markerBehind;
            } else if (!logsCutShort.empty()) {
                why = "its log " + logsCutShort + " was cut short";
            } else if (keyList->repairBegan()) {
                why = "a repair of it was cut short";
            } else {
                why = "the power failed, or the program stopped, as they were written";
            }
            lines.push_back("the database in " + path + " did not keep its last writes (" + why +
                            "): " + _lossText(lost, older));
        }
    } else {
        // A database without the list (an old world): what its files tell.
        // Its keys are listed from here on, unless a record cannot be read:
        // a list that misses one would count it lost; reads in play find the
        // damage.
        listable = keyList->rebuild(*db, readOptions).ok();
        if (openRepair.has_value()) {
            RecordCount lost;
            _countUnheld(openRepair->candidates, lost);
            if (const std::string line = _describeRepair(*openRepair, lost, {}, false); !line.empty()) {
                lines.push_back(line);
            }
        }
        if (logMissing) {
            lines.push_back("the log of the database in " + path +
                            " is missing: what was written to it since its last table is lost");
        }
        if (!logsCutShort.empty()) {
            lines.push_back("the log " + logsCutShort + " of the database in " + path +
                            " was cut short: what was written to it last is lost, and how much is unknown");
        }
        if (!logDropped.empty()) {
            std::string line =
                "a log of the database in " + path + " was damaged, and what followed the damage is lost:";
            for (const std::string& entry : logDropped) {
                line += " " + entry + ";";
            }
            line.pop_back();
            lines.push_back(line);
        }
        if (!markerBehind.empty()) {
            lines.push_back("the world database in " + path + " " + markerBehind);
        }
    }
    // Told until shown, and once: an open killed before the list below was
    // written finds the same loss again.
    for (const std::string& line : lines) {
        if (readRepairReport(fullPath).find(line) == std::string::npos) {
            _appendRepairReport(fullPath, line);
        }
    }
    // The open put the log into a table: the list starts again from here.
    if (!listable) {
        keyList->stopFollowing();
    } else if (const StorageStatus written = keyList->rewrite(); !written.isOk()) {
        Log::write("the keys of the database are not followed: " + written.message(), "DBStorage");
    }
}

void DBStorage::_salvage(const RepairOutcome& repair) {
    if (repair.salvage.empty() || db == nullptr) {
        return;
    }
    // Only what the list holds: a record the database lacks may have been
    // deleted since, and must not come back.
    leveldb::WriteBatch batch;
    bool any = false;
    std::string value;
    leveldb::ReadOptions reading = readOptions;
    reading.fill_cache = false;
    for (const auto& [key, salvaged] : repair.salvage) {
        if (keyList->holds(key) && db->Get(reading, key, &value).IsNotFound()) {
            batch.Put(key, salvaged);
            any = true;
        }
    }
    if (!any) {
        return;
    }
    leveldb::WriteOptions synced = writeOptions;
    synced.sync = true;
    if (const leveldb::Status written = db->Write(synced, &batch); !written.ok()) {
        Log::write("what was read back of the damaged tables could not be written: " + written.ToString(),
                   "DBStorage");
    }
}

void DBStorage::_countUnheld(const std::vector<std::string>& keys, RecordCount& lost) {
    std::string value;
    leveldb::ReadOptions reading = readOptions;
    reading.fill_cache = false;
    for (const std::string& key : keys) {
        if (db != nullptr && db->Get(reading, key, &value).IsNotFound()) {
            lost.add(key);
        }
    }
}

std::string DBStorage::_lossText(const RecordCount& lost, const RecordCount& older) {
    std::string text = lost.empty() ? std::string() : "it lost " + lost.describe();
    if (!older.empty()) {
        text += (text.empty() ? "" : "; ") + older.describe(false) +
                (older.records() == 1 ? " is back at an older version" : " are back at an older version");
    }
    return text;
}

std::string DBStorage::_describeRepair(const RepairOutcome& repair, const RecordCount& lost,
                                       const RecordCount& older, bool exact) const {
    const bool unknown = !exact && repair.unknown;
    if (lost.empty() && older.empty() && !unknown) {
        // Whatever was damaged or set aside, the database holds every record
        // it held.
        return {};
    }
    const std::string path = fullPath + "/db";
    std::string line = "the database in " + path + " was repaired (" + repair.why +
                       (repair.damage.empty() ? std::string() : "; " + repair.damage) + ")";
    if (!lost.empty() || !older.empty()) {
        line += ": " + _lossText(lost, older);
    }
    if (unknown) {
        line += "; what else its damaged files held cannot be read, and how much more was lost is unknown";
    }
    if (repair.archived) {
        line += "; the damaged files were moved to " + path + "/lost";
    }
    return line;
}

void DBStorage::_repairOnClose() {
    const std::string path = fullPath + "/db";
    const bool listed = keyList->isFollowing();
    RepairOutcome repair = _repair();
    {
        std::lock_guard lock(stateMutex);
        repair.why = "its storage failed while the world was played: " + message;
    }
    if (!repair.status.ok()) {
        if (repair.damaged) {
            _appendRepairReport(fullPath, "the database in " + path + " could not be repaired (" +
                                              repair.why + "; " + repair.damage +
                                              "): " + repair.status.ToString());
        }
        return;
    }
    // What it lost is what the rebuilt database lacks.
    leveldb::DB* opened = nullptr;
    leveldb::Options reopening = options;
    reopening.create_if_missing = false;
    if (!leveldb::DB::Open(reopening, path, &opened).ok()) {
        const std::string line = _describeRepair(repair, {}, {}, false);
        if (!line.empty()) {
            _appendRepairReport(fullPath, line);
        }
        return;
    }
    db.reset(opened);
    RecordCount lost;
    RecordCount older;
    bool listable = true;
    if (listed) {
        _salvage(repair);
        keyList->compare(*db, readOptions, true, lost, older);
    } else {
        // What the damaged files still show, and the rebuilt database lacks.
        listable = keyList->rebuild(*db, readOptions).ok();
        _countUnheld(repair.candidates, lost);
    }
    if (const std::string line = _describeRepair(repair, lost, older, listed); !line.empty()) {
        _appendRepairReport(fullPath, line);
    }
    if (listable) {
        (void)keyList->rewrite();
    } else {
        keyList->stopFollowing();
    }
    db.reset();
}

DBStorage::RepairOutcome DBStorage::_repair() {
    RepairOutcome outcome;
    // Repair takes no lock of its own: hold the database's, and leave a
    // database alone that another open holds.
    const std::string path = fullPath + "/db";
    leveldb::FileLock* lock = nullptr;
    if (const leveldb::Status locked = options.env->LockFile(path + "/LOCK", &lock); !locked.ok()) {
        outcome.status = locked;
        return outcome;
    }
    // A repair cut short is counted in full by the next open.
    (void)keyList->noteRepair();
    RepairLog log;
    leveldb::Options repairing = options;
    repairing.info_log = &log;
    // Checks every block it reads: a damaged one is left out and its table
    // moved to lost, never copied on as if whole.
    repairing.paranoid_checks = true;
    outcome.status = leveldb::RepairDB(path, repairing);
    options.env->UnlockFile(lock);
    log.outcome(outcome);
    return outcome;
}

std::string DBStorage::readRepairReport(const std::string& folder) {
    std::string text;
    if (std::FILE* file = std::fopen((folder + kRepairReport).c_str(), "rb")) {
        char chunk[4096];
        for (size_t got = 0;
             (got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && text.size() < (1u << 16);) {
            text.append(chunk, got);
        }
        std::fclose(file);
    }
    {
        std::lock_guard lock(gUnwrittenMutex);
        if (const auto kept = _unwrittenReports().find(folder); kept != _unwrittenReports().end()) {
            text += kept->second;
        }
    }
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

void DBStorage::clearRepairReport(const std::string& folder) {
    (void)std::remove((folder + kRepairReport).c_str());
    std::lock_guard lock(gUnwrittenMutex);
    _unwrittenReports().erase(folder);
}
