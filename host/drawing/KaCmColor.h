#pragma once

#include "host/root/KaString.h"

#include <cstdint>

/// How a colour is given: the top byte of its colour word.
enum KaCmColorMethod : std::uint8_t {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kByDgnIndex = 0xC7,
    kNone = 0xC8,
};

/// An entity's colour: one word, the method in its top byte and an index or an RGB value below.
class KaCmEntityColor {
public:
    constexpr KaCmEntityColor() = default;
    constexpr explicit KaCmEntityColor(std::uint32_t word) : word_(word) {}
    static constexpr KaCmEntityColor fromIndex(std::uint16_t index)
    {
        return KaCmEntityColor(std::uint32_t(kByACI) << 24 | index);
    }

    constexpr std::uint32_t color() const { return word_; }
    constexpr void setColor(std::uint32_t word) { word_ = word; }
    constexpr std::uint8_t colorMethod() const { return std::uint8_t(word_ >> 24); }
    constexpr std::uint16_t colorIndex() const { return std::uint16_t(word_ & 0xFFFF); }
    constexpr bool operator==(const KaCmEntityColor&) const = default;

private:
    std::uint32_t word_ = std::uint32_t(kByLayer) << 24;
};

/// A colour with optional names, as layers and the header keep it.
class KaCmColor : public KaCmEntityColor {
public:
    using KaCmEntityColor::KaCmEntityColor;
    KaCmColor() = default;
    explicit KaCmColor(KaCmEntityColor color) : KaCmEntityColor(color) {}

    const KaString& colorName() const { return colorName_; }
    const KaString& bookName() const { return bookName_; }
    void setNames(KaString colorName, KaString bookName)
    {
        colorName_ = std::move(colorName);
        bookName_ = std::move(bookName);
    }
    bool operator==(const KaCmColor&) const = default;

private:
    KaString colorName_, bookName_;
};
