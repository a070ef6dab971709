#pragma once

#include "satcomposer/core/Entity.h"

namespace ACIS {

/// The base of the subtypes framed by braces inside curve and surface records. The File owns them; a
/// subtype used twice in one model is written once in full and then as "ref" and its number.
class SUBTYPE_OBJECT : public BASE_OBJECT {
public:
    /// Registers the object with `file` when it is not null.
    explicit SUBTYPE_OBJECT(File* file);
    /// Leaves its File's table when still in it: a subtype whose making failed after it registered.
    ~SUBTYPE_OBJECT() override;

    virtual KaAnsiString GetName(long version) const = 0;
    virtual void setVersionToDefault() {}
    virtual void ImportVersion(AUXStreamIn&) {}
    virtual void ExportVersion(AUXStreamOut&) const {}
    virtual void ImportFlag(AUXStreamIn&) {}
    virtual void ExportFlag(AUXStreamOut&) const {}

    std::int64_t GetIndex() const { return number_; }
    void ResetIndex() const { number_ = -1; }
    const AUXLogicalTF& flag() const { return flag_; }

    /// Reads one framed subtype: a new object, or the earlier one a "ref" names (null when none has
    /// that number). Nesting deeper than `halvex::kMaxNesting` is `SCException` 2.
    static SUBTYPE_OBJECT* CreateFromStream(File* file, AUXStreamIn& in);
    /// Writes one framed subtype; a null object or a number no subtype has written yet is
    /// `SCException` 6.
    static void SaveToStream(const SUBTYPE_OBJECT* object, AUXStreamOut& out);

protected:
    AUXLogicalTF flag_;

private:
    mutable std::int64_t number_ = -1;
};

/// The placeholder for a subtype name that the registry does not know. It keeps its name and reads
/// nothing, so a read fails at its closing brace unless it has no data.
class SubUnknown final : public SUBTYPE_OBJECT {
public:
    SubUnknown(File* file, std::string_view name) : SUBTYPE_OBJECT(file), name_(name) {}
    AUXStreamIn& Import(AUXStreamIn& in) override { return in; }
    AUXStreamOut& Export(AUXStreamOut& out) const override { return out; }
    KaAnsiString GetName(long) const override { return name_; }

private:
    KaAnsiString name_;
};

using SubtypeCreator = SUBTYPE_OBJECT* (*)(File*, const AUXEntityName&);

/// One row of the subtype registry.
struct SubtypeRow {
    const char* name;
    SubtypeCreator create;
};

/// The creator of a subtype registry row.
template <class T>
SUBTYPE_OBJECT* createSubtype(File* file, const AUXEntityName&)
{
    return new T(file);
}

/// The registry's creator for `name`, ignoring case; null when unknown.
SubtypeCreator findSubtype(std::string_view name);

} // namespace ACIS
