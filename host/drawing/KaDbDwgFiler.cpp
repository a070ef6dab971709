/*
 * Supplies the default behaviour of filers, built on the primitive reads and writes that a
 * concrete filer provides. Classes travel as names, while a default thickness or extrusion shrinks
 * to a single flag. Each read here mirrors its write, so the two must change together.
 */
#include "host/drawing/KaDbDwgFiler.h"

#include "host/drawing/KaDbFilerController.h"
#include "host/root/KaRxDictionary.h"

KA_DEFINE_CLASS(KaDbDwgFiler, KaRxObject);
KA_DEFINE_CLASS(KaDbUndoFiler, KaDbDwgFiler);

KaDbDwgFiler::~KaDbDwgFiler() = default;

void* KaDbDwgFiler::rdAddress()
{
    // Addresses are refused by default; a filer that carries them has to override both this and
    // wrAddress.
    throw KaError(eInvalidInput);
}

void KaDbDwgFiler::wrAddress(const void*)
{
    throw KaError(eInvalidInput);
}

void KaDbDwgFiler::addReference(const KaDbObjectId&, KaDb::ReferenceType) {}

void KaDbDwgFiler::wrDatabase(KaDbDatabase*) {}

KaDbDatabase* KaDbDwgFiler::rdDatabase()
{
    return nullptr;
}

void KaDbDwgFiler::wrClass(const KaRxClass* rxClass)
{
    // A null class is written as an empty string, so that the reader still finds a string in this
    // place.
    wrString(rxClass ? rxClass->name() : KaString());
}

KaRxClass* KaDbDwgFiler::rdClass()
{
    const KaString name = rdString();
    return kaCast<KaRxClass>(karxClassDictionary()->getAt(name)).get();
}

double KaDbDwgFiler::rdThickness()
{
    return rdBool() ? 0.0 : rdDouble();
}

KaGeVector3d KaDbDwgFiler::rdExtrusion()
{
    return rdBool() ? KaGeVector3d::kZAxis : rdVector3d();
}

void KaDbDwgFiler::wrThickness(double value)
{
    // Only a positive zero is the default: -0.0 must come back as it went.
    const bool isDefault = std::bit_cast<std::uint64_t>(value) == 0;
    // True means that no number follows: 0.0 writes just the flag, while 2.5 writes false and then
    // 2.5.
    wrBool(isDefault);
    if (!isDefault)
        wrDouble(value);
}

void KaDbDwgFiler::wrExtrusion(const KaGeVector3d& value)
{
    const KaGeVector3d axis = KaGeVector3d::kZAxis;
    // Compared bit by bit, because == would treat -0.0 as 0.0: an extrusion of (-0.0, 0, 1) is
    // therefore written in full and keeps its sign.
    const bool isDefault = std::bit_cast<std::uint64_t>(value.x) == std::bit_cast<std::uint64_t>(axis.x) &&
                           std::bit_cast<std::uint64_t>(value.y) == std::bit_cast<std::uint64_t>(axis.y) &&
                           std::bit_cast<std::uint64_t>(value.z) == std::bit_cast<std::uint64_t>(axis.z);
    wrBool(isDefault);
    if (!isDefault)
        wrVector3d(value);
}

void KaDbDwgFiler::setController(KaDbFilerController* controller)
{
    controller_ = controller;
}
