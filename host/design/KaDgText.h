#pragma once

#include "host/design/ElementClass.h"
#include "host/design/KaDgGraphicsElement.h"
#include "host/geometry/KaGePoint2d.h"
#include "host/geometry/KaGePoint3d.h"
#include "host/geometry/KaGeQuaternion.h"

#include <cstdint>

namespace KaDg {
/// A justification number, kept as given.
enum TextJustification : unsigned {};
} // namespace KaDg

/// An enter-data field of a text: three bytes, kept as given.
struct KaDgEnterDataField {
    std::uint8_t start = 0, length = 0, justification = 0;
    bool operator==(const KaDgEnterDataField&) const = default;
};

// `UnnamedValue` is a property of the host text that users set without naming it.
#define KA_DG_TEXT_FIELDS(F)                                                                                 \
    F(KaString, String)                                                                                      \
    F(double, Height)                                                                                        \
    F(double, HeightMultiplier)                                                                              \
    F(double, LengthMultiplier)                                                                              \
    F(unsigned, FontEntryId)                                                                                 \
    F(KaDg::TextJustification, Justification)                                                                \
    F(unsigned, UnnamedValue)                                                                                \
    F(double, Slant)                                                                                         \
    F(double, UnderlineSpacing)                                                                              \
    F(bool, UnderlineFlag)                                                                                   \
    F(bool, VerticalFlag)

/// What the 2D and 3D texts share: the string, its sizes and options, and its enter-data fields.
class KaDgTextBase : public KaDgGraphicsElement {
public:
    HN_DB_FIELDS(KA_DG_TEXT_FIELDS)
    KA_DG_DECLARE_TYPE(kText)

    void addEnterDataField(const KaDgEnterDataField& field) { enterDataFields_.push_back(field); }
    const KaArray<KaDgEnterDataField>& getEnterDataFields() const { return enterDataFields_; }

    /// The spacing between characters and its kind, both kept as given.
    void setSpacing(double spacing, unsigned kind)
    {
        spacing_ = spacing;
        spacingKind_ = kind;
    }
    double getSpacing() const { return spacing_; }
    unsigned getSpacingKind() const { return spacingKind_; }

private:
    KaArray<KaDgEnterDataField> enterDataFields_;
    double spacing_ = 0;
    unsigned spacingKind_ = 0;
};

#define KA_DG_TEXT2D_FIELDS(F) F(KaGePoint2d, Origin) F(double, Rotation)
#define KA_DG_TEXT3D_FIELDS(F) F(KaGePoint3d, Origin) F(KaGeQuaternion, Rotation)
KA_DG_ELEMENT_CLASS(KaDgText2d, KaDgTextBase, kText, KA_DG_TEXT2D_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgText3d, KaDgTextBase, kText, KA_DG_TEXT3D_FIELDS);

#define KA_DG_TEXT_NODE_FIELDS(F)                                                                            \
    F(unsigned, FontEntryId)                                                                                 \
    F(unsigned, TextNodeNumber)                                                                              \
    F(double, LineSpacing)                                                                                   \
    F(KaDg::TextJustification, Justification)                                                                \
    F(std::uint16_t, MaxLength)                                                                              \
    F(double, HeightMultiplier)                                                                              \
    F(double, LengthMultiplier)

/// A node of texts, which are its components.
class KaDgTextNodeBase : public KaDgGraphicsElement {
public:
    HN_DB_FIELDS(KA_DG_TEXT_NODE_FIELDS)
    KA_DG_DECLARE_TYPE(kTextNode)
    void add(KaDgElement* text) { addComponent(text); }
};

KA_DG_ELEMENT_CLASS(KaDgTextNode2d, KaDgTextNodeBase, kTextNode, KA_DG_TEXT2D_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgTextNode3d, KaDgTextNodeBase, kTextNode, KA_DG_TEXT3D_FIELDS);
