#pragma once

#include "satcomposer/core/AUXStream.h"
#include "satcomposer/core/SCError.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>

namespace ACIS {

class File;

/// What `GetName` answers for a key: the text of a name token, a counted string, or a kind number.
template <class Key>
struct NamedObjectName {
    using type = Key;
};
template <>
struct NamedObjectName<AUXEntityName> {
    using type = KaAnsiString;
};

/// The second base of every family of definitions that is written inline as a name followed by its
/// data. `T` is the family, `Key` the token the name is written as (`AUXEntityName`, `KaAnsiString` or
/// `long`), `Name` the type of a row's name. The family declares a static `FactoryMap()` that returns its
/// table of rows, ended by a row whose name is null (kind 0 for `long`); readers find names there with
/// `readNamed`.
template <class T, class Key, class Name>
class NamedObjectFactory {
public:
    using Creator = std::unique_ptr<T> (*)(File*);
    struct Row {
        Name name;
        Creator create;
    };

    virtual ~NamedObjectFactory() = default;
    /// The name the object is written under in format `version`.
    virtual typename NamedObjectName<Key>::type GetName(long version) const = 0;

    /// A new default `Kind` on `file`, owned by the caller; `SCException` 1 when it cannot be made.
    template <class Kind>
    static std::unique_ptr<T> Create(File* file)
    {
        auto* object = new (std::nothrow) Kind(file);
        if (!object)
            throwError(eNotEnoughMemory);
        return std::unique_ptr<T>(object);
    }

protected:
    NamedObjectFactory() = default;
    NamedObjectFactory(const NamedObjectFactory&) = default;
    NamedObjectFactory& operator=(const NamedObjectFactory&) = default;
};

/// Name tokens match ignoring case; string names are compared case for case.
inline bool sameIgnoringCase(std::string_view a, const char* b)
{
    return Ka_stricmpA(a, b) == 0;
}
inline bool sameCase(std::string_view a, const char* b)
{
    return a == b;
}
inline bool sameKind(long a, long b)
{
    return a == b;
}

namespace namedRows {

inline bool isEnd(const char* name)
{
    return name == nullptr;
}
inline bool isEnd(long kind)
{
    return kind == 0;
}

inline std::string_view text(const AUXEntityName& name)
{
    return name.text;
}
inline std::string_view text(const KaAnsiString& name)
{
    return name;
}
inline long text(std::int64_t kind)
{
    return static_cast<long>(kind);
}

inline void report(File* file, std::string_view name)
{
    printErrorUnknown(file, KaString(std::string(name)));
}
inline void report(File* file, long kind)
{
    printErrorUnknown(file, kind);
}

template <class Key>
struct Token {
    using type = Key;
};
template <>
struct Token<long> {
    using type = std::int64_t;
};

} // namespace namedRows

/// A new default object of the first row of `rows`, before the end row, whose name `matches` `name`;
/// null when no row matches or its creator gives nothing.
template <class T, class Rows, class Text, class Match>
std::unique_ptr<T> createNamed(File* file, const Rows& rows, const Text& name, Match matches)
{
    for (const auto& row : rows) {
        if (namedRows::isEnd(row.name))
            break;
        if (matches(name, row.name))
            return row.create ? std::unique_ptr<T>(row.create(file)) : nullptr;
    }
    return nullptr;
}

/// Reads a `Key` and the data of the object of the row that `matches` it, made for `file`. A name that
/// no row makes an object for is reported to the File and is `SCException` 6.
template <class T, class Key, class Rows, class Match>
std::unique_ptr<T> readNamed(File* file, AUXStreamIn& in, const Rows& rows, Match matches)
{
    typename namedRows::Token<Key>::type key{};
    in >> key;
    const auto name = namedRows::text(key);
    std::unique_ptr<T> object = createNamed<T>(file, rows, name, matches);
    if (!object) {
        namedRows::report(file, name);
        throwError(eInternalError);
    }
    object->Import(in);
    return object;
}

/// Writes the object's name for the stream's version as a `Key`, then its data.
template <class Key, class T>
void writeNamed(AUXStreamOut& out, const T& object)
{
    const auto name = object.GetName(static_cast<long>(out.version()));
    if constexpr (std::is_same_v<Key, AUXEntityName>)
        out << AUXEntityName{name};
    else if constexpr (std::is_same_v<Key, long>)
        out << static_cast<std::int64_t>(name);
    else
        out << name;
    object.Export(out);
}

} // namespace ACIS
