#include "hv/schema/SchemaEntryPoints.h"

#include "host/root/KaRxDictionary.h"
#include "hv/schema/KaHvSchemaManager.h"
#include "hv/schema/SchemaManagerImpl.h"

namespace {

template <class Service>
KaSmartPtr<Service> service(const wchar_t* key)
{
    KaSmartPtr<Service> found = kaCast<Service>(karxServiceDictionary()->getAt(key));
    if (!found)
        throw KaError(L"Hv was not initialized by kaHvInitialize");
    return found;
}

} // namespace

int kaHvInitialize(KaDbHostAppServices* services)
{
    if (service<SchemaManagerImpl>(L"KARX_SCHEMA_MANAGER")->isSchemeLoaded())
        return 0;
    service<KaHvSchemaManager>(L"KARX_SCHEMA_SERVICES")->setAppServices(services);
    service<SchemaManagerImpl>(L"KARX_SCHEMA_MANAGER")->loadScheme(services, {});
    return 1;
}

bool karxRegisterSchema(const KaString& name)
{
    return service<KaHvSchemaManager>(L"KARX_SCHEMA_SERVICES")->registerSchema(name);
}

void karxConvertSchema(const KaString& name)
{
    service<KaHvSchemaManager>(L"KARX_SCHEMA_SERVICES")->convertSchema(name);
}
