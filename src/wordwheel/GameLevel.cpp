#include "wordwheel/GameLevel.h"

#include "platform/assets/JsonFields.h"

namespace {

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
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
    if (!fields.ok())
        return engine::Result<GameLevel>::Fail(fields.error());
    return engine::Result<GameLevel>::Ok(std::move(level));
}
