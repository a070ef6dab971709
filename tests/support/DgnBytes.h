#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace test {

/// Builds design-file bytes by hand, from the stored layouts alone, for fixtures.
///
/// Words are little-endian; `int32` writes the high word first. An element opened with `begin` gets its
/// words to follow when the next one begins or `end` is called.
class DgnBytes {
public:
    DgnBytes& byte(std::uint8_t value);
    DgnBytes& bytes(std::initializer_list<std::uint8_t> values);
    DgnBytes& zeros(std::size_t count);
    DgnBytes& word(std::uint16_t value);
    DgnBytes& words(std::initializer_list<std::uint16_t> values);
    DgnBytes& int32(std::int32_t value);
    /// The value + 0x80000000, high word first.
    DgnBytes& biased(std::int32_t value);
    DgnBytes& le32(std::uint32_t value);
    /// A few exact D-floating values: 0, 1, 0.5, 100, -2.
    DgnBytes& dfloat(double value);

    /// Opens an element with the header word and a words-to-follow placeholder.
    DgnBytes& begin(std::uint16_t headerWord);
    /// Words 2-17 of a display element: a zero range, graphic group, the index to attributes (which
    /// `linkages` fills in later when properties has 0x0800), properties and symbology.
    DgnBytes& displayHeader(std::uint16_t properties = 0, std::uint16_t symbology = 0,
                            std::uint16_t graphicGroup = 0);
    /// The same with a range: low x, y, z, then high x, y, z.
    DgnBytes& displayHeader(const std::array<std::int32_t, 6>& range, std::uint16_t properties,
                            std::uint16_t symbology, std::uint16_t graphicGroup);
    /// Marks the start of the linkage area of the open display element.
    DgnBytes& linkages();
    /// Closes the open element; `wordsToFollow` overrides the count.
    DgnBytes& end(int wordsToFollow = -1);
    /// The end of design, 0xFFFF.
    DgnBytes& endOfDesign();

    /// A type-9 level-8 control block of `totalBytes` bytes (at least 1265), with the given units;
    /// 3D sets bit 7.
    DgnBytes& controlBlock(bool is3D, std::int32_t subPerMaster = 10, std::int32_t uorPerSub = 1000,
                           std::size_t totalBytes = 1538);
    /// A line (type 3) at the level, two or three coordinates a vertex.
    DgnBytes& line(unsigned level, std::initializer_list<std::int32_t> coordinates,
                   std::uint16_t symbology = 0);
    /// A line string (4), shape (6) or curve (11) with the count word given and those coordinates.
    DgnBytes& lineString(unsigned type, unsigned level, std::int16_t count,
                         std::initializer_list<std::int32_t> coordinates);

    const std::vector<std::uint8_t>& data() const { return data_; }
    std::string text() const { return {data_.begin(), data_.end()}; }
    std::size_t size() const { return data_.size(); }

private:
    std::vector<std::uint8_t> data_;
    std::size_t elementStart_ = 0;
    bool open_ = false;
    std::size_t indexAt_ = 0;
};

} // namespace test
