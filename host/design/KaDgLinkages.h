#pragma once

#include "host/design/Fields.h"
#include "host/geometry/KaGeMatrix2d.h"
#include "host/geometry/KaGePoint3d.h"
#include "host/geometry/KaGeQuaternion.h"
#include "host/root/KaRxObject.h"

#include <cstdint>

/// Base of the typed linkages that elements carry. Each class files itself under its own id.
class KaDgLinkage : public KaRxObject {
public:
    KA_DECLARE_CLASS(KaDgLinkage);
    virtual unsigned short getPrimaryId() const = 0;
};

#define KA_DG_LINKAGE_CLASS(Class, Base, PrimaryId, FIELDS)                                                  \
    class Class : public Base {                                                                              \
    public:                                                                                                  \
        KA_DECLARE_CLASS(Class);                                                                             \
        HN_DB_FIELDS(FIELDS)                                                                                 \
        static constexpr unsigned short kPrimaryId = PrimaryId;                                              \
        unsigned short getPrimaryId() const override { return kPrimaryId; }                                  \
    }

// Database keys. The host's reversed mode says how the two parts of the key lie in the file; it is
// one setting for the whole process.
#define KA_DG_DMRS_FIELDS(F)                                                                                 \
    F(std::uint16_t, UserIdField) F(std::uint32_t, Key) F(std::uint8_t, RemainingByte)
#define KA_DG_FILL_COLOR_FIELDS(F) F(std::uint8_t, ColorIndex)
#define KA_DG_STYLE_MODIFICATION_FIELDS(F)                                                                   \
    F(double, Scale)                                                                                         \
    F(double, StartWidth)                                                                                    \
    F(double, EndWidth)                                                                                      \
    F(double, Shift)                                                                                         \
    F(bool, MultilineFlag)                                                                                   \
    F(unsigned, PartCode)                                                                                    \
    F(KaArray<unsigned>, LineIndices)
#define KA_DG_DEPENDENCY_FIELDS(F) F(std::uint64_t, ElementHandle) F(int, Value)

class KaDgDMRSLinkageBase : public KaDgLinkage {
public:
    static bool getReversedMode() { return reversedMode_; }
    static void setReversedMode(bool reversed) { reversedMode_ = reversed; }

private:
    static inline bool reversedMode_ = false;
};

/// Filed under its own user-id field.
class KaDgDMRSLinkage : public KaDgDMRSLinkageBase {
public:
    KA_DECLARE_CLASS(KaDgDMRSLinkage);
    HN_DB_FIELDS(KA_DG_DMRS_FIELDS)
    unsigned short getPrimaryId() const override { return getUserIdField(); }
};
KA_DG_LINKAGE_CLASS(KaDgFillColorLinkage, KaDgLinkage, 65, KA_DG_FILL_COLOR_FIELDS);
KA_DG_LINKAGE_CLASS(KaDgLineStyleModificationLinkage, KaDgLinkage, 31225, KA_DG_STYLE_MODIFICATION_FIELDS);
/// Ties an element to another by handle; `Value` is kept as given.
KA_DG_LINKAGE_CLASS(KaDgDepLinkageElementId, KaDgLinkage, 10000, KA_DG_DEPENDENCY_FIELDS);

// What the pattern linkages share. `UnnamedFlag` is a switch of the host linkage that users set
// without naming it.
#define KA_DG_PATTERN_FIELDS(F)                                                                              \
    F(double, Tolerance)                                                                                     \
    F(KaGeMatrix2d, Rotation2d)                                                                              \
    F(KaGeQuaternion, Rotation3d)                                                                            \
    F(std::uint8_t, FirstBoundLine)                                                                          \
    F(std::uint8_t, SecondBoundLine)                                                                         \
    F(KaGePoint3d, Offset)                                                                                   \
    F(bool, UnnamedFlag)                                                                                     \
    F(std::int32_t, LineStyleEntryId)                                                                        \
    F(unsigned, LineWeight)                                                                                  \
    F(unsigned, ColorIndex)                                                                                  \
    F(bool, UseStyleFlag)                                                                                    \
    F(bool, UseWeightFlag)                                                                                   \
    F(bool, UseColorFlag)

class KaDgPatternLinkage : public KaDgLinkage {
public:
    KA_DECLARE_CLASS(KaDgPatternLinkage);
    HN_DB_FIELDS(KA_DG_PATTERN_FIELDS)
};

#define KA_DG_TWO_SPACINGS_FIELDS(F)                                                                         \
    F(double, FirstSpacing) F(double, FirstAngle) F(double, SecondSpacing) F(double, SecondAngle)
#define KA_DG_SYMBOL_PATTERN_FIELDS(F) KA_DG_TWO_SPACINGS_FIELDS(F) F(double, Scale)
#define KA_DG_LINEAR_PATTERN_FIELDS(F) F(double, Spacing) F(double, Angle)
#define KA_DG_PROXY_PATTERN_FIELDS(F)                                                                        \
    KA_DG_SYMBOL_PATTERN_FIELDS(F)                                                                           \
    F(std::uint16_t, FirstWord)                                                                              \
    F(double, SecondWordDouble)                                                                              \
    F(std::uint16_t, SecondWordValue)                                                                        \
    F(bool, TrueScaleFlag)

constexpr unsigned short kDgPatternLinkageId = 32040;
KA_DG_LINKAGE_CLASS(KaDgSymbolPatternLinkage, KaDgPatternLinkage, kDgPatternLinkageId,
                    KA_DG_SYMBOL_PATTERN_FIELDS);
KA_DG_LINKAGE_CLASS(KaDgLinearPatternLinkage, KaDgPatternLinkage, kDgPatternLinkageId,
                    KA_DG_LINEAR_PATTERN_FIELDS);
KA_DG_LINKAGE_CLASS(KaDgCrossPatternLinkage, KaDgPatternLinkage, kDgPatternLinkageId,
                    KA_DG_TWO_SPACINGS_FIELDS);
KA_DG_LINKAGE_CLASS(KaDgProxyPatternLinkage, KaDgPatternLinkage, kDgPatternLinkageId,
                    KA_DG_PROXY_PATTERN_FIELDS);
