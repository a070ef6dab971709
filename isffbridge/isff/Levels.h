#pragma once

#include "isffbridge/isff/RecHeader.h"

#include <array>
#include <unordered_map>
#include <vector>

class I_dgNamedLevel : public I_dgEntity {
public:
    // Every indexed operation throws `KaError_InvalidIndex` outside its array.
    virtual KaString GetCommentOfLevelAt(int index) const = 0;
    virtual int GetGroupIDOfGroupAt(int index) const = 0;
    virtual int GetGroupIDOfLevelAt(int index) const = 0;
    virtual int GetGroupsCount() const = 0;
    virtual int GetLevelNumberAt(int index) const = 0;
    virtual int GetLevelsCount() const = 0;
    virtual KaString GetNameOfGroupAt(int index) const = 0;
    virtual KaString GetNameOfLevelAt(int index) const = 0;
    virtual int GetParentIDOfGroupAt(int index) const = 0;
    virtual void SetCommentOfLevelAt(int index, const KaString& comment) = 0;
    virtual void SetGroupIDOfGroupAt(int index, int id) = 0;
    virtual void SetGroupIDOfLevelAt(int index, int id) = 0;
    virtual void SetGroupsCount(int count) = 0;
    virtual void SetLevelNumberAt(int index, int number) = 0;
    virtual void SetLevelsCount(int count) = 0;
    virtual void SetNameOfGroupAt(int index, const KaString& name) = 0;
    virtual void SetNameOfLevelAt(int index, const KaString& name) = 0;
    virtual void SetParentIDOfGroupAt(int index, int id) = 0;
};

/// The names of a design's levels and level groups, gathered from all its named-level elements
/// (type 66, level 6). Written back eight entries an element.
class CIsffNamedLevel : public CRecHeader, public I_dgNamedLevel {
public:
    struct LevelDefinition {
        std::uint16_t number = 0;
        CLimitedString name{{}, 16};
        CLimitedString comment{{}, 32};
        std::uint16_t groupId = 0;
        bool operator==(const LevelDefinition& other) const
        {
            return number == other.number && name.text == other.name.text &&
                   comment.text == other.comment.text && groupId == other.groupId;
        }
    };
    struct GroupDefinition {
        CLimitedString name{{}, 16};
        std::uint16_t groupId = 0;
        std::uint16_t parentId = 0;
        bool operator==(const GroupDefinition& other) const
        {
            return name.text == other.name.text && groupId == other.groupId && parentId == other.parentId;
        }
    };

    explicit CIsffNamedLevel(const CRecHeader& header) : CRecHeader(header.headerWord()), header_(header) {}

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffNamedLevel*>(this); }
    KaString GetCommentOfLevelAt(int index) const override { return level(index).comment.text; }
    int GetGroupIDOfGroupAt(int index) const override { return group(index).groupId; }
    int GetGroupIDOfLevelAt(int index) const override { return level(index).groupId; }
    int GetGroupsCount() const override { return static_cast<int>(groups_.size()); }
    int GetLevelNumberAt(int index) const override { return level(index).number; }
    int GetLevelsCount() const override { return static_cast<int>(levels_.size()); }
    KaString GetNameOfGroupAt(int index) const override { return group(index).name.text; }
    KaString GetNameOfLevelAt(int index) const override { return level(index).name.text; }
    int GetParentIDOfGroupAt(int index) const override { return group(index).parentId; }
    void SetCommentOfLevelAt(int index, const KaString& comment) override
    {
        level(index).comment.text = comment;
    }
    void SetGroupIDOfGroupAt(int index, int id) override
    {
        group(index).groupId = static_cast<std::uint16_t>(id);
    }
    void SetGroupIDOfLevelAt(int index, int id) override
    {
        level(index).groupId = static_cast<std::uint16_t>(id);
    }
    void SetGroupsCount(int count) override;
    void SetLevelNumberAt(int index, int number) override
    {
        level(index).number = static_cast<std::uint16_t>(number);
    }
    void SetLevelsCount(int count) override;
    void SetNameOfGroupAt(int index, const KaString& name) override { group(index).name.text = name; }
    void SetNameOfLevelAt(int index, const KaString& name) override { level(index).name.text = name; }
    void SetParentIDOfGroupAt(int index, int id) override
    {
        group(index).parentId = static_cast<std::uint16_t>(id);
    }

    /// Reads one element; entries whose number the record holds replace those it held.
    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffNamedLevel(*this); }
    /// Takes in what `later`, read from a later element, holds.
    void merge(const CIsffNamedLevel& later);

private:
    const LevelDefinition& level(int index) const;
    LevelDefinition& level(int index);
    const GroupDefinition& group(int index) const;
    GroupDefinition& group(int index);
    /// Replaces the entry of the same number, or appends it; in the entries as read too, when
    /// `alsoAsRead`, which then stand as the entries do.
    void takeLevel(const LevelDefinition& entry, bool alsoAsRead);
    void indexLevels();
    /// Whether the entries are still those that the elements as read give.
    bool entriesAsRead() const;
    /// Once the entries have been changed: what is written is their own layout from then on.
    void forgetElementsAsRead();
    template <class Entry, class WriteEntry>
    void writeElements(CIsffOutStream& stream, const std::vector<Entry>& entries, std::uint16_t kind,
                       WriteEntry writeEntry) const;

    std::vector<LevelDefinition> levels_;
    std::vector<GroupDefinition> groups_;
    /// The display header of the last element read, which every element written repeats.
    CDisplayHeaderOnly header_;

    /// The elements read, each its header word and body, and the entries they gave: while the
    /// entries are still those, the elements are written back as they were, with the words and the
    /// repeated numbers that the entries do not hold.
    struct ElementAsRead {
        std::uint16_t headerWord;
        KaBinaryData body;
    };
    std::vector<ElementAsRead> elementsAsRead_;
    std::vector<LevelDefinition> levelsAsRead_;
    std::vector<GroupDefinition> groupsAsRead_;

    /// Where the first entry of each level number stands, and whether the entries may have been
    /// changed since they were last read or indexed. While unchanged, the entries are the entries as
    /// read and the index holds: the many elements of a design are taken in without comparing or
    /// copying all that the record holds each time.
    std::unordered_map<std::uint16_t, std::size_t> levelAt_;
    bool edited_ = false;
};

class I_dgLevelSymbology : public I_dgEntity {
public:
    /// Levels 1 to 64; any other throws `KaError_InvalidIndex`.
    virtual DG_LINE_SYMB GetLevelSymbAt(int level) const = 0;
    virtual bool IsColorOverridden() const = 0;
    virtual bool IsModified() const = 0;
    virtual bool IsStyleOverridden() const = 0;
    virtual bool IsWeightOverridden() const = 0;
    virtual void SetLevelSymbAt(int level, DG_LINE_SYMB symbology) = 0;
    virtual void SetColorOverridden(bool overridden) = 0;
    virtual void SetModified(bool modified) = 0;
    virtual void SetStyleOverridden(bool overridden) = 0;
    virtual void SetWeightOverridden(bool overridden) = 0;
};

/// The symbology of each level (type 10), and which of its parts override the elements' own.
class CIsffLevelSymbology : public CRecHeader, public I_dgLevelSymbology {
public:
    static constexpr std::size_t kLevels = 64;
    enum Flag : std::uint32_t {
        kStyleNotOverridden = 1u << 16,
        kWeightOverridden = 1u << 17,
        kColorOverridden = 1u << 18,
        kModified = 1u << 31,
    };

    explicit CIsffLevelSymbology(const CRecHeader& header) : CRecHeader(header.headerWord()) {}

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffLevelSymbology*>(this); }
    DG_LINE_SYMB GetLevelSymbAt(int level) const override;
    bool IsColorOverridden() const override { return has(kColorOverridden); }
    bool IsModified() const override { return has(kModified); }
    bool IsStyleOverridden() const override { return !has(kStyleNotOverridden); }
    bool IsWeightOverridden() const override { return has(kWeightOverridden); }
    void SetLevelSymbAt(int level, DG_LINE_SYMB symbology) override;
    void SetColorOverridden(bool on) override { set(kColorOverridden, on); }
    void SetModified(bool on) override { set(kModified, on); }
    void SetStyleOverridden(bool on) override { set(kStyleNotOverridden, !on); }
    void SetWeightOverridden(bool on) override { set(kWeightOverridden, on); }

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffLevelSymbology(*this); }

private:
    bool has(Flag flag) const { return (flags_ & flag) != 0; }
    void set(Flag flag, bool on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }
    static std::size_t index(int level);

    std::uint32_t flags_ = 0;
    std::array<DG_LINE_SYMB, kLevels> symbologies_ = {};
};
