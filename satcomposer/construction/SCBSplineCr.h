#pragma once

#include "satcomposer/curves/BSCurve.h"

namespace ACIS {

class Coedge;
class File;
class Int_cur;
class Intcurve;
class Loop;

/// A space B-spline block that also makes the intcurve record using it, and edges on that record. The
/// caller fills `hostCurve()` between construction and `CreateCoedge`.
///
/// Ownership: built exact, the creator is handed to its exact subtype, which belongs to the File, and
/// the caller must not delete it. Built otherwise, nothing owns it: the caller attaches it to a subtype
/// or deletes it. The record belongs to the File. Destruction frees neither. One thread at a time, as
/// for the File.
class SCBSplineCr : public BS3_Curve {
public:
    SCBSplineCr(File* file, bool exact);
    SCBSplineCr(const SCBSplineCr&) = delete;
    SCBSplineCr& operator=(const SCBSplineCr&) = delete;
    ~SCBSplineCr() override = default;

    /// A forward coedge on a new forward edge on the record, from a vertex at the first control point to
    /// one at the last, or the same vertex when they are within 1e-7. `SCException` 6 without control
    /// points, before anything is made.
    Coedge* CreateCoedge();
    /// A loop of one coedge of `CreateCoedge`.
    Loop* CreateLoop();

    // The block is filled through the host curve; these do nothing.
    virtual void SetNodesCount(unsigned long) {}
    virtual void SetDefaultKnots(unsigned long) {}
    virtual void SetUVPointCount(unsigned long) {}
    virtual void SetUVPoint(unsigned long, const KaGePoint2d&) {}

    Intcurve* record() const { return record_; }
    Int_cur* subtype() const { return subtype_; }

private:
    Int_cur* subtype_ = nullptr;
    Intcurve* record_ = nullptr;
    File* file_ = nullptr;
};

} // namespace ACIS
