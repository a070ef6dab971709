#pragma once

#include "host/design/ElementClass.h"
#include "host/design/KaDgGraphicsElement.h"
#include "host/design/KaDgTable.h"
#include "host/geometry/KaGeMatrix3d.h"
#include "host/geometry/KaGePoint2d.h"
#include "host/geometry/KaGePoint3d.h"

#include <cstdint>

/// Elements made of components. Their implementation is a `CDGComplexGeneral` (for cells an
/// `ECell2D` or `ECell3D`), whose add-item operation places the components.
class KaDgComplexElement : public KaDgGraphicsElement {
protected:
    KaDgComplexElement();
};

/// A chain of curves; `add` appends one.
class KaDgComplexCurve : public KaDgComplexElement {
public:
    KA_DECLARE_CLASS(KaDgComplexCurve);
    void add(KaDgElement* curve) { addComponent(curve); }
};

KA_DG_ELEMENT_CLASS(KaDgComplexString, KaDgComplexCurve, kComplexString, KA_DG_NO_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgComplexShape, KaDgComplexCurve, kComplexShape, KA_DG_NO_FIELDS);
// A surface or solid; `Type` is the design file's surface type, kept as given.
#define KA_DG_SOLID_FIELDS(F) F(unsigned, Type)
KA_DG_ELEMENT_CLASS(KaDgSurface, KaDgComplexElement, kSurface, KA_DG_SOLID_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgSolid, KaDgComplexElement, kSolid, KA_DG_SOLID_FIELDS);

#define KA_DG_CELL2D_FIELDS(F) F(KaGePoint2d, Origin) F(KaString, Name)
#define KA_DG_CELL3D_FIELDS(F) F(KaGePoint3d, Origin) F(KaString, Name)

/// A cell: a named group of components with an origin; its transformation is on its implementation.
class KaDgCellHeader2d : public KaDgComplexElement {
public:
    KA_DECLARE_CLASS(KaDgCellHeader2d);
    HN_DB_FIELDS(KA_DG_CELL2D_FIELDS)
    KaDgCellHeader2d();
    ElementTypes getElementType() const override { return kCellHeader; }
    virtual bool is3d() const { return false; }
    virtual void addElement(KaSmartPtr<KaDgElement> element) { addComponent(element.get()); }

protected:
    void copyFieldsFrom(const KaDgElement& source) override;
};

class KaDgCellHeader3d : public KaDgComplexElement {
public:
    KA_DECLARE_CLASS(KaDgCellHeader3d);
    HN_DB_FIELDS(KA_DG_CELL3D_FIELDS)
    KaDgCellHeader3d();
    ElementTypes getElementType() const override { return kCellHeader; }
    virtual bool is3d() const { return true; }
    virtual void addElement(KaSmartPtr<KaDgElement> element) { addComponent(element.get()); }

protected:
    void copyFieldsFrom(const KaDgElement& source) override;
};

KA_DG_ELEMENT_CLASS(KaDgOle2Frame2d, KaDgCellHeader2d, kCellHeader, KA_DG_NO_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgOle2Frame3d, KaDgCellHeader3d, kCellHeader, KA_DG_NO_FIELDS);

#define KA_DG_SHARED_DEFINITION_FIELDS(F) F(KaGePoint3d, Origin) F(bool, 3dFormatFlag)

/// A shared cell definition: a named record of the definition table, whose components the
/// references to it show.
class KaDgSharedCellDefinition : public KaDgGraphicsElement, public KaDgNamedRecord {
public:
    KA_DECLARE_CLASS(KaDgSharedCellDefinition);
    HN_DB_FIELDS(KA_DG_SHARED_DEFINITION_FIELDS)
    ElementTypes getElementType() const override { return kSharedCellDefinition; }
    void add(KaDgElement* element) { addComponent(element); }

private:
    const KaDgElement& recordElement() const override { return *this; }
};

#define KA_DG_SHARED_REFERENCE_FIELDS(F)                                                                     \
    F(KaString, DefinitionName)                                                                              \
    F(KaGePoint3d, Origin)                                                                                   \
    F(KaGeMatrix3d, Transformation)                                                                          \
    F(std::uint16_t, ClassMap)                                                                               \
    F(bool, LevelOverrideFlag)                                                                               \
    F(bool, RelativeOverrideFlag)                                                                            \
    F(bool, ClassOverrideFlag)                                                                               \
    F(bool, ColorOverrideFlag)                                                                               \
    F(bool, WeightOverrideFlag)                                                                              \
    F(bool, StyleOverrideFlag)                                                                               \
    F(bool, AssociativePointOverrideFlag)

/// An instance of a shared cell definition, named by the definition's name.
class KaDgSharedCellReference : public KaDgGraphicsElement {
public:
    KA_DECLARE_CLASS(KaDgSharedCellReference);
    HN_DB_FIELDS(KA_DG_SHARED_REFERENCE_FIELDS)
    KA_DG_DECLARE_TYPE(kSharedCell)

    /// Appends to `objects` copies of the components of the definition of this instance's name (the
    /// first added, where names repeat), not placed, as the instance shows them: each point p of a
    /// component goes to origin + transformation * (p - definition origin). Where the override
    /// flags say so, the copies and their components take the instance's level, class, colour,
    /// weight and style. The instance itself stays as it is. Answers `eOk`; `eInvalidInput` for an
    /// instance that is not placed or whose definition is missing, `eNotImplemented` for a
    /// definition that holds a 3D cell with components (whose copies no id would reach), and the
    /// code of `kaDgTransformedCopy` for a component that the stand-in cannot move. On failure `objects`
    /// is left as it was.
    KaResult explode(KaArray<KaRxObjectPtr>& objects) const;
};
