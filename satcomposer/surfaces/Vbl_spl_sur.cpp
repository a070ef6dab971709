#include "satcomposer/surfaces/Vbl_spl_sur.h"

#include "satcomposer/surfaces/SubtypeFields.h"

namespace ACIS {

AUXStreamIn& Vbl_spl_sur::Import(AUXStreamIn& in)
{
    Clear();
    InArchive archive(in);
    std::int64_t count = 0;
    countField(archive, count);
    // Each piece joins the list as it is read, so that a failure leaves what was read with its owner.
    for (std::int64_t i = 0; i < count; ++i)
        boundaries_.push_back(BdyGeom::ReadInline(GetFile(), in));
    double tolerance = 0.0;
    in >> extraLong_ >> tolerance;
    setTolerance(tolerance);
    return in;
}

AUXStreamOut& Vbl_spl_sur::Export(AUXStreamOut& out) const
{
    out << static_cast<std::int64_t>(boundaries_.size()) << AUXNewLine{};
    for (const auto& boundary : boundaries_) {
        BdyGeom::WriteInline(*boundary, out);
        out << AUXNewLine{};
    }
    return out << extraLong_ << getTolerance();
}

KaAnsiString Vbl_spl_sur::GetName(long version) const
{
    return version < kSubtypeVersionFrom ? "vertexblendsur" : "VBL_SURF";
}

} // namespace ACIS
