// Opening a storage by class name, and writing a checked-out drawing out as DWG or DXF.
#include "common/ScopeGuard.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbFilerController.h"
#include "host/root/KaError.h"
#include "host/root/KaRxDynamicLinker.h"
#include "hv/module/KaHvFilerController.h"
#include "hv/revision/KaHvRevisionControl.h"

namespace {

constexpr int kSaveAsDwg = 0;
constexpr int kSaveAsDxf = 1;
// Used for each DWG export, whose callers pass no precision of their own.
constexpr int kDwgPrecision = 16;

void writeOut(KaDbDatabase* db, KaStreamBuf* stream, int saveType, KaDb::DwgVersion version, bool flag,
              int precision)
{
    // Writing may replace the database's filer controller; the revision controller comes back.
    const KaSmartPtr<KaDbFilerController> held(dynamic_cast<KaHvFilerController*>(db->controller()));
    // The guard also runs when writeFile throws. The smart pointer keeps the controller alive if
    // the database lets go of it meanwhile; a controller of another type leaves it null, and
    // nothing is put back.
    const halvex::ScopeGuard restore([&] {
        if (held)
            db->setController(held.get());
    });
    db->writeFile(stream, saveType, version, flag, precision);
}

} // namespace

KaSmartPtr<KaHvStorage> KaHvRevisionControl::open(const KaString& path, const KaString& className,
                                                  const KaString& moduleName)
{
    KaSmartPtr<KaHvStorage> storage;
    // Without a class name the module name is ignored, and a default class that cannot be created
    // gives a null result. A named class that cannot be created throws instead.
    if (className.empty()) {
        storage = kaQuery<KaHvStorage>(karxCreateObject(KaString("KaHvStorage")).get());
    } else {
        // The module is loaded before the object is created, so that a class it registers can be
        // found. The class name doubles as the module name when none is given.
        karxDynamicLinker()->loadModule(moduleName.empty() ? className : moduleName, true);
        storage = kaQuery<KaHvStorage>(karxCreateObject(className).get());
        if (!storage)
            throw KaError(eClassNotCreatable, KaString("The storage class cannot be created: ") + className);
    }
    // Null is possible here only on the default path, so callers that pass no class name must
    // check the result.
    if (storage)
        storage->open(path);
    return storage;
}

void KaHvRevisionControl::exportDwg(KaDbDatabase* db, KaStreamBuf* stream, KaDb::DwgVersion version,
                                    bool flag)
{
    writeOut(db, stream, kSaveAsDwg, version, flag, kDwgPrecision);
}

void KaHvRevisionControl::exportDxf(KaDbDatabase* db, KaStreamBuf* stream, KaDb::DwgVersion version,
                                    bool flag, int precision)
{
    writeOut(db, stream, kSaveAsDxf, version, flag, precision);
}
