#include "wordwheel/LayoutJson.h"

#include <nlohmann/json.hpp>

std::string LayoutToJson(const std::vector<CrossedWord>& layout) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const CrossedWord& cw : layout) {
        array.push_back(
            {{"word", cw.word}, {"x", cw.position.x}, {"y", cw.position.y}, {"horizontal", cw.horizontal}});
    }
    // Words come from the command line; bytes that are not UTF-8 are replaced rather than refused.
    return array.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
