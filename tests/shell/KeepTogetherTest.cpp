#include <gtest/gtest.h>

#include <string>

#include "shell/UiKit.h"

namespace {

const std::string kNbsp = "\u00A0";

// A line never breaks before a number or before its last word; a text of several lines keeps each
// line's own last word with it.
TEST(KeepTogether, BindsNumbersAndEachLinesLastWord) {
    const struct {
        std::string text, kept;
    } cases[] = {
        {"Selesaikan level 5 dulu", "Selesaikan level" + kNbsp + "5" + kNbsp + "dulu"},
        {"dua kata", "dua kata"},
        {"Tonton sampai habis: 14 detik\nBisa ditutup dalam 4 detik",
         "Tonton sampai habis:" + kNbsp + "14" + kNbsp + "detik\nBisa ditutup dalam" + kNbsp + "4" + kNbsp +
             "detik"},
        {"satu\n\ndua tiga empat", "satu\n\ndua tiga" + kNbsp + "empat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UiKit::KeepTogether(c.text), c.kept) << c.text;
}

}  // namespace
