#pragma once
// Typed reading of the fields of a JSON object, for data assets. Reading stops at the first field
// that is missing or of the wrong kind; `error()` then names it. Nothing here throws.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Result.h"

namespace engine {

// Parses `text`, which must hold one JSON object.
Result<nlohmann::json> ParseJsonObject(const std::string& text);

class JsonFields {
  public:
    // `prefix` goes before field names in errors, for nested objects ("admob.").
    explicit JsonFields(const nlohmann::json& object, std::string prefix = "");

    bool String(const char* field, std::string& out);
    bool Int(const char* field, int& out);  // a whole number within 32 bits
    bool Bool(const char* field, bool& out);
    bool Object(const char* field, const nlohmann::json*& out);
    bool StringArray(const char* field, std::vector<std::string>& out);
    bool IntArray(const char* field, std::vector<int>& out);
    bool BoolArray(const char* field, std::vector<bool>& out);

    // Records a failure of a field that was read but whose value is not acceptable.
    void Fail(const char* field, const std::string& why);

    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }

  private:
    const nlohmann::json* Field(const char* field);
    bool Wrong(const char* field, const char* expected);

    const nlohmann::json& _object;
    std::string _prefix;
    std::string _error;
};

}  // namespace engine
