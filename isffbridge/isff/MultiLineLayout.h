#pragma once

#include "isffbridge/isff/MultiLine.h"

#include <cstdint>

// The stored multiline: its sizes, sub-record kinds, cap masks and modifier values.

namespace isff::multiline {

inline constexpr std::uint64_t kLineBytes = 8;
inline constexpr std::uint64_t kPointBytes = 16;
inline constexpr std::uint64_t kBreakBytes = 12;
inline constexpr std::uint32_t kUseStyle = 1u << 16;
inline constexpr std::uint32_t kCustomStyle = 1u << 23;
inline constexpr std::uint8_t kKindBits = 0x0F;
inline constexpr std::uint8_t kPatternKindBits = 0x1F;
inline constexpr int kMaskedLines = 16;
inline constexpr unsigned kSubRecordWords = 4; // sub-records are padded to a multiple of this

enum SubRecordKind : unsigned {
    kPatternKind = 1,
    kLineStyles = 2,
    kLineModifiers = 3,
    kCapStyles = 4,
    kCapModifiers = 5,
};

/// The cap styles by their mask bits: start cap, end cap, joints.
inline constexpr struct {
    std::uint16_t bit;
    int style;
} kCaps[] = {{2, CIsffMultiLine::kStartCapStyle},
             {4, CIsffMultiLine::kEndCapStyle},
             {8, CIsffMultiLine::kJointsStyle}};

/// The values of a modifier block in their stored order, by their bit; a style flag is the bit >> 16.
struct Modifier {
    std::uint32_t bit;
    void (I_dgCustStyleAttrib::*set)(const double&);
    const double& (I_dgCustStyleAttrib::*get)() const;
};
inline constexpr Modifier kModifiers[] = {
    {0x10000, &I_dgCustStyleAttrib::SetScaleFactor, &I_dgCustStyleAttrib::GetScaleFactor},
    {0x80000, &I_dgCustStyleAttrib::SetOriginWidth, &I_dgCustStyleAttrib::GetOriginWidth},
    {0x100000, &I_dgCustStyleAttrib::SetEndWidth, &I_dgCustStyleAttrib::GetEndWidth},
    {0x600000, &I_dgCustStyleAttrib::SetShift, &I_dgCustStyleAttrib::GetShift},
};
inline constexpr std::uint32_t kModifierBits = 0x10000 | 0x80000 | 0x100000 | 0x600000;
inline constexpr int kModifierShift = 16;

} // namespace isff::multiline
