#pragma once

#include "host/drawing/KaDb.h"
#include "host/drawing/KaDbHandle.h"
#include "host/root/KaRxObject.h"

#include <atomic>
#include <mutex>

class KaDbDatabase;
class KaDbObject;

/// Bits of a stub's flag word.
enum KaDbStubFlags : std::uint32_t {
    kStubErasedBit = 0x00000002,
    kStubReading = 0x00000008,
    kStubErasedPermanently = 0x10000000,
    kStubErased = kStubErasedBit | kStubErasedPermanently,
    kStubNotLoaded = 0x20000000,
    kStubUnchanged = 0x40000000,
};

/// What an object id points at: one entry of a database's handle tree.
///
/// The stub holds the object, or, while `kStubNotLoaded` is set, a resolver whose `queryX` for
/// `KaDbObject` loads it. Flags are atomic; the held object is guarded by the stub's own lock, so that
/// loading threads may open different ids at once.
class KaDbStub {
public:
    KaDbStub(KaDbDatabase* database, KaDbHandle handle) : database_(database), handle_(handle) {}

    KaDbDatabase* database() const { return database_; }
    KaDbHandle handle() const { return handle_; }

    std::uint32_t flags() const { return flags_.load(std::memory_order_acquire); }
    void setFlags(std::uint32_t bits) { flags_.fetch_or(bits, std::memory_order_acq_rel); }
    void clearFlags(std::uint32_t bits) { flags_.fetch_and(~bits, std::memory_order_acq_rel); }

    /// The object, or the resolver while the stub is not loaded.
    KaRxObjectPtr held() const;
    /// Replaces what the stub holds and answers what it held.
    KaRxObjectPtr hold(KaRxObjectPtr object);

    KaDbStub* owner() const { return owner_.load(std::memory_order_acquire); }
    void setOwner(KaDbStub* owner) { owner_.store(owner, std::memory_order_release); }

private:
    friend class KaDbHandleTree;

    KaDbDatabase* database_;
    KaDbHandle handle_;
    std::atomic<std::uint32_t> flags_{0};
    std::atomic<KaDbStub*> owner_{nullptr};
    mutable std::mutex lock_;
    KaRxObjectPtr object_;
};

/// A reference to an object of a database. Ids are compared by their stubs; a null id has none.
class KaDbObjectId {
public:
    static const KaDbObjectId kNull;

    constexpr KaDbObjectId() = default;
    explicit KaDbObjectId(KaDbStub* stub) : stub_(stub) {}

    bool isNull() const { return stub_ == nullptr; }
    /// Not null and not erased.
    bool isValid() const { return stub_ && !(stub_->flags() & kStubErased); }
    bool isErased() const { return stub_ && (stub_->flags() & kStubErased); }
    /// The null handle for the null id.
    KaDbHandle handle() const { return stub_ ? stub_->handle() : KaDbHandle(); }
    KaDbHandle getHandle() const { return handle(); }
    KaDbDatabase* database() const { return stub_ ? stub_->database() : nullptr; }
    KaDbStub* stub() const { return stub_; }

    /// The object; null for a null or erased id or one whose object cannot be loaded. Loads the object
    /// on its first opening.
    KaSmartPtr<KaDbObject> openObject(KaDb::OpenMode mode = KaDb::kForRead) const;
    /// As `openObject`, but throws `eInvalidInput` instead of answering null. Errors of loading pass.
    KaSmartPtr<KaDbObject> safeOpenObject() const;

    auto operator<=>(const KaDbObjectId&) const = default;

private:
    KaDbStub* stub_ = nullptr;
};
