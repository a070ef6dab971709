#pragma once

#include "satcomposer/curves/Deformation.h"
#include "satcomposer/surfaces/Spl_sur.h"
#include "satcomposer/surfaces/SurfaceDef.h"

namespace ACIS {

/// A base surface mapped by a deformation. Its shape is known only through the stored approximation.
/// It owns the base surface and the deformation. Before it had a record of its own it is written as an
/// exact spline surface.
/// It belongs to its File and is used from one thread at a time, as the File is. Damage read is `SCException`
/// 2; writing one that lacks a part, as only an unfinished read leaves it, is 6.
class Defm_spl_sur final : public Spl_sur {
public:
    static constexpr std::int64_t kOwnRecordFrom = 21200;
    static constexpr std::int64_t kExtraValuesFrom = 21500;
    static constexpr std::int64_t kDefaultVersion = 21200;

    explicit Defm_spl_sur(File* file) : Spl_sur(file) {}

    /// An unknown base surface name or deformation kind is reported and is `SCException` 6.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// Below version 21200 as an exact surface, which needs a NURBS form (`SCException` 6).
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    std::int64_t getDefaultVersion() const override { return kDefaultVersion; }
    void Clear();

    const SurfaceDef* base() const { return base_.get(); }
    const Deformation* deformation() const { return deformation_.get(); }
    bool hasExtraValues() const { return extra_.value(); }
    double firstExtra() const { return firstExtra_; }
    double secondExtra() const { return secondExtra_; }

private:
    std::unique_ptr<SurfaceDef> base_;
    std::unique_ptr<Deformation> deformation_;
    AUXLogicalTF extra_;
    double firstExtra_ = 0.0;
    double secondExtra_ = 0.0;
};

} // namespace ACIS
