// Files of the data folder against what a hostile folder may hold in their place, and the
// permissions of what the game makes.
#include "platform/store/DataFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "HostileFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFile::Append;
using engine::DataFile::Read;
using engine::DataFile::Replace;
using hostile::Kind;

// The process id keeps parallel runs apart, which matters because hostile::Folder first deletes
// whatever lies at this path.
fs::path Base() {
    return fs::temp_directory_path() / ("sarumpa-datafile-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Uses lstat, so a link would report its own mode and not its target's. A missing file leaves the
// zeroed struct and gives 0, which matches no expected mode.
mode_t Mode(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// Restores the creation mask whatever the test set.
struct Umask {
    // umask sets the new mask and returns the old one in a single call. The mask belongs to the
    // whole process, so it has to be put back even when an assertion leaves the test early.
    explicit Umask(mode_t mask) : previous(::umask(mask)) {}
    ~Umask() { ::umask(previous); }
    mode_t previous;
};

TEST(DataFileTest, NothingInPlaceOfAFileHoldsTheGameOrLetsAWriteOut) {
    hostile::Folder folder(Base());
    for (Kind kind : {Kind::Pipe, Kind::LinkOutside, Kind::Folder}) {
        SCOPED_TRACE(hostile::Name(kind));
        fs::path file = folder.Plant("events.jsonl", kind);
        EXPECT_FALSE(Read(file, 1 << 20)) << "read";
        EXPECT_FALSE(Append(file, "line\n")) << "append";
        // An append that followed the link would have added its line to the victim.
        EXPECT_TRUE(folder.VictimUnchanged());

        // A replacement takes the place of what was there, whatever it was but a folder.
        folder.Plant("events.jsonl.tmp", kind);
        // The result is not checked, since a folder in the way may make it fail; for the other
        // kinds the read below proves the write.
        Replace(file, "new\n");
        EXPECT_TRUE(folder.VictimUnchanged());
        if (kind != Kind::Folder) {
            EXPECT_EQ(Read(file, 1 << 20).value_or("<unread>"), "new\n");
        }
    }
}

TEST(DataFileTest, ReadsAreCappedAndAMissingFileIsEmpty) {
    hostile::Folder folder(Base());
    fs::path file = folder.data / "remote_config.json";
    // A missing file reads as empty text and not as an error; "<failed>" tells the two apart.
    EXPECT_EQ(Read(file, 10).value_or("<failed>"), "");
    ASSERT_TRUE(Replace(file, "0123456789"));
    EXPECT_EQ(Read(file, 10).value_or("<failed>"), "0123456789");
    // The cap is inclusive: ten bytes pass a cap of 10, while a cap of 9 gives an error and not
    // the first nine bytes.
    engine::Result<std::string> tooLong = Read(file, 9);
    ASSERT_FALSE(tooLong);
    EXPECT_NE(tooLong.error().find("longer than 9 bytes"), std::string::npos) << tooLong.error();
    ASSERT_TRUE(Append(file, "a"));
    EXPECT_EQ(Read(file, 11).value_or("<failed>"), "0123456789a");
}

TEST(DataFileTest, WhatTheGameMakesIsPrivateWhateverTheMask) {
    // With no bits masked, a file shows the very mode it was created with. Declared before the
    // folder, so the old mask returns after the folder is gone.
    Umask open(0);
    hostile::Folder folder(Base());
    fs::path made = folder.data / "sarumpa";
    ASSERT_TRUE(engine::DataFile::MakeFolder(made / ""));
    ASSERT_TRUE(Append(made / "analytics.jsonl", "x\n"));
    ASSERT_TRUE(Replace(made / "remote_config.json", "{}"));
    engine::DataFile::CreatePrivate(made / "prefs.sqlite");
    EXPECT_EQ(Mode(made), 0700u);
    for (const char* name : {"analytics.jsonl", "remote_config.json", "prefs.sqlite"})
        EXPECT_EQ(Mode(made / name), 0600u) << name;
    // Counts entries by any name: a temporary left by Replace would make four.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(made))
        ++files;
    EXPECT_EQ(files, 3u) << "no temporary file is left behind";
}

}  // namespace
