#pragma once

#include "isffbridge/isff/BSplinePoles.h"
#include "isffbridge/isff/RecHeader.h"

#include <vector>

class I_dgBSplineSurface : public I_dgEntity {
public:
    /// Bits 0-4 U order, 5-9 V order, 10 curve display, 11 polygon display, 12 rational, 13 closed in U,
    /// 14 closed in V.
    using FLAGS = std::uint16_t;

    // The indexed operations throw `KaError_InvalidIndex` outside their arrays.
    virtual FLAGS GetFlags() const = 0;
    virtual unsigned short GetBoundariesCount() const = 0;
    virtual unsigned short GetBoundaryVerticesCount(unsigned short boundary) const = 0;
    virtual void GetBoundaryVertex(unsigned short boundary, unsigned short index, double& u,
                                   double& v) const = 0;
    virtual unsigned short GetRules_U() const = 0;
    virtual unsigned short GetRules_V() const = 0;
    virtual void GetPolesWeightsArrayExt_UV(unsigned short& nu, unsigned short& nv) const = 0;
    virtual const HN_VERTEX& GetPoleAt_UV(unsigned short u, unsigned short v) const = 0;
    /// 1 when the surface holds no weights.
    virtual double GetWeightAt_UV(unsigned short u, unsigned short v) const = 0;
    virtual void GetKnotsCount_UV(unsigned short& nu, unsigned short& nv) const = 0;
    virtual double GetUKnotAt(unsigned short index) const = 0;
    virtual double GetVKnotAt(unsigned short index) const = 0;
    virtual void SetFlags(FLAGS flags) = 0;
    virtual void SetRules_UV(unsigned short u, unsigned short v) = 0;
    virtual void SetPolesWeightsArrayExt_UV(unsigned short nu, unsigned short nv) = 0;
    virtual void SetPoleAt_UV(unsigned short u, unsigned short v, const HN_VERTEX& pole) = 0;
    virtual void SetWeightAt_UV(unsigned short u, unsigned short v, double weight) = 0;
    virtual void SetKnotsCount_UV(unsigned short nu, unsigned short nv) = 0;
    virtual void SetUKnotAt(unsigned short index, double knot) = 0;
    virtual void SetVKnotAt(unsigned short index, double knot) = 0;
    virtual void SetBoundariesCount(unsigned short count) = 0;
    virtual void SetBoundaryVerticesCount(unsigned short boundary, unsigned short count) = 0;
    virtual void SetBoundaryVertex(unsigned short boundary, unsigned short index, const double& u,
                                   const double& v) = 0;
};

/// A B-spline surface (24) with the knot (26), boundary (25), pole (21) and weight (28) elements that
/// follow it, which it reads and writes as its own.
class CIsffBSplineSurface : public CDispHeader, public I_dgBSplineSurface {
public:
    struct BOUND_VERTEX {
        std::int32_t u = 0, v = 0;
    };

    explicit CIsffBSplineSurface(const CRecHeader& header) : CDispHeader(header) {}

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffBSplineSurface*>(this); }
    FLAGS GetFlags() const override;
    unsigned short GetRules_U() const override { return rulesU_; }
    unsigned short GetRules_V() const override { return rulesV_; }
    void GetPolesWeightsArrayExt_UV(unsigned short& nu, unsigned short& nv) const override;
    const HN_VERTEX& GetPoleAt_UV(unsigned short u, unsigned short v) const override;
    double GetWeightAt_UV(unsigned short u, unsigned short v) const override;
    void GetKnotsCount_UV(unsigned short& nu, unsigned short& nv) const override;
    unsigned short GetBoundariesCount() const override
    {
        return static_cast<unsigned short>(boundaries_.size());
    }
    unsigned short GetBoundaryVerticesCount(unsigned short boundary) const override;
    void GetBoundaryVertex(unsigned short boundary, unsigned short index, double& u,
                           double& v) const override;
    double GetUKnotAt(unsigned short index) const override;
    double GetVKnotAt(unsigned short index) const override;
    void SetFlags(FLAGS flags) override;
    void SetRules_UV(unsigned short u, unsigned short v) override;
    void SetPolesWeightsArrayExt_UV(unsigned short nu, unsigned short nv) override;
    void SetPoleAt_UV(unsigned short u, unsigned short v, const HN_VERTEX& pole) override;
    void SetWeightAt_UV(unsigned short u, unsigned short v, double weight) override;
    void SetKnotsCount_UV(unsigned short nu, unsigned short nv) override;
    void SetUKnotAt(unsigned short index, double knot) override;
    void SetVKnotAt(unsigned short index, double knot) override;
    void SetBoundariesCount(unsigned short count) override { boundaries_.resize(count); }
    void SetBoundaryVerticesCount(unsigned short boundary, unsigned short count) override;
    void SetBoundaryVertex(unsigned short boundary, unsigned short index, const double& u,
                           const double& v) override;

    /// A component of another type, or counts that pass their element, throw `KaError(eInvalidInput)`;
    /// that component is handed back to the loop, which reads it on its own.
    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffBSplineSurface(*this); }

private:
    static constexpr std::uint16_t kRational = 0x40;
    bool isRational() const { return (parameterU_ & kRational) != 0; }

    std::uint16_t parameterU_ = 0, rulesU_ = 0, parameterV_ = 0, rulesV_ = 0;
    std::vector<std::vector<HN_VERTEX>> poles_;
    /// One for each row read.
    std::vector<isff::bspline::StoredPoles> storedPoles_;
    std::vector<std::vector<std::int32_t>> weights_;
    std::vector<std::int32_t> knotsU_, knotsV_;
    std::vector<std::vector<BOUND_VERTEX>> boundaries_;
};
