/*
 * Reads and writes refinement settings in two forms: bare values in a fixed order, and name and
 * value pairs closed by a name that begins with e. The named reader loops over names and lets
 * importField pick the member, while Export chooses the form by the stream's version, not by the
 * form that was read. A member absent from the form read keeps its earlier value.
 */
#include "satcomposer/attributes/Refinement.h"

#include <cctype>

namespace ACIS {

namespace {

// The dispatch looks at letters 0 to 2, so three characters keep each lookup in range.
constexpr std::size_t kShortestName = 3;
constexpr std::size_t kGridarLength = 6;

char letter(const KaAnsiString& name, std::size_t i)
{
    // tolower is undefined for a negative char other than EOF, hence the cast first.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
}

} // namespace

void Eye_Refinement::importPositional(AUXStreamIn& in)
{
    ENTITY::Import(in);
    in >> firstLegacy_ >> secondLegacy_ >> flatness_ >> dsil_ >> stol_ >> ntol_ >> pixarea_ >>
        legacyDouble_ >> thirdLegacy_;
}

AUXStreamIn& Eye_Refinement::Import(AUXStreamIn& in)
{
    ENTITY::Import(in);
    for (;;) {
        KaAnsiString name;
        in >> name;
        if (name.size() < kShortestName)
            throwError(eInvalidData);
        if (letter(name, 0) == 'e')
            return in;
        importField(in, name);
    }
}

// Fields are told apart by their first letters, as the writers of these records spell them.
void Eye_Refinement::importField(AUXStreamIn& in, const KaAnsiString& name)
{
    const char second = letter(name, 1);
    switch (letter(name, 0)) {
    case 'a': in >> adj_; return;
    case 'c': {
        std::optional<Extra>& extra = second == 'a' ? firstExtra_ : secondExtra_;
        // emplace replaces an earlier entry, so the last of repeated names wins; its spelling is
        // kept for exportNamed to write back.
        extra.emplace(Extra{name, 0});
        in >> extra->value;
        return;
    }
    case 'd': in >> dsil_; return;
    case 'f': in >> flatness_; return;
    case 'g':
        // Length is tested before the third letter: "gridar" has six characters, while "grid "
        // with its trailing space has five and goes on to the letter test, where i selects grid_.
        if (name.size() >= kGridarLength)
            in >> gridar_;
        else if (letter(name, 2) == 'a')
            in >> grad_;
        else
            in >> grid_;
        return;
    case 'h': in >> hmax_; return;
    case 'm': in >> mgrid_; return;
    case 'n': in >> ntol_; return;
    case 'p':
        if (second == 'o')
            in >> postcheck_;
        else
            in >> pixarea_;
        return;
    case 's':
        if (second == 'u')
            in >> surf_;
        else
            in >> stol_;
        return;
    case 't': in >> tri_; return;
    case 'u': in >> ugrid_; return;
    case 'v': in >> vgrid_; return;
    default: throwError(eInvalidData);
    }
}

AUXStreamOut& Eye_Refinement::Export(AUXStreamOut& out) const
{
    ENTITY::Export(out);
    if (out.version() >= kNamedVersion) {
        exportNamed(out);
        return out;
    }
    // The grid counts and the extras have no place in this form and are dropped.
    return out << firstLegacy_ << secondLegacy_ << flatness_ << dsil_ << stol_ << ntol_ << pixarea_
               << legacyDouble_ << thirdLegacy_;
}

void Eye_Refinement::exportNamed(AUXStreamOut& out) const
{
    out << "grid " << grid_ << "tri" << tri_ << "surf" << surf_ << "adj" << adj_ << "grad" << grad_
        << "postcheck" << postcheck_ << "stol" << stol_ << "ntol" << ntol_ << "dsil" << dsil_ << "flatness"
        << flatness_ << "pixarea" << pixarea_ << "hmax" << hmax_ << "gridar" << gridar_ << "mgrid" << mgrid_
        << "ugrid" << ugrid_ << "vgrid" << vgrid_;
    // Fields that only came with the record go back under their own names.
    for (const std::optional<Extra>* extra : {&firstExtra_, &secondExtra_})
        if (*extra)
            out << (*extra)->name << (*extra)->value;
    // The leading e is what ends the loop in Import.
    out << "end_fields";
}

} // namespace ACIS
