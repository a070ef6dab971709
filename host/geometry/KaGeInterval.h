#pragma once

/// A range of parameters, which may be open-ended on either side.
///
/// The bounds are kept as given, also when lower > upper. A missing bound reads as ±`kInfinite`.
class KaGeInterval {
public:
    static constexpr double kInfinite = 1e100;
    static constexpr double kDefaultTolerance = 1e-12;

    /// Unbounded.
    explicit KaGeInterval(double tolerance = kDefaultTolerance) : tolerance_(tolerance) {}
    KaGeInterval(double lower, double upper, double tolerance = kDefaultTolerance) : tolerance_(tolerance)
    {
        set(lower, upper);
    }

    double lowerBound() const { return lower_; }
    double upperBound() const { return upper_; }
    double tolerance() const { return tolerance_; }
    /// Negative unless bounded on both sides.
    double length() const { return isBounded() ? upper_ - lower_ : -1; }

    bool isBoundedBelow() const { return boundedBelow_; }
    bool isBoundedAbove() const { return boundedAbove_; }
    bool isBounded() const { return boundedBelow_ && boundedAbove_; }
    /// Open-ended on at least one side.
    bool isUnBounded() const { return !isBounded(); }

    /// Makes it unbounded.
    KaGeInterval& set() { return *this = KaGeInterval(tolerance_); }
    KaGeInterval& set(double lower, double upper) { return setLower(lower).setUpper(upper); }
    KaGeInterval& setLower(double lower);
    KaGeInterval& setUpper(double upper);
    void setTolerance(double tolerance) { tolerance_ = tolerance; }

    /// Both within this interval's tolerance.
    bool contains(double value) const;
    bool operator==(const KaGeInterval& other) const;

private:
    double lower_ = -kInfinite;
    double upper_ = kInfinite;
    double tolerance_;
    bool boundedBelow_ = false;
    bool boundedAbove_ = false;
};
