// The poles of a B-spline's pole element, as the file stored them.
#pragma once

#include "isffbridge/isff/Values.h"

#include <cstddef>
#include <vector>

class CAttribData;

namespace isff::bspline {

/// The vertex linkage of a pole element adds its fractions to the poles on reading, and the pole
/// element is written without it: a pole still as read goes back in the whole units the file stored,
/// rather than cut toward zero with its fraction.
class StoredPoles {
public:
    /// Adds the fractions of the element's vertex linkage, when one fits, to the poles just read.
    void addFractions(const CAttribData& area, std::vector<HN_VERTEX>& poles);
    /// Pole `index` of `poles` as it is to be written.
    const HN_VERTEX& toWrite(const std::vector<HN_VERTEX>& poles, std::size_t index) const
    {
        const bool asRead = index < asRead_.size() && poles[index] == asRead_[index];
        return asRead ? stored_[index] : poles[index];
    }

private:
    /// Empty when no linkage added fractions.
    std::vector<HN_VERTEX> stored_, asRead_;
};

} // namespace isff::bspline
