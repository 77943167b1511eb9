// Every text the game can show is written where it is defined, as a string literal in the game's
// folders. This reads those literals (log lines and load errors left out) and refuses the forms a
// program can catch: non-standard spellings, English words, a leftover name placeholder, the daily
// challenge under another name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ContentData.h"

namespace {

namespace fs = std::filesystem;

struct Literal {
    std::string file;
    int line = 0;
    std::string text;
    bool shown = true;
};

// Decodes the escapes the game's texts use; others are kept as written.
std::string Unescape(const std::string& raw) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            out += raw[i];
            continue;
        }
        char next = raw[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

// A developer's message, not the player's: the statement logs or reports a load error.
bool IsDeveloperMessage(const std::string& statement) {
    for (const char* call : {"Log::", "Fail(", "Wrong(", "error", "Error(", "printf(", "fputs("})
        if (statement.find(call) != std::string::npos)
            return true;
    return false;
}

// The string literals of one source file, adjacent pieces joined, with the line each starts on.
std::vector<Literal> ReadLiterals(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string src = buffer.str();
    std::vector<Literal> found;
    std::string statement;  // the code since the last ; { or }, literals left out
    bool joinable = false;  // only blanks since the last literal ended
    int line = 1;
    for (size_t i = 0; i < src.size(); ++i) {
        char c = src[i];
        if (c == '\n')
            ++line;
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            while (i < src.size() && src[i] != '\n')
                ++i;
            ++line;
            continue;
        }
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            for (i += 2; i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/'); ++i)
                line += src[i] == '\n';
            ++i;
            continue;
        }
        if (c == '\'') {
            for (++i; i < src.size() && src[i] != '\''; ++i)
                i += src[i] == '\\';
            joinable = false;
            continue;
        }
        if (c == '"') {
            const int startLine = line;
            std::string raw;
            for (++i; i < src.size() && src[i] != '"'; ++i) {
                if (src[i] == '\\' && i + 1 < src.size())
                    raw += src[i++];
                raw += src[i];
            }
            if (joinable && !found.empty())
                found.back().text += Unescape(raw);
            else
                found.push_back({path.string(), startLine, Unescape(raw), !IsDeveloperMessage(statement)});
            joinable = true;
            continue;
        }
        if (c == ';' || c == '{' || c == '}')
            statement.clear();
        else
            statement += c;
        if (!std::isspace(static_cast<unsigned char>(c)))
            joinable = false;
    }
    return found;
}

std::vector<Literal> GameTexts() {
    std::vector<Literal> texts;
    for (const char* room :
         {"services", "shell", "board", "wordwheel", "crossword", "daily", "app", "desktop"}) {
        const fs::path folder = RepoPath("src/") + room;
        if (!fs::exists(folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            // The command line's help is for developers, in English.
            if ((ext != ".cpp" && ext != ".h") || entry.path().filename() == "Options.cpp")
                continue;
            for (Literal& literal : ReadLiterals(entry.path()))
                if (literal.shown)
                    texts.push_back(std::move(literal));
        }
    }
    return texts;
}

struct Form {
    const char* why;
    std::regex pattern;
    bool sentencesOnly;  // single words are also node names and keys, which may be English
};

const std::vector<Form>& RefusedForms() {
    using std::regex;
    static const std::vector<Form> forms = {
        {"\"silakan\" is the standard form", regex(R"(\b[Ss]ilahkan\b)"), false},
        {"\"apa pun\" is written apart", regex(R"(\b[Aa]papun\b)"), false},
        {"\"di bawah\" / \"di atas\" are written apart", regex(R"(\b[Dd]i(bawah|atas)\b)"), false},
        {"a passive di- is written joined", regex(R"(\b[Dd]i [a-z]+kan\b)"), false},
        {"a name placeholder left on screen", regex(R"(\[[A-Z][A-Za-z ]*\])"), false},
        {"the game says \"kamu\", and \"Anda\" would be capitalised", regex(R"(\banda\b)"), false},
        {"non-standard forms (merek, saksama, mengembangkan)", regex(R"(\b(merk|seksama|improvisasi)\b)"),
         false},
        {"an English word",
         regex(
             R"(\b(Chapter|Challenge|Analytics|Browser|Email|[Gg]ame|IP address|Advertising|android|banner)\b)",
             regex::icase),
         true},
        {"the daily challenge has one name, \"Tantangan Harian\"",
         regex(R"(Tantangan Berhadiah|[Tt]antangan harian|Daily Challenge)"), false},
    };
    return forms;
}

TEST(UiText, TheGameTextsAreFoundWhereTheyAreDefined) {
    // A guard on the reader itself: texts from several rooms, a joined literal, a log line left out.
    std::vector<Literal> texts = GameTexts();
    auto has = [&](const std::string& piece) {
        for (const Literal& literal : texts)
            if (literal.text.find(piece) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("Kebijakan Privasi"));
    EXPECT_TRUE(has("Laporkan sekarang!"));
    EXPECT_TRUE(has("Tantangan Harian"));
    EXPECT_TRUE(has("usiamu 16 tahun ke atas"));  // the middle of a literal joined over lines
    EXPECT_FALSE(has("Initializing Ads & Analytics"));
}

TEST(UiText, NoTextTheGameShowsHasARefusedForm) {
    for (const Literal& literal : GameTexts()) {
        const bool sentence = literal.text.find(' ') != std::string::npos;
        for (const Form& form : RefusedForms()) {
            if (form.sentencesOnly && !sentence)
                continue;
            EXPECT_FALSE(std::regex_search(literal.text, form.pattern))
                << literal.file << ":" << literal.line << ": " << form.why << ":\n  \"" << literal.text
                << "\"";
        }
    }
}

TEST(UiText, TheRefusedFormsCatchTheFaultsTheyAreFor) {
    struct Case {
        const char* text;
        bool refused;
    };
    const Case cases[] = {
        {"silahkan coba lagi", true},  {"Silakan coba lagi", false},    {"data apapun", true},
        {"data apa pun", false},       {"dibawah usia 16 tahun", true}, {"di bawah 16 tahun", false},
        {"yang di tampilkan", true},   {"di tautan di bawah", false},   {"[Sarumpa] tidak menyimpan", true},
        {"anda akan melihat", true},   {"TTS Chapter 1/10", true},      {"Bab TTS 1/10", false},
        {"Tantangan Berhadiah", true}, {"Tantangan Harian", false},     {"Tantangan harian sudah", true},
        {"Data Analytics", true},      {"Data Analitik", false},
    };
    for (const Case& c : cases) {
        bool refused = false;
        for (const Form& form : RefusedForms())
            refused = refused || std::regex_search(std::string(c.text), form.pattern);
        EXPECT_EQ(refused, c.refused) << c.text;
    }
}

}  // namespace
