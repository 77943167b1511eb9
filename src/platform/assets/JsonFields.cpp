/*
 * Parses JSON text and reads required, strictly typed fields from an object. Each reader finds its
 * value through Field(), checks the type, and only then writes its output. The first failure is
 * kept and makes every later read return false, so a caller can read a run of fields and check
 * once at the end.
 */
#include "platform/assets/JsonFields.h"

#include <climits>

namespace engine {
namespace {

// The unsigned test comes first: a value above the int64 range would wrap if read as signed and
// could pass. 2147483647 is accepted, 2147483648 and 3.0 are not.
bool IsInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX);
    if (value.is_number_integer()) {
        int64_t n = value.get<int64_t>();
        return n >= INT_MIN && n <= INT_MAX;
    }
    return false;
}

}  // namespace

Result<nlohmann::json> ParseJsonObject(const std::string& text) {
    // With exceptions off, a syntax error comes back as a discarded value.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded())
        return Result<nlohmann::json>::Fail("not valid JSON");
    if (!value.is_object())
        return Result<nlohmann::json>::Fail("not a JSON object");
    return Result<nlohmann::json>::Ok(std::move(value));
}

JsonFields::JsonFields(const nlohmann::json& object, std::string prefix)
    : _object(object), _prefix(std::move(prefix)) {}

// Keeps the first error only. The prefix is joined as it is, so it must bring its own separator:
// "grid." and "rows" give "grid.rows".
void JsonFields::Fail(const char* field, const std::string& why) {
    if (ok())
        _error = "field \"" + _prefix + field + "\" " + why;
}

// Returns false so that a reader can report and leave in one statement.
bool JsonFields::Wrong(const char* field, const char* expected) {
    Fail(field, std::string("is not ") + expected);
    return false;
}

// Null means the read has failed and the reason is already recorded. A field present with a JSON
// null is found here and then refused by the reader's type check.
const nlohmann::json* JsonFields::Field(const char* field) {
    if (!ok())
        return nullptr;
    auto it = _object.find(field);
    if (it == _object.end()) {
        Fail(field, "is missing");
        return nullptr;
    }
    return &*it;
}

bool JsonFields::String(const char* field, std::string& out) {
    const nlohmann::json* value = Field(field);
    if (!value)
        return false;
    if (!value->is_string())
        return Wrong(field, "a string");
    out = value->get_ref<const std::string&>();
    return true;
}

bool JsonFields::Int(const char* field, int& out) {
    const nlohmann::json* value = Field(field);
    if (!value)
        return false;
    // Checked before the conversion, which would otherwise cut a fraction or an oversized number
    // down without notice.
    if (!IsInt32(*value))
        return Wrong(field, "a whole number");
    out = static_cast<int>(value->get<int64_t>());
    return true;
}

bool JsonFields::Bool(const char* field, bool& out) {
    const nlohmann::json* value = Field(field);
    if (!value)
        return false;
    if (!value->is_boolean())
        return Wrong(field, "true or false");
    out = value->get<bool>();
    return true;
}

bool JsonFields::Object(const char* field, const nlohmann::json*& out) {
    const nlohmann::json* value = Field(field);
    if (!value)
        return false;
    if (!value->is_object())
        return Wrong(field, "an object");
    // Points into the JSON held by this reader, not to a copy, so it must not outlive that JSON.
    out = value;
    return true;
}

bool JsonFields::StringArray(const char* field, std::vector<std::string>& out) {
    const nlohmann::json* value = Field(field);
    if (!value)
        return false;
    if (!value->is_array())
        return Wrong(field, "a list of strings");
    // Cleared only once the value is known to be a list. A wrong item later leaves the ones before
    // it in place: ["a", 5] fails with "a" in the output, so use the list only when the result is
    // true.
    out.clear();
    for (const auto& item : *value) {
        if (!item.is_string())
            return Wrong(field, "a list of strings");
        out.push_back(item.get<std::string>());
    }
    return true;
}

bool JsonFields::IntArray(const char* field, std::vector<int>& out) {
    const nlohmann::json* value = Field(field);
    if (!value)
        return false;
    if (!value->is_array())
        return Wrong(field, "a list of whole numbers");
    out.clear();
    for (const auto& item : *value) {
        // Each item meets the same 32-bit range rule as a single Int field.
        if (!IsInt32(item))
            return Wrong(field, "a list of whole numbers");
        out.push_back(static_cast<int>(item.get<int64_t>()));
    }
    return true;
}

bool JsonFields::BoolArray(const char* field, std::vector<bool>& out) {
    const nlohmann::json* value = Field(field);
    if (!value)
        return false;
    if (!value->is_array())
        return Wrong(field, "a list of true/false values");
    out.clear();
    for (const auto& item : *value) {
        // Numbers do not count as booleans: a 0 or 1 in the list fails the whole read.
        if (!item.is_boolean())
            return Wrong(field, "a list of true/false values");
        out.push_back(item.get<bool>());
    }
    return true;
}

}  // namespace engine
