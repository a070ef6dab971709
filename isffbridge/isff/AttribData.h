#pragma once

#include "host/root/KaArray.h"

#include <cstdint>
#include <memory>
#include <vector>

class CIsffStream;
class CIsffOutStream;
struct DG_TEXT_OPTIONS;

/// The user IDs of the linkages that the model knows.
enum LinkageUserId : std::uint16_t {
    kFillLinkage = 65,
    kVertexLinkage = 20905,
    kCustomStyleLinkage = 31225,
    kPatternLinkage = 32040,
    kAssociationLinkage = 32047,
    kTextLinkage = 32980,
};

/// One linkage of an element's linkage area. Its frame is a words-to-follow byte, a flags byte and a
/// user ID word; bit 0x10 of the flags marks a user linkage, the others are database (DMRS) links.
class CBaseAttrib {
public:
    static constexpr std::uint8_t kUserLinkage = 0x10;

    CBaseAttrib() = default;
    CBaseAttrib(std::uint8_t flags, std::uint8_t wordsToFollow, std::uint16_t userId)
        : flags(flags), wordsToFollow(wordsToFollow), userId(userId), fromFrame(true)
    {}

    virtual bool IsDMRSLinkage() const { return false; }
    virtual ~CBaseAttrib() = default;
    /// The words the linkage takes before padding, its frame included.
    virtual unsigned GetActualLengthInWords() const { return fromFrame ? wordsToFollow : 1; }
    virtual bool IsUnknown() const { return false; }

    /// The body after the frame; the stream stands after the user ID.
    virtual void readBody(CIsffStream& stream) = 0;
    virtual void writeBody(CIsffOutStream& stream) const = 0;
    virtual std::unique_ptr<CBaseAttrib> clone() const = 0;

    std::uint8_t flags = 0;
    std::uint8_t wordsToFollow = 0;
    std::uint16_t userId = 0;
    /// False for a database linkage made by `CreateDMRSAttrib`.
    bool fromFrame = false;
    /// The linkage as read, frame and padding included, and what the model wrote of it then; both
    /// empty when the model writes what was read. While the model still writes the same, the linkage
    /// is written as read: the model leaves out words and bits that it does not know.
    KaBinaryData asRead, modelAsRead;
};

/// A user linkage of a kind the model does not know: its body kept verbatim.
class CUnknownAttrib : public CBaseAttrib {
public:
    using CBaseAttrib::CBaseAttrib;
    bool IsUnknown() const override { return true; }
    void readBody(CIsffStream& stream) override;
    void writeBody(CIsffOutStream& stream) const override;
    std::unique_ptr<CBaseAttrib> clone() const override { return std::make_unique<CUnknownAttrib>(*this); }

    KaBinaryData body;
};

/// A database link: four words in all.
class CDMRSAttrib : public CBaseAttrib {
public:
    using CBaseAttrib::CBaseAttrib;
    bool IsDMRSLinkage() const override { return true; }
    unsigned GetActualLengthInWords() const override { return 4; }
    void readBody(CIsffStream& stream) override;
    void writeBody(CIsffOutStream& stream) const override;
    std::unique_ptr<CBaseAttrib> clone() const override { return std::make_unique<CDMRSAttrib>(*this); }

    std::uint16_t words[2] = {0, 0};
};

class CFillAttrib : public CBaseAttrib {
public:
    using CBaseAttrib::CBaseAttrib;
    unsigned GetActualLengthInWords() const override { return 5; }
    void readBody(CIsffStream& stream) override;
    void writeBody(CIsffOutStream& stream) const override;
    std::unique_ptr<CBaseAttrib> clone() const override { return std::make_unique<CFillAttrib>(*this); }

    std::uint8_t fillColor = 0;
};

class CAssocAttrib : public CBaseAttrib {
public:
    using CBaseAttrib::CBaseAttrib;
    unsigned GetActualLengthInWords() const override { return 4; }
    void readBody(CIsffStream& stream) override;
    void writeBody(CIsffOutStream& stream) const override;
    std::unique_ptr<CBaseAttrib> clone() const override { return std::make_unique<CAssocAttrib>(*this); }

    std::uint32_t associationId = 0;
};

/// What a lookup asks for: the linkages of one user ID, or with `anyDmrs` any database linkage.
struct CAttribCompare {
    unsigned short userId = 0;
    bool anyDmrs = false;

    bool operator()(const CBaseAttrib& linkage) const
    {
        return (anyDmrs && linkage.IsDMRSLinkage()) || linkage.userId == userId;
    }
};

/// The linkage area of one element: its linkages in file order, and the area's bytes as read.
///
/// Owns its linkages; a copy copies each of them. Not thread-safe.
class CAttribData {
public:
    CAttribData() = default;
    CAttribData(const CAttribData& other) { *this = other; }
    CAttribData& operator=(const CAttribData& other);
    CAttribData(CAttribData&&) noexcept = default;
    CAttribData& operator=(CAttribData&&) noexcept = default;
    ~CAttribData() = default;

    /// The first linkage whose user ID is `userId`, or any database linkage when `anyDmrs`; or null.
    CBaseAttrib* FindAttribute(unsigned short userId, bool anyDmrs);
    const CBaseAttrib* FindAttributeConst(unsigned short userId, bool anyDmrs) const;

    /// -1 unless the first linkage of user ID 65 is a fill linkage.
    int GetFillColor() const;
    void SetFillColor(int colour);
    void SetAssocID(std::uint32_t id);
    /// The options of the first text linkage; all zero without one.
    void GetTextOptions(DG_TEXT_OPTIONS& options) const;
    /// Overwrites the first text linkage, or adds one when the options have flags.
    void SetTextOptions(const DG_TEXT_OPTIONS& options);
    CDMRSAttrib* CreateDMRSAttrib();
    void clearAttribData() { linkages_.clear(); }

    std::size_t size() const { return linkages_.size(); }
    bool empty() const { return linkages_.empty(); }
    /// Throws `KaError_InvalidIndex` outside the list.
    CBaseAttrib* at(std::size_t index) const;
    /// Takes ownership.
    void append(std::unique_ptr<CBaseAttrib> linkage) { linkages_.push_back(std::move(linkage)); }
    const KaBinaryData& rawArea() const { return rawArea_; }

    /// Reads linkages from the stream's position to the end of the element, or to `end` when that
    /// comes first; a linkage that does not fit ends the area, and those before it stay. The bytes from
    /// there to the end are kept.
    void read(CIsffStream& stream, std::uint64_t end = UINT64_MAX);
    /// Throws `KaError(eInvalidInput)` for a linkage too long for its frame.
    void write(CIsffOutStream& stream) const;

private:
    /// With `asStored`, a linkage that states no words is written as its frame word alone, as the reader
    /// stepped over it; otherwise its frame counts its body.
    void writeLinkages(CIsffOutStream& stream, bool asStored = false) const;
    /// Whether the linkages are written as the bytes they were read from.
    bool linkagesAsRead(bool is3D) const;

    std::vector<std::unique_ptr<CBaseAttrib>> linkages_;
    KaBinaryData rawArea_;
    /// Where in the area the linkages that fitted end; the bytes from there on are written back after
    /// them while the linkages are written as read.
    std::size_t restAt_ = 0;
};
