#pragma once

#include "host/geometry/KaGeCurve3d.h"

#include <memory>
#include <vector>

/// Bounded curves end to end. Its parameter runs from 0 (after a reversal, from minus the total) through each
/// piece in turn: a piece over [a, b] takes b - a of it, at its own parameters shifted. Each piece is a copy
/// that the composite owns.
class KaGeCompositeCurve3d : public KaGeCurve3d {
public:
    /// Fails with `KaError(eInvalidInput)` on no pieces, or on a piece without a bounded interval.
    explicit KaGeCompositeCurve3d(const KaArray<const KaGeCurve3d*>& pieces);
    KaGeCompositeCurve3d(const KaGeCompositeCurve3d& other);
    KaGeCompositeCurve3d& operator=(const KaGeCompositeCurve3d& other);
    ~KaGeCompositeCurve3d() override;

    int numCurves() const { return static_cast<int>(pieces_.size()); }
    const KaGeCurve3d& curveAt(int index) const;
    /// The piece and its own parameter at a parameter of the composite.
    int pieceAt(double param, double& local) const;

    KaGe::EntityId type() const override { return KaGe::kCompositeCurve3d; }
    [[nodiscard]] KaGeCompositeCurve3d* copy() const override { return new KaGeCompositeCurve3d(*this); }
    KaGeCompositeCurve3d& transformBy(const KaGeMatrix3d& matrix) override;
    void getInterval(KaGeInterval& interval) const override;
    KaGeCompositeCurve3d& setInterval(const KaGeInterval& interval) override;
    KaGeCompositeCurve3d& reverseParam() override;
    void evaluate(double param, int count, KaGePoint3d& point, KaGeVector3d* derivatives) const override;
    void getBreaks(double from, double to, KaArray<double>& breaks) const override;

private:
    void layOut(double origin);

    std::vector<std::unique_ptr<KaGeCurve3d>> pieces_;
    std::vector<double> starts_; // the composite parameter where each piece begins, and the end
    KaGeInterval interval_;
};
