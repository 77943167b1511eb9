/*
 * Reads a crossword record from JSON and lets it through only if every question can be shown and
 * its tray filled. Parse goes through three gates: the text must be a JSON object, each field must
 * read, then CheckQuestions compares the fields with one another. LoadClassicLevel checks the
 * index before it asks for the asset. The generator relies on these checks when it fills trays.
 */
#include "crossword/ClassicGameLevel.h"

#include "board/Letters.h"
#include "board/LevelRecord.h"
#include "data/Const.h"
#include "platform/assets/JsonFields.h"

namespace {

// The level must give every question what the board and the tray take from it: a clue, a place,
// a direction, and enough letters (answer, then the filler pool) for a tray of `maxlength`. Letters are
// counted as the board counts them (Letters.h), not as bytes.
void CheckQuestions(const ClassicGameLevel& level, engine::JsonFields& fields) {
    // The answers set the number of questions; the parallel arrays may be longer, and their
    // surplus entries are not checked.
    const size_t count = level.answers.size();
    if (count == 0)
        return fields.Fail("answers", "holds no answer");
    if (count > static_cast<size_t>(ClassicGameLevel::kMaxAnswers))
        return fields.Fail("answers",
                           "holds more than " + std::to_string(ClassicGameLevel::kMaxAnswers) + " answers");
    if (level.clues.size() < count)
        return fields.Fail("clues", "has fewer entries than answers");
    if (level.positionx.size() < count)
        return fields.Fail("positionx", "has fewer entries than answers");
    if (level.positiony.size() < count)
        return fields.Fail("positiony", "has fewer entries than answers");
    if (level.isHorizontal.size() < count)
        return fields.Fail("isHorizontal", "has fewer entries than answers");
    // Must come before the loop, which casts maxlength to an unsigned type; a negative value would
    // turn into a huge one.
    if (level.maxlength < 1)
        return fields.Fail("maxlength", "is less than 1");
    size_t pool = static_cast<size_t>(Letters::Count(level.extraLetters));
    for (size_t i = 0; i < count; ++i) {
        const size_t length = static_cast<size_t>(Letters::Count(level.answers[i]));
        if (length == 0)
            return fields.Fail("answers", "has an empty answer at " + std::to_string(i));
        // This also keeps the subtraction below from wrapping around.
        if (length > static_cast<size_t>(level.maxlength))
            return fields.Fail("maxlength", "is shorter than answer " + std::to_string(i));
        pool += length;
        // The pool already includes this answer, as it does in the generator. With maxlength 8,
        // two extra letters and a first answer of three, the pool is 5 and 5 fillers are needed,
        // so it passes; one extra letter would fail.
        if (pool < static_cast<size_t>(level.maxlength) - length)
            return fields.Fail("extraLetters", "has too few letters for answer " + std::to_string(i));
    }
}

}  // namespace

engine::Result<ClassicGameLevel> ClassicGameLevel::Parse(const std::string& text) {
    auto object = engine::ParseJsonObject(text);
    if (!object)
        return engine::Result<ClassicGameLevel>::Fail(object.error());
    ClassicGameLevel level;
    engine::JsonFields fields(object.value());
    // The && chain stops at the first field that fails, so the error reported is about that field.
    fields.String("extraLetters", level.extraLetters) && fields.StringArray("answers", level.answers) &&
        fields.StringArray("clues", level.clues) && fields.IntArray("positionx", level.positionx) &&
        fields.IntArray("positiony", level.positiony) &&
        fields.BoolArray("isHorizontal", level.isHorizontal) && fields.Int("maxlength", level.maxlength);
    // The cross-checks need every field filled, so they wait until all reads have succeeded.
    if (fields.ok())
        CheckQuestions(level, fields);
    if (!fields.ok())
        return engine::Result<ClassicGameLevel>::Fail(fields.error());
    return engine::Result<ClassicGameLevel>::Ok(std::move(level));
}

namespace Orvane::Utils {

std::string ClassicLevelAssetName(int level) {
    return "classic/Level_" + std::to_string(level);
}

std::optional<ClassicGameLevel> LoadClassicLevel(int level) {
    // Indexes are zero-based, so the total itself is refused; the controller's NextLevel() gives
    // that value after the last level.
    if (level < 0 || level >= Const::CLASSIC_TOTAL_LEVEL) {
        engine::Log::Error("TTS level " + std::to_string(level) + " is not one of the game's " +
                           std::to_string(Const::CLASSIC_TOTAL_LEVEL) + " levels");
        return std::nullopt;
    }
    return LoadLevelRecord<ClassicGameLevel>(ClassicLevelAssetName(level));
}

}  // namespace Orvane::Utils
