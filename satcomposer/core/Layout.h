#pragma once

#include "satcomposer/core/AUXStream.h"
#include "satcomposer/core/Entity.h"

#include <cstdint>
#include <vector>

namespace ACIS {

/// The reading side of a record's one `layout`: each field is read in turn.
class InArchive {
public:
    static constexpr bool kReading = true;

    explicit InArchive(AUXStreamIn& stream) : stream_(stream) {}
    std::int64_t version() const { return stream_.version(); }
    bool standardSave() const { return stream_.standardSave(); }
    bool binary() const { return stream_.isBinary(); }
    AUXStreamIn& stream() { return stream_; }

    template <class... Fields>
    void operator()(Fields&... fields)
    {
        ((stream_ >> fields), ...);
    }

    /// A reference back up the topology; read like any other field.
    template <class Field>
    void back(Field& field)
    {
        stream_ >> field;
    }

    /// `count` items after it; a count below 1 gives none. Every item takes at least one byte, so a
    /// count beyond the bytes left is damage (`SCException` 2), found before anything is allocated.
    template <class T>
    void counted(std::int64_t& count, std::vector<T>& items)
    {
        stream_ >> count;
        items.clear();
        if (count < 1)
            return;
        if (static_cast<std::uint64_t>(count) > stream_.bytes().bytesLeft())
            throwError(eInvalidData);
        items.resize(static_cast<std::size_t>(count));
        for (T& item : items)
            stream_ >> item;
    }

private:
    AUXStreamIn& stream_;
};

/// The writing side: each field is written in turn.
class OutArchive {
public:
    static constexpr bool kReading = false;

    explicit OutArchive(AUXStreamOut& stream) : stream_(stream) {}
    std::int64_t version() const { return stream_.version(); }
    bool standardSave() const { return stream_.standardSave(); }
    bool binary() const { return stream_.isBinary(); }
    AUXStreamOut& stream() { return stream_; }

    template <class... Fields>
    void operator()(const Fields&... fields)
    {
        ((stream_ << fields), ...);
    }

    template <class Field>
    void back(const Field& field)
    {
        stream_ << field;
    }

    template <class T>
    void counted(std::int64_t count, const std::vector<T>& items)
    {
        stream_ << count;
        for (const T& item : items)
            stream_ << item;
    }

private:
    AUXStreamOut& stream_;
};

/// The resolving side: every reference among the fields becomes an entity; other fields are passed over.
/// Fields that a version lacks hold resolved null references, so the layout is walked as for the newest
/// version.
class ResolveArchive {
public:
    static constexpr bool kReading = false;
    static constexpr std::int64_t kEveryField = INT64_MAX;

    ResolveArchive(File* file, bool explode) : file_(file), explode_(explode) {}
    std::int64_t version() const { return kEveryField; }
    bool standardSave() const { return true; }
    bool binary() const { return false; }

    template <class... Fields>
    void operator()(Fields&... fields)
    {
        (resolve(fields), ...);
    }

    /// A reference back up the topology is not followed while a part is collected for splitting, so
    /// that a part does not reach across to its neighbours.
    void back(AUXPointer& pointer)
    {
        if (!explode_)
            resolve(pointer);
        else
            pointer.NoteNotFollowed(file_);
    }

    template <class T>
    void counted(std::int64_t&, std::vector<T>& items)
    {
        for (T& item : items)
            resolve(item);
    }

private:
    void resolve(AUXPointer& pointer) { pointer.ResolvePointer(file_, explode_); }
    void resolve(AUXUnknownDataString& kept)
    {
        for (AUXUnknownDataString::Token& token : kept.tokens)
            if (token.kind == AUXUnknownDataString::kPointer)
                resolve(token.pointer);
    }
    template <class Field>
    void resolve(Field&)
    {}

    File* file_;
    bool explode_;
};

} // namespace ACIS

/// The `Import`, `Export` and `ResolvePointers` of a record class whose fields follow those of `Base` in
/// its `layout`.
#define ACIS_LAYOUT_RECORD(Base)                                                                             \
    ACIS_LAYOUT_IO(Base)                                                                                     \
    void ResolvePointers(bool explode) override                                                              \
    {                                                                                                        \
        Base::ResolvePointers(explode);                                                                      \
        ResolveArchive archive(GetFile(), explode);                                                          \
        layout(archive, *this);                                                                              \
    }

/// The `Import` and `Export` of a class whose fields follow those of `Base` in its `layout`.
#define ACIS_LAYOUT_IO(Base)                                                                                 \
    AUXStreamIn& Import(AUXStreamIn& in) override                                                            \
    {                                                                                                        \
        Base::Import(in);                                                                                    \
        InArchive archive(in);                                                                               \
        layout(archive, *this);                                                                              \
        return in;                                                                                           \
    }                                                                                                        \
    AUXStreamOut& Export(AUXStreamOut& out) const override                                                   \
    {                                                                                                        \
        Base::Export(out);                                                                                   \
        OutArchive archive(out);                                                                             \
        layout(archive, *this);                                                                              \
        return out;                                                                                          \
    }
