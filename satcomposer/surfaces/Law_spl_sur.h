#pragma once

#include "satcomposer/curves/Law.h"
#include "satcomposer/surfaces/Spl_sur.h"

#include <vector>

namespace ACIS {

/// A surface given by a main law and a list of further laws, which are carried and never evaluated; its
/// shape is the stored approximation. It owns the laws. Before it had a record of its own it is written as
/// an exact spline surface, and below version 500 its ranges stand before the laws.
/// It belongs to its File and is used from one thread at a time, as the File is. Damage read is `SCException`
/// 2; writing one that lacks a part, as only an unfinished read leaves it, is 6.
class Law_spl_sur final : public Spl_sur {
public:
    static constexpr std::int64_t kOwnRecordFrom = 400;

    explicit Law_spl_sur(File* file) : Spl_sur(file), main_(file) {}

    /// Errors of the laws and of the common block; a count of laws that the bytes left cannot hold is
    /// `SCException` 2.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// Below version 400 as an exact surface, which needs a stored approximation (`SCException` 6).
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    void ImportFlag(AUXStreamIn& in) override { in >> flag_; }
    void ExportFlag(AUXStreamOut& out) const override { out << flag_; }

    const LawDef& mainLaw() const { return main_; }
    std::size_t lawCount() const { return laws_.size(); }
    const LawDef& law(std::size_t i) const { return *laws_.at(i); }

private:
    LawDef main_;
    std::vector<std::unique_ptr<LawDef>> laws_;
};

} // namespace ACIS
