#pragma once

#include "isffbridge/isff/AssocPoint.h"
#include "isffbridge/isff/Linkages.h"
#include "isffbridge/isff/RecHeader.h"

#include <array>
#include <memory>
#include <vector>

class I_dgMultiLine : public I_dgEntity {
public:
    /// Bits 0-2 style, 3-7 weight, 8-15 colour, 16 use style, 17 use weight, 18 use colour, 19 cap
    /// in-arc, 20 cap out-arc, 21 cap line, 22 use class, 23 custom style, 24-30 level, 31 construction.
    using ML_LINE_SYMBOLOGY = std::uint32_t;
    struct ML_BREAK {
        std::uint16_t linesMask = 0;
        std::uint16_t flags = 0;
        double offset = 0;
        double length = 0;
        bool operator==(const ML_BREAK&) const = default;
    };

    // The indexed operations throw `KaError_InvalidIndex` outside their array, but `GetBreaksNumber`,
    // which answers 0.
    virtual const HN_VERTEX_A& GetPointAt(int i, HN_COORD_MODE& mode) const = 0;
    virtual double GetEndCapAngle() const = 0;
    virtual void GetEndCapSymb(ML_LINE_SYMBOLOGY& symbology) const = 0;
    virtual void GetJointsSymb(ML_LINE_SYMBOLOGY& symbology) const = 0;
    virtual int GetLinesCount() const = 0;
    virtual void GetLineAt(int i, ML_LINE_SYMBOLOGY& symbology, double& distance) const = 0;
    virtual int GetPointsCount() const = 0;
    virtual double GetStartCapAngle() const = 0;
    virtual void GetStartCapSymb(ML_LINE_SYMBOLOGY& symbology) const = 0;
    virtual bool IsClosed() const = 0;
    virtual bool IsFillOn() const = 0;
    virtual void SetEndCapAngle(double angle) = 0;
    virtual void SetEndCapSymb(const ML_LINE_SYMBOLOGY& symbology) = 0;
    virtual void SetJointsSymb(const ML_LINE_SYMBOLOGY& symbology) = 0;
    virtual void SetLinesCount(int count) = 0;
    virtual void SetLineAt(int i, const ML_LINE_SYMBOLOGY& symbology, double distance) = 0;
    /// Keeps the point's breaks and the point-flag bits above the mode.
    virtual void SetPointAt(int i, const HN_VERTEX_A& vertex, HN_COORD_MODE mode) = 0;
    virtual void SetPointsCount(int count) = 0;
    virtual void SetStartCapAngle(double angle) = 0;
    virtual void SetStartCapSymb(const ML_LINE_SYMBOLOGY& symbology) = 0;
    virtual void SetClosed(bool closed) = 0;
    virtual void SetFillOn(bool on) = 0;
    virtual ML_BREAK* GetBreakAt(int point, int i) = 0;
    virtual int GetBreaksNumber(unsigned point) = 0;
    virtual void SetBreaksArraySizeAt(int point, int count) = 0;
    virtual void SetPatternsCount(unsigned char count) = 0;
    virtual int GetPatternsCount() = 0;
    virtual I_dgPatternAttrib* GetPatternAttribAt(unsigned char i) const = 0;
    /// Styles 0-15 are those of the lines, 16 the start cap's, 17 the end cap's, 18 the joints'. Null
    /// when absent.
    virtual I_dgCustStyleAttrib* GetCustomStyle(int i) const = 0;
    /// The style, made when absent: user ID 31225, words to follow 3, no values set.
    virtual I_dgCustStyleAttrib* CreateCustomStyle(int i) = 0;
};

/// A point's index and its break index: the breaks of a multiline are stored in the order of the
/// break indexes.
struct BRK2INDX {
    std::uint8_t point = 0;
    std::uint8_t breakIndex = 0;
    /// Orders by the break index, ascending.
    static int compare(const void* first, const void* second);
};

/// A multiline (36): a polyline along which parallel lines run, with their caps, joints, breaks, fill,
/// patterns and custom styles, all within the one element.
class CIsffMultiLine : public CDispHeader, public I_dgMultiLine {
public:
    static constexpr int kStyles = 19;
    static constexpr int kStartCapStyle = 16;
    static constexpr int kEndCapStyle = 17;
    static constexpr int kJointsStyle = 18;
    static constexpr std::uint16_t kClosedFlag = 0x0001;
    static constexpr std::uint16_t kFillFlag = 0x0002;

    struct LineDef {
        double distance = 0;
        ML_LINE_SYMBOLOGY symbology = 0;
    };
    struct MLPoint {
        HN_VERTEX_A vertex;
        std::uint16_t flags = 0;
        std::vector<ML_BREAK> breaks;
    };

    /// A new multiline, on level 1.
    CIsffMultiLine();
    /// As the reader's dispatch makes it from the header.
    explicit CIsffMultiLine(const CRecHeader& header);
    CIsffMultiLine(const CIsffMultiLine& other);

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffMultiLine*>(this); }
    bool GetAssocID(AssociationId& id) const override { return id = assocId_, true; }
    void SetAssocID(AssociationId id) override { assocId_ = id; }
    int GetFillColor() const override { return IsFillOn() ? fillColour_ : -1; }
    void SetFillColor(int colour) override;

    const HN_VERTEX_A& GetPointAt(int i, HN_COORD_MODE& mode) const override;
    double GetEndCapAngle() const override { return endCapAngle_; }
    void GetEndCapSymb(ML_LINE_SYMBOLOGY& s) const override { s = endCap_; }
    void GetJointsSymb(ML_LINE_SYMBOLOGY& s) const override { s = joints_; }
    int GetLinesCount() const override { return static_cast<int>(lines_.size()); }
    void GetLineAt(int i, ML_LINE_SYMBOLOGY& symbology, double& distance) const override;
    int GetPointsCount() const override { return static_cast<int>(points_.size()); }
    double GetStartCapAngle() const override { return startCapAngle_; }
    void GetStartCapSymb(ML_LINE_SYMBOLOGY& s) const override { s = startCap_; }
    bool IsClosed() const override { return (flags_ & kClosedFlag) != 0; }
    bool IsFillOn() const override { return (flags_ & kFillFlag) != 0; }
    void SetEndCapAngle(double angle) override { endCapAngle_ = angle; }
    void SetEndCapSymb(const ML_LINE_SYMBOLOGY& s) override { endCap_ = s; }
    void SetJointsSymb(const ML_LINE_SYMBOLOGY& s) override { joints_ = s; }
    void SetLinesCount(int count) override;
    void SetLineAt(int i, const ML_LINE_SYMBOLOGY& symbology, double distance) override;
    void SetPointAt(int i, const HN_VERTEX_A& vertex, HN_COORD_MODE mode) override;
    void SetPointsCount(int count) override;
    void SetStartCapAngle(double angle) override { startCapAngle_ = angle; }
    void SetStartCapSymb(const ML_LINE_SYMBOLOGY& s) override { startCap_ = s; }
    void SetClosed(bool on) override { setFlag(kClosedFlag, on); }
    void SetFillOn(bool on) override { setFlag(kFillFlag, on); }
    ML_BREAK* GetBreakAt(int point, int i) override;
    int GetBreaksNumber(unsigned point) override;
    void SetBreaksArraySizeAt(int point, int count) override;
    void SetPatternsCount(unsigned char count) override { patterns_.resize(count); }
    int GetPatternsCount() override { return static_cast<int>(patterns_.size()); }
    I_dgPatternAttrib* GetPatternAttribAt(unsigned char i) const override;
    I_dgCustStyleAttrib* GetCustomStyle(int i) const override;
    I_dgCustStyleAttrib* CreateCustomStyle(int i) override;

    /// A multiline without points, a vertex linkage short of its points, or a count that passes the
    /// element throw; the loop then drops the element.
    void read(CIsffStream& stream) override;
    /// Writes the record as held, its linkages included; a value out of its field's range throws
    /// `KaError(eInvalidInput)`.
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffMultiLine(*this); }

private:
    struct Counts;
    void setFlag(std::uint16_t bit, bool on)
    {
        flags_ = static_cast<std::uint16_t>(on ? flags_ | bit : flags_ & ~bit);
    }
    MLPoint& point(int i);
    const MLPoint& point(int i) const;
    CCustStyleAttrib* style(int i) const;

    void readFixed(CIsffStream& stream, Counts& counts);
    void readPoints(CIsffStream& stream, std::vector<std::uint8_t>& breakIndexes);
    void readBreaks(CIsffStream& stream, const std::vector<std::uint8_t>& breakIndexes);
    void readSubRecords(CIsffStream& stream, unsigned count, std::uint64_t end);
    void readSubRecord(CIsffStream& stream, unsigned kind, std::uint16_t mask, const std::uint8_t header[2]);
    void readModifiers(CIsffStream& stream, int style);
    void writeFixed(CIsffOutStream& stream) const;
    void writePoints(CIsffOutStream& stream) const;
    void writeSubRecords(CIsffOutStream& stream) const;
    void writeStyleSubRecord(CIsffOutStream& stream, unsigned kind, std::uint16_t mask, int firstStyle,
                             bool modifiers) const;
    unsigned subRecordCount() const;
    std::uint16_t lineMask(bool modifiers) const;
    std::uint16_t capMask(bool modifiers) const;
    bool hasStyle(int style, ML_LINE_SYMBOLOGY symbology, bool modifiers) const;

    double startCapAngle_ = 0;
    double endCapAngle_ = 0;
    CBoundedArray<std::uint8_t, 3> carriedBytes_{};
    std::uint8_t fillColour_ = 0;
    std::uint16_t flags_ = 0;
    CBoundedArray<std::uint16_t, 5> carriedWords5_{};
    ML_LINE_SYMBOLOGY startCap_ = 0;
    ML_LINE_SYMBOLOGY endCap_ = 0;
    ML_LINE_SYMBOLOGY joints_ = 0;
    CBoundedArray<std::uint16_t, 8> carriedWords8_{};
    std::int32_t carriedInt_ = 0;
    AssociationId assocId_ = 0;
    std::vector<LineDef> lines_;
    std::vector<MLPoint> points_;
    std::vector<CPatternAttrib> patterns_;
    std::unique_ptr<std::array<std::unique_ptr<CCustStyleAttrib>, kStyles>> styles_;
};
