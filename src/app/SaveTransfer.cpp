/*
 * Copies a data folder's store out to a save file, and puts a save file's entries in place of a
 * store's. Export reads the store, writes the file, then warns of entries the schema would refuse
 * on import. Import works in a fixed order: read and check the file, lock the folder, open the
 * store, back up what it holds, and only then replace the entries. A failure before that last step
 * returns early with a message and replaces nothing. Both report through an Outcome.
 */
#include "app/SaveTransfer.h"

#include <map>
#include <optional>

#include "app/GameMaster.h"
#include "app/SaveSchema.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SaveFile.h"
#include "platform/store/SqlitePrefStore.h"

namespace SaveTransfer {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kProblemsShown = 10;
// Begins with a space so that it can be joined straight onto a finished sentence.
constexpr const char* kNothingChanged = " Tidak ada yang diubah.";

Outcome Refused(std::string message) {
    return {Status::Refused, std::move(message)};
}

// The store's own files: a save written over one of them would destroy what it saves.
bool IsStoreFile(const fs::path& folder, const fs::path& file) {
    std::error_code error;
    // weakly_canonical resolves links and ".." in the part of the path that exists and accepts a
    // missing rest, so a new file name works and another spelling of a store file still compares
    // equal.
    fs::path target = fs::weakly_canonical(file, error);
    if (error)
        return false;
    std::string store = engine::SqlitePrefStore::kFileName;
    // SQLite keeps its -wal, -shm and -journal files beside the database under these suffixes, and
    // they can hold changes not yet in the main file. The folder's lock file is guarded with them.
    for (const std::string& name : {store, store + "-wal", store + "-shm", store + "-journal",
                                    std::string(engine::DataFolderLock::kFileName)}) {
        fs::path own = fs::weakly_canonical(folder / name, error);
        if (!error && own == target)
            return true;
    }
    return false;
}

// Shows the first ten problems and counts the rest: twelve give ten lines and then "dan 2 lagi".
// Each line starts with a line break, so the list follows directly on a sentence.
std::string ListProblems(const std::vector<std::string>& problems) {
    std::string text;
    for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i)
        text += "\n  - " + problems[i];
    if (problems.size() > kProblemsShown)
        text += "\n  ... dan " + std::to_string(problems.size() - kProblemsShown) + " lagi";
    return text;
}

// The name carries the local time to the second. When that name is taken, a number from 2 upward
// is added until one is free, so two imports within the same second keep both backups.
fs::path BackupPath(const fs::path& folder, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 15 characters and a terminator for a four-digit year, so 32 is enough.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path path = folder / ("cadangan-sebelum-impor-" + std::string(stamp) + ".sarumpa-save");
    std::error_code error;
    for (int n = 2; fs::exists(path, error); ++n)
        path = folder /
               ("cadangan-sebelum-impor-" + std::string(stamp) + "-" + std::to_string(n) + ".sarumpa-save");
    return path;
}

// The store in `folder` becomes exactly `entries`, in one save.
bool Replace(engine::PrefStore& store, const std::vector<engine::PrefEntry>& entries) {
    // Holds pointers into `entries`, not copies, so the list must stay unchanged until the loops
    // are done. A key listed twice keeps its later value.
    std::map<std::string, const engine::PrefValue*> wanted;
    for (const engine::PrefEntry& entry : entries)
        wanted[entry.key] = &entry.value;
    // Keys missing from the import are deleted, which makes this a replacement and not a merge: a
    // store with a and b, given b and c, ends with b and c.
    for (const engine::PrefEntry& old : store.Entries())
        if (!wanted.count(old.key))
            store.DeleteKey(old.key);
    for (const auto& [key, value] : wanted)
        store.Set(key, *value);
    return store.Save();
}

}  // namespace

Outcome Export(const fs::path& folder, const fs::path& file) {
    const fs::path storeFile = folder / engine::SqlitePrefStore::kFileName;
    std::error_code error;
    // Asked before opening, so a folder without a store gets a message of its own.
    if (!fs::exists(storeFile, error))
        return Refused("Belum ada progres tersimpan di " + folder.string() + ".");
    if (IsStoreFile(folder, file))
        return Refused(file.string() +
                       " adalah berkas simpanan permainan itu sendiri; pilih nama berkas lain.");
    // Only looked at: a damaged store stays as it is, for the game to deal with.
    auto store = engine::SqlitePrefStore::Open(storeFile, /*keepCorrupt=*/true);
    if (!store)
        return Refused("Progres di " + folder.string() + " tidak bisa dibaca: " + store.error());
    std::vector<engine::PrefEntry> entries = store.value()->Entries();
    // The text is complete in memory before the target file is touched, so entries that cannot be
    // written out leave that file alone.
    auto text = engine::SaveFile::Write(entries);
    if (!text)
        return Refused("Progres tidak bisa disalin: " + text.error() + ".");
    auto written = engine::SaveFile::WriteFile(file, text.value());
    if (!written)
        return Refused("Berkas " + file.string() + " " + written.error() + ".");
    std::string message = "Progres di " + folder.string() + " disalin ke " + file.string() + " (" +
                          std::to_string(entries.size()) + " entri).";
    // Said now rather than on the other computer: entries this version would not import.
    if (GameMaster::LoadConfiguration()) {
        // Runs only once the configuration has loaded, since deciphering needs the preference
        // cipher. When it does not load the check is skipped; either way the file is already
        // written, so the result stays Done and problems are only a warning.
        std::vector<std::string> problems = SaveSchema::Problems(entries);
        if (!problems.empty())
            message +=
                "\nPerhatian: versi ini akan menolak berkas itu saat diimpor:" + ListProblems(problems);
    }
    return {Status::Done, message};
}

Outcome Import(const fs::path& folder, const fs::path& file, std::time_t now) {
    const std::string refused = "Berkas " + file.string() + " tidak diimpor: ";
    auto text = engine::SaveFile::ReadFile(file);
    if (!text)
        return Refused(refused + text.error() + "." + kNothingChanged);
    auto entries = engine::SaveFile::Read(text.value());
    if (!entries)
        return Refused(refused + entries.error() + "." + kNothingChanged);
    // Sets the cipher that the check below needs for coins and sealed texts. Unlike in Export a
    // failure here refuses, because entries that cannot be checked must not be imported.
    auto configured = GameMaster::LoadConfiguration();
    if (!configured)
        return Refused("Konfigurasi permainan tidak terbaca: " + configured.error() + "." + kNothingChanged);
    std::vector<std::string> problems = SaveSchema::Problems(entries.value());
    if (!problems.empty())
        return Refused(refused + "isinya bukan progres yang disimpan Sarumpa:" + ListProblems(problems) +
                       "\n" + kNothingChanged);

    // A running game keeps its own copy and would save it over the import.
    auto lock = engine::DataFolderLock::Acquire(folder);
    // Another holder of the lock gives GameRunning, so the player can close the game and try
    // again; a folder that cannot be used for some other reason is Refused. Once taken, the lock
    // is held until this function returns, through backup and replacement.
    if (!lock) {
        if (engine::DataFolderLock::HeldElsewhere(folder))
            return {Status::GameRunning, "Sarumpa sedang berjalan dengan folder data " + folder.string() +
                                             ". Tutup dulu permainannya, lalu impor lagi." + kNothingChanged};
        return Refused("Folder data " + folder.string() + " tidak bisa dipakai: " + lock.error() + "." +
                       kNothingChanged);
    }
    // Opened only under the lock, so no game can save between the reading of the old entries and
    // their replacement, and the backup matches what is replaced.
    auto store = engine::SqlitePrefStore::Open(folder / engine::SqlitePrefStore::kFileName);
    if (!store)
        return Refused("Progres di " + folder.string() + " tidak bisa dibuka: " + store.error() + "." +
                       kNothingChanged);
    // A folder with no progress yet (a new computer) has nothing to keep.
    std::vector<engine::PrefEntry> current = store.value()->Entries();
    // Stays empty when there was nothing to keep; the messages below test it before naming a
    // backup.
    std::optional<fs::path> backup;
    if (!current.empty()) {
        backup = BackupPath(folder, now);
        auto backupText = engine::SaveFile::Write(current);
        if (!backupText)
            return Refused("Progres yang sekarang tidak bisa dicadangkan: " + backupText.error() + "." +
                           kNothingChanged);
        // The backup has to be written before Replace runs. If it fails, the import stops while
        // the old entries are still in the store.
        auto backedUp = engine::SaveFile::WriteFile(*backup, backupText.value());
        if (!backedUp)
            return Refused("Cadangan " + backup->string() + " " + backedUp.error() + "." + kNothingChanged);
    }
    if (!Replace(*store.value(), entries.value()))
        return Refused("Progres baru tidak bisa disimpan di " + folder.string() + "." + kNothingChanged +
                       (backup ? " Cadangan progres yang sekarang: " + backup->string() : std::string()));
    std::string message = "Progres dari " + file.string() + " dimuat ke " + folder.string() + " (" +
                          std::to_string(entries.value().size()) + " entri).";
    // The backup is an ordinary save file, so the same import command brings the earlier progress
    // back.
    if (backup)
        message += "\nProgres sebelumnya disimpan di " + backup->string() +
                   "; untuk kembali ke sana: sarumpa --import-save " + backup->string();
    return {Status::Done, message};
}

}  // namespace SaveTransfer
