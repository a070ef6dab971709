#pragma once

#include "host/root/KaArray.h"
#include "host/root/KaRxClass.h"
#include "host/root/KaStreamBuf.h"
#include "hv/schema/IndexToString.h"

#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class KaDbHostAppServices;

/// Looks names up without making a string of them.
struct SchemeNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

/// Per scheme: class name to the offset of the class body.
using SchemeContent = std::unordered_map<std::string, std::uint64_t, SchemeNameHash, std::equal_to<>>;

/// One loaded binary scheme. Immutable once made, so that any number of walks read it at once.
struct LoadedScheme {
    KaSmartPtr<KaStreamBuf> stream;
    std::vector<std::uint8_t> bytes;
    SchemeContent directory;
    IndexToString<std::uint16_t> elementNames;
};

/// The binary schemes in force: the base scheme first, then those added, numbered in that order.
/// Thread-safe: schemes are only appended, and a scheme that failed to parse is never appended.
class SchemaManagerImpl : public KaRxObject {
public:
    KA_DECLARE_CLASS(SchemaManagerImpl);

    /// The most schemes that a manager holds.
    static constexpr std::size_t kMaxSchemes = 255;

    struct Location {
        std::uint8_t scheme = 0;
        std::uint64_t offset = 0;
        /// The class name as the directory holds it; valid while the manager lives.
        std::string_view name;
    };

    bool isNull() const { return !isSchemeLoaded(); }
    bool isSchemeLoaded() const;
    std::size_t schemeCount() const;

    /// Loads the file `name`, or without a name the installed "HX.hsbf", unless a scheme is held. The
    /// host has no application services of its own: files are found through the system services.
    /// Throws "The scheme not found", the file's errors, or those of a damaged scheme.
    void loadScheme(KaDbHostAppServices* services, const KaString& name);
    /// Parses the scheme in `stream`, then appends it, keeping the caller's stream. Throws "StreamBuf is
    /// null", "StreamBuf has zero length", for more than 255 schemes, and for a damaged scheme.
    void addScheme(const KaSmartPtr<KaStreamBuf>& stream);

    /// The body of a class: from scheme `preferred` when that defines it, else from the lowest-numbered
    /// scheme that does. Throws "Not found class".
    Location getPosition(std::string_view className, std::size_t preferred = SIZE_MAX) const;
    /// Throws `KaError_InvalidIndex` for a number not held.
    std::shared_ptr<const LoadedScheme> scheme(std::size_t number) const;
    KaArray<KaSmartPtr<KaStreamBuf>> getSchemeArray() const;

private:
    void append(std::shared_ptr<const LoadedScheme> scheme);

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<const LoadedScheme>> schemes_;
};

/// Reads the directory and the element-name table of scheme bytes; throws for bytes that cannot be a
/// scheme.
std::shared_ptr<LoadedScheme> fillSchemeContent(std::vector<std::uint8_t> bytes);
