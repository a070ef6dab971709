#pragma once

#include "host/design/ElementClass.h"
#include "host/design/KaDgGraphicsElement.h"
#include "host/geometry/KaGePoint3d.h"

#include <cstdint>

#define KA_DG_MULTILINE_SYMBOLOGY_FIELDS(F)                                                                  \
    F(std::int32_t, LineStyleEntryId)                                                                        \
    F(unsigned, LineWeight)                                                                                  \
    F(unsigned, ColorIndex)                                                                                  \
    F(unsigned, LevelEntryId)                                                                                \
    F(bool, UseStyleFlag)                                                                                    \
    F(bool, UseWeightFlag)                                                                                   \
    F(bool, UseColorFlag)                                                                                    \
    F(bool, UseClassFlag)                                                                                    \
    F(bool, CustomStyleFlag)                                                                                 \
    F(bool, ConstructionClassFlag)                                                                           \
    F(bool, CapInArcFlag)                                                                                    \
    F(bool, CapOutArcFlag)                                                                                   \
    F(bool, CapLineFlag)

/// How one line or cap of a multiline is drawn. A value.
class KaDgMultilineSymbology {
public:
    HN_DB_FIELDS(KA_DG_MULTILINE_SYMBOLOGY_FIELDS)
};

#define KA_DG_MULTILINE_PROFILE_FIELDS(F) F(double, Distance) F(KaDgMultilineSymbology, Symbology)

/// One line of a multiline: its distance from the work line and its symbology. A value.
class KaDgMultilineProfile {
public:
    HN_DB_FIELDS(KA_DG_MULTILINE_PROFILE_FIELDS)
};

#define KA_DG_MULTILINE_BREAK_FIELDS(F)                                                                      \
    F(std::uint32_t, LinesMask) F(std::uint16_t, Flags) F(double, Offset) F(double, Length)

/// A gap in some lines of a multiline, after a vertex. A value.
class KaDgMultilineBreak {
public:
    HN_DB_FIELDS(KA_DG_MULTILINE_BREAK_FIELDS)
};

#define KA_DG_MULTILINE_POINT_FIELDS(F) F(KaGePoint3d, Point)

/// A vertex of a multiline with its breaks, in order. A value.
class KaDgMultilinePoint {
public:
    HN_DB_FIELDS(KA_DG_MULTILINE_POINT_FIELDS)
    void addBreak(const KaDgMultilineBreak& gap) { breaks_.push_back(gap); }
    const KaArray<KaDgMultilineBreak>& getBreaks() const { return breaks_; }

private:
    KaArray<KaDgMultilineBreak> breaks_;
};

#define KA_DG_MULTILINE_FIELDS(F)                                                                            \
    F(double, OriginCapAngle)                                                                                \
    F(double, EndCapAngle)                                                                                   \
    F(bool, ClosedFlag)                                                                                      \
    F(KaDgMultilineSymbology, OriginCap)                                                                     \
    F(KaDgMultilineSymbology, EndCap)                                                                        \
    F(KaDgMultilineSymbology, MiddleCap)

/// A multiline: parallel lines along its points. Indices out of range throw `KaError_InvalidIndex`.
class KaDgMultiline : public KaDgGraphicsElement {
public:
    KA_DECLARE_CLASS(KaDgMultiline);
    HN_DB_FIELDS(KA_DG_MULTILINE_FIELDS)
    KA_DG_DECLARE_TYPE(kMultiLine)

    void addProfile(const KaDgMultilineProfile& profile) { profiles_.push_back(profile); }
    std::size_t getProfilesCount() const { return profiles_.size(); }
    const KaDgMultilineProfile& getProfile(std::size_t index) const
    {
        return std::as_const(profiles_)[index];
    }
    void removeAllProfiles() { profiles_ = {}; }

    void addPoint(const KaDgMultilinePoint& point) { points_.push_back(point); }
    std::size_t getPointsCount() const { return points_.size(); }
    const KaDgMultilinePoint& getPoint(std::size_t index) const { return std::as_const(points_)[index]; }
    void setPointAt(std::size_t index, const KaDgMultilinePoint& point) { points_[index] = point; }
    void removeAllPoints() { points_ = {}; }

private:
    KaArray<KaDgMultilineProfile> profiles_;
    KaArray<KaDgMultilinePoint> points_;
};
