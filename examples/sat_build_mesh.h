#pragma once

// The mesh text that `sat_build mesh` reads. One record a line; blanks separate the words, and a line
// whose first word begins with '#' is a comment:
//
//   point X Y Z      the next point, numbered from 0 in the order of the points
//   face I J K ...   a polygon through the points of those numbers, in the order of its boundary,
//                    anticlockwise seen from outside
//   open             edges that no other face shares stay open, and every face is two-sided
//
// For example, a tetrahedron:
//
//   point 0 0 0
//   point 1 0 0
//   point 0 1 0
//   point 0 0 1
//   face 0 2 1
//   face 0 1 3
//   face 0 3 2
//   face 1 2 3

#include "host/geometry/KaGePoint3d.h"
#include "host/root/KaArray.h"

#include <charconv>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace mesh_text {

struct Mesh {
    std::vector<KaGePoint3d> points;
    std::vector<int> faces; // each a count, then that many point numbers
    bool open = false;
};

template <class Number>
Number numberOf(const std::string& word, int line)
{
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        throw std::runtime_error("line " + std::to_string(line) + ": \"" + word + "\" is no number");
    return value;
}

inline void readRecord(Mesh& mesh, const std::vector<std::string>& words, int line)
{
    const std::string& kind = words[0];
    if (kind == "point" && words.size() == 4) {
        mesh.points.emplace_back(numberOf<double>(words[1], line), numberOf<double>(words[2], line),
                                 numberOf<double>(words[3], line));
    } else if (kind == "face" && words.size() >= 4) {
        mesh.faces.push_back(static_cast<int>(words.size() - 1));
        for (std::size_t i = 1; i < words.size(); ++i)
            mesh.faces.push_back(numberOf<int>(words[i], line));
    } else if (kind == "open" && words.size() == 1) {
        mesh.open = true;
    } else {
        throw std::runtime_error("line " + std::to_string(line) + ": not a point, face or open record");
    }
}

/// The mesh of the text; `std::runtime_error` naming the line of a record it cannot read. Point numbers
/// are checked by the conversion.
inline Mesh parse(const std::string& text)
{
    Mesh mesh;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        if (!words.empty() && words[0][0] != '#')
            readRecord(mesh, words, number);
    }
    return mesh;
}

} // namespace mesh_text
