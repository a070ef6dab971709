#pragma once

#include "satcomposer/curves/Law.h"

#include <memory>
#include <vector>

namespace ACIS {

/// A law written inline in a sweep: its expression, the count of its data and the data, each under its
/// name string. Unlike a law record it has no "null_law" ending: the count is always there. It owns
/// its data; its sweep owns it. A count beyond the bytes left is `SCException` 2. One thread at a time,
/// as for the sweep's File.
class SweepLaw {
public:
    /// A negative count, or one beyond the bytes left, is `SCException` 2; an unknown datum name is
    /// reported and is 6.
    void restore(File* file, AUXStreamIn& in);
    /// The count written is the number of data held; with `lineBreaks` each datum starts a line.
    void save(AUXStreamOut& out, bool lineBreaks) const;

    const KaAnsiString& expression() const { return expression_; }
    std::size_t subLawCount() const { return data_.size(); }

private:
    KaAnsiString expression_;
    std::vector<std::unique_ptr<Law_Data>> data_;
};

} // namespace ACIS
