#pragma once

#include "satcomposer/core/AUXStream.h"

namespace ACIS {

/// Reads SAT text: blank-separated words, records ending in "#".
class AUXStreamInTextKA : public AUXStreamIn {
public:
    /// The model reader passes 400 until the header says otherwise.
    AUXStreamInTextKA(AUXStreamBufKAIn& bytes, std::int64_t version) : AUXStreamIn(bytes, false, version) {}

    using AUXStreamIn::operator>>;
    AUXStreamIn& operator>>(std::int64_t& value) override;
    AUXStreamIn& operator>>(std::uint64_t& value) override;
    AUXStreamIn& operator>>(PIDInt64& value) override;
    AUXStreamIn& operator>>(double& value) override;
    AUXStreamIn& operator>>(AUXTerminator&) override;
    AUXStreamIn& operator>>(AUXLogical& value) override;
    AUXStreamIn& operator>>(Enum::Base& value) override;
    AUXStreamIn& operator>>(AUXEntityName& name) override;
    AUXStreamIn& operator>>(AUXEntityIndex& index) override;
    AUXStreamIn& operator>>(AUXPointer& pointer) override;
    AUXStreamIn& operator>>(KaGePoint3d& point) override;
    AUXStreamIn& operator>>(KaGeVector3d& vector) override;
    AUXStreamIn& operator>>(KaAnsiString& text) override;
    AUXStreamIn& operator>>(AUXLiteralCharString& word) override;
    AUXStreamIn& operator>>(AUXUnknownDataString& kept) override;
    AUXStreamIn& operator>>(AUXBeginSubType&) override;
    AUXStreamIn& operator>>(AUXEndSubType&) override;
    AUXStreamIn& operator>>(AUXHeader& header) override;
    AUXStreamIn& operator>>(AUXUnknownData&) override;

    /// Skips separators; the first other byte stays unread.
    void SkipSpace() { bytes_.skipSpaces(); }
    /// Skips separators and answers the first other byte, consumed.
    int SkipSpaceNoSeek();

    /// The text routines, which the SAB reader also uses inside a text block.
    static void readLogicalToken(AUXStreamBufKAIn& bytes, AUXLogical& value);
    static void readString(AUXStreamBufKAIn& bytes, std::int64_t version, KaAnsiString& text);
    static void readPointer(AUXStreamBufKAIn& bytes, AUXPointer& pointer);
};

/// Writes SAT text. Every token is followed by one blank; a line break indents by the open braces.
class AUXStreamOutTextKA : public AUXStreamOut {
public:
    AUXStreamOutTextKA(std::int64_t version, AUXStreamBufKAOut& bytes, double resolution)
        : AUXStreamOut(version, bytes, resolution, false)
    {}

    using AUXStreamOut::operator<<;
    AUXStreamOut& operator<<(std::int64_t value) override;
    AUXStreamOut& operator<<(std::uint64_t value) override;
    AUXStreamOut& operator<<(double value) override;
    AUXStreamOut& operator<<(const AUXNewLine&) override;
    AUXStreamOut& operator<<(const AUXEntityName& name) override;
    AUXStreamOut& operator<<(const AUXPointer& pointer) override;
    AUXStreamOut& operator<<(const AUXLogical& value) override;
    /// The name; a value without one as its number, which from the version of names must be below the
    /// count of names to read back (`SCException` 2 otherwise).
    AUXStreamOut& operator<<(const Enum::Base& value) override;
    AUXStreamOut& operator<<(const KaGePoint3d& point) override;
    AUXStreamOut& operator<<(const KaGeVector3d& vector) override;
    AUXStreamOut& operator<<(const AUXTerminator&) override;
    AUXStreamOut& operator<<(const AUXEntityIndex& index) override;
    AUXStreamOut& operator<<(std::string_view text) override;
    AUXStreamOut& operator<<(const AUXLiteralCharString& word) override;
    AUXStreamOut& operator<<(const AUXBeginSubType&) override;
    AUXStreamOut& operator<<(const AUXEndSubType&) override;
    AUXStreamOut& operator<<(const AUXHeader& header) override;

private:
    void word(std::string_view text);
};

} // namespace ACIS
