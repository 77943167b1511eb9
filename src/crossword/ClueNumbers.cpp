#include "crossword/ClueNumbers.h"

#include <map>

namespace ClueNumbers {

std::vector<int> Of(const std::vector<CrossedWord>& questions) {
    // Rows count upwards on the board, so the top row is the highest y.
    auto readingOrder = [](const Position& a, const Position& b) {
        return a.y != b.y ? a.y > b.y : a.x < b.x;
    };
    std::map<Position, int, decltype(readingOrder)> numberAt(readingOrder);
    for (const CrossedWord& question : questions)
        numberAt.emplace(question.position, 0);
    int next = 1;
    for (auto& [start, number] : numberAt)
        number = next++;
    std::vector<int> numbers;
    numbers.reserve(questions.size());
    for (const CrossedWord& question : questions)
        numbers.push_back(numberAt.at(question.position));
    return numbers;
}

}  // namespace ClueNumbers
