#pragma once

#include "host/design/ElementClass.h"
#include "host/design/KaDgGraphicsElement.h"
#include "host/design/KaDgTable.h"
#include "host/geometry/KaGePoint3d.h"
#include "host/geometry/KaGeQuaternion.h"

#include <cstdint>
#include <unordered_map>

/// A definition of a tag definition set: a typed, named value with a prompt and a default.
class KaDgTagDefinition : public KaRxObject {
public:
    /// The kinds of value; those of design-file tags.
    enum Type : unsigned { kString = 1, kInt16 = 2, kInt32 = 3, kDouble = 4, kBinary = 5 };

#define KA_DG_TAG_DEFINITION_FIELDS(F)                                                                       \
    F(KaString, Name)                                                                                        \
    F(KaString, Prompt)                                                                                      \
    F(KaString, String)                                                                                      \
    F(std::int16_t, Int16)                                                                                   \
    F(std::int32_t, Int32)                                                                                   \
    F(double, Double)                                                                                        \
    F(KaBinaryData, BinaryData)

    KA_DECLARE_CLASS(KaDgTagDefinition);
    HN_DB_FIELDS(KA_DG_TAG_DEFINITION_FIELDS)

    KaDgTagDefinition() = default;
    KaDgTagDefinition(Type type, unsigned short entryId) : type_(type), entryId_(entryId) {}

    Type getType() const
    {
        return type_;
    }
    unsigned short getEntryId() const
    {
        return entryId_;
    }

private:
    Type type_ = kString;
    unsigned short entryId_ = 0;
};

/// A named set of tag definitions; a record of the tag definition set table. Definitions get entry
/// ids from 1 in order of addition and are found by entry id and by name (the first of a name).
class KaDgTagDefinitionSet : public KaDgElement, public KaDgNamedRecord {
public:
    KA_DECLARE_CLASS(KaDgTagDefinitionSet);
    KA_DG_DECLARE_TYPE(kTableRecord)

#define KA_DG_TAG_SET_FIELDS(F) F(KaString, Description)
    HN_DB_FIELDS(KA_DG_TAG_SET_FIELDS)

    /// Answers the new definition's entry id. More than 65535 definitions throw `KaError(eOutOfMemory)`.
    unsigned short addDefinition(KaDgTagDefinition::Type type, const KaString& name);
    /// Null when there is none.
    KaSmartPtr<KaDgTagDefinition> getByEntryId(unsigned short entryId) const;
    KaSmartPtr<KaDgTagDefinition> getByName(const KaString& name) const;
    std::size_t definitionCount() const
    {
        return definitions_.size();
    }

private:
    const KaDgElement& recordElement() const override
    {
        return *this;
    }

    std::vector<KaSmartPtr<KaDgTagDefinition>> definitions_;
    std::unordered_map<KaString, unsigned short> byName_;
};

#define KA_DG_TAG_FIELDS(F)                                                                                  \
    F(KaString, String)                                                                                      \
    F(std::int16_t, Int16)                                                                                   \
    F(std::int32_t, Int32)                                                                                   \
    F(double, Double)                                                                                        \
    F(KaBinaryData, BinaryData)                                                                              \
    F(double, Slant)                                                                                         \
    F(bool, UseSlantFlag)                                                                                    \
    F(double, UnderlineSpacing)                                                                              \
    F(bool, UnderlineFlag)                                                                                   \
    F(bool, VerticalFlag)                                                                                    \
    F(double, CharacterSpacing)                                                                              \
    F(bool, UseInterCharSpacingFlag)                                                                         \
    F(bool, FixedWidthSpacingFlag)                                                                           \
    F(unsigned, FontEntryId)                                                                                 \
    F(unsigned, Justification)                                                                               \
    F(bool, OffsetUsedFlag)                                                                                  \
    F(double, LengthMultiplier)                                                                              \
    F(double, HeightMultiplier)                                                                              \
    F(bool, HiddenFlag)                                                                                      \
    F(KaGePoint3d, Origin)                                                                                   \
    F(KaGeVector3d, Offset)                                                                                  \
    F(KaGeQuaternion, Rotation3d)                                                                            \
    F(double, Rotation2d)                                                                                    \
    F(bool, AssociatedFlag)

/// A tag: a value of a definition of a definition set, placed as text, and possibly attached to an
/// element.
class KaDgTagElement : public KaDgGraphicsElement {
public:
    KA_DECLARE_CLASS(KaDgTagElement);
    HN_DB_FIELDS(KA_DG_TAG_FIELDS)
    KA_DG_DECLARE_TYPE(kTag)

    void setTagDefinitionId(const KaDgElementId& definitionSet, unsigned short entryId);
    const KaDgElementId& getTagDefinitionSetId() const { return definitionSet_; }
    unsigned short getTagDefinitionEntryId() const { return definitionEntryId_; }

    /// `reservedFlag` is kept as given; the stand-in gives it no meaning.
    void setAssociationId(const KaDgElementId& element, bool reservedFlag);
    const KaDgElementId& getAssociationId() const { return association_; }
    bool getAssociationFlag() const { return associationFlag_; }

private:
    KaDgElementId definitionSet_;
    unsigned short definitionEntryId_ = 0;
    KaDgElementId association_;
    bool associationFlag_ = false;
};

/// Ties tags to the elements they are attached to. The stand-in keeps the pairs, in order.
class KaDgTagAssociationReactor {
public:
    struct Attachment {
        KaDgElementId associated;
        KaDgElementId tag;
    };

    /// Both ids must be of elements of one database, else `KaError(eInvalidInput)`.
    static void attach(const KaDgElementId& associated, const KaDgElementId& tag);
    /// The tags attached to `associated`.
    static KaArray<KaDgElementId> tagsOf(const KaDgElementId& associated);
};
