/*
 * Reads and writes a surface record made of a main law, a counted list of further laws and the
 * common block of its base class. The stream version picks the layout: below kOwnRecordFrom the
 * export is an exact surface, and below kLevelFrom four bounds stand ahead of the laws. Import and
 * Export must keep the same order of fields.
 */
#include "satcomposer/surfaces/Law_spl_sur.h"

#include "satcomposer/core/AUXStreamBuf.h"

namespace ACIS {

AUXStreamIn& Law_spl_sur::Import(AUXStreamIn& in)
{
    const bool boundsFirst = in.version() < kLevelFrom;
    // Held in locals until the common block has been read, because that read sets the ranges
    // itself.
    double uLow = 0, uHigh = 0, vLow = 0, vHigh = 0;
    if (boundsFirst)
        in >> uLow >> uHigh >> vLow >> vHigh;
    main_.Import(in);
    std::int64_t count = 0;
    in >> count;
    // Every law takes at least its expression's bytes.
    if (count < 0 || static_cast<std::uint64_t>(count) > in.bytes().bytesLeft())
        throwError(eInvalidData);
    laws_.clear();
    // The count has been checked by now: a count of 1000 with 200 bytes left throws before any
    // memory is reserved.
    laws_.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        laws_.push_back(LawDef::CreateFromStream(GetFile(), in));
    Spl_sur::Import(in);
    if (boundsFirst) {
        // The common block takes its ranges from the approximation; the record's own bounds win.
        AUXInterval u(kRangeTolerance), v(kRangeTolerance);
        u.set(uLow, uHigh);
        v.set(vLow, vHigh);
        SetUInterval(u);
        SetVInterval(v);
    }
    return in;
}

AUXStreamOut& Law_spl_sur::Export(AUXStreamOut& out) const
{
    if (out.version() < kOwnRecordFrom) {
        ExportAsExactSur(out);
        return out;
    }
    if (out.version() < kLevelFrom) {
        const AUXInterval& u = GetUInterval();
        const AUXInterval& v = GetVInterval();
        out << u.lowerBound() << u.upperBound() << v.lowerBound() << v.upperBound() << AUXNewLine{};
    }
    main_.Export(out);
    out << static_cast<std::int64_t>(laws_.size());
    for (const auto& law : laws_)
        LawDef::SaveToStream(law.get(), out);
    Spl_sur::Export(out);
    return out;
}

KaAnsiString Law_spl_sur::GetName(long version) const
{
    return version < kOwnRecordFrom ? "exactsur" : "lawsur";
}

} // namespace ACIS
