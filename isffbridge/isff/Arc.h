#pragma once

#include "isffbridge/isff/RecHeader.h"

class I_dgArc : public I_dgEntity {
public:
    virtual HN_VERTEX GetCenter() const = 0;
    /// The point of the ellipse in the direction `angle` from its centre, in its plane.
    virtual HN_VERTEX GetPointByAngle(double angle) const = 0;
    virtual double GetRadiusMajor() const = 0;
    virtual double GetRadiusMinor() const = 0;
    virtual DG_TRANSFORM* GetRotationMatrix() = 0;
    /// Radians.
    virtual double GetStartAngle() const = 0;
    /// Radians; a sweep that is not zero is at least 1e-7 in magnitude.
    virtual double GetSweepAngle() const = 0;
    virtual void SetCenter(const HN_VERTEX& centre) = 0;
    virtual void SetRadiusMajor(double radius) = 0;
    virtual void SetRadiusMinor(double radius) = 0;
    virtual void SetRotationMatrix(DG_TRANSFORM* rotation) = 0;
    virtual void SetStartAngle(double radians) = 0;
    virtual void SetSweepAngle(double radians) = 0;
};

/// An ellipse (15) or elliptical arc (16). The angles are kept as stored, in 1/360000 degree; the
/// sweep in sign-magnitude form.
class CIsffArc : public CDispHeader, public I_dgArc {
public:
    explicit CIsffArc(KaDgElement::ElementTypes type) : CDispHeader(type, 1) {}
    explicit CIsffArc(const CDispHeader& header) : CDispHeader(header) {}

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffArc*>(this); }
    HN_VERTEX GetCenter() const override { return centre_; }
    HN_VERTEX GetPointByAngle(double angle) const override;
    double GetRadiusMajor() const override { return primary_; }
    double GetRadiusMinor() const override { return secondary_; }
    DG_TRANSFORM* GetRotationMatrix() override { return &rotation_; }
    double GetStartAngle() const override;
    double GetSweepAngle() const override;
    void SetCenter(const HN_VERTEX& centre) override { static_cast<HN_VERTEX&>(centre_) = centre; }
    void SetRadiusMajor(double radius) override { primary_ = radius; }
    void SetRadiusMinor(double radius) override { secondary_ = radius; }
    void SetRotationMatrix(DG_TRANSFORM* rotation) override;
    void SetStartAngle(double radians) override;
    void SetSweepAngle(double radians) override;

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffArc(*this); }

    std::int32_t storedStart() const { return start_; }
    std::uint32_t storedSweep() const { return sweep_; }

private:
    bool hasAngles() const { return GetType() == KaDgElement::kArc; }
    CFPoint storedCentre() const;

    std::int32_t start_ = 0;
    std::uint32_t sweep_ = 0;
    double primary_ = 0;
    double secondary_ = 0;
    CFPoint centre_;
    /// The centre as the file held it, and with the vertex linkage's fraction added.
    CFPoint storedCentre_, centreAsRead_;
    DG_TRANSFORM rotation_;
    /// Words after the centre, before the linkages.
    KaBinaryData tail_;
};
