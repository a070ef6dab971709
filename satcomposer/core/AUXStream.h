#pragma once

#include "host/geometry/KaGePoint3d.h"
#include "satcomposer/core/AUXLogical.h"
#include "satcomposer/core/AUXPointer.h"
#include "satcomposer/core/AUXStreamBuf.h"
#include "satcomposer/core/AUXTypes.h"
#include "satcomposer/core/AUXUnknownDataString.h"

#include <cstdint>

namespace ACIS {

class File;

class AUXStream {
public:
    virtual ~AUXStream() = default;
};

/// Reads SAT tokens, one virtual operator per token kind; the text and SAB forms implement them. Every
/// `Import` tests `version()` to know which fields exist. Wrong tokens throw `SCException` 2; the end of
/// the bytes throws the host's `eEndOfFile`. The byte reader is the caller's and must outlive the
/// stream; one read at a time.
class AUXStreamIn : public AUXStream {
public:
    AUXStreamIn(AUXStreamBufKAIn& bytes, bool binary, std::int64_t version)
        : binary_(binary), bytes_(bytes), version_(version)
    {}

    bool isBinary() const { return binary_; }
    bool standardSave() const { return standardSave_; }
    void setStandardSave(bool value) { standardSave_ = value; }
    std::int64_t version() const { return version_; }
    void setVersion(std::int64_t version) { version_ = version; }
    AUXStreamBufKAIn& bytes() { return bytes_; }

    virtual AUXStreamIn& operator>>(std::int64_t& value) = 0;
    virtual AUXStreamIn& operator>>(std::uint64_t& value) = 0;
    virtual AUXStreamIn& operator>>(PIDInt64& value) = 0;
    virtual AUXStreamIn& operator>>(double& value) = 0;
    /// Skips to the end of the record.
    virtual AUXStreamIn& operator>>(AUXTerminator&) = 0;
    virtual AUXStreamIn& operator>>(AUXLogical& value) = 0;
    virtual AUXStreamIn& operator>>(Enum::Base& value) = 0;
    virtual AUXStreamIn& operator>>(AUXEntityName& name) = 0;
    /// The number in front of a record; the SAB form has none and leaves the value as it was.
    virtual AUXStreamIn& operator>>(AUXEntityIndex& index) = 0;
    /// Unresolved, holding the index read.
    virtual AUXStreamIn& operator>>(AUXPointer& pointer) = 0;
    virtual AUXStreamIn& operator>>(KaGePoint3d& point) = 0;
    virtual AUXStreamIn& operator>>(KaGeVector3d& vector) = 0;
    /// A counted string; the count is checked against the bytes left.
    virtual AUXStreamIn& operator>>(KaAnsiString& text) = 0;
    virtual AUXStreamIn& operator>>(AUXLiteralCharString& word) = 0;
    /// Every token up to the record's terminator, which stays unread.
    virtual AUXStreamIn& operator>>(AUXUnknownDataString& kept) = 0;
    virtual AUXStreamIn& operator>>(AUXBeginSubType&) = 0;
    virtual AUXStreamIn& operator>>(AUXEndSubType&) = 0;
    virtual AUXStreamIn& operator>>(AUXHeader& header) = 0;
    AUXStreamIn& operator>>(AUXOwnerInfo& info);
    /// The 28 bytes of the marker, read raw; any other byte is `SCException` 2.
    AUXStreamIn& operator>>(AUXHistory&);
    /// `SCException` 3 in both forms.
    virtual AUXStreamIn& operator>>(AUXUnknownData&) = 0;
    std::int64_t tell() const { return bytes_.tell(); }

    /// The skip setting of the terminator: true lets the reader skip to the terminator silently.
    void readTerminator(bool skip);

    /// How deep the subtype being read lies inside others.
    int subtypeNesting = 0;

protected:
    bool binary_;
    bool standardSave_ = true;
    AUXStreamBufKAIn& bytes_;
    std::int64_t version_;
};

/// Writes SAT tokens. The bytes collect in the byte writer, so a write can take back what it wrote since
/// a `Mark`: bytes, brace depth and subtype numbers. The byte writer is the caller's and must outlive the
/// stream; a token that the form cannot hold throws `SCException` 2. One write at a time.
class AUXStreamOut : public AUXStream {
public:
    AUXStreamOut(std::int64_t version, AUXStreamBufKAOut& bytes, double resolution, bool binary)
        : binary_(binary), bytes_(bytes), version_(version), resolution_(resolution)
    {}

    bool isBinary() const { return binary_; }
    bool standardSave() const { return standardSave_; }
    void setStandardSave(bool value) { standardSave_ = value; }
    std::int64_t version() const { return version_; }
    double resolution() const { return resolution_; }
    AUXStreamBufKAOut& bytes() { return bytes_; }

    virtual bool isInTextMode() const { return true; }
    virtual void EnterTextMode() {}

    virtual AUXStreamOut& operator<<(std::int64_t value) = 0;
    virtual AUXStreamOut& operator<<(std::uint64_t value) = 0;
    virtual AUXStreamOut& operator<<(double value) = 0;
    virtual AUXStreamOut& operator<<(const AUXNewLine&) = 0;
    virtual AUXStreamOut& operator<<(const AUXEntityName& name) = 0;
    virtual AUXStreamOut& operator<<(const AUXPointer& pointer) = 0;
    virtual AUXStreamOut& operator<<(const AUXLogical& value) = 0;
    virtual AUXStreamOut& operator<<(const Enum::Base& value) = 0;
    virtual AUXStreamOut& operator<<(const KaGePoint3d& point) = 0;
    virtual AUXStreamOut& operator<<(const KaGeVector3d& vector) = 0;
    virtual AUXStreamOut& operator<<(const AUXTerminator&) = 0;
    virtual AUXStreamOut& operator<<(const AUXEntityIndex& index) = 0;
    virtual AUXStreamOut& operator<<(std::string_view text) = 0;
    AUXStreamOut& operator<<(const KaAnsiString& text) { return *this << std::string_view(text); }
    AUXStreamOut& operator<<(const char* text) { return *this << std::string_view(text); }
    virtual AUXStreamOut& operator<<(const AUXLiteralCharString& word) = 0;
    virtual AUXStreamOut& operator<<(const AUXBeginSubType&) = 0;
    virtual AUXStreamOut& operator<<(const AUXEndSubType&) = 0;
    virtual AUXStreamOut& operator<<(const AUXHeader& header) = 0;
    AUXStreamOut& operator<<(const AUXOwnerInfo& info);
    AUXStreamOut& operator<<(const AUXEndOfACISData&);
    AUXStreamOut& operator<<(const AUXEndOfASMData&);
    virtual AUXStreamOut& operator<<(const AUXUnknownDataString& kept);

    std::int64_t tell() const { return bytes_.tell(); }

    /// What a roll-back returns to.
    struct Mark {
        std::int64_t position;
        std::int64_t depth;
        std::int64_t subtypeCounter;
    };
    /// A mark of the writer and of the subtype numbering of `file`. The writer must not be inside a SAB
    /// text block.
    Mark mark(const File& file) const;
    /// Drops what was written since `mark`, and the subtype numbers given since.
    void rollBack(const Mark& mark, File& file);

    /// How deep the subtype being written lies inside others.
    int subtypeNesting = 0;

protected:
    std::int64_t depth_ = 0;
    bool binary_;
    bool standardSave_ = true;
    AUXStreamBufKAOut& bytes_;
    std::int64_t version_;
    double resolution_;
};

} // namespace ACIS
