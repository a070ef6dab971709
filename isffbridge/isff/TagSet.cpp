/*
 * Reads, edits and writes a tag set: a named list of tag definitions with typed default values.
 * The typed getters and setters work on one TagValue, whose type decides which slot counts.
 * Reading keeps the stored bytes and sizes beside the decoded values, and writing uses them to
 * give back an unedited element as it was. The bytes after the definitions depend on both sides
 * agreeing about how long the definitions are.
 */
#include "isffbridge/isff/TagSet.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"

KaString TagDefinition::GetString() const
{
    value.require(I_dgTag::kString);
    return value.string;
}

short TagDefinition::GetInt16() const
{
    value.require(I_dgTag::kInt16);
    return value.int16;
}

int TagDefinition::GetInt32() const
{
    value.require(I_dgTag::kInt32);
    return value.int32;
}

double TagDefinition::GetDouble() const
{
    value.require(I_dgTag::kDouble);
    return value.real;
}

void TagDefinition::GetBinary(KaArray<signed char>& binary) const
{
    value.require(I_dgTag::kBinary);
    binary = value.binary;
}

// The value is set before the type, and slots of other types keep what they held; require() hides
// them from the getters.
void TagDefinition::SetString(const KaString& text)
{
    value.string = text;
    value.type = I_dgTag::kString;
}

void TagDefinition::SetInt16(short number)
{
    value.int16 = number;
    value.type = I_dgTag::kInt16;
}

void TagDefinition::SetInt32(int number)
{
    value.int32 = number;
    value.type = I_dgTag::kInt32;
}

void TagDefinition::SetDouble(double number)
{
    value.real = number;
    value.type = I_dgTag::kDouble;
}

void TagDefinition::SetBinary(const KaArray<signed char>& binary)
{
    value.binary = binary;
    value.type = I_dgTag::kBinary;
}

// The pointer goes into definitions_, so resizing the list or reading again can leave it dangling,
// while edits made through it do not.
I_dgTagDefinition* CIsffTagSet::GetTagDefinitionAt(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= definitions_.size())
        kaThrowInvalidIndex();
    return &definitions_[static_cast<std::size_t>(index)];
}

// A negative count empties the list. Growing appends definitions with id 0 and type kNone;
// shrinking drops them from the end.
void CIsffTagSet::SetTagDefinitionsCount(int count)
{
    definitions_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

bool CIsffTagSet::readDefinition(CIsffStream& stream, TagDefinition& definition)
{
    stream >> definition.name >> definition.id >> definition.prompt;
    // TYPE is 16 bits wide, so an unknown type word survives the cast and reaches the default case
    // below.
    definition.SetTagType(static_cast<I_dgTag::TYPE>(stream.word()));
    stream.read(definition.extraBytes.data(), definition.extraBytes.size());
    switch (definition.GetTagType()) {
    case I_dgTag::kString: stream >> definition.value.string; return true;
    case I_dgTag::kInt16: definition.value.int16 = static_cast<std::int16_t>(stream.word()); return true;
    case I_dgTag::kInt32: definition.value.int32 = stream.int32(); return true;
    case I_dgTag::kDouble:
        stream.read(definition.doubleAsRead.data(), definition.doubleAsRead.size());
        definition.value.real = isff::dFloatToDouble(definition.doubleAsRead.data());
        return true;
    case I_dgTag::kBinary: return true;
    // The size of an unknown default cannot be told, so the start of the next definition is
    // unknown too and the caller has to stop.
    default: return false;
    }
}

void CIsffTagSet::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = readDisplayHeader(stream);
    for (std::uint16_t& word : words18to21_)
        word = stream.word();
    const std::uint16_t count = stream.word();
    word23_ = stream.word();
    stream >> name_ >> secondName_;
    // A definition takes at least its two words, the zeros that end its name and prompt and its five
    // kept bytes; one of an unknown type ends the definitions, whatever the count says.
    constexpr std::uint64_t kLeastDefinitionBytes = 11;
    definitions_.clear();
    countAsRead_ = count;
    endedByUnknownType_ = false;
    const std::uint64_t definitionsAt = stream.position();
    for (std::uint16_t i = 0; i < count; ++i) {
        // Checked before a definition is appended, so a large count in a short element fails where
        // the bytes run out instead of growing the list.
        stream.requireInElement(1, kLeastDefinitionBytes);
        if (!readDefinition(stream, definitions_.emplace_back())) {
            definitions_.clear();
            endedByUnknownType_ = true;
            // Going back to the first definition lets tail_ take in the definitions already
            // decoded. With a count of 4 and an unknown type in the third, the list is empty,
            // definitionBytesAsRead_ is 0 and tail_ holds the bytes of all four.
            stream.seek(definitionsAt);
            break;
        }
    }
    definitionBytesAsRead_ = stream.position() - definitionsAt;
    tail_ = readBodyTail(stream, bodyEnd);
}

void CIsffTagSet::write(CIsffOutStream& stream) const
{
    // Tested before the first byte goes out, since the count is stored in one word.
    if (definitions_.size() > isff::kMaxWord)
        throw KaError(eInvalidInput, "a tag set is too long for the design format");
    writeDisplayHeader(stream);
    for (const std::uint16_t word : words18to21_)
        stream.word(word);
    const bool keptWhole = endedByUnknownType_ && definitions_.empty();
    stream.word(keptWhole ? countAsRead_ : static_cast<std::uint16_t>(definitions_.size()));
    stream.word(word23_);
    stream << name_ << secondName_;
    const std::uint64_t definitionsAt = stream.GetFilePosition();
    for (const TagDefinition& definition : definitions_) {
        stream << definition.name << definition.id << definition.prompt;
        stream.word(definition.GetTagType());
        stream.write(definition.extraBytes.data(), definition.extraBytes.size());
        switch (definition.GetTagType()) {
        case I_dgTag::kString: stream << definition.value.string; break;
        case I_dgTag::kInt16: stream.word(static_cast<std::uint16_t>(definition.value.int16)); break;
        case I_dgTag::kInt32: stream.int32(definition.value.int32); break;
        case I_dgTag::kDouble:
            // Comparing the decoded bytes with the value means SetDouble need not touch
            // doubleAsRead: a changed default no longer matches and is encoded anew.
            if (isff::dFloatToDouble(definition.doubleAsRead.data()) == definition.value.real)
                stream.write(definition.doubleAsRead.data(), definition.doubleAsRead.size());
            else
                stream.dfloat(definition.value.real);
            break;
        default: break;
        }
    }
    // If the definitions took 40 bytes when read and a longer name makes them 42, the tail is left
    // out; a name of equal length keeps it. Once definitions are added after an unknown type, the
    // tail is left out as well, because it holds the old definitions.
    if (keptWhole ||
        (!endedByUnknownType_ && stream.GetFilePosition() - definitionsAt == definitionBytesAsRead_))
        stream << tail_;
    stream.WriteAttributes(*this);
}
