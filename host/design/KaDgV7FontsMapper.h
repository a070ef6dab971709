#pragma once

#include "host/root/KaString.h"

/// The platform's table of V7 fonts: the name of each of the 256 font numbers that V7 design files
/// use. The platform fills it from its font set-up; a number without a font has an empty name.
///
/// Thread-safe: the table is shared by every reader in the process.
class KaDgV7FontsMapper {
public:
    /// The name of font `fontId`; empty when the table names no font for it.
    static KaString getFontName(unsigned char fontId);

    /// Names font `fontId`; an empty name takes the font out of the table.
    static void setFontName(unsigned char fontId, const KaString& name);
};
