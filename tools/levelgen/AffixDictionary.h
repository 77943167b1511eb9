#pragma once
// Reads a hunspell dictionary (.dic and .aff) and spells out the words its affix rules build from each
// root: prefixes, suffixes, their cross products and circumfixes. Clitics (-lah, -kah, -ku, -mu, -nya)
// and capitalised or hyphenated forms are left out: they make poor puzzle words.
#include <map>
#include <string>
#include <vector>

class AffixDictionary {
  public:
    // False when either file cannot be read.
    bool Load(const std::string& dicPath, const std::string& affPath);

    // Every built form of at most `maxLength` letters a-z, with the root it was built from.
    // A form built from several roots keeps the first root in dictionary order.
    std::map<std::string, std::string> Forms(size_t maxLength) const;

    const std::vector<std::string>& Roots() const { return _roots; }

  private:
    struct Entry {
        std::string strip;
        std::string add;
        std::vector<std::string> flags;      // continuation flags
        std::vector<std::string> condition;  // one character class per letter, "." for any
    };
    struct AffixClass {
        bool prefix = false;
        bool cross = false;
        std::vector<Entry> entries;
    };

    bool LoadAffixes(const std::string& affPath);
    std::vector<std::string> Apply(const AffixClass& affix, const Entry& entry,
                                   const std::string& word) const;
    void Expand(const std::string& root, const std::vector<std::string>& flags, size_t maxLength,
                std::map<std::string, std::string>& forms) const;

    std::map<std::string, AffixClass> _classes;
    std::vector<std::string> _roots;
    std::vector<std::vector<std::string>> _rootFlags;
    std::string _circumfix;
    std::string _needAffix;
};
