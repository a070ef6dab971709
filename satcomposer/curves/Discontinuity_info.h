#pragma once

#include "host/root/KaArray.h"
#include "satcomposer/core/Entity.h"

namespace ACIS {

/// Three lists of parameter values at which a curve or surface is discontinuous, kept as read: never
/// sorted, merged or evaluated. The owner embeds it and decides from which version the block is present.
/// A negative count is `SCException` 2.
class Discontinuity_info : public BASE_OBJECT {
public:
    static constexpr int kLists = 3;

    explicit Discontinuity_info(File* file) : BASE_OBJECT(file) {}

    /// Each list: its count, then the values. A negative count, or one beyond the bytes left, is
    /// `SCException` 2.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// Each list: its count, the values, a line break.
    AUXStreamOut& Export(AUXStreamOut& out) const override;

    const KaArray<double>& list(int i) const { return lists_[i]; }
    void setList(int i, KaArray<double> values) { lists_[i] = std::move(values); }
    /// Three empty lists.
    void clear();

private:
    KaArray<double> lists_[kLists];
};

} // namespace ACIS
