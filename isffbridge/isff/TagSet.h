#pragma once

#include "isffbridge/isff/Tag.h"

#include <array>
#include <vector>

class I_dgTagDefinition {
public:
    virtual I_dgTag::TYPE GetTagType() const = 0;
    virtual unsigned short GetID() const = 0;
    virtual KaString GetName() const = 0;
    virtual KaString GetPrompt() const = 0;
    // The typed getters throw `KaError(eWrongValueType)` for a default of another type; the setters
    // also set the type.
    virtual KaString GetString() const = 0;
    virtual short GetInt16() const = 0;
    virtual int GetInt32() const = 0;
    virtual double GetDouble() const = 0;
    virtual void GetBinary(KaArray<signed char>& value) const = 0;
    virtual void SetID(unsigned short id) = 0;
    virtual void SetName(const KaString& name) = 0;
    virtual void SetPrompt(const KaString& prompt) = 0;
    virtual void SetString(const KaString& value) = 0;
    virtual void SetInt16(short value) = 0;
    virtual void SetInt32(int value) = 0;
    virtual void SetDouble(double value) = 0;
    virtual void SetBinary(const KaArray<signed char>& value) = 0;

protected:
    ~I_dgTagDefinition() = default;
};

/// One tag that a tag set allows: its name, prompt, id, type and default value.
class TagDefinition final : public I_dgTagDefinition {
public:
    I_dgTag::TYPE GetTagType() const override { return value.type; }
    unsigned short GetID() const override { return id; }
    KaString GetName() const override { return name; }
    KaString GetPrompt() const override { return prompt; }
    KaString GetString() const override;
    short GetInt16() const override;
    int GetInt32() const override;
    double GetDouble() const override;
    void GetBinary(KaArray<signed char>& binary) const override;
    void SetID(unsigned short newId) override { id = newId; }
    void SetName(const KaString& text) override { name = text; }
    void SetPrompt(const KaString& text) override { prompt = text; }
    void SetString(const KaString& text) override;
    void SetInt16(short number) override;
    void SetInt32(int number) override;
    void SetDouble(double number) override;
    void SetBinary(const KaArray<signed char>& binary) override;
    void SetTagType(I_dgTag::TYPE type) { value.type = type; }

    KaString name;
    std::uint16_t id = 0;
    KaString prompt;
    TagValue value;
    /// Stored between the type and the default, and carried as they are.
    std::array<std::uint8_t, 5> extraBytes = {};
    /// A double default as stored, written back while it still reads as the default: a zero may be
    /// stored with bits set that do not count.
    std::array<std::uint8_t, 8> doubleAsRead = {};
};

class I_dgTagSet : public I_dgEntity {
public:
    /// Valid until the definitions change. Throws `KaError_InvalidIndex` outside them.
    virtual I_dgTagDefinition* GetTagDefinitionAt(int index) = 0;
    virtual int GetTagDefinitionsCount() const = 0;
    virtual KaString GetTagSetName() const = 0;
    virtual void SetTagDefinitionsCount(int count) = 0;
    virtual void SetTagSetName(const KaString& name) = 0;
};

/// A tag set (type 66, level 24): the tags that may be attached, under a name.
class CIsffTagSet : public CDispHeader, public I_dgTagSet {
public:
    explicit CIsffTagSet(const CRecHeader& header) : CDispHeader(header) {}

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffTagSet*>(this); }
    I_dgTagDefinition* GetTagDefinitionAt(int index) override;
    int GetTagDefinitionsCount() const override { return static_cast<int>(definitions_.size()); }
    KaString GetTagSetName() const override { return name_; }
    void SetTagDefinitionsCount(int count) override;
    void SetTagSetName(const KaString& name) override { name_ = name; }

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffTagSet(*this); }

private:
    /// False, and the definitions emptied, at a default of an unknown type.
    bool readDefinition(CIsffStream& stream, TagDefinition& definition);

    KaString name_;
    KaString secondName_;
    std::vector<TagDefinition> definitions_;
    std::uint16_t words18to21_[4] = {1, 0x0F81, 0, 0};
    std::uint16_t word23_ = 3;
    /// What follows the definitions up to the linkages, and the bytes the definitions took, which it is
    /// written after while they take as many. Where a definition of an unknown type ended them, it holds
    /// all of them, written back with the count read while the tag set still has none.
    KaBinaryData tail_;
    std::uint64_t definitionBytesAsRead_ = 0;
    std::uint16_t countAsRead_ = 0;
    bool endedByUnknownType_ = false;
};
