/*
 * Moves the header values through a filer in table order. No names or type marks go with them, so
 * reader and writer must agree on the type of each row. The variant's alternative carries that
 * type: `kadbHeaderDefault` fixes it for a row, `set` refuses another, and `readValue` has to
 * produce the same one. Writing dispatches on the alternative and consults the row only where two
 * kinds of row share one.
 */
#include "host/drawing/KaDbHeader.h"

#include "host/drawing/KaDbDwgFiler.h"

namespace {

using T = KaDbHeaderType;

// Compares alternatives, not values, with the row's default as the model: a byte-stored kInt16 row
// accepts a `uint8_t` and refuses an `int16_t`.
bool fits(const KaDbHeaderVariable& variable, const KaDbHeaderValue& value)
{
    return value.index() == kadbHeaderDefault(variable).index();
}

KaDbObjectId readId(KaDbDwgFiler* filer, T type)
{
    return type == T::kHardOwnership ? filer->rdHardOwnershipId() : filer->rdHardPointerId();
}

KaDbHeaderValue readValue(KaDbDwgFiler* filer, const KaDbHeaderVariable& variable)
{
    switch (variable.type) {
    case T::kBool: return filer->rdBool();
    case T::kInt8: return filer->rdInt8();
    case T::kUInt8: return filer->rdUInt8();
    case T::kInt16:
        // Narrowed at once, so that the value holds the `uint8_t` alternative that the row's
        // default has; the writer widens it again.
        if (variable.storedAsByte)
            return std::uint8_t(filer->rdInt16());
        return filer->rdInt16();
    case T::kInt32: return filer->rdInt32();
    case T::kInt64: return filer->rdInt64();
    case T::kDouble: return filer->rdDouble();
    case T::kString: return filer->rdString();
    case T::kDateTime: {
        // The day is read in a statement of its own because the order in which constructor
        // arguments are evaluated is not fixed, and the two words must be read in the order they
        // were written.
        const auto day = std::uint32_t(filer->rdInt32());
        return KaTimeStamp(day, std::uint32_t(filer->rdInt32()));
    }
    case T::kColor: {
        KaCmColor color(std::uint32_t(filer->rdInt32()));
        // Read before the call for the same reason: the colour name precedes the book name in the
        // data.
        KaString name = filer->rdString();
        color.setNames(std::move(name), filer->rdString());
        return color;
    }
    case T::kHandle: return filer->rdDbHandle();
    case T::kHardPointer:
    case T::kHardOwnership: return readId(filer, variable.type);
    case T::kPoint2d: return filer->rdPoint2d();
    case T::kPoint3d: return filer->rdPoint3d();
    case T::kVector3d: return filer->rdVector3d();
    }
    // Reached only by a type value outside the enumeration, since the switch handles each
    // enumerator.
    throw KaError(eInvalidInput, L"Unknown header type");
}

struct Writer {
    KaDbDwgFiler* filer;
    const KaDbHeaderVariable& variable;

    void operator()(bool v) const { filer->wrBool(v); }
    void operator()(std::int8_t v) const { filer->wrInt8(v); }
    void operator()(std::uint8_t v) const
    {
        // A `uint8_t` can come from a kUInt8 row or from a byte-stored kInt16 row. The reader
        // takes a different operation for each, so the row has to decide here too.
        if (variable.storedAsByte)
            filer->wrInt16(v);
        else
            filer->wrUInt8(v);
    }
    void operator()(std::int16_t v) const { filer->wrInt16(v); }
    void operator()(std::int32_t v) const { filer->wrInt32(v); }
    void operator()(std::int64_t v) const { filer->wrInt64(v); }
    void operator()(double v) const { filer->wrDouble(v); }
    void operator()(const KaString& v) const { filer->wrString(v); }
    void operator()(const KaTimeStamp& v) const
    {
        filer->wrInt32(std::int32_t(v.julianDay()));
        filer->wrInt32(std::int32_t(v.msecsPastMidnight()));
    }
    void operator()(const KaCmColor& v) const
    {
        filer->wrInt32(std::int32_t(v.color()));
        filer->wrString(v.colorName());
        filer->wrString(v.bookName());
    }
    void operator()(const KaDbHandle& v) const { filer->wrDbHandle(v); }
    void operator()(const KaDbObjectId& v) const
    {
        // Pointers and ownerships share the `KaDbObjectId` alternative, so the value alone cannot
        // tell which reference to file.
        if (variable.type == T::kHardOwnership)
            filer->wrHardOwnershipId(v);
        else
            filer->wrHardPointerId(v);
    }
    void operator()(const KaGePoint2d& v) const { filer->wrPoint2d(v); }
    void operator()(const KaGePoint3d& v) const { filer->wrPoint3d(v); }
    void operator()(const KaGeVector3d& v) const { filer->wrVector3d(v); }
};

} // namespace

KaDbHeaderValue kadbHeaderDefault(const KaDbHeaderVariable& variable)
{
    switch (variable.type) {
    case T::kBool: return false;
    case T::kInt8: return std::int8_t(0);
    case T::kUInt8: return std::uint8_t(0);
    case T::kInt16:
        if (variable.storedAsByte)
            return std::uint8_t(0);
        return std::int16_t(0);
    case T::kInt32: return std::int32_t(0);
    case T::kInt64: return std::int64_t(0);
    case T::kDouble: return 0.0;
    case T::kString: return KaString();
    case T::kDateTime: return KaTimeStamp();
    case T::kColor: return KaCmColor();
    case T::kHandle: return KaDbHandle();
    case T::kHardPointer:
    case T::kHardOwnership: return KaDbObjectId();
    case T::kPoint2d: return KaGePoint2d();
    case T::kPoint3d: return KaGePoint3d();
    case T::kVector3d: return KaGeVector3d();
    }
    throw KaError(eInvalidInput, L"Unknown header type");
}

KaDbHeader::KaDbHeader()
{
    // One value for each table row, so an index into the table is also an index into `values_`.
    for (const KaDbHeaderVariable& variable : kadbHeaderVariables())
        values_.push_back(kadbHeaderDefault(variable));
}

void KaDbHeader::set(std::size_t index, KaDbHeaderValue value)
{
    // The range test comes first and short-circuits, so a bad index never reaches the table.
    if (index >= values_.size() || !fits(kadbHeaderVariables()[index], value))
        throw KaError(eWrongValueType);
    values_[index] = std::move(value);
}

void KaDbHeader::dwgOut(KaDbDwgFiler* filer) const
{
    const auto variables = kadbHeaderVariables();
    for (std::size_t i = 0; i < values_.size(); ++i)
        std::visit(Writer{filer, variables[i]}, values_[i]);
}

void KaDbHeader::dwgIn(KaDbDwgFiler* filer)
{
    // Filled apart from `values_`, so that a throw partway through the rows leaves the old values
    // whole.
    std::vector<KaDbHeaderValue> read;
    read.reserve(values_.size());
    for (const KaDbHeaderVariable& variable : kadbHeaderVariables())
        read.push_back(readValue(filer, variable));
    values_ = std::move(read);
}
