#pragma once

#include "satcomposer/surfaces/Spl_sur.h"

namespace ACIS {

/// The subtype whose surface is its stored approximation. Its own u and v ranges are kept apart from
/// those of the common block. It belongs to its File and, like it, is used from one thread at a time;
/// reading and writing fail only as the common block does.
class Exact_spl_sur final : public Spl_sur {
public:
    static constexpr std::int64_t kLongNameFrom = 21200;

    explicit Exact_spl_sur(File* file) : Spl_sur(file) {}
    Exact_spl_sur(File* file, const AUXInterval& u, const AUXInterval& v) : Spl_sur(file), u_(u), v_(v) {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;

    const AUXInterval& exactU() const { return u_; }
    const AUXInterval& exactV() const { return v_; }
    const Enum::ExactSplSurExtendType& extension() const { return extension_; }

private:
    AUXInterval u_{kRangeTolerance};
    AUXInterval v_{kRangeTolerance};
    Enum::ExactSplSurExtendType extension_;
};

} // namespace ACIS
