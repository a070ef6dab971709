#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ACIS {

/// A keyword boolean: each subclass has its own pair of words. SAB stores it as tag 10 or 11.
class AUXLogical {
public:
    static constexpr char kTrueTag = 10;
    static constexpr char kFalseTag = 11;

    constexpr AUXLogical(bool value = false) : value_(value) {}

    virtual const char* True() const { return "True"; }
    virtual const char* False() const { return "False"; }
    const char* Value() const { return value_ ? True() : False(); }
    char BinValue() const { return value_ ? kTrueTag : kFalseTag; }
    void SetBinValue(char tag) { value_ = tag == kTrueTag; }
    /// Takes either word or "1" or "0", ignoring case; refuses anything else and keeps the value.
    bool SetTextValue(std::string_view word);

    bool value() const { return value_; }
    operator bool() const { return value_; }
    void set(bool value) { value_ = value; }

protected:
    ~AUXLogical() = default;

private:
    bool value_;
};

// The keyword booleans of the model core and the curves: class, true word, false word.
#define ACIS_CORE_LOGICALS(X)                                                                                \
    X(AUXLogical10, "1", "0")                                                                                \
    X(AUXLogicalContainment, "in", "out")                                                                    \
    X(AUXLogicalFiniteInterval, "F", "I")                                                                    \
    X(AUXLogicalOutputEE, "output_ee", "not_output_ee")                                                      \
    X(AUXLogicalReflect, "reflect", "no_reflect")                                                            \
    X(AUXLogicalReverse, "reversed", "forward")                                                              \
    X(AUXLogicalRotate, "rotate", "no_rotate")                                                               \
    X(AUXLogicalShear, "shear", "no_shear")                                                                  \
    X(AUXLogicalSide, "left", "right")                                                                       \
    X(AUXLogicalSided, "double", "single")                                                                   \
    X(AUXLogicalSurf, "surf1", "surf2")                                                                      \
    X(AUXLogicalTF, "T", "F")

#define ACIS_DECLARE_LOGICAL(Class, trueWord, falseWord)                                                     \
    class Class final : public AUXLogical {                                                                  \
    public:                                                                                                  \
        using AUXLogical::AUXLogical;                                                                        \
        const char* True() const override { return trueWord; }                                               \
        const char* False() const override { return falseWord; }                                             \
    };

/// The plain "True"/"False" pair, for unnamed flags.
class AUXLogicalPlain final : public AUXLogical {
public:
    using AUXLogical::AUXLogical;
};

ACIS_CORE_LOGICALS(ACIS_DECLARE_LOGICAL)

namespace Enum {

struct ValueName {
    const char* name;
    std::int32_t value;
};

/// A keyword enumeration: a value and the class's table of names, in ascending order of value.
class Base {
public:
    constexpr Base(std::int32_t value = 0) : value_(value) {}

    virtual std::span<const ValueName> ValueNames() const = 0;
    std::size_t NameCount() const { return ValueNames().size(); }
    /// The first name of the value; null when the table has none for it, and the number is written: in
    /// text from the version of names only below `NameCount`, else `SCException` 2.
    virtual const char* Value() const;
    /// A name, ignoring case, or a plain index below `NameCount`; else `SCException` 2.
    virtual void SetValue(std::string_view text);
    virtual void SetValue(std::int32_t value) { value_ = value; }
    std::int32_t value() const { return value_; }

protected:
    ~Base() = default;
    std::int32_t value_;
};

#define ACIS_DECLARE_ENUM(Class, ...)                                                                        \
    class Class final : public Base {                                                                        \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
        static constexpr ValueName kNames[] = {__VA_ARGS__};                                                 \
        std::span<const ValueName> ValueNames() const override { return kNames; }                            \
    };

ACIS_DECLARE_ENUM(Bs_Form, {"open", 0}, {"closed", 1}, {"periodic", 2}, {"unknown", 3})
ACIS_DECLARE_ENUM(Bs_Sing, {"none", 0}, {"low", 1}, {"high", 2}, {"both", 3})
ACIS_DECLARE_ENUM(Bs_BigForm, {"OPEN", 0}, {"CLOSED", 1}, {"PERIODIC", 2}, {"CLOSURE_UNSET", 3})
ACIS_DECLARE_ENUM(Bs_BigSing, {"NON_SINGULAR", 0}, {"SINGULAR_LOW", 1}, {"SINGULAR_HIGH", 2},
                  {"SINGULAR_BOTH", 3}, {"SINGULARITY_UNKNOWN", 4})
ACIS_DECLARE_ENUM(LeftRightEdge, {"left", 0}, {"middle", 1}, {"right", 2})
ACIS_DECLARE_ENUM(IntCurveExtendType, {"EXTEND_213", 0}, {"EXTEND_213_G2", 1}, {"EXTEND_214_G2", 2},
                  {"EXTEND_G1", 3}, {"UNEXTENDED", 4})
ACIS_DECLARE_ENUM(CurveExtensionType, {"curvature", 0}, {"tangent", 1})
ACIS_DECLARE_ENUM(Save_Approx_Level, {"full", 0}, {"summary", 1}, {"none", 2}, {"historical", 3},
                  {"optimal", 4})

/// The enumeration of a kept token of an unknown record: its text and decimal value.
class Unknown final : public Base {
public:
    static constexpr std::size_t kTextSize = 20;

    std::span<const ValueName> ValueNames() const override { return {}; }
    const char* Value() const override { return text_; }
    /// Copies at most 19 characters and keeps their decimal value (0 without digits).
    void SetValue(std::string_view text) override;
    void SetValue(std::int32_t value) override;

private:
    char text_[kTextSize] = "0";
};

} // namespace Enum
} // namespace ACIS
