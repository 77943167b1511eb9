// The tool reproduces the committed levels byte for byte. Needs the word-list sources that
// scripts/levelgen.sh installs; skipped without them (a fresh clone, CI).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ContentData.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing committed file shows up as a
// difference from any generated file with content.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts from the running binary, so the working directory does not matter. The two parent_path
// calls drop the file name and then its folder.
fs::path ToolPath() {
    // build/tests/test_content -> build/tools/sarumpa-levelgen
    fs::path self = fs::read_symlink("/proc/self/exe");
    return self.parent_path().parent_path() / "tools" / "sarumpa-levelgen";
}

TEST(Reproduce, ToolRewritesTheCommittedFilesByteForByte) {
    const fs::path npm =
        RepoPath("tools/levelgen/.work/node_modules/@zxcvbn-ts/language-id/src/commonWords.json");
    for (const fs::path& source :
         {npm, fs::path("/usr/share/hunspell/id_ID.dic"), fs::path("/usr/share/mythes/th_id_ID_v2.dat")})
        if (!fs::exists(source))
            GTEST_SKIP() << "source " << source
                         << " not installed; run scripts/levelgen.sh to check reproduction";
    const fs::path tool = ToolPath();
    if (!fs::exists(tool))
        GTEST_SKIP() << "sarumpa-levelgen not built at " << tool;

    // mkdtemp replaces the X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/sarumpa-levelgen-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path out = pattern;
    // argv takes non-const char pointers, so the arguments are held in named strings that outlive
    // the spawn call.
    std::string toolText = tool.string(), outText = out.string();
    char outFlag[] = "--out";
    char* argv[] = {toolText.data(), outFlag, outText.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is silenced; the tool's error messages still reach the test log.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, toolText.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The exit status has a meaning only after a normal exit, hence WIFEXITED first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the tool failed";

    const fs::path committed = RepoPath("assets/levels");
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file())
            continue;
        fs::path relative = fs::relative(entry.path(), out);
        EXPECT_EQ(ReadAll(entry.path()), ReadAll(committed / relative)) << relative << " differs";
        ++compared;
    }
    // The loop walks the generated files, so a committed file the tool did not write is never
    // visited. This total catches a run that wrote too few or too many.
    EXPECT_EQ(compared, 900 + 300 + 1);
    fs::remove_all(out);
}

}  // namespace
