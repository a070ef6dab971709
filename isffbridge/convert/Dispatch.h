#pragma once

#include "host/design/KaDgDatabase.h"
#include "host/design/KaDgGraphicsElement.h"
#include "host/root/KaRxClass.h"
#include "isffbridge/convert/DG7Context.h"

#include <span>

namespace Dgn7to8 {

/// What the dispatcher hands a converter for one record, and what a converter hands back besides the
/// element.
struct ConvertCall {
    KaDgDatabase* database;
    DG7Context& context;
    I_dgRecHeader* record;
    KaDgElement* owner;
    /// The active model's 3D flag, read for this record.
    bool is3d;
    /// Set by the reference converter.
    unsigned char referenceNumber = 0;
    /// Set by the multiline converter: the symbol-pattern cell names its element uses.
    KaArray<KaString> patternNames;
    bool hasPatterns = false;
};

/// Makes the element of a record, or null for nothing. Failures are host errors.
using Converter = KaSmartPtr<KaDgElement> (*)(ConvertCall& call);

/// A row of the dispatch table: the design-file type, its converter, and whether the converter puts
/// the element into its owner itself.
struct DispatchRow {
    unsigned type;
    Converter convert;
    bool placesItself = false;
};

/// The row key of the reference-order record, which is told by its class rather than its type.
inline constexpr unsigned kReferenceOrderRow = 128;

/// The rows of every element family, gathered in one file.
std::span<const DispatchRow> dispatchRows();

/// The row of a type; null for types that have none.
const DispatchRow* dispatchRow(unsigned type);

/// The type a record is converted as: references come under two other types; 0 for none.
unsigned dispatchedType(const I_dgRecHeader& record);

/// Whether the dispatcher takes records of `type` at all.
bool IsConvertible(KaDgElement::ElementTypes type);

/// The record's level as the element's level entry id (level 0 is the default level, 64).
void ConvertLevel(I_dgRecHeader* record, const KaSmartPtr<KaDgElement>& element);
/// Symbology, graphic group, class, property flags and range. A display header on an element that is
/// not drawn, or a drawn element without one, throws `KaError(eInvalidInput)`.
void ConvertDisplayHeaderInfo(I_dgRecHeader* record, const KaSmartPtr<KaDgElement>& element);
/// `ConvertLevel` and `ConvertDisplayHeaderInfo` for an element whose class was asked already:
/// `graphics` is the element as a graphics element, or null when it is none.
void convertLevelOf(I_dgRecHeader* record, KaDgGraphicsElement* graphics);
void convertDisplayHeaderOf(I_dgRecHeader* record, KaDgGraphicsElement* graphics);
/// The design range of the control block, on level 8 only, scaled by the stored units.
void ConvertFileHeader(I_dgRecHeader* record, KaSmartPtr<KaDgDatabase> database);

/// The element's interface of kind `Interface`; a record without one throws `KaError(eInvalidInput)`.
template <class Interface>
Interface& entityOf(const I_dgRecHeader* record)
{
    auto* entity = record ? dynamic_cast<Interface*>(record->GetEntityItf()) : nullptr;
    if (!entity)
        throw KaError(eInvalidInput);
    return *entity;
}

/// `object` as a `T` when its class is `T` or derives from it, else null. Asks the class descriptors,
/// which is cheaper than a dynamic cast across libraries.
template <class T>
T* kindOf(const KaRxObject* object)
{
    if (!object || !T::desc() || !object->isKindOf(T::desc()))
        return nullptr;
    return static_cast<T*>(const_cast<KaRxObject*>(object));
}

template <class T, class U>
T* kindOf(const KaSmartPtr<U>& object)
{
    return kindOf<T>(object.get());
}

/// A new element of class `Class`; `KaError(eNotRegistered)` when the database's classes are not.
template <class Class>
KaSmartPtr<Class> newElement()
{
    KaRxClass* const wanted = Class::desc();
    if (!wanted)
        throw KaError(eNotRegistered);
    KaRxObjectPtr created = wanted->create();
    // A class's constructor makes an object of that very class, which needs no walk of its parents.
    if (created && (created->isA() == wanted || created->isKindOf(wanted)))
        return KaSmartPtr<Class>::adopt(static_cast<Class*>(created.detach()));
    throw KaError_NotThatKindOfClass(created ? created->isA() : nullptr, Class::desc());
}

} // namespace Dgn7to8
