/*
 * Models a dimension as one common base and a family of small classes that differ in their tool
 * type and in how many indexed properties they carry. Field lists name each value once, and
 * HN_DB_FIELDS expands a list inside the class that owns it. The small value classes come first
 * because the base uses them as field types. A caller creates a concrete class, adds points and
 * options to it, and can then read it through the base, where getToolType() tells the kinds apart.
 * The class list at the end repeats the declared names so that the .cpp can define them all.
 */
#pragma once

#include "host/design/ElementClass.h"
#include "host/design/KaDgDimOption.h"
#include "host/design/KaDgGraphicsElement.h"
#include "host/geometry/KaGeMatrix2d.h"
#include "host/geometry/KaGePoint3d.h"
#include "host/geometry/KaGeQuaternion.h"

// Each row gives F a type and a name, so a new property of a point is one more row here and no
// edit to the class. The texts come in two sets of three, primary and secondary: the text itself,
// then its top and bottom tolerance. They are strings, so a tolerance is kept here as wording and
// not as a number to calculate with.
#define KA_DG_DIM_POINT_FIELDS(F)                                                                            \
    F(KaGePoint3d, Point)                                                                                    \
    F(unsigned, Relative)                                                                                    \
    F(double, OffsetToDimLine)                                                                               \
    F(bool, UseAltSymbologyFlag)                                                                             \
    F(unsigned, Justification)                                                                               \
    F(KaString, PrimaryText)                                                                                 \
    F(KaString, SecondaryText)                                                                               \
    F(KaString, PrimaryTopToleranceText)                                                                     \
    F(KaString, PrimaryBottomToleranceText)                                                                  \
    F(KaString, SecondaryTopToleranceText)                                                                   \
    F(KaString, SecondaryBottomToleranceText)

/// A point of a dimension. A value.
class KaDgDimPoint {
public:
    // The class declares nothing beside the list, so copying a point copies what the list names.
    // KaDgDimension relies on this when it hands points out and takes them back by value.
    HN_DB_FIELDS(KA_DG_DIM_POINT_FIELDS)
};

// Every row is a double, so two values given in the wrong order still compile. Margin and
// TextMargin are separate rows and must not be taken for one another.
#define KA_DG_DIM_GEOMETRY_FIELDS(F)                                                                         \
    F(double, WitnessLineOffset)                                                                             \
    F(double, WitnessLineExtend)                                                                             \
    F(double, TextLift)                                                                                      \
    F(double, TextMargin)                                                                                    \
    F(double, Margin)                                                                                        \
    F(double, TerminatorWidth)                                                                               \
    F(double, TerminatorHeight)                                                                              \
    F(double, StackOffset)                                                                                   \
    F(double, CenterSize)

// The sizes used in drawing a dimension, kept together as one value. A dimension has a single
// Geometry field, so these sizes belong to the whole dimension and not to one of its points.
class KaDgDimGeometry {
public:
    HN_DB_FIELDS(KA_DG_DIM_GEOMETRY_FIELDS)
};

// Colour and weight each have a value row and a flag row, and a reader needs both to know what was
// stored. FontEntryId is a plain unsigned number and not a KaDgElementId, so it cannot be opened
// as an element.
#define KA_DG_DIM_TEXT_INFO_FIELDS(F)                                                                        \
    F(double, Width)                                                                                         \
    F(double, Height)                                                                                        \
    F(unsigned, FontEntryId)                                                                                 \
    F(unsigned, ColorIndex)                                                                                  \
    F(bool, UseColorFlag)                                                                                    \
    F(unsigned, Weight)                                                                                      \
    F(bool, UseWeightFlag)

// The text settings of a whole dimension, held by its TextInfo field. The strings themselves are
// not here but in each KaDgDimPoint.
class KaDgDimTextInfo {
public:
    HN_DB_FIELDS(KA_DG_DIM_TEXT_INFO_FIELDS)
};

/// How a dimension writes its numbers. A value.
class KaDgDimTextFormat {
public:
    /// An accuracy code, kept as given.
    enum Accuracy : unsigned {};

// Primary and secondary values have the same four settings each: accuracy, labels, sub-units and
// delimiter. A change to the one set usually needs a matching row in the other. Accuracy has no
// named values, so a plain number needs an explicit conversion before it can be stored.
#define KA_DG_DIM_TEXT_FORMAT_FIELDS(F)                                                                      \
    F(Accuracy, PrimaryAccuracy)                                                                             \
    F(Accuracy, SecondaryAccuracy)                                                                           \
    F(bool, AngleMeasureFlag)                                                                                \
    F(bool, AngleFormatFlag)                                                                                 \
    F(bool, DecimalCommaFlag)                                                                                \
    F(bool, ThousandSepFlag)                                                                                 \
    F(bool, PrimaryLabelsFlag)                                                                               \
    F(bool, PrimarySubUnitsFlag)                                                                             \
    F(bool, PrimaryDelimiterFlag)                                                                            \
    F(bool, SecondaryLabelsFlag)                                                                             \
    F(bool, SecondarySubUnitsFlag)                                                                           \
    F(bool, SecondaryDelimiterFlag)

    // The list writes Accuracy without its class name, so it has to be expanded inside this class
    // and below the enum.
    HN_DB_FIELDS(KA_DG_DIM_TEXT_FORMAT_FIELDS)
};

// `UnnamedValue` is a property that users clear without naming it.
#define KA_DG_DIMENSION_FIELDS(F)                                                                            \
    F(unsigned, Alignment)                                                                                   \
    F(unsigned, ArrowHead)                                                                                   \
    F(unsigned, TermMode)                                                                                    \
    F(bool, StackFractFlag)                                                                                  \
    F(bool, ThousandCommaFlag)                                                                               \
    F(bool, HorizontalFlag)                                                                                  \
    F(bool, EmbedFlag)                                                                                       \
    F(bool, JoinerFlag)                                                                                      \
    F(bool, ToleranceFlag)                                                                                   \
    F(bool, TolmodeFlag)                                                                                     \
    F(bool, BoxTextFlag)                                                                                     \
    F(bool, CapsuleTextFlag)                                                                                 \
    F(bool, UnderlineTextFlag)                                                                               \
    F(bool, DualFlag)                                                                                        \
    F(bool, LeadingZerosFlag)                                                                                \
    F(bool, TrailingZerosFlag)                                                                               \
    F(bool, LeadingZero2Flag)                                                                                \
    F(bool, TrailingZeros2Flag)                                                                              \
    F(KaDgDimTextInfo, TextInfo)                                                                             \
    F(KaDgDimTextFormat, TextFormat)                                                                         \
    F(KaDgDimGeometry, Geometry)                                                                             \
    F(double, ScaleFactor)                                                                                   \
    F(unsigned, UnnamedValue)                                                                                \
    F(KaGeMatrix2d, Rotation2d)                                                                              \
    F(KaGeQuaternion, Rotation3d)

/// Base of the dimensions. Each class keeps its own properties as indexed properties, in the order
/// of its setters, and reports as its tool type the design-file dimension type it stands for.
/// Indices out of range throw `KaError_InvalidIndex`.
class KaDgDimension : public KaDgGraphicsElement, public KaDgIndexedProperties {
public:
    // Pairs with KA_DEFINE_CLASS in the .cpp, where KaDgGraphicsElement is named as the parent.
    // The class itself stays abstract, because getToolType() has no body here.
    KA_DECLARE_CLASS(KaDgDimension);
    // The list uses KaDgDimTextInfo, KaDgDimTextFormat and KaDgDimGeometry as field types, so
    // those classes must stay declared above this line.
    HN_DB_FIELDS(KA_DG_DIMENSION_FIELDS)
    KA_DG_DECLARE_TYPE(kDimension)

    virtual unsigned getToolType() const = 0;

    // The count is also the index that the next addPoint() will fill: with two points it gives 2,
    // and the valid indices are 0 and 1.
    std::size_t getPointsCount() const { return points_.size(); }
    // Gives a copy. Changing it leaves the dimension as it was until the copy goes back through
    // setPoint().
    KaDgDimPoint getPoint(std::size_t index) const { return std::as_const(points_)[index]; }
    // Replaces the whole point, so to change one property, take the point with getPoint(), alter
    // it and set it again. It does not lengthen the list: with two points, index 2 is out of range
    // and needs addPoint().
    void setPoint(std::size_t index, const KaDgDimPoint& point) { points_[index] = point; }
    void addPoint(const KaDgDimPoint& point) { points_.push_back(point); }

    // Sets the three values together; there is no setter for one alone. To change only the weight,
    // pass the present style and colour back in from their getters.
    void setExtensionLineSymbology(unsigned style, unsigned weight, unsigned color);
    unsigned getExtensionLineStyle() const { return extensionStyle_; }
    unsigned getExtensionLineWeight() const { return extensionWeight_; }
    unsigned getExtensionLineColor() const { return extensionColor_; }

    /// The dimension shares the option. Null throws `KaError(eInvalidInput)`.
    void addOption(const KaSmartPtr<KaDgDimOption>& option);
    // Gives the dimension's own array and not a copy, in the order of the addOption() calls, so a
    // later addOption() shows through the reference. The array is const but the options it points
    // to are not, so an option can be altered through it. To find one kind, compare getType() of
    // each entry; two entries may have the same type.
    const KaArray<KaSmartPtr<KaDgDimOption>>& getOptions() const { return options_; }

protected:
    // Protected, since only a derived class knows its number of properties. The number goes
    // straight to KaDgIndexedProperties and sets the range of valid indices: 11 allows 0 to 10.
    explicit KaDgDimension(std::size_t propertyCount) : KaDgIndexedProperties(propertyCount) {}

private:
    // Kept in the order of the addPoint() calls; a point's index is its position here, and no
    // method of this class removes or reorders points.
    KaArray<KaDgDimPoint> points_;
    // They start at zero, so a getter that gives 0 does not tell whether the symbology was ever
    // set.
    unsigned extensionStyle_ = 0, extensionWeight_ = 0, extensionColor_ = 0;
    // Smart pointers, so one option may belong to several dimensions, and a change made to it is
    // then seen by all of them. Entries are never null, because addOption() refuses null.
    KaArray<KaSmartPtr<KaDgDimOption>> options_;
};

// Writes a complete dimension class from three values. The text ends at the closing brace, so each
// use must add the semicolon. kToolType is static and can be compared without an object: a
// dimension whose getToolType() gives 53 matches KaDgDimNote::kToolType. PropertyCount must cover
// every index that users of the class set.
#define KA_DG_DIMENSION_CLASS(Class, ToolType, PropertyCount)                                                \
    class Class : public KaDgDimension {                                                                     \
    public:                                                                                                  \
        KA_DECLARE_CLASS(Class);                                                                             \
        static constexpr unsigned kToolType = ToolType;                                                      \
        Class() : KaDgDimension(PropertyCount) {}                                                            \
        unsigned getToolType() const override { return kToolType; }                                          \
    }

// The classes, with their tool types and the number of their own properties.
KA_DG_DIMENSION_CLASS(KaDgDimSizeArrow, 1, 11);
KA_DG_DIMENSION_CLASS(KaDgDimSizeStroke, 2, 11);
KA_DG_DIMENSION_CLASS(KaDgDimSingleLocation, 3, 11);
KA_DG_DIMENSION_CLASS(KaDgDimStackedLocation, 4, 11);
// Eight properties, so the valid indices are 0 to 7. Index 8, valid for the size and location
// classes above, is out of range here.
KA_DG_DIMENSION_CLASS(KaDgDimAngleSize, 5, 8);
KA_DG_DIMENSION_CLASS(KaDgDimArcSize, 6, 9);
KA_DG_DIMENSION_CLASS(KaDgDimAngleLocation, 7, 9);
KA_DG_DIMENSION_CLASS(KaDgDimArcLocation, 8, 9);
KA_DG_DIMENSION_CLASS(KaDgDimAngleLines, 9, 8);
// The numbers go from 9 to 11: no class here has tool type 10, so tool types cannot serve as
// positions in a gapless table.
KA_DG_DIMENSION_CLASS(KaDgDimRadius, 11, 11);
KA_DG_DIMENSION_CLASS(KaDgDimDiameter, 12, 11);
KA_DG_DIMENSION_CLASS(KaDgDimDiameterParallel, 13, 8);
KA_DG_DIMENSION_CLASS(KaDgDimDiameterPerpendicular, 14, 8);
KA_DG_DIMENSION_CLASS(KaDgDimCustomLinear, 15, 11);
// Has only two properties of its own, at indices 0 and 1.
KA_DG_DIMENSION_CLASS(KaDgDimOrdinate, 16, 2);
KA_DG_DIMENSION_CLASS(KaDgDimRadiusExtended, 17, 11);
KA_DG_DIMENSION_CLASS(KaDgDimDiameterExtended, 18, 11);
KA_DG_DIMENSION_CLASS(KaDgDimCenter, 19, 4);
// The numbers jump from 19 to 50 here, so a loop or range check over tool types must allow for the
// gap.
KA_DG_DIMENSION_CLASS(KaDgDimAngleAxisX, 50, 9);
KA_DG_DIMENSION_CLASS(KaDgDimAngleAxisY, 51, 9);
// With no properties of its own, every property index is out of range for this class and for
// KaDgDimNote.
KA_DG_DIMENSION_CLASS(KaDgDimLabelLine, 52, 0);
KA_DG_DIMENSION_CLASS(KaDgDimNote, 53, 0);

// Calls X once for each concrete class and must be kept in step with the declarations above. The
// .cpp passes a macro that adds KaDgDimension as the parent, so a class declared but left out here
// would get no KA_DEFINE_CLASS.
#define KA_DG_DIMENSION_CLASSES(X)                                                                           \
    X(KaDgDimSizeArrow)                                                                                      \
    X(KaDgDimSizeStroke)                                                                                     \
    X(KaDgDimSingleLocation)                                                                                 \
    X(KaDgDimStackedLocation)                                                                                \
    X(KaDgDimAngleSize)                                                                                      \
    X(KaDgDimArcSize)                                                                                        \
    X(KaDgDimAngleLocation)                                                                                  \
    X(KaDgDimArcLocation)                                                                                    \
    X(KaDgDimAngleLines)                                                                                     \
    X(KaDgDimRadius)                                                                                         \
    X(KaDgDimDiameter)                                                                                       \
    X(KaDgDimDiameterParallel)                                                                               \
    X(KaDgDimDiameterPerpendicular)                                                                          \
    X(KaDgDimCustomLinear)                                                                                   \
    X(KaDgDimOrdinate)                                                                                       \
    X(KaDgDimRadiusExtended)                                                                                 \
    X(KaDgDimDiameterExtended)                                                                               \
    X(KaDgDimCenter)                                                                                         \
    X(KaDgDimAngleAxisX)                                                                                     \
    X(KaDgDimAngleAxisY)                                                                                     \
    X(KaDgDimLabelLine)                                                                                      \
    X(KaDgDimNote)
