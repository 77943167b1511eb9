// sarumpa-dev as support uses it: it reads a player's store without changing it, and sets coins.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/store/DataFolderLock.h"
#include "platform/store/SqlitePrefStore.h"

namespace fs = std::filesystem;

namespace {

// The code stays at -1 when the pipe could not be opened or the command did not exit normally, so
// a run that never finished can match none of the exit codes 0, 1 and 2 that the tests expect.
struct ToolRun {
    int code = -1;
    std::string out;
};

// Runs the tool and reads what it prints; `redirect` picks which stream that is.
ToolRun Tool(const std::string& args, const char* redirect = "2>/dev/null") {
    // The shell splits this line at spaces, so one string can carry several arguments, and a path
    // holding a space would arrive as two. An empty `redirect` leaves the tool's standard error
    // going to the test's own.
    std::string command = std::string(SARUMPA_DEV_TOOL) + " " + args + " " + redirect;
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 512> buffer{};
    // Reads to the end of the output before pclose waits for the command, since a tool with more
    // to print than the pipe holds would otherwise block. fread returning 0 ends the loop.
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), n);
    // pclose gives a wait status, not the exit code, which has to be taken out of it.
    int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A file that cannot be opened gives an empty string rather than an error.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Gives each test an empty store folder of its own. The process id in the name keeps test
// processes running at the same time apart. Anything a test puts below `dir` goes with it in
// TearDown.
class DevTool : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("sarumpa-devtool-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string DataDir() const { return "--data-dir " + dir.string(); }
    // Makes one change through the store class itself, without the tool. The store is a local, so
    // it is gone before the test starts the tool on the same file. A failed ASSERT here leaves
    // only this method; the calling test goes on.
    void Write(const std::string& key, engine::PrefValue value) {
        auto store = engine::SqlitePrefStore::Open(dir / engine::SqlitePrefStore::kFileName);
        ASSERT_TRUE(store.ok()) << store.error();
        store.value()->Set(key, std::move(value));
        ASSERT_TRUE(store.value()->Save());
    }
};

TEST_F(DevTool, SetsReadsAndDumpsTheCoinBalanceInItsStoredForm) {
    // Creates a store that has no balance in it, so the 10 read next is the default and not a
    // stored value.
    Write("current_level", 4);
    EXPECT_EQ(Tool("prefs " + DataDir() + " coins").out, "10\n") << "a fresh install has 10";
    ToolRun set = Tool("prefs " + DataDir() + " coins set 125");
    EXPECT_EQ(set.code, 0);
    EXPECT_EQ(set.out, "125\n");
    ToolRun dump = Tool("prefs " + DataDir() + " dump");
    EXPECT_EQ(dump.code, 0);
    EXPECT_NE(dump.out.find("\"wy3MI80JdX8HfgkJzIwJmA==\""), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("\"current_level\""), std::string::npos);
}

TEST_F(DevTool, AnUnreadableBalanceIsReportedAndNotRepaired) {
    Write("coins", std::string("not base64!"));
    // The balance is read before the dump, so that an entry written by the failed read would show
    // up there.
    ToolRun coins = Tool("prefs " + DataDir() + " coins");
    EXPECT_EQ(coins.code, 1);
    ToolRun dump = Tool("prefs " + DataDir() + " dump");
    EXPECT_EQ(dump.out.find("coins_unreadable"), std::string::npos) << "reading wrote a backup";
    EXPECT_NE(dump.out.find("not base64!"), std::string::npos);
}

TEST_F(DevTool, ACorruptStoreIsLeftAsItIs) {
    const fs::path file = dir / engine::SqlitePrefStore::kFileName;
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before they are read back. 4096 times 'x' lacks the header every SQLite file starts with.
    std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
    const std::string before = Bytes(file);
    EXPECT_EQ(Tool("prefs " + DataDir() + " dump").code, 1);
    EXPECT_EQ(Tool("prefs " + DataDir() + " coins set 5").code, 1);
    EXPECT_EQ(Bytes(file), before);
    int entries = 0;
    // Each comparison adds 0 or 1. The lock file is not counted, so the one entry left is the
    // store itself.
    for (const auto& entry : fs::directory_iterator(dir))
        entries += entry.path().filename() != engine::DataFolderLock::kFileName;
    EXPECT_EQ(entries, 1) << "nothing moved aside or created";
}

TEST_F(DevTool, ANegativeBalanceIsRefusedAndNothingIsWritten) {
    Write("current_level", 4);
    // A known balance of 40 makes an unwanted write visible, as it is read back after each refused
    // value.
    ASSERT_EQ(Tool("prefs " + DataDir() + " coins set 40").code, 0);
    for (const char* value : {"-500", "-1", "-2147483648"}) {
        ToolRun set = Tool("prefs " + DataDir() + " coins set " + value, "2>&1");
        // A negative amount counts as a bad argument, 2, and not as a failed operation, 1.
        EXPECT_EQ(set.code, 2) << value;
        EXPECT_NE(set.out.find("cannot be negative"), std::string::npos) << set.out;
        EXPECT_EQ(Tool("prefs " + DataDir() + " coins").out, "40\n") << value;
    }
    EXPECT_EQ(Tool("prefs " + DataDir() + " coins set 0").code, 0) << "no coins is a balance";
}

TEST_F(DevTool, RefusesToWriteWhileTheGameRunsAndSaysWhy) {
    Write("current_level", 4);
    ASSERT_EQ(Tool("prefs " + DataDir() + " coins set 40").code, 0);
    // Through this pipe the child tells when it has tried the lock. Without it the tool could run
    // before the folder is held and the write would succeed.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t game = fork();
    if (game == 0) {  // holds the folder as the running game does
        auto lock = engine::DataFolderLock::Acquire(dir);
        // A failed lock is sent as 0, so that the parent stops at its check instead of testing
        // against a folder nobody holds.
        char byte = lock ? 1 : 0;
        (void)!write(ready[1], &byte, 1);
        // Keeps the process, and the lock with it, alive until the parent kills it. The child must
        // never return into the test runner, or it would run the remaining tests a second time.
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);
    ToolRun set = Tool("prefs " + DataDir() + " coins set 500", "2>&1");
    EXPECT_EQ(set.code, 1);
    EXPECT_NE(set.out.find("the game is running"), std::string::npos) << set.out;
    EXPECT_EQ(Tool("prefs " + DataDir() + " coins").out, "40\n") << "reading still works, nothing changed";
    kill(game, SIGKILL);
    // Returns only when the child has ended, so the last write does not race with a process that
    // still holds the folder.
    waitpid(game, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(Tool("prefs " + DataDir() + " coins set 500").out, "500\n") << "once the game is gone";
}

TEST_F(DevTool, AStoreHeldByAnotherProgramIsReportedAfterTheOpenWaitNotWaitedOnForever) {
    Write("current_level", 4);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / engine::SqlitePrefStore::kFileName).c_str(), &other), SQLITE_OK);
    // The lock has to keep out readers as well as writers, because `dump` only reads and is
    // expected to fail too. The DELETE needs the table that Write created.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM prefs",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (const char* action : {"dump", "coins set 5"}) {
        // A wait of 200 ms keeps the test short.
        ToolRun run = Tool("prefs " + DataDir() + " --open-wait-ms 200 " + action, "2>&1");
        EXPECT_EQ(run.code, 1) << action;
        EXPECT_NE(run.out.find("another program held the store"), std::string::npos) << run.out;
    }
    // Brings the deleted rows back, which the last dump relies on. In exclusive locking mode the
    // connection keeps its lock after the transaction ends, so it must also be closed before the
    // tool can read.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_NE(Tool("prefs " + DataDir() + " dump").out.find("current_level"), std::string::npos);
}

TEST_F(DevTool, MovesAStoreToAnotherFolderThroughASaveFile) {
    Write("current_level", 4);
    Write("unlocked_level", 4);
    ASSERT_EQ(Tool("prefs " + DataDir() + " coins set 125").code, 0);
    // Both paths lie inside `dir`, so TearDown removes them. The folder `other` does not exist
    // when the import starts.
    const fs::path save = dir / "moved.sarumpa-save", other = dir / "other";
    ToolRun exported = Tool("prefs " + DataDir() + " export " + save.string(), "");
    ASSERT_EQ(exported.code, 0) << exported.out;
    ToolRun imported = Tool("prefs --data-dir " + other.string() + " import " + save.string(), "");
    ASSERT_EQ(imported.code, 0) << imported.out;
    EXPECT_EQ(Tool("prefs --data-dir " + other.string() + " coins").out, "125\n");
    // Comparing whole dumps covers every entry, the two levels as well as the coins.
    EXPECT_EQ(Tool("prefs --data-dir " + other.string() + " dump").out,
              Tool("prefs " + DataDir() + " dump").out);
    // One extra line at the end is enough to make the save file unacceptable to the import.
    std::ofstream(save, std::ios::app) << "more\n";
    ToolRun refused = Tool("prefs --data-dir " + other.string() + " import " + save.string(), "2>&1");
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.out.find("Tidak ada yang diubah"), std::string::npos) << refused.out;
}

TEST_F(DevTool, BadArgumentsPrintUsageAndExitTwo) {
    // In the case before the last, `dump` stands where the number of milliseconds belongs, so it
    // is refused as a number and not run as an action.
    for (const char* args :
         {"", "prefs", "prefs dump", "prefs --data-dir", "prefs --data-dir /x coins set",
          "prefs --data-dir /x coins set many", "prefs --data-dir /x frob", "frob",
          "prefs --data-dir /x --open-wait-ms dump", "prefs --data-dir /x --open-wait-ms -1 dump"}) {
        EXPECT_EQ(Tool(args).code, 2) << args;
    }
    EXPECT_EQ(Tool("layout").code, 2);
}

// Runs the tool with standard error captured instead of standard output.
ToolRun ToolErrors(const std::string& args) {
    // The order matters: standard error is first pointed at the pipe, then standard output is
    // thrown away. The other way round both would be lost.
    return Tool(args, "2>&1 >/dev/null");
}

TEST(DevToolLayout, ALayoutPerListLineAndTheMedianTimeWithRepeat) {
    const fs::path lists = fs::temp_directory_path() / ("sarumpa-lists-" + std::to_string(::getpid()));
    // The second list yields only "xé", as "üy" shares no letter with it.
    std::ofstream(lists) << "[\"kata\", \"api\"]\n\n[\"xé\", \"üy\"]\n[\"سلام\",\"كتاب\"]\n";
    ToolRun run = Tool("layout --file " + lists.string());
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out,
              "[{\"word\":\"kata\",\"x\":0,\"y\":0,\"horizontal\":true},"
              "{\"word\":\"api\",\"x\":1,\"y\":0,\"horizontal\":false}]\n"
              "[{\"word\":\"xé\",\"x\":0,\"y\":0,\"horizontal\":true}]\n"
              "[{\"word\":\"سلام\",\"x\":0,\"y\":0,\"horizontal\":true},"
              "{\"word\":\"كتاب\",\"x\":2,\"y\":2,\"horizontal\":false}]\n")
        << "a blank line is skipped";
    // Both words have their alef at index 2, so the crossing is at (2, 0). Running toward
    // increasing y, the vertical word must start at -2, since -2 + 2 = 0; without the flag it
    // starts at 2 and runs down.
    EXPECT_NE(Tool("layout --rtl --file " + lists.string()).out.find("\"x\":2,\"y\":-2,\"horizontal\":false"),
              std::string::npos)
        << "right to left, كتاب runs toward increasing y";
    // Three lists are counted because the blank line is none.
    ToolRun timed = ToolErrors("layout --file " + lists.string() + " --repeat 5");
    EXPECT_EQ(timed.code, 0);
    EXPECT_NE(timed.out.find("3 lists x 5 repeats, median "), std::string::npos) << timed.out;
    EXPECT_NE(timed.out.find(" us per layout"), std::string::npos) << timed.out;
    EXPECT_EQ(Tool("layout --file " + lists.string() + " --repeat 5").out, run.out)
        << "timing changes no layout";

    std::ofstream(lists) << "[\"kata\"]\n{\"not\": \"a list\"}\n";
    ToolRun bad = ToolErrors("layout --file " + lists.string());
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.out.find("line 2 is not a JSON array of words"), std::string::npos) << bad.out;
    fs::remove(lists);
    for (const char* args : {"layout --file", "layout --file x --repeat 0", "layout --file x --repeat many",
                             "layout --file x kata", "layout kata --repeat 3", "layout --frob"})
        EXPECT_EQ(Tool(args).code, 2) << args;
    // The arguments are well formed here and only the file is missing, hence 1 and not 2.
    EXPECT_EQ(Tool("layout --file /no/such/lists").code, 1);
}

TEST(DevToolLayout, PrintsThePlacementsInOrder) {
    ToolRun run = Tool("layout kata api");
    EXPECT_EQ(run.code, 0);
    // "api" starts at x 1 because its first letter crosses the "a" at index 1 of "kata".
    EXPECT_EQ(run.out,
              "[{\"word\":\"kata\",\"x\":0,\"y\":0,\"horizontal\":true},"
              "{\"word\":\"api\",\"x\":1,\"y\":0,\"horizontal\":false}]\n");
}

}  // namespace
