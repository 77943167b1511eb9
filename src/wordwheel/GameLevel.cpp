#include "wordwheel/GameLevel.h"

#include <algorithm>
#include <string_view>

#include "board/Letters.h"
#include "platform/assets/JsonFields.h"

namespace {

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Letters of the longest answer in a '|' list.
int LongestAnswer(std::string_view answers) {
    int longest = 0;
    while (!answers.empty()) {
        std::size_t bar = answers.find('|');
        longest = std::max(longest, Letters::Count(answers.substr(0, bar)));
        answers = bar == std::string_view::npos ? std::string_view() : answers.substr(bar + 1);
    }
    return longest;
}

}  // namespace

engine::Result<GameLevel> GameLevel::Parse(const std::string& text) {
    auto object = engine::ParseJsonObject(text);
    if (!object)
        return engine::Result<GameLevel>::Fail(object.error());
    GameLevel level;
    engine::JsonFields fields(object.value());
    fields.String("word", level.word) && fields.String("answers", level.answers) &&
        fields.String("validWords", level.validWords);
    // A level without letters or answers has no wheel or grid to build.
    if (fields.ok() && IsBlank(level.word))
        fields.Fail("word", "is empty");
    // The list splits on '|' and drops empty pieces: it holds an answer when anything else is there.
    if (fields.ok() && level.answers.find_first_not_of('|') == std::string::npos)
        fields.Fail("answers", "holds no answer");
    // An answer is swiped on the wheel, so it has no more letters than the wheel: a longer one (a
    // damaged file) would only keep the layout searching for seconds.
    if (fields.ok() && LongestAnswer(level.answers) > Letters::Count(level.word))
        fields.Fail("answers", "holds an answer longer than the wheel's letters");
    if (!fields.ok())
        return engine::Result<GameLevel>::Fail(fields.error());
    return engine::Result<GameLevel>::Ok(std::move(level));
}
