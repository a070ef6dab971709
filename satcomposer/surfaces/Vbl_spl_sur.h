#pragma once

#include "satcomposer/surfaces/BdyGeom.h"
#include "satcomposer/surfaces/Spl_sur.h"

#include <vector>

namespace ACIS {

/// A vertex blend: an ordered list of boundary pieces, which it owns, and the fit tolerance. It carries
/// no common block, so it keeps the subtype version it read, and it has no NURBS form.
/// It belongs to its File and is used from one thread at a time, as the File is. Damage read is `SCException`
/// 2; writing one that lacks a part, as only an unfinished read leaves it, is 6.
class Vbl_spl_sur final : public Spl_sur {
public:
    explicit Vbl_spl_sur(File* file) : Spl_sur(file) {}

    /// An unknown boundary name is reported and is `SCException` 6; a count beyond the bytes left is 2.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    void audit(SCAuditInfo*) override {}
    KaAnsiString GetName(long version) const override;
    /// None of its own: false, the target untouched.
    bool CalculateNURBS(BS3_Surface&) const override { return false; }

    void Clear() { boundaries_.clear(); }
    const std::vector<std::unique_ptr<BdyGeom>>& boundaries() const { return boundaries_; }

private:
    std::vector<std::unique_ptr<BdyGeom>> boundaries_;
    std::int64_t extraLong_ = 0;
};

} // namespace ACIS
