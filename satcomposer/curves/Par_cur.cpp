/*
 * Moves three forms of a 2D curve on a surface to and from the stream, each Export writing its
 * fields in the order its Import reads them. The law form calls the explicit form first and puts
 * its law and range behind that data. The implicit form keeps no curve of its own: it asks its
 * embedded intcurve for two curve and surface pairs and picks one by its stored choice.
 */
#include "satcomposer/curves/Par_cur.h"

namespace ACIS {

AUXStreamIn& Exp_par_cur::Import(AUXStreamIn& in)
{
    curve_.Import(in);
    in >> tolerance_;
    const bool owns = surface_.owned();
    // Emptied before the read, so that a ReadInline that throws leaves null here and not the
    // earlier surface.
    surface_.set(nullptr, owns);
    surface_.set(SurfaceDef::ReadInline(GetFile(), in).release(), owns);
    return in;
}

AUXStreamOut& Exp_par_cur::Export(AUXStreamOut& out) const
{
    if (!surface_.get())
        throwError(eInternalError);
    curve_.Export(out);
    out << tolerance_ << AUXNewLine();
    SurfaceDef::WriteInline(*surface_.get(), out);
    return out << AUXNewLine();
}

AUXStreamIn& Law_par_cur::Import(AUXStreamIn& in)
{
    Exp_par_cur::Import(in);
    law_.Import(in);
    double lower = 0, upper = 0;
    in >> lower >> upper;
    range_.set(lower, upper);
    return in;
}

AUXStreamOut& Law_par_cur::Export(AUXStreamOut& out) const
{
    Exp_par_cur::Export(out);
    law_.Export(out);
    return out << range_.lowerBound() << range_.upperBound();
}

AUXStreamIn& Imp_par_cur::Import(AUXStreamIn& in)
{
    intcurve_.Import(in);
    return in >> choice_;
}

AUXStreamOut& Imp_par_cur::Export(AUXStreamOut& out) const
{
    intcurve_.Export(out);
    return out << choice_;
}

const BS2_Curve* Imp_par_cur::GetCurve() const
{
    const BS2_Curve *pc1 = nullptr, *pc2 = nullptr;
    const SurfaceDef *s1 = nullptr, *s2 = nullptr;
    if (!intcurve_.GetPSpaceCurves(pc1, s1, pc2, s2))
        return nullptr;
    return choice_.value() ? pc1 : pc2;
}

const SurfaceDef* Imp_par_cur::GetSurface() const
{
    const BS2_Curve *pc1 = nullptr, *pc2 = nullptr;
    const SurfaceDef *s1 = nullptr, *s2 = nullptr;
    if (!intcurve_.GetPSpaceCurves(pc1, s1, pc2, s2))
        return nullptr;
    // Must test the choice as GetCurve does, or curve and surface would come from different pairs.
    return choice_.value() ? s1 : s2;
}

} // namespace ACIS
