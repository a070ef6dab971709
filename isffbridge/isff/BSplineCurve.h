#pragma once

#include "isffbridge/isff/BSplinePoles.h"
#include "isffbridge/isff/RecHeader.h"

#include <vector>

class I_dgBSplineCurve : public I_dgEntity {
public:
    virtual unsigned char GetCurveType() const = 0;
    // The indexed getters and `SetKnotAt`, `SetWeightAt` throw `KaError_InvalidIndex` outside their array.
    virtual double GetKnotAt(int index) const = 0;
    virtual int GetKnotsCount() const = 0;
    virtual int GetPolesCount() const = 0;
    virtual int GetWeightsCount() const = 0;
    virtual int GetOrder() const = 0;
    virtual HN_VERTEX GetPoleAt(int index) const = 0;
    virtual double GetWeightAt(int index) const = 0;
    virtual bool IsClosed() const = 0;
    virtual bool IsCurveDisplay() const = 0;
    virtual bool IsPolyDisplay() const = 0;
    virtual bool IsRational() const = 0;
    virtual void SetClosed(bool closed) = 0;
    virtual void SetCurveDisplay(bool display) = 0;
    virtual void SetCurveType(unsigned char type) = 0;
    /// A knot beyond the range of the stored fraction throws `KaError(eInvalidInput)`.
    virtual void SetKnotAt(int index, double knot) = 0;
    virtual void SetKnotsCount(int count) = 0;
    virtual void SetPolesCount(int count) = 0;
    virtual void SetWeightsCount(int count) = 0;
    virtual void SetOrder(unsigned char order) = 0;
    /// A closed curve takes the index modulo its poles; an open one stores beyond its ends into them.
    virtual void SetPoleAt(int index, const HN_VERTEX& pole) = 0;
    virtual void SetPolyDisplay(bool display) = 0;
    virtual void SetRational(bool rational) = 0;
    virtual void SetWeightAt(int index, double weight) = 0;
};

/// A B-spline curve (27) with the knot (26), pole (21) and weight (28) elements that follow it, which it
/// reads and writes as its own.
class CIsffBSplineCurve : public CDispHeader, public I_dgBSplineCurve {
public:
    enum Parameter : std::uint16_t {
        kOrderBits = 0x000F,
        kCurveDisplay = 0x0010,
        kPolyDisplay = 0x0020,
        kRational = 0x0040,
        kClosed = 0x0080,
    };
    static constexpr std::uint16_t kDefaultParameters = 17;

    CIsffBSplineCurve() : CDispHeader(KaDgElement::kBSplineCurve, 1) {}
    explicit CIsffBSplineCurve(const CRecHeader& header) : CDispHeader(header) {}

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffBSplineCurve*>(this); }
    int GetPolesCount() const override { return static_cast<int>(poles_.size()); }
    int GetWeightsCount() const override { return static_cast<int>(weights_.size()); }
    int GetKnotsCount() const override { return static_cast<int>(knots_.size()); }
    int GetOrder() const override { return (parameters_ & kOrderBits) + 2; }
    unsigned char GetCurveType() const override { return static_cast<unsigned char>(parameters_ >> 8); }
    bool IsClosed() const override { return has(kClosed); }
    bool IsRational() const override { return has(kRational); }
    bool IsCurveDisplay() const override { return has(kCurveDisplay); }
    bool IsPolyDisplay() const override { return has(kPolyDisplay); }
    HN_VERTEX GetPoleAt(int index) const override;
    double GetKnotAt(int index) const override;
    double GetWeightAt(int index) const override;
    void SetPolesCount(int count) override;
    void SetWeightsCount(int count) override;
    void SetKnotsCount(int count) override;
    void SetOrder(unsigned char order) override;
    void SetCurveType(unsigned char type) override;
    void SetClosed(bool on) override { set(kClosed, on); }
    void SetRational(bool on) override { set(kRational, on); }
    void SetCurveDisplay(bool on) override { set(kCurveDisplay, on); }
    void SetPolyDisplay(bool on) override { set(kPolyDisplay, on); }
    void SetPoleAt(int index, const HN_VERTEX& pole) override;
    void SetKnotAt(int index, double knot) override;
    void SetWeightAt(int index, double weight) override;

    /// A component of another type, or counts that pass their element, throw `KaError(eInvalidInput)`;
    /// that component is handed back to the loop, which reads it on its own.
    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffBSplineCurve(*this); }

private:
    bool has(Parameter bit) const { return (parameters_ & bit) != 0; }
    void set(Parameter bit, bool on)
    {
        parameters_ = static_cast<std::uint16_t>(on ? parameters_ | bit : parameters_ & ~bit);
    }

    std::uint16_t parameters_ = kDefaultParameters;
    std::vector<std::int32_t> knots_;
    std::vector<HN_VERTEX> poles_;
    std::vector<std::int32_t> weights_;
    isff::bspline::StoredPoles storedPoles_;
};
