/*
 * Joins copies of bounded curves into one and sends each evaluation to the piece that covers the
 * parameter. `layOut` sums the pieces' interval lengths into `starts_`, one entry longer than
 * `pieces_`; `pieceAt`, `evaluate` and `getBreaks` use it to shift between composite and piece
 * parameters. Reordering the pieces therefore calls for a new layout.
 */
#include "host/geometry/KaGeCompositeCurve3d.h"

#include <algorithm>

KaGeCompositeCurve3d::KaGeCompositeCurve3d(const KaArray<const KaGeCurve3d*>& pieces)
{
    if (pieces.empty())
        geFail(eInvalidInput);
    for (const KaGeCurve3d* piece : pieces) {
        if (!piece || !piece->interval().isBounded())
            geFail(eInvalidInput);
        pieces_.emplace_back(piece->copy());
    }
    layOut(0);
}

KaGeCompositeCurve3d::KaGeCompositeCurve3d(const KaGeCompositeCurve3d& other)
    : KaGeCurve3d(other), starts_(other.starts_), interval_(other.interval_)
{
    for (const auto& piece : other.pieces_)
        pieces_.emplace_back(piece->copy());
}

KaGeCompositeCurve3d& KaGeCompositeCurve3d::operator=(const KaGeCompositeCurve3d& other)
{
    if (this != &other) {
        // Every piece is copied before this curve is touched, so a piece copy that throws leaves
        // it unchanged.
        KaGeCompositeCurve3d copy(other);
        std::swap(pieces_, copy.pieces_);
        starts_ = other.starts_;
        interval_ = other.interval_;
    }
    return *this;
}

KaGeCompositeCurve3d::~KaGeCompositeCurve3d() = default;

void KaGeCompositeCurve3d::layOut(double origin)
{
    starts_ = {origin};
    // Pieces of length 2 and 3 from origin 0 give starts 0, 2, 5.
    for (const auto& piece : pieces_)
        starts_.push_back(starts_.back() + piece->interval().length());
    interval_ = KaGeInterval(origin, starts_.back(), 1e-12);
}

const KaGeCurve3d& KaGeCompositeCurve3d::curveAt(int index) const
{
    if (index < 0 || index >= numCurves())
        kaThrowInvalidIndex();
    return *pieces_[index];
}

int KaGeCompositeCurve3d::pieceAt(double param, double& local) const
{
    // The first and last starts are left out of the search, so a parameter outside the curve falls
    // to the first or last piece. With starts 0, 2, 5, both 2 and 6 give piece 1, at 0 and 4 past
    // its lower bound: a joint belongs to the later piece.
    const auto after = std::upper_bound(starts_.begin() + 1, starts_.end() - 1, param);
    const int index = static_cast<int>(after - starts_.begin()) - 1;
    local = pieces_[index]->interval().lowerBound() + (param - starts_[index]);
    return index;
}

KaGeCompositeCurve3d& KaGeCompositeCurve3d::transformBy(const KaGeMatrix3d& matrix)
{
    for (auto& piece : pieces_)
        piece->transformBy(matrix);
    return *this;
}

void KaGeCompositeCurve3d::getInterval(KaGeInterval& interval) const
{
    interval = interval_;
}

KaGeCompositeCurve3d& KaGeCompositeCurve3d::setInterval(const KaGeInterval& interval)
{
    // Only the reported range changes; `starts_` stays, so a parameter still leads to the same
    // point.
    interval_ = interval;
    return *this;
}

KaGeCompositeCurve3d& KaGeCompositeCurve3d::reverseParam()
{
    // Each piece reversed, in reverse order, over the negated interval: t becomes -t.
    std::reverse(pieces_.begin(), pieces_.end());
    for (auto& piece : pieces_)
        piece->reverseParam();
    // The old end, read before `starts_` is replaced, becomes the new origin: 0, 2, 5 turns into
    // -5, -2, 0.
    layOut(-starts_.back());
    return *this;
}

void KaGeCompositeCurve3d::evaluate(double param, int count, KaGePoint3d& point,
                                    KaGeVector3d* derivatives) const
{
    double local = 0;
    const int index = pieceAt(param, local);
    pieces_[index]->evaluate(local, count, point, derivatives);
}

void KaGeCompositeCurve3d::getBreaks(double from, double to, KaArray<double>& breaks) const
{
    std::vector<double> result{from};
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        KaArray<double> inner;
        const KaGeInterval range = pieces_[i]->interval();
        pieces_[i]->getBreaks(range.lowerBound(), range.upperBound(), inner);
        for (const double b : inner) {
            const double t = starts_[i] + (b - range.lowerBound());
            // The strict comparisons drop breaks outside the range and a joint that two
            // neighbouring pieces both report, which keeps the result increasing.
            if (t > result.back() && t < to)
                result.push_back(t);
        }
    }
    result.push_back(to);
    breaks = KaArray<double>(std::move(result));
}
