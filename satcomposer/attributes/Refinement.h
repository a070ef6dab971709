#pragma once

#include "satcomposer/attributes/AttribFamily.h"

#include <optional>

namespace ACIS {

/// Grid and triangulation settings, kept as read. From version 107 the record is named and its fields
/// are named too; below it, positional. A field name shorter than three characters, or with a first
/// letter that names no field, throws `SCException` 2.
class Eye_Refinement : public ENTITY {
public:
    static constexpr long kNamedVersion = 107;

    explicit Eye_Refinement(File* file) : ENTITY(file) {}
    /// The named form, whatever the version.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    bool skipTerminator() const override { return true; }
    KaAnsiString GetName(long version) const override
    {
        return version >= kNamedVersion ? "eye_refinement" : "refinement";
    }

protected:
    void importPositional(AUXStreamIn& in);

private:
    /// A field that only the named reader fills, with the name it came under.
    struct Extra {
        KaAnsiString name;
        std::int64_t value = 0;
    };

    void importField(AUXStreamIn& in, const KaAnsiString& name);
    void exportNamed(AUXStreamOut& out) const;

    std::int64_t grid_ = 1;
    std::int64_t tri_ = 3;
    std::int64_t surf_ = 0;
    std::int64_t adj_ = 0;
    std::int64_t grad_ = 0;
    std::int64_t postcheck_ = 0;
    double stol_ = 0.0;
    double ntol_ = static_cast<double>(3.05551815032959f);
    double hmax_ = 0.0;
    double gridar_ = 0.0;
    std::int64_t mgrid_ = 512;
    std::int64_t ugrid_ = 0;
    std::int64_t vgrid_ = 0;
    double dsil_ = 0.0;
    double flatness_ = 0.0;
    double pixarea_ = 0.0;
    std::optional<Extra> firstExtra_;
    std::optional<Extra> secondExtra_;
    std::int64_t firstLegacy_ = 0;
    std::int64_t secondLegacy_ = 0;
    double legacyDouble_ = 4.0;
    std::int64_t thirdLegacy_ = 0;
};

/// The positional record of older versions; written back like the named one.
class Refinement final : public Eye_Refinement {
public:
    explicit Refinement(File* file) : Eye_Refinement(file) {}
    AUXStreamIn& Import(AUXStreamIn& in) override
    {
        importPositional(in);
        return in;
    }
};

} // namespace ACIS
