#include "AffixDictionary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Two characters per flag ("FLAG long").
std::vector<std::string> SplitFlags(const std::string& text) {
    std::vector<std::string> flags;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        flags.push_back(text.substr(i, 2));
    return flags;
}

bool Has(const std::vector<std::string>& flags, const std::string& flag) {
    return !flag.empty() && std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::vector<std::string> ParseCondition(const std::string& text) {
    std::vector<std::string> condition;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '[') {
            condition.push_back(std::string(1, text[i]));
            continue;
        }
        size_t end = text.find(']', i);
        if (end == std::string::npos)
            end = text.size();
        condition.push_back(text.substr(i, end - i + 1));
        i = end;
    }
    return condition;
}

bool Matches(const std::string& charClass, char c) {
    if (charClass == ".")
        return true;
    if (charClass.size() == 1)
        return charClass[0] == c;
    bool negated = charClass.size() > 1 && charClass[1] == '^';
    std::string members = charClass.substr(negated ? 2 : 1);
    bool found = members.find(c) != std::string::npos && c != '^' && c != ']';
    return negated ? !found : found;
}

// Pronoun and emphasis clitics, capitalised divine pronouns and hyphenated forms.
bool IsClitic(const std::string& add, bool prefix) {
    if (add.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ-") != std::string::npos)
        return true;
    if (prefix)
        return add == "ku" || add == "kau";
    for (const char* clitic : {"lah", "kah", "tah", "pun", "ku", "mu", "nya"}) {
        std::string tail = clitic;
        if (add.size() >= tail.size() && add.compare(add.size() - tail.size(), tail.size(), tail) == 0)
            return true;
    }
    return false;
}

bool IsPlainWord(const std::string& word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

bool AffixDictionary::Load(const std::string& dicPath, const std::string& affPath) {
    if (!LoadAffixes(affPath))
        return false;
    std::ifstream dic(dicPath);
    if (!dic)
        return false;
    std::string line;
    std::getline(dic, line);  // word count
    while (std::getline(dic, line)) {
        size_t cut = line.find_first_of(" \t\r");
        if (cut != std::string::npos)
            line.resize(cut);
        if (line.empty())
            continue;
        size_t slash = line.find('/');
        _roots.push_back(line.substr(0, slash));
        _rootFlags.push_back(slash == std::string::npos ? std::vector<std::string>{}
                                                        : SplitFlags(line.substr(slash + 1)));
    }
    return true;
}

bool AffixDictionary::LoadAffixes(const std::string& affPath) {
    std::ifstream aff(affPath);
    if (!aff)
        return false;
    std::string line;
    while (std::getline(aff, line)) {
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.resize(hash);
        std::istringstream fields(line);
        std::string kind, flag, strip, add, condition;
        fields >> kind >> flag >> strip >> add >> condition;
        if (kind == "CIRCUMFIX")
            _circumfix = flag;
        if (kind == "NEEDAFFIX")
            _needAffix = flag;
        if ((kind != "PFX" && kind != "SFX") || add.empty())
            continue;
        auto [it, isNew] = _classes.try_emplace(flag);
        if (isNew) {  // header line: cross-product flag and entry count
            it->second.prefix = kind == "PFX";
            it->second.cross = strip == "Y";
            continue;
        }
        Entry entry;
        entry.strip = strip == "0" ? "" : strip;
        size_t slash = add.find('/');
        if (slash != std::string::npos)
            entry.flags = SplitFlags(add.substr(slash + 1));
        entry.add = add.substr(0, slash);
        if (entry.add == "0")
            entry.add.clear();
        entry.condition = ParseCondition(condition.empty() ? "." : condition);
        it->second.entries.push_back(std::move(entry));
    }
    return !_classes.empty();
}

std::vector<std::string> AffixDictionary::Apply(const AffixClass& affix, const Entry& entry,
                                                const std::string& word) const {
    if (IsClitic(entry.add, affix.prefix) || word.size() < entry.condition.size() ||
        word.size() <= entry.strip.size())
        return {};
    size_t n = entry.condition.size();
    for (size_t i = 0; i < n; ++i) {
        char c = affix.prefix ? word[i] : word[word.size() - n + i];
        if (!Matches(entry.condition[i], c))
            return {};
    }
    if (affix.prefix) {
        if (word.compare(0, entry.strip.size(), entry.strip) != 0)
            return {};
        return {entry.add + word.substr(entry.strip.size())};
    }
    if (word.compare(word.size() - entry.strip.size(), entry.strip.size(), entry.strip) != 0)
        return {};
    return {word.substr(0, word.size() - entry.strip.size()) + entry.add};
}

void AffixDictionary::Expand(const std::string& root, const std::vector<std::string>& flags, size_t maxLength,
                             std::map<std::string, std::string>& forms) const {
    auto emit = [&](const std::string& word) {
        if (word.size() <= maxLength && IsPlainWord(word))
            forms.emplace(word, root);
    };
    auto bound = [&](const Entry& entry) {
        return Has(entry.flags, _circumfix) || Has(entry.flags, _needAffix);
    };
    if (!Has(flags, _needAffix))
        emit(root);

    std::vector<std::string> crossable;  // suffixed forms that prefixes of the root may join
    for (const std::string& flag : flags) {
        auto found = _classes.find(flag);
        if (found == _classes.end() || found->second.prefix)
            continue;
        for (const Entry& entry : found->second.entries) {
            for (const std::string& word : Apply(found->second, entry, root)) {
                if (!bound(entry)) {
                    emit(word);
                    if (found->second.cross)
                        crossable.push_back(word);
                }
                // A suffix may name the prefixes that complete it (circumfixes such as ber-an).
                for (const std::string& next : entry.flags) {
                    auto prefix = _classes.find(next);
                    if (prefix == _classes.end() || !prefix->second.prefix)
                        continue;
                    for (const Entry& prefixEntry : prefix->second.entries)
                        for (const std::string& both : Apply(prefix->second, prefixEntry, word))
                            emit(both);
                }
            }
        }
    }
    for (const std::string& flag : flags) {
        auto found = _classes.find(flag);
        if (found == _classes.end() || !found->second.prefix)
            continue;
        for (const Entry& entry : found->second.entries) {
            if (bound(entry))
                continue;
            for (const std::string& word : Apply(found->second, entry, root))
                emit(word);
            if (!found->second.cross)
                continue;
            for (const std::string& suffixed : crossable)
                for (const std::string& word : Apply(found->second, entry, suffixed))
                    emit(word);
        }
    }
}

std::map<std::string, std::string> AffixDictionary::Forms(size_t maxLength) const {
    std::map<std::string, std::string> forms;
    for (size_t i = 0; i < _roots.size(); ++i)
        Expand(_roots[i], _rootFlags[i], maxLength, forms);
    return forms;
}
