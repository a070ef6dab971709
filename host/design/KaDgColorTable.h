#pragma once

#include "host/design/KaDgElement.h"

#include <cstdint>

/// The palette: 256 colours, each red | green << 8 | blue << 16.
class KaDgColorTable : public KaDgElement {
public:
    KA_DECLARE_CLASS(KaDgColorTable);
    static constexpr std::size_t kColorCount = 256;

    /// Starts with the default palette: a ramp of greys from black at entry 0 to white at 255.
    KaDgColorTable();
    ElementTypes getElementType() const override { return kTable; }

    /// A palette of other than 256 colours throws `KaError(eInvalidInput)`.
    void setPalette(const KaArray<std::uint32_t>& colors);
    const KaArray<std::uint32_t>& getPalette() const { return palette_; }

    /// The colour of entry `index` of the database's palette. No database or no colour table throws
    /// `KaError(eInvalidInput)`, an index of 256 or more `KaError_InvalidIndex`.
    static std::uint32_t lookupRGB(const KaDgDatabase* database, unsigned index);

private:
    KaArray<std::uint32_t> palette_;
};
