#pragma once
// A board cell. Used as a dictionary key by the layout generator and the word grid.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

struct Position {
    int x = 0;
    int y = 0;

    Position() = default;
    Position(int px, int py) : x(px), y(py) {}

    void Set(int px, int py) {
        x = px;
        y = py;
    }
    bool operator==(const Position& other) const = default;

    // Mixes both fields, so that nearby cells spread over a small open-addressing table.
    size_t Hash() const {
        uint64_t h = static_cast<uint32_t>(x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint32_t>(y) * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 29;
        return static_cast<size_t>(h);
    }

    std::string ToString() const;  // "(3, -2)"
};

std::ostream& operator<<(std::ostream& out, const Position& position);

template <>
struct std::hash<Position> {
    size_t operator()(const Position& position) const { return position.Hash(); }
};
