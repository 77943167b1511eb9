#include "wordwheel/GameLevel.h"

#include <map>
#include <string_view>

#include "board/Letters.h"
#include "platform/assets/JsonFields.h"

namespace {

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Calls `visit` with each non-empty piece of a '|' list until it returns false.
template <class Visit>
void ForEachAnswer(std::string_view answers, Visit visit) {
    while (!answers.empty()) {
        std::size_t bar = answers.find('|');
        std::string_view answer = answers.substr(0, bar);
        if (!answer.empty() && !visit(answer))
            return;
        answers = bar == std::string_view::npos ? std::string_view() : answers.substr(bar + 1);
    }
}

// The answer check ignores the letter case, so a-z count as A-Z here too.
std::map<char16_t, int> LetterCounts(std::string_view word) {
    std::map<char16_t, int> counts;
    for (char16_t letter : Letters::Of(word))
        ++counts[letter >= u'a' && letter <= u'z' ? char16_t(letter - u'a' + u'A') : letter];
    return counts;
}

// Each letter of the answer is a letter of the wheel used once: one swipe passes a letter once.
bool WheelCanSpell(const std::map<char16_t, int>& wheel, std::string_view answer) {
    for (const auto& [letter, count] : LetterCounts(answer)) {
        auto it = wheel.find(letter);
        if (it == wheel.end() || it->second < count)
            return false;
    }
    return true;
}

void CheckAnswers(const GameLevel& level, engine::JsonFields& fields) {
    int count = 0;
    ForEachAnswer(level.answers, [&count](std::string_view) { return ++count <= GameLevel::kMaxAnswers; });
    if (count == 0)
        return fields.Fail("answers", "holds no answer");
    if (count > GameLevel::kMaxAnswers)
        return fields.Fail("answers",
                           "holds more than " + std::to_string(GameLevel::kMaxAnswers) + " answers");
    const std::map<char16_t, int> wheel = LetterCounts(level.word);
    ForEachAnswer(level.answers, [&](std::string_view answer) {
        if (WheelCanSpell(wheel, answer))
            return true;
        fields.Fail("answers",
                    "holds \"" + std::string(answer) + "\", which the wheel's letters cannot spell");
        return false;
    });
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
    if (fields.ok() && Letters::Count(level.word) > GameLevel::kMaxWheelLetters)
        fields.Fail("word", "has more than " + std::to_string(GameLevel::kMaxWheelLetters) + " letters");
    if (fields.ok())
        CheckAnswers(level, fields);
    if (!fields.ok())
        return engine::Result<GameLevel>::Fail(fields.error());
    return engine::Result<GameLevel>::Ok(std::move(level));
}
