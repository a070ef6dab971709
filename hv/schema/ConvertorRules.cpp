// The rules by which a conversion pairs the items of the current layout with those of the stored one.
#include "hv/schema/KaHvObjectConvertor.h"

namespace {

using KaHv::kAddedVersion;
using KaHv::kDeletedVersion;
using KaHv::kNoVersion;

bool structural(const KaHvConvertorIterator& it)
{
    return it.currentElementType() == KaHv::kNoType;
}

// Types whose values are filed with the same bits: integers that differ only in their sign, a long and a
// date, the 2d and the 3d kinds of point, and ids, which the current layout files with its own reference
// type.
KaHv::TypesEnum filing(KaHv::TypesEnum type)
{
    // Each family is reduced to one member: `kUInt32` becomes `kInt32`, so the two match, while
    // `kInt16` and `kInt32` stay apart. Vectors match points of the same dimension, so a 2d value
    // does not pair with a 3d one.
    switch (type) {
    case KaHv::kInt8: return KaHv::kUInt8;
    case KaHv::kUInt16: return KaHv::kInt16;
    case KaHv::kUInt32: return KaHv::kInt32;
    case KaHv::kDateTime: return KaHv::kInt64;
    case KaHv::kSoftOwnershipId:
    case KaHv::kHardOwnershipId:
    case KaHv::kSoftPointerId: return KaHv::kHardPointerId;
    case KaHv::kVector2d: return KaHv::kPoint2d;
    case KaHv::kVector3d:
    case KaHv::kScale3d: return KaHv::kPoint3d;
    default: return type;
    }
}

bool filedAlike(KaHv::TypesEnum a, KaHv::TypesEnum b)
{
    return filing(a) == filing(b);
}

// The integer as a value of `type` holds it, by the sign of that type.
std::int64_t asType(KaHv::TypesEnum type, std::int64_t value)
{
    // 65535 becomes -1 as `kInt16`, and -1 becomes 65535 as `kUInt16`.
    switch (type) {
    case KaHv::kInt16: return std::int16_t(value);
    case KaHv::kUInt16: return std::uint16_t(value);
    case KaHv::kInt32: return std::int32_t(value);
    case KaHv::kUInt32: return std::uint32_t(value);
    default: return value;
    }
}

} // namespace

// Handles an item of the current layout that the stored data has no value for. An added or
// unmarked item gets its default, a deleted one writes nothing. `inFiler` is not read, and
// stepping is left to the caller.
void KaHvObjectConvertor::writeAddedItem()
{
    KaHvConvertorIterator& a = *actualIterator;
    switch (a.versionForm()) {
    case kAddedVersion: return a.writeDefaultValue(*outFiler, true);
    case kDeletedVersion: return a.skipFilterData();
    default: return a.writeDefaultValue(*outFiler, false);
    }
}

// Passes over a value held in the scheme itself, whereas `skipInput` passes over one in the stored
// data. Using one for the other would leave `inFiler` at the wrong place for later values.
void KaHvObjectConvertor::skipSchemeDefault(KaHvConvertorIterator& side)
{
    SchemeCursor scheme = side.getCurrentScheme();
    side.skipValue(scheme, true, true);
}

void KaHvObjectConvertor::skipInput()
{
    oldIterator->skipValue(*inFiler, true, true);
}

// Fills in a class that the stored layout lacks, once `processingRemovedOrAdded` has set
// `addedSubClass`. Items deeper than the stored position belong to it. The flag stays set when no
// such item was met.
bool KaHvObjectConvertor::processingAddedSubClass()
{
    KaHvConvertorIterator &a = *actualIterator, &o = *oldIterator;
    bool ran = false;
    while (addedSubClass && a.stackDepth() > o.stackDepth() && !a.done()) {
        ran = true;
        writeAddedItem();
        a.step();
    }
    if (!ran)
        return false;
    addedSubClass = false;
    // Back at the stored depth, an item whose type differs from the stored one is passed as well,
    // so that the walks can meet.
    if (a.currentElementType() != o.currentElementType())
        a.step();
    return true;
}

bool KaHvObjectConvertor::processingRemovedAdded()
{
    KaHvConvertorIterator &a = *actualIterator, &o = *oldIterator;
    if (!a.skippedByVersion())
        return false;
    const bool sameMark = o.versionForm() == kAddedVersion && o.versionNumber() == a.versionNumber();
    // Without the same added mark on both sides, the rule applies just where the stored walk is
    // the deeper one.
    if (!sameMark && o.stackDepth() <= a.stackDepth())
        return false;
    // Noted before stepping, because the test at the end asks where the walks stood on entry.
    const std::uint32_t actualDepth = a.stackDepth(), oldDepth = o.stackDepth();
    skipSchemeDefault(a);
    skipInput();
    o.step();
    if (a.stackDepth() == o.stackDepth() && structural(a) && structural(o)) {
        stepBoth();
        return true;
    }
    // If the stored walk was deeper, say 3 against 2, the current item stays put while stored
    // items are dropped one by one.
    if (oldDepth <= actualDepth)
        a.step();
    return true;
}

bool KaHvObjectConvertor::processingRemovedOrAdded()
{
    KaHvConvertorIterator &a = *actualIterator, &o = *oldIterator;
    // Equal forms at equal depth, or two unmarked items, are no case for this rule.
    if (a.versionForm() == o.versionForm() &&
        (a.stackDepth() == o.stackDepth() || a.versionForm() == kNoVersion))
        return false;
    // The stored data has nothing for an added item, so defaults are written and the stored walk
    // does not move.
    if (a.versionForm() == kAddedVersion) {
        if (a.currentElementType() == KaHv::kSubobject)
            addedSubClass = true;
        bool ran = false;
        while (a.stackDepth() > o.stackDepth() && !a.done()) {
            ran = true;
            writeAddedItem();
            a.step();
        }
        if (!ran) {
            a.writeDefaultValue(*outFiler, true);
            // After a deeper run, the item reached is passed only if its structure mark or version
            // form differs from the stored one; a match is left to be paired.
            a.step();
        } else if (a.structureMark() != o.structureMark() || a.versionForm() != o.versionForm()) {
            a.step();
        }
        return true;
    }
    if (a.versionForm() != kDeletedVersion)
        return true;
    bool ran = false;
    // The current layout deleted these items, but the stored data still holds them; they must be
    // read past, or later values would be taken from the wrong place.
    while (o.stackDepth() > a.stackDepth() && !o.done()) {
        ran = true;
        skipInput();
        o.step();
    }
    // The stored value is that of the deleted item itself: it is dropped, and both walks move on.
    if (!ran && a.currentElementType() == o.currentElementType()) {
        skipInput();
        o.step();
        a.skipFilterData();
        a.step();
        return true;
    }
    if (!structural(a))
        return true;
    // A stored plain value is kept for a later item, so just the current walk moves; a stored
    // subobject is skipped and the current walk waits.
    if (!structural(o) && o.currentElementType() != KaHv::kSubobject) {
        a.step();
    } else if (o.currentElementType() == KaHv::kSubobject) {
        skipInput();
        o.step();
    }
    return true;
}

bool KaHvObjectConvertor::processingRemovedOrAddedForAboth()
{
    KaHvConvertorIterator &a = *actualIterator, &o = *oldIterator;
    if (a.versionForm() == kNoVersion || a.versionForm() != o.versionForm())
        return false;
    // Conversion goes from older marks to newer ones; a stored mark above the current one is an
    // error.
    if (a.versionNumber() < o.versionNumber())
        throw KaError(L"Actual version less than old");
    if (a.versionNumber() == o.versionNumber()) {
        // The same addition is in both layouts, so the value exists and is left to be copied; the
        // same deletion leaves no value in either.
        if (a.versionForm() == kAddedVersion)
            return false;
        a.skipFilterData();
        o.skipFilterData();
        stepBoth();
        return true;
    }
    // With current mark 3 and stored mark 2, the current item is newer than the stored layout: it
    // gets a default, while the stored walk waits at its own item.
    if (a.versionForm() == kAddedVersion) {
        bool ran = false;
        while (a.stackDepth() > o.stackDepth() && !a.done()) {
            ran = true;
            a.writeDefaultValue(*outFiler, true);
            a.step();
        }
        if (!ran)
            a.writeDefaultValue(*outFiler, true);
        a.step();
        return true;
    }
    if (a.stackDepth() > o.stackDepth()) {
        skipInput();
        o.step();
        return true;
    }
    if (a.stackDepth() == o.stackDepth() && structural(a) && structural(o)) {
        stepBoth();
        return true;
    }
    throw KaError(L"Can't a both deleted and has difference version ");
}

void KaHvObjectConvertor::enterReferencedClass()
{
    KaHvConvertorIterator &a = *actualIterator, &o = *oldIterator;
    bool ran = false;
    while (a.stackDepth() > o.stackDepth() && !a.done()) {
        ran = true;
        writeAddedItem();
        a.step();
    }
    // The class has no stored counterpart at this depth, and its items were written as defaults,
    // so neither side enters one.
    if (ran)
        return;
    if (a.stackDepth() == o.stackDepth()) {
        // The stored layout must reference a class at the same place, or its data is not this one's.
        if (o.currentElementType() != KaHv::kSubobject)
            throw KaError(eInvalidInput, L"The stored layout cannot be converted");
        o.enterClass();
    }
    // The stored side enters along with it only at equal depth.
    a.enterClass();
}

void KaHvObjectConvertor::copyValue()
{
    KaHvConvertorIterator &a = *actualIterator, &o = *oldIterator;
    const KaHv::TypesEnum type = a.currentElementType();
    if (type == KaHv::kSubobject)
        return enterReferencedClass();
    if (carriesValue(type)) {
        // Data read by a type filed otherwise than the stored layout filed it would be misread.
        if (!filedAlike(o.currentElementType(), type))
            throw KaError(eInvalidInput, L"The stored layout cannot be converted");
        // The value is read by the stored type and fed to the stored walk as it was filed. Only
        // then does it take the current type, for the current walk and the output.
        prepareField(o, value_);
        prepareField(a, actualValue_);
        readField(*inFiler, value_);
        feedField(o, value_);
        if (value_.type != type) {
            value_.type = type;
            // A stored `kUInt16` of 65535 goes out as -1 where the current type is `kInt16`; for
            // ids and points just the type changes.
            value_.integer = asType(type, value_.integer);
        }
        feedField(a, value_);
        writeField(*outFiler, value_);
    }
    // Either walk may reach its end first, so each is tested by itself.
    if (!a.done())
        a.step();
    if (!o.done())
        o.step();
}
