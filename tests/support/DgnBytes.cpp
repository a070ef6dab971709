/*
 * Appends design-file fields to one growing byte vector and patches the lengths that are known
 * later. Each element starts in begin, which leaves room for its word count, and finishes in end,
 * which fills that in. A display header adds a second placeholder, the index, which is settled by
 * linkages or, failing that, by end. The calls return the builder itself, so they chain in file
 * order.
 */
#include "tests/support/DgnBytes.h"

#include <stdexcept>

namespace test {

DgnBytes& DgnBytes::byte(std::uint8_t value)
{
    data_.push_back(value);
    return *this;
}

DgnBytes& DgnBytes::bytes(std::initializer_list<std::uint8_t> values)
{
    data_.insert(data_.end(), values);
    return *this;
}

DgnBytes& DgnBytes::zeros(std::size_t count)
{
    data_.insert(data_.end(), count, 0);
    return *this;
}

DgnBytes& DgnBytes::word(std::uint16_t value)
{
    // Low byte first: 0x1234 is stored as 34 12.
    return byte(static_cast<std::uint8_t>(value)).byte(static_cast<std::uint8_t>(value >> 8));
}

DgnBytes& DgnBytes::words(std::initializer_list<std::uint16_t> values)
{
    for (const std::uint16_t value : values)
        word(value);
    return *this;
}

DgnBytes& DgnBytes::int32(std::int32_t value)
{
    // Going through unsigned keeps the bit pattern of a negative value: -2 is 0xFFFFFFFE and is
    // stored as FF FF FE FF.
    const auto bits = static_cast<std::uint32_t>(value);
    return word(static_cast<std::uint16_t>(bits >> 16)).word(static_cast<std::uint16_t>(bits));
}

DgnBytes& DgnBytes::biased(std::int32_t value)
{
    // The sum is unsigned because it may wrap, which would be overflow in signed arithmetic. 0
    // becomes 0x80000000, stored as 00 80 00 00.
    return int32(static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 0x80000000u));
}

DgnBytes& DgnBytes::le32(std::uint32_t value)
{
    // Unlike int32, the low word goes first: 0x11223344 is stored as 44 33 22 11.
    return word(static_cast<std::uint16_t>(value)).word(static_cast<std::uint16_t>(value >> 16));
}

DgnBytes& DgnBytes::dfloat(double value)
{
    // Exponent byte pairs worked out by hand: sign, 8-bit exponent biased by 128, hidden bit.
    if (value == 0)
        return zeros(8);
    // 1 is 0.5 x 2^1, so the exponent is 129 and the first word 0x4080.
    if (value == 1)
        return bytes({0x80, 0x40}).zeros(6);
    if (value == 0.5)
        return bytes({0x00, 0x40}).zeros(6);
    // 100 is 0.78125 x 2^7: exponent 135, and fraction bits 1001 after the hidden one, give
    // 0x43C8.
    if (value == 100)
        return bytes({0xC8, 0x43}).zeros(6);
    if (value == -2)
        return bytes({0x00, 0xC1}).zeros(6);
    throw std::invalid_argument("no hand-made D-float for this value");
}

DgnBytes& DgnBytes::begin(std::uint16_t headerWord)
{
    // Closing the previous element may add a padding byte, so this has to come before the new
    // start is taken.
    if (open_)
        end();
    elementStart_ = data_.size();
    open_ = true;
    // 0 means that no index is pending. It cannot be a real position, as an element's header comes
    // before its index.
    indexAt_ = 0;
    return word(headerWord).word(0);
}

DgnBytes& DgnBytes::displayHeader(std::uint16_t properties, std::uint16_t symbology,
                                  std::uint16_t graphicGroup)
{
    return displayHeader({}, properties, symbology, graphicGroup);
}

DgnBytes& DgnBytes::displayHeader(const std::array<std::int32_t, 6>& range, std::uint16_t properties,
                                  std::uint16_t symbology, std::uint16_t graphicGroup)
{
    for (const std::int32_t value : range)
        biased(value);
    word(graphicGroup);
    // Remembers where the index word goes, 30 bytes into the element: 4 of header, 24 of range and
    // 2 of graphic group.
    indexAt_ = data_.size();
    word(0);
    return word(properties).word(symbology);
}

DgnBytes& DgnBytes::linkages()
{
    // The index counts words from just after itself. Called right after displayHeader it is 2, for
    // properties and symbology. A display header must be pending.
    const std::size_t index = (data_.size() - (indexAt_ + 2)) / 2;
    data_[indexAt_] = static_cast<std::uint8_t>(index);
    data_[indexAt_ + 1] = static_cast<std::uint8_t>(index >> 8);
    // Keeps end from replacing this index with the element's full length.
    indexAt_ = 0;
    return *this;
}

DgnBytes& DgnBytes::end(int wordsToFollow)
{
    if (!open_)
        return *this;
    // Lengths are counted in 16-bit words, so an odd element is padded first.
    if ((data_.size() - elementStart_) % 2 != 0)
        byte(0);
    // Without linkages the index points to the end of the element.
    if (indexAt_ != 0) {
        const std::size_t index = (data_.size() - (indexAt_ + 2)) / 2;
        data_[indexAt_] = static_cast<std::uint8_t>(index);
        data_[indexAt_ + 1] = static_cast<std::uint8_t>(index >> 8);
    }
    // The two header words are not counted: a 2D line of two vertices takes 36 + 16 = 52 bytes,
    // which gives 24.
    const std::size_t words =
        wordsToFollow >= 0 ? static_cast<std::size_t>(wordsToFollow) : (data_.size() - elementStart_ - 4) / 2;
    data_[elementStart_ + 2] = static_cast<std::uint8_t>(words);
    data_[elementStart_ + 3] = static_cast<std::uint8_t>(words >> 8);
    open_ = false;
    return *this;
}

DgnBytes& DgnBytes::endOfDesign()
{
    end();
    return word(0xFFFF);
}

DgnBytes& DgnBytes::controlBlock(bool is3D, std::int32_t subPerMaster, std::int32_t uorPerSub,
                                 std::size_t totalBytes)
{
    const std::size_t start = data_.size();
    begin(static_cast<std::uint16_t>(0x0908 | (is3D ? 0x80 : 0)));
    for (int i = 0; i < 6; ++i)
        biased(0);
    // Header and range take 28 bytes, so 1080 zeros put the units at byte 1108.
    zeros(1108 - (data_.size() - start)); // settings, units value, grid and nine views
    int32(0).int32(subPerMaster).int32(uorPerSub);
    bytes({'M', ' '}).bytes({'S', 'U'});
    // 1124 bytes are written by now, so the default size of 1538 leaves 414 zeros.
    zeros(totalBytes - (data_.size() - start));
    return end();
}

DgnBytes& DgnBytes::line(unsigned level, std::initializer_list<std::int32_t> coordinates,
                         std::uint16_t symbology)
{
    begin(static_cast<std::uint16_t>(0x0300 | level)).displayHeader(0, symbology);
    for (const std::int32_t value : coordinates)
        int32(value);
    return end();
}

DgnBytes& DgnBytes::lineString(unsigned type, unsigned level, std::int16_t count,
                               std::initializer_list<std::int32_t> coordinates)
{
    // Type in the high byte, level in the low one: type 4 on level 3 gives 0x0403. The count is
    // written as given and not compared with the coordinates.
    begin(static_cast<std::uint16_t>(type << 8 | level))
        .displayHeader()
        .word(static_cast<std::uint16_t>(count));
    for (const std::int32_t value : coordinates)
        int32(value);
    return end();
}

} // namespace test
