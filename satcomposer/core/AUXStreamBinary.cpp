/*
 * Reads and writes SAT tokens as tagged binary, including the stretches of plain text that a
 * literal token can hold. On reading, the integer, vector and string operators call textOrTag,
 * which either reports a text block or hands back the tag to be checked; after a text read,
 * consumed counts the block down and returns the byte reader to binary mode. On writing,
 * EnterTextMode diverts value tokens to a text writer with its own sink, and LeaveTextMode copies
 * what has collected there into the output as one literal.
 */
#include "satcomposer/core/AUXStreamBinary.h"

#include "satcomposer/core/SCError.h"

#include <limits>

namespace ACIS {

namespace {

// Below version 200 an enumeration carries the integer tag. Reader and writer test the same limit
// and must stay in step.
constexpr std::int64_t kEnumerationTag = 200;
// Older versions get two integer tokens in place of one 64-bit token. The reader goes by the tag
// and not by the version, so this limit matters to the writer alone.
constexpr std::int64_t kInt64Tag = 21500;

} // namespace

// The tag is for the caller to check only when the answer is false. A literal tag does not come
// back that way: it opens a block and counts as text.
bool AUXStreamInBinaryKA::textOrTag(std::uint8_t& tag)
{
    if (inText())
        return true;
    tag = bytes_.rdUChar();
    if (tag != kTagLiteral)
        return false;
    const std::int32_t length = bytes_.rdLongB();
    // A length of 0 is refused too, since the caller would go on to read its token from bytes
    // behind the block.
    if (length <= 0 || static_cast<std::uint64_t>(length) > bytes_.bytesLeft())
        throwError(eInvalidData);
    textRemaining_ = length;
    bytes_.setStreamMode(AUXStreamBufKAIn::kText);
    return true;
}

void AUXStreamInBinaryKA::consumed(std::int64_t start)
{
    // With 10 bytes left, a read that moves the reader by 4 leaves 6 and the block stays open; one
    // that moves it by 10 ends the block. Separators passed over on the way count as well, because
    // the distance comes from tell().
    textRemaining_ -= bytes_.tell() - start;
    if (textRemaining_ <= 0)
        bytes_.setStreamMode(AUXStreamBufKAIn::kBinary);
}

void AUXStreamInBinaryKA::expect(std::uint8_t tag)
{
    if (bytes_.rdUChar() != tag)
        throwError(eInvalidData);
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(std::int64_t& value)
{
    std::uint8_t tag = 0;
    if (textOrTag(tag)) {
        // Taken after textOrTag, or the tag and length of a block just opened would be counted as
        // part of its text.
        const std::int64_t start = bytes_.tell();
        value = bytes_.rdInt64T();
        consumed(start);
    } else if (tag == kTagInteger) {
        value = bytes_.rdLongB();
    } else {
        throwError(eInvalidData);
    }
    return *this;
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(std::uint64_t& value)
{
    std::uint8_t tag = 0;
    if (textOrTag(tag)) {
        const std::int64_t start = bytes_.tell();
        const auto low = static_cast<std::uint64_t>(bytes_.rdInt64T());
        const auto high = static_cast<std::uint64_t>(bytes_.rdInt64T());
        // The mask removes the sign extension of the first number. A low half read as -1 becomes
        // 0xffffffff, and with a high half of 1 the result is 0x1ffffffff.
        value = (low & 0xffffffffu) + (high << 32);
        consumed(start);
    } else if (tag == kTagInt64) {
        value = static_cast<std::uint64_t>(bytes_.rdInt64B());
    } else if (tag == kTagInteger) {
        value = static_cast<std::uint32_t>(bytes_.rdLongB());
        expect(kTagInteger);
        bytes_.rdLongB();
    } else {
        throwError(eInvalidData);
    }
    return *this;
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(PIDInt64& value)
{
    std::uint8_t tag = 0;
    if (textOrTag(tag)) {
        const std::int64_t start = bytes_.tell();
        value.value = static_cast<std::uint64_t>(bytes_.rdInt64T());
        consumed(start);
    } else if (tag == kTagInt64) {
        value.value = static_cast<std::uint64_t>(bytes_.rdInt64B());
    } else if (tag == kTagInteger) {
        // One integer token is the whole value here. The cast to 32 unsigned bits makes -1 read as
        // 4294967295 and not as 2^64 - 1.
        value.value = static_cast<std::uint32_t>(bytes_.rdLongB());
    } else {
        throwError(eInvalidData);
    }
    return *this;
}

double AUXStreamInBinaryKA::readRealToken()
{
    if (inText()) {
        const std::int64_t start = bytes_.tell();
        const double value = bytes_.rdDoubleT();
        consumed(start);
        return value;
    }
    expect(kTagReal);
    return bytes_.rdDoubleB();
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(double& value)
{
    value = readRealToken();
    return *this;
}

// What is left of the record is skipped token by token: a byte 17 inside a value is no terminator.
AUXStreamIn& AUXStreamInBinaryKA::operator>>(AUXTerminator&)
{
    // The rest of an open text block goes in one piece: its bytes carry no tags, so reading by
    // token can start only behind it.
    if (inText()) {
        bytes_.rdView(static_cast<std::size_t>(textRemaining_));
        textRemaining_ = 0;
        bytes_.setStreamMode(AUXStreamBufKAIn::kBinary);
    }
    // Reading into a throwaway list stops in front of the terminator, which expect then takes.
    AUXUnknownDataString rest;
    *this >> rest;
    expect(kTagTerminator);
    return *this;
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(AUXLogical& value)
{
    if (inText()) {
        AUXStreamInTextKA::readLogicalToken(bytes_, value);
        return *this;
    }
    const std::uint8_t tag = bytes_.rdUChar();
    // The tag byte is itself the value here, with no data behind it. An integer token is accepted
    // as well, and any number but 0 means true.
    if (tag == kTagTrue || tag == kTagFalse)
        value.SetBinValue(static_cast<char>(tag));
    else if (tag == kTagInteger)
        value.set(bytes_.rdLongB() != 0);
    else
        throwError(eInvalidData);
    return *this;
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(Enum::Base& value)
{
    // The stream starts at version 0, so setVersion must have run before this for a file of
    // version 200 or later; otherwise its enumeration tag would be refused.
    expect(version_ >= kEnumerationTag ? kTagEnumeration : kTagInteger);
    value.SetValue(bytes_.rdLongB());
    return *this;
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(AUXEntityName& name)
{
    std::uint8_t tag = bytes_.rdUChar();
    // Bytes in front of the first name tag are passed over. If none follows, the end of the bytes
    // throws and so ends the loop.
    while (tag != kTagNameLast && tag != kTagNamePart)
        tag = bytes_.rdUChar();
    name.text.clear();
    for (;;) {
        const std::uint8_t length = bytes_.rdUChar();
        // Tested before the bytes are added, with the dashes counted in, so a finished name has at
        // most NameDefaultLen - 1 characters.
        if (name.text.size() + length >= NameDefaultLen)
            throwError(eInvalidData);
        name.text += bytes_.rdView(length);
        if (tag == kTagNameLast)
            return *this;
        // A part that is not the last gets its dash back here, as the writer leaves the dashes
        // out.
        name.text += '-';
        tag = bytes_.rdUChar();
        if (tag != kTagNameLast && tag != kTagNamePart)
            throwError(eInvalidData);
    }
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(AUXEntityIndex&)
{
    return *this;
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(AUXPointer& pointer)
{
    expect(kTagPointer);
    pointer = AUXPointer::fromIndex(bytes_.rdLongB());
    return *this;
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(KaGePoint3d& point)
{
    // Reading through the vector operator lets a point accept a direction tag or three separate
    // reals too.
    KaGeVector3d v;
    *this >> v;
    point = {v.x, v.y, v.z};
    return *this;
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(KaGeVector3d& vector)
{
    std::uint8_t tag = 0;
    if (textOrTag(tag)) {
        const std::int64_t start = bytes_.tell();
        vector.x = bytes_.rdDoubleT();
        vector.y = bytes_.rdDoubleT();
        vector.z = bytes_.rdDoubleT();
        consumed(start);
    } else if (tag == kTagPosition || tag == kTagDirection) {
        vector.x = bytes_.rdDoubleB();
        vector.y = bytes_.rdDoubleB();
        vector.z = bytes_.rdDoubleB();
    } else if (tag == kTagReal) {
        // textOrTag has already taken the tag of the first real, so expect is needed for the
        // second and third only.
        vector.x = bytes_.rdDoubleB();
        expect(kTagReal);
        vector.y = bytes_.rdDoubleB();
        expect(kTagReal);
        vector.z = bytes_.rdDoubleB();
    } else {
        throwError(eInvalidData);
    }
    return *this;
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(KaAnsiString& text)
{
    std::uint8_t tag = 0;
    if (textOrTag(tag)) {
        const std::int64_t start = bytes_.tell();
        AUXStreamInTextKA::readString(bytes_, version_, text);
        consumed(start);
        return *this;
    }
    std::int64_t length = 0;
    // The tag decides how wide the length field is: one byte, two bytes or a long.
    switch (tag) {
    case kTagShortString: length = bytes_.rdUChar(); break;
    case kTagMediumString: length = halvex::loadLittle<std::uint16_t>(bytes_.rdView(2).data()); break;
    case kTagLongString: length = bytes_.rdLongB(); break;
    default: throwError(eInvalidData);
    }
    // A count that is negative or larger than the bytes left throws here, before anything is
    // copied.
    if (length < 0 || static_cast<std::uint64_t>(length) > bytes_.bytesLeft())
        throwError(eInvalidData);
    text.assign(bytes_.rdView(static_cast<std::size_t>(length)));
    return *this;
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(AUXLiteralCharString& word)
{
    bytes_.rdUChar();
    const std::int32_t length = bytes_.rdLongB();
    if (length < 0 || static_cast<std::uint64_t>(length) > bytes_.bytesLeft())
        throwError(eInvalidData);
    // The block is taken whole and the reader stays in binary mode, whereas textOrTag would open
    // it for reading token by token.
    word.text.assign(bytes_.rdView(static_cast<std::size_t>(length)));
    return *this;
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(AUXUnknownDataString& kept)
{
    using Kind = AUXUnknownDataString::Kind;
    const auto real = [](double value) { return realText(value); };
    for (;;) {
        const std::uint8_t tag = bytes_.rdUChar();
        // The tag is put back because the typed operators read it again themselves; the branches
        // that do without them take it with rdUChar first. Putting it back also leaves the
        // terminator unread for the caller.
        bytes_.unget();
        switch (tag) {
        case kTagTerminator: return *this;
        case kTagInteger: {
            std::int64_t value = 0;
            *this >> value;
            kept.add(KaAnsiString(std::to_string(value)), Kind::kInteger);
            break;
        }
        case kTagReal: kept.add(real(readRealToken()), Kind::kReal); break;
        case kTagShortString:
        case kTagMediumString:
        case kTagLongString: {
            KaAnsiString text;
            *this >> text;
            // The tag is passed on as the kind, which keeps short, medium and long strings apart.
            kept.add(std::move(text), tag);
            break;
        }
        case kTagTrue:
        case kTagFalse:
            bytes_.rdUChar();
            kept.add(tag == kTagTrue ? "True" : "False", tag);
            break;
        case kTagPointer: {
            AUXPointer pointer;
            *this >> pointer;
            // The reference is kept beside its text, as the replay writes the reference. Once
            // resolved it gives the entity's current index, while the text still shows the index
            // read.
            kept.tokens.push_back(
                {KaAnsiString(std::to_string(pointer.GetIndex())), Kind::kPointer, pointer});
            break;
        }
        case kTagNameLast:
        case kTagNamePart: {
            AUXEntityName name;
            *this >> name;
            kept.add(std::move(name.text), Kind::kName);
            break;
        }
        case kTagOpenBrace:
        case kTagCloseBrace:
            bytes_.rdUChar();
            kept.add(tag == kTagOpenBrace ? "{" : "}", tag);
            break;
        case kTagLiteral: {
            AUXLiteralCharString word;
            *this >> word;
            kept.add(std::move(word.text), Kind::kLiteral);
            break;
        }
        case kTagPosition:
        case kTagDirection: {
            KaGeVector3d v;
            *this >> v;
            // The single blanks matter: the replay in AUXStreamOut splits the three numbers at
            // them.
            kept.add(real(v.x) + " " + real(v.y) + " " + real(v.z), tag);
            break;
        }
        case kTagEnumeration: {
            // Read directly, because the operator for enumerations would insist on an integer tag
            // below version 200.
            bytes_.rdUChar();
            kept.add(KaAnsiString(std::to_string(bytes_.rdLongB())), Kind::kEnumeration);
            break;
        }
        case kTagInt64: {
            bytes_.rdUChar();
            // Kept as signed text: 2^64 - 1 is stored as "-1", and the cast in the replay restores
            // the same bits.
            kept.add(KaAnsiString(std::to_string(bytes_.rdInt64B())), Kind::kInt64);
            break;
        }
        // The length of a token with an unlisted tag is not known, so the reader could not find
        // the next one.
        default: throwError(eInvalidData);
        }
    }
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(AUXBeginSubType&)
{
    expect(kTagOpenBrace);
    return *this;
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(AUXEndSubType&)
{
    expect(kTagCloseBrace);
    return *this;
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(AUXHeader& header)
{
    // The four header numbers carry no tags, so they bypass the token operators. Their order must
    // match the one in the writer.
    header.version = bytes_.rdLongB();
    header.recordCount = bytes_.rdLongB();
    header.bodyCount = bytes_.rdLongB();
    header.flags = bytes_.rdLongB();
    return *this;
}

AUXStreamOutBinaryKA::~AUXStreamOutBinaryKA() = default;

void AUXStreamOutBinaryKA::EnterTextMode()
{
    // A second call while a block is open keeps the writer, so the text collected so far goes on
    // growing.
    if (!textWriter_)
        textWriter_ = std::make_unique<AUXStreamOutTextKA>(version_, textSink_, resolution_);
}

void AUXStreamOutBinaryKA::LeaveTextMode()
{
    // Dropping the writer comes first: it is what isInTextMode and the value operators test, so
    // tokens are binary again even when the block turns out empty.
    textWriter_.reset();
    // An empty block is left out altogether, since textOrTag refuses a literal of length 0.
    if (textSink_.text().empty())
        return;
    wrTag(kTagLiteral);
    bytes_.wrLong(static_cast<std::int64_t>(textSink_.text().size()));
    bytes_.write(textSink_.text());
    // Without this the next block would start with the text just written.
    textSink_.clearText();
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(std::int64_t value)
{
    if (textWriter_) {
        *textWriter_ << value;
        return *this;
    }
    wrTag(kTagInteger);
    bytes_.wrLong(value);
    return *this;
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(std::uint64_t value)
{
    // In a text block the first number passed on is the whole value and the second its upper half.
    // For 2^32 + 5 these are 4294967301 and 1, and the reader's mask takes 5 from the first.
    const auto high = static_cast<std::int64_t>(value >> 32);
    if (textWriter_) {
        *textWriter_ << static_cast<std::int64_t>(value) << high;
    } else if (version_ >= kInt64Tag) {
        wrTag(kTagInt64);
        bytes_.wrInt64(static_cast<std::int64_t>(value));
    } else {
        wrTag(kTagInteger);
        bytes_.wrLong(static_cast<std::int64_t>(value));
        wrTag(kTagInteger);
        bytes_.wrLong(high);
    }
    return *this;
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(double value)
{
    if (textWriter_) {
        *textWriter_ << value;
        return *this;
    }
    wrTag(kTagReal);
    bytes_.wrDouble(value);
    return *this;
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(const AUXNewLine& newLine)
{
    // Line breaks exist only inside a text block; between binary tokens nothing is written.
    if (textWriter_)
        *textWriter_ << newLine;
    return *this;
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(const AUXEntityName& name)
{
    // Each part goes with an 8-bit length, so a part longer than 255 bytes cannot be written.
    std::string_view rest = name.text;
    for (;;) {
        // "plane-surface" goes out as a kTagNamePart token with length 5 and "plane", then a
        // kTagNameLast token with length 7 and "surface". A name without a dash is a single last
        // part.
        const std::size_t dash = rest.find('-');
        const std::string_view part = rest.substr(0, dash);
        if (part.size() > std::numeric_limits<std::uint8_t>::max())
            throwError(eInvalidData);
        wrTag(dash == std::string_view::npos ? kTagNameLast : kTagNamePart);
        bytes_.wrUChar(static_cast<std::uint8_t>(part.size()));
        bytes_.write(part);
        if (dash == std::string_view::npos)
            return *this;
        rest.remove_prefix(dash + 1);
    }
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(const AUXPointer& pointer)
{
    if (textWriter_) {
        *textWriter_ << pointer;
        return *this;
    }
    wrTag(kTagPointer);
    // The index is looked up at this moment, so the records must have their final numbers before
    // the first reference is written.
    bytes_.wrLong(pointer.GetIndex());
    return *this;
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(const AUXLogical& value)
{
    // In binary, BinValue supplies tag and value in one byte, so no wrTag goes in front of it.
    if (textWriter_)
        *textWriter_ << value;
    else
        bytes_.wrChar(value.BinValue());
    return *this;
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(const Enum::Base& value)
{
    if (textWriter_) {
        *textWriter_ << value;
        return *this;
    }
    wrTag(version_ >= kEnumerationTag ? kTagEnumeration : kTagInteger);
    bytes_.wrLong(value.value());
    return *this;
}

void AUXStreamOutBinaryKA::wrTriple(SabTag tag, double x, double y, double z)
{
    // One tag covers all three numbers, where separate reals would need one tag apiece.
    wrTag(tag);
    bytes_.wrDouble(x);
    bytes_.wrDouble(y);
    bytes_.wrDouble(z);
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(const KaGePoint3d& point)
{
    if (textWriter_)
        *textWriter_ << point;
    else
        wrTriple(kTagPosition, point.x, point.y, point.z);
    return *this;
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(const KaGeVector3d& vector)
{
    if (textWriter_)
        *textWriter_ << vector;
    else
        wrTriple(kTagDirection, vector.x, vector.y, vector.z);
    return *this;
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(const AUXTerminator&)
{
    // The collected text has to go out before the terminator, or it would end up behind it, in a
    // later record.
    if (isInTextMode())
        LeaveTextMode();
    wrTag(kTagTerminator);
    return *this;
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(const AUXEntityIndex&)
{
    return *this;
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(std::string_view text)
{
    if (textWriter_) {
        *textWriter_ << text;
        return *this;
    }
    // The limits follow the width of the length field: 255 bytes still fit the 8-bit count, 256
    // need the 16-bit one, and 65536 need the long one.
    if (text.size() < 256) {
        wrTag(kTagShortString);
        bytes_.wrUChar(static_cast<std::uint8_t>(text.size()));
    } else if (text.size() < 65536) {
        wrTag(kTagMediumString);
        bytes_.wrUShort(static_cast<std::uint16_t>(text.size()));
    } else {
        wrTag(kTagLongString);
        bytes_.wrLong(static_cast<std::int64_t>(text.size()));
    }
    bytes_.write(text);
    return *this;
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(const AUXLiteralCharString& word)
{
    if (textWriter_) {
        *textWriter_ << word;
        return *this;
    }
    wrTag(kTagLiteral);
    bytes_.wrLong(static_cast<std::int64_t>(word.text.size()));
    bytes_.write(word.text);
    return *this;
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(const AUXBeginSubType&)
{
    wrTag(kTagOpenBrace);
    // mark saves this depth and rollBack restores it, so it has to change together with the brace
    // written.
    ++depth_;
    return *this;
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(const AUXEndSubType&)
{
    wrTag(kTagCloseBrace);
    --depth_;
    return *this;
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(const AUXHeader& header)
{
    bytes_.wrLong(header.version);
    bytes_.wrLong(header.recordCount);
    bytes_.wrLong(header.bodyCount);
    // The flags are worked out from the version being written; header.flags is not consulted.
    bytes_.wrLong(headerFlagsForVersion(header.version));
    return *this;
}

AUXStreamOut& AUXStreamOutBinaryKA::operator<<(const AUXUnknownDataString& kept)
{
    // Kept tokens are replayed under tags of their own. With a block still open, their values
    // would go into its text and lose those tags.
    if (isInTextMode())
        LeaveTextMode();
    return AUXStreamOut::operator<<(kept);
}

} // namespace ACIS
