/*
 * Converts between separator-delimited text and lists of strings or ints, and adds ints without
 * overflow. Both readers walk the text through one piece visitor that drops empty pieces, and both
 * writers share one join that puts the separator only between values. The separator is not
 * escaped, so a stored string that contains it comes back as several entries, and an empty string
 * does not come back.
 */
#include "data/CUtils.h"

#include <limits>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <type_traits>

#include "platform/Log.h"

namespace CUtils {
namespace {

// The view handed to `visit` points into `values`, so a visitor copies what it keeps.
template <class Visit>
void ForEachPiece(const std::string& values, char split, Visit visit) {
    size_t start = 0;
    // "3||7" gives "3" and "7". With <= there is a last round at start == size() for empty text or
    // a trailing separator, which finds an empty piece and skips it.
    while (start <= values.size()) {
        size_t end = values.find(split, start);
        if (end == std::string::npos)
            end = values.size();
        if (end > start)
            visit(std::string_view(values).substr(start, end - start));
        start = end + 1;
    }
}

template <class T>
std::string Join(const std::vector<T>& values, char split) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += split;
        if constexpr (std::is_same_v<T, int>) {
            out += std::to_string(values[i]);
        } else {
            out += values[i];
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> BuildListFromString(const std::string& values, char split) {
    std::vector<std::string> list;
    // Separators plus one is an upper bound, since empty pieces are dropped.
    if (!values.empty())
        list.reserve(static_cast<size_t>(std::count(values.begin(), values.end(), split)) + 1);
    ForEachPiece(values, split, [&](std::string_view piece) { list.emplace_back(piece); });
    return list;
}

std::vector<int> BuildIntListFromString(const std::string& values, char split) {
    std::vector<int> list;
    ForEachPiece(values, split, [&](std::string_view piece) {
        int value = 0;
        const char* first = piece.data();
        const char* last = first + piece.size();
        auto [ptr, ec] = std::from_chars(first, last, value);
        // from_chars succeeds on "12x" by stopping at the x, so the end pointer is checked too; a
        // number beyond int sets ec.
        if (ec == std::errc() && ptr == last) {
            list.push_back(value);
        } else {
            engine::Log::Warning("Skipping a piece that is not a number in a stored list: \"" +
                                 std::string(piece) + "\"");
        }
    });
    return list;
}

int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which end
    // was passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

std::string BuildStringFromCollection(const std::vector<std::string>& values, char split) {
    return Join(values, split);
}

std::string BuildStringFromCollection(const std::vector<int>& values, char split) {
    return Join(values, split);
}

}  // namespace CUtils
