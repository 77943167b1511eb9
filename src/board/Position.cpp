/*
 * Formats a cell as text, with one routine behind both string and stream output.
 */
#include "board/Position.h"

std::string Position::ToString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::ostream& operator<<(std::ostream& out, const Position& position) {
    return out << position.ToString();
}
