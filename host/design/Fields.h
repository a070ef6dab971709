#pragma once

#include "host/root/KaArray.h"

#include <cstddef>
#include <utility>

// The plain properties of the database's classes. A class lists its properties once, as rows
// `F(Type, Name)` of a list macro, and `HN_DB_FIELDS(list)` turns each row into a getter, a setter
// and the member behind them:
//
//     #define KA_DG_MARKER_FIELDS(F) F(double, Size) F(bool, FilledFlag)
//     class Marker : public KaDgElement { HN_DB_FIELDS(KA_DG_MARKER_FIELDS) };
//
// gives `getSize`, `setSize`, `getFilledFlag` and `setFilledFlag`. Every value set is read back as it
// was given; the stand-in gives the values no meaning of its own.

#define HN_DB_FIELD(Type, Name)                                                                              \
public:                                                                                                      \
    const Type& get##Name() const                                                                            \
    {                                                                                                        \
        return value##Name##_;                                                                               \
    }                                                                                                        \
    void set##Name(Type value)                                                                               \
    {                                                                                                        \
        value##Name##_ = std::move(value);                                                                   \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type value##Name##_{};

#define HN_DB_FIELDS(list) list(HN_DB_FIELD) public:

/// Properties that the host offers only as unnamed setters, known by their order of declaration.
/// Property k (from 0) is the value of the class's k-th such setter; all start at 0. Flags, small
/// numbers and doubles alike are kept as doubles, which hold each of them exactly. An index at or
/// beyond the class's count throws `KaError_InvalidIndex`.
class KaDgIndexedProperties {
public:
    explicit KaDgIndexedProperties(std::size_t count) : values_(count, 0.0) {}

    std::size_t propertyCount() const { return values_.size(); }
    double getProperty(std::size_t index) const { return std::as_const(values_)[index]; }
    void setProperty(std::size_t index, double value) { values_[index] = value; }

private:
    KaArray<double> values_;
};
