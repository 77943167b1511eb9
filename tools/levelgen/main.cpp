// sarumpa-levelgen: writes every word-wheel and TTS level asset and the word set the checks use,
// from open Indonesian word lists, and prints a quality summary. Same inputs, same files.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "LevelWriter.h"
#include "Lexicon.h"
#include "Summary.h"
#include "TtsLevels.h"
#include "WheelLevels.h"

namespace {

// The daily challenge's level table; these levels get wheels with many bonus words.
const std::vector<int> kDailyLevels = {
    164, 174, 184, 209, 214, 249, 289, 312, 324, 378, 388, 389, 392, 393, 401, 408, 413, 414, 431, 437, 443,
    451, 467, 480, 483, 497, 499, 502, 505, 511, 515, 516, 563, 573, 575, 585, 592, 595, 597, 599, 652, 657,
    660, 674, 679, 704, 717, 740, 748, 753, 757, 759, 763, 767, 769, 776, 779, 785, 801, 804, 811, 815, 818,
    819, 820, 823, 824, 830, 833, 834, 839, 840, 841, 843, 845, 846, 847, 848, 850, 851, 852, 853, 856, 857,
    861, 862, 864, 865, 867, 868, 869, 871, 872, 873, 874, 875, 877, 881, 883, 885, 886, 893, 895, 896, 898};

// Returns the exit status so that a caller can print the text and stop with one return statement.
// Bad arguments end with 2, while failures in loading, building or writing end with 1.
int Usage() {
    std::fprintf(
        stderr,
        "usage: sarumpa-levelgen [--out DIR] [--words DIR] [--dic FILE] [--aff FILE] [--thesaurus FILE]\n"
        "                        [--frequency FILE] [--names FILE] [--blocklist FILE] [--clue-list FILE]\n"
        "Writes DIR/Level_N.json, DIR/classic/Level_N.json and DIR/words.txt (DIR defaults to the\n"
        "game's assets/levels). --clue-list writes only the TTS answer words with their clues.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Taking the parent works only while the asset folder sits directly in the repository root:
    // /r/assets gives /r, but a trailing slash would give /r/assets and break each path built from
    // it.
    const std::string repo = std::filesystem::path(SARUMPA_DEFAULT_ASSET_DIR).parent_path().string();
    const std::string npm = repo + "/tools/levelgen/.work/node_modules/@zxcvbn-ts/language-id/src/";
    // The values are matched by position, so their order must follow the fields of LexiconSources.
    // The last five lists have no option below and are read from the repository.
    LexiconSources sources{"/usr/share/hunspell/id_ID.dic",
                           "/usr/share/hunspell/id_ID.aff",
                           "/usr/share/mythes/th_id_ID_v2.dat",
                           npm + "commonWords.json",
                           npm + "names.json",
                           repo + "/tools/levelgen/blocklist.txt",
                           repo + "/tools/levelgen/notanswers.txt",
                           repo + "/tools/levelgen/notbase.txt",
                           repo + "/tools/levelgen/spellings.txt",
                           repo + "/tools/levelgen/clues.txt",
                           repo + "/tools/levelgen/rare.txt"};
    std::string out = std::string(SARUMPA_DEFAULT_ASSET_DIR) + "/levels";
    std::string clueList;  // for review: every TTS answer word with its clue
    // Options come in pairs, and the second ++i steps over the value. A name left without a value,
    // such as a lone --out, ends in the usage text before anything is loaded or written; a
    // repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        std::string value = argv[++i];
        if (option == "--out")
            out = value;
        else if (option == "--dic")
            sources.dicPath = value;
        else if (option == "--aff")
            sources.affPath = value;
        else if (option == "--thesaurus")
            sources.thesaurusPath = value;
        else if (option == "--frequency")
            sources.frequencyPath = value;
        else if (option == "--names")
            sources.namesPath = value;
        else if (option == "--blocklist")
            sources.blocklistPath = value;
        else if (option == "--clue-list")
            clueList = value;
        else
            return Usage();
    }

    Lexicon lexicon;
    std::string error;
    if (!lexicon.Load(sources, error)) {
        std::fprintf(stderr, "sarumpa-levelgen: %s (run scripts/levelgen.sh to install the sources)\n",
                     error.c_str());
        return 1;
    }
    // This mode returns before any level is built, so the level files stay as they are. Each clue
    // gets its own line of word, rank and clue, split by tabs: a word with three clues fills three
    // lines, one without clues none.
    if (!clueList.empty()) {
        std::string text;
        for (const PoolWord& entry : TtsAnswerPool(lexicon))
            for (const Clue& clue : entry.clues)
                text +=
                    entry.word + "\t" + std::to_string(lexicon.Rank(entry.word)) + "\t" + clue.text + "\n";
        return WriteFile(clueList, text) ? 0 : 1;
    }
    std::vector<WheelLevel> wheel = BuildWheelLevels(lexicon, kDailyLevels, error);
    // An empty wheel list skips this build, which leaves tts empty too. The one test below
    // therefore catches either failure, and the reason already in error is not overwritten. Both
    // sets exist before the first file is written.
    std::vector<TtsLevel> tts = wheel.empty() ? std::vector<TtsLevel>{} : BuildTtsLevels(lexicon, error);
    if (tts.empty()) {
        std::fprintf(stderr, "sarumpa-levelgen: %s\n", error.c_str());
        return 1;
    }
    // The &= still calls WriteFile after a failure, so one bad path does not stop the other files,
    // and a single false result keeps the flag false to the end.
    bool written = true;
    for (size_t i = 0; i < wheel.size(); ++i)
        written &= WriteFile(out + "/Level_" + std::to_string(i) + ".json", WheelLevelJson(wheel[i]));
    // Numbering restarts at 0 here as well; the classic folder keeps these files from replacing
    // the wheel levels of the same name.
    for (size_t i = 0; i < tts.size(); ++i)
        written &= WriteFile(out + "/classic/Level_" + std::to_string(i) + ".json", TtsLevelJson(tts[i]));
    written &= WriteFile(out + "/words.txt", WordSetText(lexicon, tts));
    if (!written) {
        std::fprintf(stderr, "sarumpa-levelgen: cannot write under %s\n", out.c_str());
        return 1;
    }
    // Reached only when every write succeeded. Errors go to stderr, so redirected output holds
    // just the summary, and fputs prints any percent sign in it unchanged.
    std::fputs(QualitySummary(lexicon, wheel, kDailyLevels, tts).c_str(), stdout);
    return 0;
}
