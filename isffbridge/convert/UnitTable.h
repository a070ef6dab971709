#pragma once

namespace Dgn7to8 {

inline constexpr int kMetric = 2;
inline constexpr int kEnglish = 1;

/// A master unit the design may name: it measures denominator / numerator metres.
struct UnitRow {
    const wchar_t* name;
    int code;
    double numerator;
    double denominator;
    int system;
};

/// The row of a code of `detectUnitMeasure`; for 0 and unknown codes, the unit 1/1 in the metric
/// system.
const UnitRow& unitRow(int code);

} // namespace Dgn7to8
