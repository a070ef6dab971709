#pragma once

#include "satcomposer/construction/SCBSplineCr.h"

namespace ACIS {

class Par_int_cur;
class SurfaceDef;

/// A spline creator for a curve on a surface: its record is a parameter line whose stored curve is the
/// creator. The caller fills `hostCurve()` before `CreateCoedge`.
///
/// Ownership: the creator is handed to its parameter-line subtype, which belongs to the File; the caller
/// must not delete it. The surface stays the caller's (the subtype does not own it). One thread at a
/// time, as for the File.
class SCParCurCr : public SCBSplineCr {
public:
    /// With `surface`, the subtype's first surface, chosen as "surf1".
    SCParCurCr(File* file, SurfaceDef* surface);
    ~SCParCurCr() override = default;

    /// Marks the subtype's first parameter-space curve "nubs" and "closed"; `count` is not used.
    void SetUVPointCount(unsigned long count) override;

    Par_int_cur* parameterSubtype() const { return parameterSubtype_; }

private:
    Par_int_cur* parameterSubtype_ = nullptr;
};

} // namespace ACIS
