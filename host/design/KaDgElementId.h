#pragma once

#include "host/root/KaSmartPtr.h"

#include <cstdint>
#include <functional>
#include <memory>

class KaDgDatabase;
class KaDgElement;

namespace KaDg {
/// How an element is opened. The stand-in keeps no open state: both modes give the same object.
enum OpenMode : int { kForRead = 0, kForWrite = 1 };
} // namespace KaDg

/// Where the ids of one database lead. The database clears it when it dies, so that an id that
/// outlives its database opens nothing.
struct KaDgDatabaseAnchor {
    KaDgDatabase* database = nullptr;
};

/// The id of an element in its database: given when the element is placed and never reused. The null
/// id stands for no element. Ids are plain values; they do not keep the database alive. Copies may go
/// to other threads; opening one is used as its database is, from one thread at a time.
class KaDgElementId {
public:
    KaDgElementId() = default;
    KaDgElementId(std::shared_ptr<const KaDgDatabaseAnchor> anchor, std::uint64_t handle);

    bool isNull() const { return handle_ == 0; }
    /// The number of the element in its database, 0 for the null id.
    std::uint64_t getHandle() const { return handle_; }
    /// Null when the database is gone.
    KaDgDatabase* database() const;

    /// The element; null for the null id, an id of a database that is gone, and an erased element
    /// unless `openErased`.
    KaSmartPtr<KaDgElement> openObject(int mode = KaDg::kForRead, bool openErased = false) const;
    /// As `openObject`, but where that gives null this throws `KaError(eInvalidInput)`.
    KaSmartPtr<KaDgElement> safeOpenObject(int mode = KaDg::kForRead, bool openErased = false) const;

    bool operator==(const KaDgElementId& other) const
    {
        return handle_ == other.handle_ && database() == other.database();
    }

private:
    friend class KaDgElement;

    std::shared_ptr<const KaDgDatabaseAnchor> anchor_;
    std::uint64_t handle_ = 0;
};

template <>
struct std::hash<KaDgElementId> {
    std::size_t operator()(const KaDgElementId& id) const noexcept
    {
        return std::hash<std::uint64_t>()(id.getHandle()) ^ std::hash<const void*>()(id.database());
    }
};
