/*
 * Reads and writes laws as an expression followed by a count and that many named data.
 * LawDef::Import hands each datum to Law_Data::ReadInline, which picks the class by name from a
 * table and lets the new object read its own fields. Export writes the same sequence, so the read
 * and write order of each class must stay in step. Data that hold a curve or a surface pass the
 * work on to the inline reader and writer of that definition.
 */
#include "satcomposer/curves/Law.h"

#include "satcomposer/core/AUXCompound.h"
#include "satcomposer/core/AUXStreamBuf.h"
#include "satcomposer/surfaces/SurfaceDef.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace ACIS {

namespace {

template <class Data>
std::unique_ptr<Law_Data> create(File* file)
{
    return std::make_unique<Data>(file);
}

// Each name must equal what GetName of its class returns, because Export writes that name and
// ReadInline looks it up here. The null row ends the table.
constexpr Law_Data::Row kLawDataRows[] = {
    {"TRANS", create<Transform_Law_Data>},
    {"EDGE", create<Curve_law_data>},
    {"SURF", create<Surface_law_data>},
    {nullptr, nullptr},
};

// Numbers as "%g" prints them, with a decimal point also where the locale writes a comma.
std::string formatted(const char* format, double a, double b = 0, double c = 0)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c);
    std::string result(text);
    // The order of the two replacements matters. Where the locale writes a decimal comma,
    // "VEC(1,5;2;0)" first becomes "VEC(1.5;2;0)" and then "VEC(1.5,2,0)"; swapped, the separators
    // would turn into points as well.
    std::replace(result.begin(), result.end(), ',', '.');
    std::replace(result.begin(), result.end(), ';', ',');
    return result;
}

} // namespace

std::span<const Law_Data::Row> Law_Data::FactoryMap()
{
    return kLawDataRows;
}

std::unique_ptr<Law_Data> Law_Data::ReadInline(File* file, AUXStreamIn& in)
{
    return readNamed<Law_Data, KaAnsiString>(file, in, kLawDataRows, sameCase);
}

AUXStreamIn& Transform_Law_Data::Import(AUXStreamIn& in)
{
    return in >> transform_;
}

AUXStreamOut& Transform_Law_Data::Export(AUXStreamOut& out) const
{
    return out << transform_;
}

AUXStreamIn& Curve_law_data::Import(AUXStreamIn& in)
{
    // The old curve goes first, so a read that throws leaves no curve rather than a stale one.
    curve_.reset();
    curve_ = CurveDef::ReadInline(GetFile(), in);
    return in >> first_ >> second_;
}

AUXStreamOut& Curve_law_data::Export(AUXStreamOut& out) const
{
    // Checked before anything is written, so the data of this datum are not left half done in the
    // stream.
    if (!curve_)
        throwError(eInternalError);
    CurveDef::WriteInline(*curve_, out);
    return out << first_ << second_;
}

Surface_law_data::Surface_law_data(File* file) : Law_Data(file) {}

// Defined here because the header only declares SurfaceDef, and unique_ptr needs the complete type
// to delete it.
Surface_law_data::~Surface_law_data() = default;

AUXStreamIn& Surface_law_data::Import(AUXStreamIn& in)
{
    surface_.reset();
    surface_ = SurfaceDef::ReadInline(GetFile(), in);
    return in >> first_ >> second_;
}

AUXStreamOut& Surface_law_data::Export(AUXStreamOut& out) const
{
    if (!surface_)
        throwError(eInternalError);
    SurfaceDef::WriteInline(*surface_, out);
    return out << first_ << second_;
}

LawDef::~LawDef() = default;

bool LawDef::isNull() const
{
    // The comparison ignores case, so "NULL_LAW" is a null law too.
    return Ka_stricmpA(expression_, kNullLaw) == 0;
}

void LawDef::Clear()
{
    data_.clear();
    count_ = 0;
}

AUXStreamIn& LawDef::Import(AUXStreamIn& in)
{
    Clear();
    in >> expression_;
    if (isNull())
        return in;
    in >> count_;
    // A count below 1 means no data, yet it is kept as read and Export writes the same number
    // back.
    if (count_ < 1)
        return in;
    // Every datum takes at least its name's bytes.
    if (static_cast<std::uint64_t>(count_) > in.bytes().bytesLeft())
        throwError(eInvalidData);
    for (std::int64_t i = 0; i < count_; ++i)
        data_.push_back(Law_Data::ReadInline(GetFile(), in));
    return in;
}

AUXStreamOut& LawDef::Export(AUXStreamOut& out) const
{
    out << expression_ << AUXNewLine();
    // A null law ends after its expression, with no count; Import stops at the same place.
    if (isNull())
        return out;
    out << count_ << AUXNewLine();
    for (const auto& datum : data_) {
        out << datum->GetName(static_cast<long>(out.version()));
        datum->Export(out);
        out << AUXNewLine();
    }
    return out;
}

std::unique_ptr<LawDef> LawDef::CreateFromStream(File* file, AUXStreamIn& in)
{
    auto law = std::make_unique<LawDef>(file);
    law->Import(in);
    return law;
}

void LawDef::SaveToStream(const LawDef* law, AUXStreamOut& out)
{
    if (!law)
        throwError(eInternalError);
    law->Export(out);
}

void LawDef::CreateConstLaw(double d)
{
    // "%g" keeps six significant digits: 0.1234567 is stored as "0.123457".
    expression_ = formatted("%g", d).c_str();
}

void LawDef::CreateConstVecLaw(const KaGeVector3d& v)
{
    expression_ = formatted("VEC(%g;%g;%g)", v.x, v.y, v.z).c_str();
}

} // namespace ACIS
