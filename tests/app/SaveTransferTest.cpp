// A player's progress moved to another data folder through a save file, and every file the import
// refuses: the folder it would have replaced is left exactly as it was.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/GameMaster.h"
#include "app/SaveTransfer.h"
#include "data/CPlayerPrefs.h"
#include "data/ClassicPrefs.h"
#include "data/CurrencyController.h"
#include "data/Prefs.h"
#include "platform/crypto/Sha256.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/SaveFile.h"
#include "platform/store/SqlitePrefStore.h"
#include "wordwheel/WordRegion.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefEntry;

// What Play stores in a folder and ExpectPlaysOn looks for after a transfer.
struct Progress {
    int level;  // word-wheel level being played, the newest unlocked
    int ttsLevel;
    int coins;
    std::vector<std::string> boxes;  // saved boxes of the level
};

// Holds two data folders, one to export from and one to import into. The installed store is shared
// by the whole process, so games run one at a time: Play and ExpectPlaysOn each boot a folder, use
// it and close it again. The remaining helpers read a folder from disk or make save texts, valid
// or spoiled on purpose.
class SaveTransferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sarumpa-transfer-XXXXXX").string();
        // Only the root is created here; from and to are bare paths until a game boots on them or
        // an import makes them.
        _root = mkdtemp(pattern.data());
        from = _root / "from";
        to = _root / "to";
    }
    void TearDown() override {
        CloseGame();
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing out of the teardown.
        fs::remove_all(_root, ec);
    }

    // A game started on `folder`, as the program starts it.
    static void OpenGame(const fs::path& folder) { ASSERT_TRUE(GameMaster::Boot(folder.string()).ok()); }
    // Releases the folder so that an import or the next boot can take it, then installs a store in
    // memory so that later Prefs calls do not reach the folder.
    static void CloseGame() {
        GameMaster::ReleaseDataFolder();
        engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>());
    }
    static void Play(const fs::path& folder, const Progress& progress) {
        OpenGame(folder);
        // The unlocked and current levels are set alike because saved boxes are only handed back
        // for the last level.
        Prefs::SetUnlockedLevel(progress.level);
        Prefs::SetCurrentLevel(progress.level);
        Prefs::SetLevelProgress(progress.boxes);
        ClassicPrefs::SetUnlockedLevel(progress.ttsLevel);
        ClassicPrefs::SetCurrentLevel(progress.ttsLevel);
        ASSERT_TRUE(CurrencyController::SetBalance(progress.coins));
        // Saved before CloseGame swaps the store, so the progress is on disk for the export to
        // read.
        ASSERT_TRUE(CPlayerPrefs::Save());
        CloseGame();
    }
    // The game started on `folder` goes on where `progress` left off.
    static void ExpectPlaysOn(const fs::path& folder, const Progress& progress) {
        OpenGame(folder);
        EXPECT_EQ(Prefs::CurrentLevel(), progress.level);
        // GetLevelProgress returns an empty list unless this holds, so the boxes below depend on
        // it.
        EXPECT_TRUE(Prefs::IsLastLevel());
        EXPECT_EQ(WordRegion::GetLevelProgress(), progress.boxes);
        EXPECT_EQ(ClassicPrefs::CurrentLevel(), progress.ttsLevel);
        EXPECT_EQ(CurrencyController::GetBalance(), progress.coins);
        CloseGame();
    }
    // Reads the entries from the store file without booting a game. A store that cannot be opened
    // gives an empty list.
    static std::vector<PrefEntry> Stored(const fs::path& folder) {
        auto store = engine::SqlitePrefStore::Open(folder / engine::SqlitePrefStore::kFileName, true);
        return store ? store.value()->Entries() : std::vector<PrefEntry>{};
    }
    // A sorted set, so two listings compare equal whatever order the directory is walked in.
    static std::set<std::string> Files(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    // Binary mode keeps the bytes as they are, which matters for text that is cut by position and
    // checksummed.
    static std::string Text(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Written in the root, outside both data folders, so a candidate file does not show up in
    // Files(to).
    fs::path Write(const std::string& name, const std::string& text) {
        fs::path file = _root / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // The text of a save holding `entries`, its checksum right.
    static std::string Save(const std::vector<PrefEntry>& entries) {
        return engine::SaveFile::Write(entries).value();
    }
    // The first line and the entry lines of a save, without its end line.
    static std::string Body(const std::string& text) { return text.substr(0, text.rfind("end ")); }
    // `body` with a right end line after it.
    static std::string Seal(const std::string& body) {
        // The first line is not an entry, hence the minus one: a header and three entries have
        // four newlines and end in "end 3". The checksum covers the whole body, header included.
        std::size_t lines = static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n')) - 1;
        return body + "end " + std::to_string(lines) + " sha256 " + engine::Sha256Hex(body) + "\n";
    }
    // Works on its own copy of the list: the entry with this key gets the new value, or a new
    // entry is added at the end.
    static std::vector<PrefEntry> With(std::vector<PrefEntry> entries, const std::string& key,
                                       engine::PrefValue value) {
        for (PrefEntry& entry : entries)
            if (entry.key == key) {
                entry.value = std::move(value);
                return entries;
            }
        entries.push_back({key, std::move(value)});
        return entries;
    }

    // The two differ in every field, so a value left over from the wrong folder fails a check.
    const Progress kMoved{41, 7, 125, {"11111", "0010"}};
    const Progress kThere{3, 0, 40, {"100"}};
    fs::path from, to;

  private:
    fs::path _root;
};

TEST_F(SaveTransferTest, TheOtherFolderPlaysOnFromTheSameLevelWithTheSameCoins) {
    Play(from, kMoved);
    Play(to, kThere);
    fs::path file = from.parent_path() / "progres.sarumpa-save";
    SaveTransfer::Outcome exported = SaveTransfer::Export(from, file);
    ASSERT_EQ(exported.status, SaveTransfer::Status::Done) << exported.message;
    // Enciphered values travel as the store holds them.
    EXPECT_NE(Text(file).find("\"key\":\"coins\",\"type\":\"string\""), std::string::npos);
    // The coins must not appear as the plain text 125, only in the form the store keeps.
    EXPECT_EQ(Text(file).find("\"value\":\"125\""), std::string::npos);

    SaveTransfer::Outcome imported = SaveTransfer::Import(to, file);
    ASSERT_EQ(imported.status, SaveTransfer::Status::Done) << imported.message;
    ExpectPlaysOn(to, kMoved);

    // The progress it replaced was kept beside the store, and goes back with one import.
    std::vector<fs::path> backups;
    // The exported file lies in the parent directory, so a save found here was made by the import.
    for (const auto& entry : fs::directory_iterator(to))
        if (entry.path().extension() == ".sarumpa-save")
            backups.push_back(entry.path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_NE(imported.message.find(backups[0].string()), std::string::npos);
    // Importing the backup into the same folder brings the earlier progress back, which shows the
    // backup is a complete save.
    ASSERT_EQ(SaveTransfer::Import(to, backups[0]).status, SaveTransfer::Status::Done);
    ExpectPlaysOn(to, kThere);
}

TEST_F(SaveTransferTest, ANewComputerWithNoDataFolderYetTakesTheSave) {
    Play(from, kMoved);
    fs::path file = from.parent_path() / "progres.sarumpa-save";
    ASSERT_EQ(SaveTransfer::Export(from, file).status, SaveTransfer::Status::Done);
    // Neither to nor the folder below it exists yet, so the import has to create both.
    ASSERT_EQ(SaveTransfer::Import(to / "sarumpa", file).status, SaveTransfer::Status::Done);
    ExpectPlaysOn(to / "sarumpa", kMoved);
    for (const std::string& name : Files(to / "sarumpa"))
        EXPECT_EQ(name.find("cadangan"), std::string::npos) << "no progress there, no backup of it";
}

TEST_F(SaveTransferTest, EveryRefusedFileLeavesTheFolderAsItWas) {
    Play(from, kMoved);
    Play(to, kThere);
    ASSERT_EQ(SaveTransfer::Export(from, from.parent_path() / "good").status, SaveTransfer::Status::Done);
    const std::string valid = Text(from.parent_path() / "good");
    const std::vector<PrefEntry> entries = engine::SaveFile::Read(valid).value();
    std::string changed = valid;
    // Ten characters replace ten, so a single digit differs while the end line keeps the checksum
    // of the old text.
    changed.replace(changed.find("\"value\":41"), 10, "\"value\":42");
    std::string newer = Body(valid);
    // The new text is as long as the 14 characters it replaces. Seal then gives it a right
    // checksum, leaving the version as the reason for refusal.
    newer.replace(0, 14, "sarumpa-save 2");
    const std::size_t firstEntry = valid.find('\n') + 1;
    // Repeats the first entry line with its newline, so that Seal counts it as one more entry.
    const std::string twice =
        Body(valid) + valid.substr(firstEntry, valid.find('\n', firstEntry) + 1 - firstEntry);

    struct Case {
        const char* name;
        std::string text;
        const char* says;  // a piece of the message that tells what is wrong
    };
    // The cases up to the changed value are broken as files. Those after it carry a right end line
    // through Save or Seal, so the refusal must come from their content. Cutting 9 characters
    // takes the final newline and 8 digits of the checksum.
    const Case cases[] = {
        {"empty", "", "bukan berkas simpanan Sarumpa"},
        {"a picture", Text(fs::path(SARUMPA_TEST_SOURCE_DIR) / "assets/images/test_pattern.png"),
         "bukan berkas simpanan Sarumpa"},
        {"another program's JSON", "{\"coins\": 99999}\n", "bukan berkas simpanan Sarumpa"},
        {"cut in half", valid.substr(0, valid.size() / 2), "terpotong"},
        {"end line lost", valid.substr(0, valid.rfind("end ")), "terpotong"},
        {"end line cut", valid.substr(0, valid.size() - 9), "terpotong"},
        {"text after the end line", valid + "{\"key\":\"coins\",\"type\":\"int\",\"value\":9999}\n",
         "sesudah baris penutupnya"},
        {"a value changed", changed, "checksum"},
        {"a newer version", Seal(newer), "versi Sarumpa yang lebih baru (format 2"},
        {"an unknown key", Save(With(entries, "cheat_mode", 1)), "\"cheat_mode\" tidak dikenal"},
        {"a level past the last", Save(With(entries, "current_level", 5000)),
         "current_level: nilai 5000 di luar"},
        {"negative hints", Save(With(entries, "numhint_used_41", -3)), "numhint_used_41: nilai -3"},
        {"a per-level key past the levels", Save(With(entries, "numhint_used_900", 1)), "numhint_used_900"},
        {"a level stored as text", Save(With(entries, "current_level", std::string("41"))), "seharusnya int"},
        {"coins of another cipher", Save(With(entries, "coins", std::string("AAAAAAAAAAAAAAAAAAAAAA=="))),
         "koin tidak bisa dibaca"},
        {"box progress that is not boxes", Save(With(entries, "level_progress", std::string("AwI=|ab"))),
         "bukan progres kotak"},
        {"the same key twice", Seal(twice), "muncul dua kali"},
    };
    // Taken once for all cases, so a change made by any import shows against the same starting
    // state.
    const std::string before = Save(Stored(to));
    const std::set<std::string> filesBefore = Files(to);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same candidate file.
        SaveTransfer::Outcome outcome = SaveTransfer::Import(to, Write("candidate", c.text));
        EXPECT_EQ(outcome.status, SaveTransfer::Status::Refused);
        EXPECT_NE(outcome.message.find(c.says), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find("Tidak ada yang diubah"), std::string::npos) << outcome.message;
        EXPECT_EQ(Files(to), filesBefore) << "no backup, no new file";
        EXPECT_EQ(Save(Stored(to)), before);
    }
    // Comes last because it boots a game on the folder, while the comparisons above need it
    // untouched.
    ExpectPlaysOn(to, kThere);
}

TEST_F(SaveTransferTest, ARunningGameKeepsItsFolderButCanBeExported) {
    Play(from, kMoved);
    Play(to, kThere);
    fs::path file = from.parent_path() / "progres.sarumpa-save";
    ASSERT_EQ(SaveTransfer::Export(from, file).status, SaveTransfer::Status::Done);
    {
        // Only the lock is taken, with no game booted, so the lock alone must turn the import
        // away. It is released at the end of the block, before ExpectPlaysOn boots the folder.
        auto running = engine::DataFolderLock::Acquire(to);  // the lock a game holds for its whole run
        ASSERT_TRUE(running.ok());
        // Listed with the lock already held, so a file made by locking would not count as a
        // change.
        const std::set<std::string> filesBefore = Files(to);
        SaveTransfer::Outcome outcome = SaveTransfer::Import(to, file);
        EXPECT_EQ(outcome.status, SaveTransfer::Status::GameRunning);
        EXPECT_NE(outcome.message.find("sedang berjalan"), std::string::npos) << outcome.message;
        EXPECT_EQ(Files(to), filesBefore);
        // Exporting the running game's folder reads what it last saved.
        EXPECT_EQ(SaveTransfer::Export(to, from.parent_path() / "running.sarumpa-save").status,
                  SaveTransfer::Status::Done);
    }
    ExpectPlaysOn(to, kThere);
}

TEST_F(SaveTransferTest, AnExportNeverWritesOverTheStoreItReads) {
    Play(from, kMoved);
    const std::string before = Save(Stored(from));
    // The store, SQLite's write-ahead log beside it and the lock file: writing a save over one of
    // them would damage the folder being exported.
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "sarumpa.lock"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SaveTransfer::Export(from, from / name).status, SaveTransfer::Status::Refused);
    }
    EXPECT_EQ(Save(Stored(from)), before);
    ExpectPlaysOn(from, kMoved);
    // No game was played on to in this test, so there is no store to read.
    EXPECT_EQ(SaveTransfer::Export(to, from.parent_path() / "none").status, SaveTransfer::Status::Refused)
        << "a folder with no progress has nothing to export";
}

}  // namespace
