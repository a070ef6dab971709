#include "hv/module/KaHvProxy.h"

namespace {
// Passed to the runtime as they are.
constexpr int kProxyDwgVersion = 31;
constexpr std::uint32_t kProxyCustomFlags = 387;
} // namespace

KA_DEFINE_CLASS_WITH(KaHvProxyObject, KaDbProxyObject, .dxfName = L"HVPROXYOBJECT", .appName = L"HX_Hv",
                     .dwgVersion = kProxyDwgVersion, .flags = kProxyCustomFlags,
                     .constructor = &KaHvProxyObject::pseudoConstructor);
KA_DEFINE_CLASS_WITH(KaHvProxyEntity, KaDbProxyEntity, .dxfName = L"HVPROXYENTITY", .appName = L"HX_Hv",
                     .dwgVersion = kProxyDwgVersion, .flags = kProxyCustomFlags,
                     .constructor = &KaHvProxyEntity::pseudoConstructor);

KaRxObjectPtr KaHvProxyObject::pseudoConstructor()
{
    return kaCreate<KaHvProxyObject>();
}

KaRxObjectPtr KaHvProxyEntity::pseudoConstructor()
{
    return kaCreate<KaHvProxyEntity>();
}
