#pragma once
// What a hostile data folder may hold in place of a file the game reads or writes: a pipe that
// nobody writes (a blocking open would wait for ever), a link to a file outside the folder (a write
// through it lands there), a folder. The victim outside must come out of every test unchanged.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace hostile {

namespace fs = std::filesystem;

enum class Kind { Pipe, LinkOutside, Folder };

inline const char* Name(Kind kind) {
    switch (kind) {
        case Kind::Pipe:
            return "a pipe";
        case Kind::LinkOutside:
            return "a link to a file outside";
        case Kind::Folder:
            return "a folder";
    }
    return "";
}

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder for the game's files and a victim file beside it, outside.
class Folder {
  public:
    static constexpr const char* kVictimText = "the player's own file\n";

    explicit Folder(const fs::path& base) : root(base) {
        fs::remove_all(root);
        fs::create_directories(root / "data");
        data = root / "data";
        victim = root / "victim.txt";
        std::ofstream(victim) << kVictimText;
    }
    ~Folder() { fs::remove_all(root); }

    // Puts `kind` at `name` in the data folder.
    fs::path Plant(const std::string& name, Kind kind) const {
        fs::path at = data / name;
        fs::remove_all(at);
        switch (kind) {
            case Kind::Pipe:
                ::mkfifo(at.c_str(), 0600);
                break;
            case Kind::LinkOutside:
                fs::create_symlink(victim, at);
                break;
            case Kind::Folder:
                fs::create_directory(at);
                break;
        }
        return at;
    }
    bool VictimUnchanged() const { return ReadText(victim) == kVictimText; }

    fs::path root, data, victim;
};

}  // namespace hostile
