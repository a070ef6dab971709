#pragma once

#include "satcomposer/core/AUXStreamText.h"

#include <memory>

namespace ACIS {

/// The SAB tags: one byte in front of each token.
enum SabTag : std::uint8_t {
    kTagInteger = 4,
    kTagReal = 6,
    kTagShortString = 7,
    kTagMediumString = 8,
    kTagLongString = 9,
    kTagTrue = 10,
    kTagFalse = 11,
    kTagPointer = 12,
    kTagNameLast = 13,
    kTagNamePart = 14,
    kTagOpenBrace = 15,
    kTagCloseBrace = 16,
    kTagTerminator = 17,
    kTagLiteral = 18,
    kTagPosition = 19,
    kTagDirection = 20,
    kTagEnumeration = 21,
    kTagInt64 = 23,
};

/// Reads SAB: tagged little-endian tokens, with text blocks (tag 18) read as SAT text.
class AUXStreamInBinaryKA : public AUXStreamIn {
public:
    explicit AUXStreamInBinaryKA(AUXStreamBufKAIn& bytes) : AUXStreamIn(bytes, true, 0) {}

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
    /// 0 outside a text block; inside one, skips separators and answers the first other byte, consumed.
    int SkipSpaceNoSeek();

private:
    bool inText() const { return bytes_.streamMode() == AUXStreamBufKAIn::kText; }
    /// Reads a tag, unless inside a text block; answers true when a text block goes on or starts.
    bool textOrTag(std::uint8_t& tag);
    /// Counts the bytes read inside a text block since `start`, leaving it when they are used up.
    void consumed(std::int64_t start);
    void expect(std::uint8_t tag);
    double readRealToken();

    std::int64_t textRemaining_ = 0;
};

/// Writes SAB. Inside a text block (`EnterTextMode`) the value tokens go as SAT text into one tag-18
/// literal, which the next terminator closes.
class AUXStreamOutBinaryKA : public AUXStreamOut {
public:
    AUXStreamOutBinaryKA(std::int64_t version, AUXStreamBufKAOut& bytes, double resolution)
        : AUXStreamOut(version, bytes, resolution, true)
    {}
    ~AUXStreamOutBinaryKA() override;

    bool isInTextMode() const override { return textWriter_ != nullptr; }
    void EnterTextMode() override;
    void LeaveTextMode();

    using AUXStreamOut::operator<<;
    AUXStreamOut& operator<<(std::int64_t value) override;
    AUXStreamOut& operator<<(std::uint64_t value) override;
    AUXStreamOut& operator<<(double value) override;
    AUXStreamOut& operator<<(const AUXNewLine&) override;
    AUXStreamOut& operator<<(const AUXEntityName& name) override;
    AUXStreamOut& operator<<(const AUXPointer& pointer) override;
    AUXStreamOut& operator<<(const AUXLogical& value) override;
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
    AUXStreamOut& operator<<(const AUXUnknownDataString& kept) override;

private:
    void wrTag(SabTag tag) { bytes_.wrUChar(tag); }
    void wrTriple(SabTag tag, double x, double y, double z);

    AUXStreamBufKAOut textSink_;
    std::unique_ptr<AUXStreamOutTextKA> textWriter_;
};

} // namespace ACIS
