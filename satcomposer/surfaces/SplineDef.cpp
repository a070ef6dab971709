#include "satcomposer/surfaces/SplineDef.h"
#include "satcomposer/surfaces/Spl_sur.h"

#include "satcomposer/core/AUXStreamBuf.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/UnknownPart.h"

namespace ACIS {

SplineDef::SplineDef(File* file) : SurfaceDef(file) {}

SplineDef::~SplineDef() = default;

AUXStreamIn& SplineDef::Import(AUXStreamIn& in)
{
    if (in.version() >= kReverseFrom)
        in >> reverse_;
    subtype_ = SUBTYPE_OBJECT::CreateFromStream(GetFile(), in);
    // A reference that names no surface subtype (one kept in another record's tokens, or a curve's)
    // leaves nothing to present or to write back: the record that holds this one keeps its tokens.
    if (!dynamic_cast<const Spl_sur*>(subtype_) && !dynamic_cast<const SubUnknown*>(subtype_)) {
        subtype_ = nullptr;
        throwError(eInternalError);
    }
    return SurfaceDef::Import(in);
}

AUXStreamOut& SplineDef::Export(AUXStreamOut& out) const
{
    if (!subtype_)
        throwError(eInternalError);
    if (out.version() >= kReverseFrom)
        out << reverse_;
    SUBTYPE_OBJECT::SaveToStream(subtype_, out);
    return SurfaceDef::Export(out);
}

void SplineDef::forgetSubType()
{
    subtype_ = nullptr;
}

void SplineDef::SetSubType(SUBTYPE_OBJECT* subtype)
{
    if (subtype_)
        throwError(eInternalError);
    subtype_ = subtype;
}

const KaGeNurbSurface* SplineDef::GetGeNurbs() const
{
    const auto* spline = dynamic_cast<const Spl_sur*>(subtype_);
    return spline ? spline->GetNurbs() : nullptr;
}

KaGeSurface* SplineDef::GetSurface() const
{
    if (const auto* spline = dynamic_cast<const Spl_sur*>(subtype_))
        if (KaGeSurface* own = spline->GetGeExternalSurface())
            return own;
    const KaGeNurbSurface* nurbs = GetGeNurbs();
    return nurbs ? wrap(*nurbs) : nullptr;
}

bool SplineDef::GetSurfaceAsNurb(KaGeNurbSurface& out, const KaGeInterval&, const KaGeInterval&) const
{
    const KaGeNurbSurface* nurbs = GetGeNurbs();
    if (!nurbs)
        return false;
    out = *nurbs;
    return true;
}

Spline::Spline(File* file, SUBTYPE_OBJECT* subtype, bool reversed) : SurfaceRecord(file)
{
    GetDef()->SetSubType(subtype);
    GetDef()->SetReversed(AUXLogicalReverse(reversed));
}

namespace {

constexpr std::string_view kRecordName = "spline-surface";
constexpr std::string_view kReference = "ref";

} // namespace

bool Spline::unbuiltSubtypeAhead(AUXStreamIn& in) const
{
    AUXStreamBufKAIn& bytes = in.bytes();
    const auto start = bytes.tell();
    AUXLogicalReverse reverse;
    AUXBeginSubType open;
    AUXEntityName name;
    if (in.version() >= SplineDef::kReverseFrom)
        in >> reverse;
    in >> open >> name;
    bool unbuilt = false;
    if (Ka_stricmpA(name.text, kReference) == 0) {
        // A reference into the kept tokens of another record names no object, and one to a subtype of
        // another kind is not this record's to take.
        std::int64_t number = -1;
        in >> number;
        unbuilt = !dynamic_cast<const Spl_sur*>(GetFile()->GetSubByIndex(number));
    } else {
        unbuilt = !findSubtype(name.text);
    }
    bytes.seek(start);
    return unbuilt;
}

bool Spline::readsUnbuiltData(const SCException& error, std::int64_t firstNumber) const
{
    // An unknown inline name is an internal error; an unknown nested subtype leaves its placeholder.
    if (error.code == eInternalError)
        return true;
    for (std::int64_t number = firstNumber; number < GetFile()->GetSubIndex(); ++number)
        if (dynamic_cast<const SubUnknown*>(GetFile()->GetSubByIndex(number)))
            return true;
    return false;
}

AUXStreamIn& Spline::Import(AUXStreamIn& in)
{
    importHead(in);
    importLeading(in);
    kept_ = unbuiltSubtypeAhead(in);
    if (!kept_) {
        const auto start = in.bytes().tell();
        const std::int64_t firstNumber = GetFile()->GetSubIndex();
        try {
            return GetDef()->Import(in);
        } catch (const SCException& error) {
            if (!readsUnbuiltData(error, firstNumber))
                throw;
            // Read again as kept tokens; the subtypes of the first attempt give their numbers back.
            in.bytes().seek(start);
            GetFile()->forgetSubtypeNumbersFrom(firstNumber);
            GetDef()->forgetSubType();
            kept_ = true;
        }
    }
    // The reader hands the rest of the record to the unknown part.
    setUnknownPart(std::make_unique<UnknownPart>(GetFile(), kRecordName));
    return in;
}

AUXStreamOut& Spline::Export(AUXStreamOut& out) const
{
    if (!kept_)
        return Surface::Export(out);
    exportHead(out);
    return out;
}

KaAnsiString Spline::GetName(long version) const
{
    return kept_ ? KaAnsiString() : SurfaceRecord::GetName(version);
}

void Spline::importLeading(AUXStreamIn& in)
{
    if (in.version() < kLeadingIntegerBefore) {
        std::int64_t dropped = 0;
        in >> dropped;
    }
}

} // namespace ACIS
