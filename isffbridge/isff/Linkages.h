#pragma once

#include "isffbridge/isff/AttribData.h"
#include "isffbridge/isff/TextOptions.h"
#include "isffbridge/isff/Values.h"

// The linkage kinds with a body of their own. Each writer mirrors its reader, so that what is written
// reads back the same; and each frame counts exactly the words written.

class I_dgPatternAttrib {
public:
    /// Which optional fields the linkage holds.
    using FLAGS = std::uint16_t;
    enum : FLAGS {
        kSpace1 = 0x0001,
        kAngle1 = 0x0002,
        kSpace2 = 0x0004,
        kAngle2 = 0x0008,
        kScale = 0x0010,
        kCellName = 0x0020,
        kTolerance = 0x0040,
        kLineSymbology = 0x0080 | 0x0100 | 0x0200,
        kRotation = 0x0800,
        kOffset = 0x1000,
        kExtraWord = 0x2000,
    };
    /// Bits of the second flag word.
    enum : std::uint16_t { kSecondDouble = 0x0002, kSecondWord = 0x0004 };

    virtual double GetAngle1() const = 0;
    virtual double GetAngle2() const = 0;
    virtual KaString GetCellName() const = 0;
    virtual FLAGS GetFlags() const = 0;
    virtual DG_LINE_SYMB GetLineSymb() const = 0;
    virtual HN_VERTEX GetOffset() const = 0;
    virtual const DG_TRANSFORM& GetRotation() const = 0;
    virtual double GetScale() const = 0;
    virtual double GetSpace1() const = 0;
    virtual double GetSpace2() const = 0;
    virtual double GetTolerance() const = 0;
    virtual bool GetTrueScale() const = 0;
    virtual void SetAngle1(double value) = 0;
    virtual void SetAngle2(double value) = 0;
    virtual void SetCellName(const KaString& name) = 0;
    virtual void SetFlags(FLAGS flags) = 0;
    virtual void SetLineSymb(DG_LINE_SYMB symbology) = 0;
    virtual void SetOffset(const HN_VERTEX& offset) = 0;
    virtual void SetRotation(const DG_TRANSFORM& rotation) = 0;
    virtual void SetScale(double value) = 0;
    virtual void SetSpace1(double value) = 0;
    virtual void SetSpace2(double value) = 0;
    virtual void SetTolerance(double value) = 0;
    virtual void SetTrueScale(bool trueScale) = 0;
    /// The user-ID word with its bytes swapped: the first stored byte in the high half.
    virtual std::uint16_t GetBoundLines() const = 0;
};

/// A pattern (hatch) linkage, user ID 32040.
class CPatternAttrib : public CBaseAttrib, public I_dgPatternAttrib {
public:
    using CBaseAttrib::CBaseAttrib;

    unsigned GetActualLengthInWords() const override;
    void readBody(CIsffStream& stream) override;
    void writeBody(CIsffOutStream& stream) const override;
    std::unique_ptr<CBaseAttrib> clone() const override { return std::make_unique<CPatternAttrib>(*this); }

    double GetAngle1() const override { return angle1; }
    double GetAngle2() const override { return angle2; }
    KaString GetCellName() const override { return cellName.GetString(); }
    FLAGS GetFlags() const override { return patternFlags; }
    DG_LINE_SYMB GetLineSymb() const override { return symbology; }
    HN_VERTEX GetOffset() const override { return offset; }
    const DG_TRANSFORM& GetRotation() const override { return rotation; }
    double GetScale() const override { return scale; }
    double GetSpace1() const override { return space1; }
    double GetSpace2() const override { return space2; }
    double GetTolerance() const override { return tolerance; }
    bool GetTrueScale() const override { return trueScale; }
    void SetAngle1(double value) override { angle1 = value; }
    void SetAngle2(double value) override { angle2 = value; }
    void SetCellName(const KaString& name) override { cellName.SetString(name); }
    void SetFlags(FLAGS value) override { patternFlags = value; }
    void SetLineSymb(DG_LINE_SYMB value) override { symbology = value; }
    void SetOffset(const HN_VERTEX& value) override { offset = value; }
    void SetRotation(const DG_TRANSFORM& value) override { rotation = value; }
    void SetScale(double value) override { scale = value; }
    void SetSpace1(double value) override { space1 = value; }
    void SetSpace2(double value) override { space2 = value; }
    void SetTolerance(double value) override { tolerance = value; }
    void SetTrueScale(bool value) override { trueScale = value; }
    std::uint16_t GetBoundLines() const override;

    FLAGS patternFlags = 0;
    std::uint16_t secondFlags = 0;
    double space1 = 0, angle1 = 0, space2 = 0, angle2 = 0, scale = 0;
    CIsffRad50 cellName;
    double tolerance = 0;
    DG_LINE_SYMB symbology = 0;
    DG_TRANSFORM rotation;
    HN_VERTEX offset;
    bool trueScale = false;
    double secondDouble = 0;
    std::uint16_t secondWord = 0;
    std::uint16_t extraWord = 0;
};

class I_dgCustStyleAttrib {
public:
    /// Which values the linkage holds; bits 0-7 those of the first group, 16-20 the second's.
    using FLAGS = std::uint32_t;
    enum : FLAGS {
        kScaleFactor = 0x1,
        kOriginWidth = 0x8,
        kEndWidth = 0x10,
        kShift = 0x20 | 0x40,
        kSecondScaleFactor = 0x10000,
        kSecondOriginWidth = 0x20000,
        kSecondEndWidth = 0x40000,
        kSecondShift = 0x80000 | 0x100000,
    };

    virtual unsigned GetCustLineStyleID() const = 0;
    virtual void SetCustLineStyleID(unsigned id) = 0;
    virtual FLAGS GetFlags() const = 0;
    virtual void SetFlags(FLAGS flags) = 0;
    virtual const double& GetOriginWidth() const = 0;
    virtual void SetOriginWidth(const double& value) = 0;
    virtual const double& GetEndWidth() const = 0;
    virtual void SetEndWidth(const double& value) = 0;
    virtual const double& GetScaleFactor() const = 0;
    virtual void SetScaleFactor(const double& value) = 0;
    virtual const double& GetShift() const = 0;
    virtual void SetShift(const double& value) = 0;
};

/// A custom line-style linkage, user ID 31225.
class CCustStyleAttrib : public CBaseAttrib, public I_dgCustStyleAttrib {
public:
    using CBaseAttrib::CBaseAttrib;

    unsigned GetActualLengthInWords() const override;
    void readBody(CIsffStream& stream) override;
    void writeBody(CIsffOutStream& stream) const override;
    std::unique_ptr<CBaseAttrib> clone() const override { return std::make_unique<CCustStyleAttrib>(*this); }

    unsigned GetCustLineStyleID() const override { return styleId; }
    void SetCustLineStyleID(unsigned id) override { styleId = id; }
    FLAGS GetFlags() const override { return styleFlags; }
    void SetFlags(FLAGS value) override { styleFlags = value; }
    const double& GetOriginWidth() const override { return values[kOrigin]; }
    void SetOriginWidth(const double& value) override { values[kOrigin] = value; }
    const double& GetEndWidth() const override { return values[kEnd]; }
    void SetEndWidth(const double& value) override { values[kEnd] = value; }
    const double& GetScaleFactor() const override { return values[kFactor]; }
    void SetScaleFactor(const double& value) override { values[kFactor] = value; }
    const double& GetShift() const override { return values[kShiftValue]; }
    void SetShift(const double& value) override { values[kShiftValue] = value; }

    /// Indexes of `values`: the four of the first group, then the same four of the second.
    enum : std::size_t { kFactor, kOrigin, kEnd, kShiftValue, kGroupSize };

    unsigned styleId = 0;
    FLAGS styleFlags = 0;
    double values[2 * kGroupSize] = {1, 0, 0, 0, 1, 0, 0, 0};
};

/// A text linkage, user ID 32980, holding the text options.
class CTextAttrib : public CBaseAttrib, public DG_TEXT_OPTIONS {
public:
    using CBaseAttrib::CBaseAttrib;
    enum : std::uint16_t {
        kFirstDistance = 0x1,
        kFirstIsB = 0x2,
        kDistanceC = 0x4,
        kSlant = 0x8,
        kNoDistanceC = 0x10,
    };

    unsigned GetActualLengthInWords() const override;
    void readBody(CIsffStream& stream) override;
    void writeBody(CIsffOutStream& stream) const override;
    std::unique_ptr<CBaseAttrib> clone() const override { return std::make_unique<CTextAttrib>(*this); }

    /// The options' flags, which the frame's flags byte would otherwise hide.
    std::uint16_t textFlags() const { return DG_TEXT_OPTIONS::flags; }

private:
    bool hasDistanceC() const { return (textFlags() & kDistanceC) && !(textFlags() & kNoDistanceC); }
};

/// A vertex linkage, user ID 20905: the fractions that an element's points carry beyond whole units.
class CVertexAttrib : public CBaseAttrib {
public:
    using CBaseAttrib::CBaseAttrib;

    unsigned GetActualLengthInWords() const override;
    void readBody(CIsffStream& stream) override;
    void writeBody(CIsffOutStream& stream) const override;
    std::unique_ptr<CBaseAttrib> clone() const override { return std::make_unique<CVertexAttrib>(*this); }

    /// Regroups the x and y of 2D entries three at a time, completing the last group with zeros.
    void convert2dTo3d();

    KaArray<HN_VERTEX_ATTR> entries;
    std::uint16_t entryCount = 0;
    std::uint16_t secondWord = 0;
    /// Whether the entries have three values each, as read or to be written.
    bool is3D = false;
    /// The number of values of 2D entries regrouped in threes, which go back as that run of values;
    /// 0 when the entries are as read.
    std::uint16_t regroupedWords = 0;
};

namespace isff {

/// The vertex linkage of the area when it has an entry for each of `points` points; else null.
/// Database linkages whose second word happens to be the vertex user ID are passed over.
const CVertexAttrib* vertexFractions(const CAttribData& area, std::size_t points);
/// Adds the fractions of the vertex linkage that fits to the points.
void addVertexFractions(const CAttribData& area, HN_VERTEX* points, std::size_t count);
/// The point as the whole units to store beside the vertex linkage's entry `index`, or as held without one.
HN_VERTEX storedUnits(const CVertexAttrib* fractions, std::size_t index, const HN_VERTEX& point);

} // namespace isff
