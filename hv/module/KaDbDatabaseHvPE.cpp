/*
 * Files the database's header variables in the order of the table `kadbHeaderVariables`, which
 * alone defines the layout: no names or counts are written. Writing takes each value from the
 * stored header or from the database itself, then encodes it by the variable's type; reading
 * decodes by the same type and puts the value into the header slot of the same index. `write` and
 * `read` must therefore agree case by case, and a change in the table's order or types changes the
 * format.
 */
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbDictionary.h"
#include "hv/module/KaHvExtensions.h"

namespace {

using Type = KaDbHeaderType;
using Source = KaDbHeaderSource;

// The value that `out` writes for a variable: the stored one, or the database's answer.
class ValueSource {
public:
    explicit ValueSource(const KaDbDatabase& database) : database_(database) {}

    KaDbHeaderValue operator()(std::size_t index, const KaDbHeaderVariable& variable)
    {
        switch (variable.source) {
        // Only this case reads the header slot. The others ask the database, so what is written is
        // its present state even if the slot holds an older value.
        case Source::kStored: return database_.header().at(index);
        case Source::kHandleSeed: return database_.handseed();
        case Source::kNamedEntry: return named().getAt(KaString(std::string(variable.name)));
        case Source::kNamedObjectsDictionary: return database_.namedObjectsDictionaryId();
        case Source::kPaperSpace: return database_.paperSpaceId();
        case Source::kModelSpace: return database_.modelSpaceId();
        }
        // Reached only when the source is none of the enumerators handled above.
        throw KaError(eInvalidInput, L"Unknown header source");
    }

private:
    // Opens the named objects dictionary at the first named entry and keeps it for the later ones,
    // so a source object opens it at most once. Anything that is not a dictionary, including no
    // object, throws.
    const KaDbDictionary& named()
    {
        if (!dictionary_) {
            const KaDbObjectPtr object = database_.namedObjectsDictionaryId().openObject();
            dictionary_ = kaQuery<KaDbDictionary>(object);
            if (!dictionary_)
                throw KaError_NotThatKindOfClass(object ? object->isA() : nullptr, KaDbDictionary::desc());
        }
        return *dictionary_;
    }

    const KaDbDatabase& database_;
    KaSmartPtr<KaDbDictionary> dictionary_;
};

// The alternative held by `value` must match the variable's type, as `std::get` throws on any
// other.
void write(KaHvFiler* filer, const KaDbHeaderVariable& variable, const KaDbHeaderValue& value)
{
    switch (variable.type) {
    case Type::kBool: return filer->wrBool(std::get<bool>(value));
    case Type::kInt8: return filer->wrInt8(std::get<std::int8_t>(value));
    case Type::kUInt8: return filer->wrUInt8(std::get<std::uint8_t>(value));
    case Type::kInt16:
        // Such a variable is a byte in memory but 16 bits in the file: 200 is held as
        // `std::uint8_t`, written as the 16-bit 200, and narrowed to the byte 200 again by `read`.
        // Taking the `std::int16_t` alternative here would throw.
        if (variable.storedAsByte)
            return filer->wrInt16(std::get<std::uint8_t>(value));
        return filer->wrInt16(std::get<std::int16_t>(value));
    case Type::kInt32: return filer->wrInt32(std::get<std::int32_t>(value));
    case Type::kInt64: return filer->wrInt64(std::get<std::int64_t>(value));
    case Type::kDouble: return filer->wrDouble(std::get<double>(value));
    case Type::kString: return filer->wrString(std::get<KaString>(value));
    case Type::kDateTime: return filer->wrDateTime(std::get<KaTimeStamp>(value));
    case Type::kColor: return KaHv::wrColor(filer, std::get<KaCmColor>(value));
    case Type::kHandle: return filer->wrDbHandle(std::get<KaDbHandle>(value));
    case Type::kHardPointer: return filer->wrHardPointerId(std::get<KaDbObjectId>(value));
    case Type::kHardOwnership: return filer->wrHardOwnershipId(std::get<KaDbObjectId>(value));
    case Type::kPoint2d: return filer->wrPoint2d(std::get<KaGePoint2d>(value));
    case Type::kPoint3d: return filer->wrPoint3d(std::get<KaGePoint3d>(value));
    case Type::kVector3d: return filer->wrVector3d(std::get<KaGeVector3d>(value));
    }
}

KaDbHeaderValue read(KaHvFiler* filer, const KaDbHeaderVariable& variable)
{
    switch (variable.type) {
    case Type::kBool: return filer->rdBool();
    case Type::kInt8: return filer->rdInt8();
    case Type::kUInt8: return filer->rdUInt8();
    case Type::kInt16:
        if (variable.storedAsByte)
            return std::uint8_t(filer->rdInt16());
        return filer->rdInt16();
    case Type::kInt32: return filer->rdInt32();
    case Type::kInt64: return filer->rdInt64();
    case Type::kDouble: return filer->rdDouble();
    case Type::kString: return filer->rdString();
    case Type::kDateTime: {
        KaTimeStamp stamp;
        filer->rdDateTime(stamp);
        return stamp;
    }
    case Type::kColor: {
        KaCmColor color;
        KaHv::rdColor(filer, color);
        return color;
    }
    case Type::kHandle: return filer->rdDbHandle();
    case Type::kHardPointer: return filer->rdHardPointerId();
    case Type::kHardOwnership: return filer->rdHardOwnershipId();
    case Type::kPoint2d: return filer->rdPoint2d();
    case Type::kPoint3d: return filer->rdPoint3d();
    case Type::kVector3d: return filer->rdVector3d();
    }
    // An unknown type cannot be skipped, because the width of its value is unknown and the reads
    // after it would start at the wrong place.
    throw KaError(eInvalidInput, L"Unknown header type");
}

} // namespace

void KaDbDatabaseHvPE::out(const KaRxObject* object, KaHvFiler* filer) const
{
    const KaSmartPtr<KaDbDatabase> database = const_cast<KaDbDatabase*>(&KaHv::expect<KaDbDatabase>(object));
    // Lives for the whole loop so that the named entries share one opened dictionary.
    ValueSource source(*database);
    const auto variables = kadbHeaderVariables();
    for (std::size_t i = 0; i < variables.size(); ++i)
        write(filer, variables[i], source(i, variables[i]));
}

bool KaDbDatabaseHvPE::in(KaRxObject* object, KaHvFiler* filer) const
{
    auto* database = dynamic_cast<KaDbDatabase*>(object);
    if (!database)
        return false;
    const auto variables = kadbHeaderVariables();
    for (std::size_t i = 0; i < variables.size(); ++i) {
        KaDbHeaderValue value = read(filer, variables[i]);
        // The seed is given to the database as well, since `out` asks the database for it and not
        // the header. This must come before the value is moved into the header below.
        if (variables[i].source == Source::kHandleSeed)
            database->setHandseed(std::get<KaDbHandle>(value));
        database->header().set(i, std::move(value));
    }
    return true;
}
