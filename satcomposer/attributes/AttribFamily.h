#pragma once

#include "satcomposer/core/AUXCompound.h"
#include "satcomposer/core/AUXTransf.h"
#include "satcomposer/core/Attrib.h"

#include <type_traits>

namespace ACIS {

// The record classes of the attribute folder share these terms:
// - A record belongs to the File it is made for: it registers itself there, made by `new` or by
//   `createRecord`, and the File deletes it, or the model core when it takes it out of a chain. A record
//   owns only what its class says it owns.
// - `Import` throws `SCException` 2 for a token of the wrong kind or a count that the bytes left cannot
//   hold, and the other codes that its class names; `Export` throws only where its class says.
// - The records of one File are read, resolved and written by one thread at a time.

/// A record name: the class's word, "-" and its base's name; the word alone when the base has none.
inline KaAnsiString nameChain(std::string_view word, const KaAnsiString& base)
{
    if (base.empty())
        return KaAnsiString(word);
    KaAnsiString name(word);
    name += "-";
    name += base;
    return name;
}

/// A field held narrower (or in another type) than the long token that carries it; the reader keeps
/// the low bits.
template <class T, class Archive>
void asLong(Archive& ar, T& field)
{
    std::int64_t token = static_cast<std::int64_t>(field);
    ar(token);
    if constexpr (!Archive::kReading)
        return;
    else if constexpr (std::is_enum_v<T>)
        field = static_cast<T>(static_cast<std::underlying_type_t<T>>(token));
    else
        field = static_cast<T>(token);
}

/// An enumeration written as its word from `wordVersion` and as its bare value (a long, kept without
/// a check) below it.
template <class Archive, class Enumeration>
void wordFrom(Archive& ar, Enumeration& field, long wordVersion)
{
    if (ar.version() >= wordVersion) {
        ar(field);
        return;
    }
    std::int32_t value = field.value();
    asLong(ar, value);
    if constexpr (Archive::kReading)
        field.SetValue(value);
}

/// In SAB, the rest of the record goes as one text block from here; text streams and readers are
/// unaffected.
template <class Archive>
void enterTextMode(Archive& ar)
{
    if constexpr (std::is_same_v<Archive, OutArchive>)
        if (ar.binary())
            ar.stream().EnterTextMode();
}

/// A count read from a file, checked before anything is sized for it: at least one byte per item must
/// be left. Negative counts are damage.
void checkCount(AUXStreamIn& in, std::int64_t count);

/// A class that adds no field and only its word to the name of `Base`.
#define ACIS_ATTRIB_FAMILY(Class, Base, word)                                                                \
    class Class : public Base {                                                                              \
    public:                                                                                                  \
        explicit Class(File* file) : Base(file) {}                                                           \
        KaAnsiString GetName(long version) const override                                                    \
        {                                                                                                    \
            return nameChain(word, Base::GetName(version));                                                  \
        }                                                                                                    \
    };

// The intermediate families: class, base, word.
#define ACIS_ATTRIB_FAMILIES(X)                                                                              \
    X(Adesk, Attrib, "adesk")                                                                                \
    X(AttribST, Attrib, "st")                                                                                \
    X(AttribSG, Attrib, "sg")                                                                                \
    X(AttribTSL, Attrib, "tsl")                                                                              \
    X(BSI, Attrib, "bsi")                                                                                    \
    X(RBase, Attrib, "rbase")                                                                                \
    X(Attrib_Generic, Attrib, "gen")                                                                         \
    X(Attrib_Sys, Attrib, "sys")                                                                             \
    X(Attrib_Blend, Attrib_Sys, "blend")                                                                     \
    X(Adesksolidhistory, Attrib, "acadsolidhistory")

ACIS_ATTRIB_FAMILIES(ACIS_ATTRIB_FAMILY)

/// The Eye family, whose word was "lwd" before version 107.
class Eye : public Attrib {
public:
    static constexpr long kEyeWordVersion = 107;

    explicit Eye(File* file) : Attrib(file) {}
    KaAnsiString GetName(long version) const override
    {
        return nameChain(version >= kEyeWordVersion ? "eye" : "lwd", Attrib::GetName(version));
    }
};

} // namespace ACIS
