#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbDictionary.h"
#include "host/drawing/KaDbFilerController.h"
#include "host/drawing/KaDbProxy.h"
#include "host/drawing/KaDbStyles.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/drawing/KaEdCommand.h"

#include <array>

namespace {

struct Registration {
    void (*init)(KaAppNameChangeCallback);
    void (*uninit)();
};

template <class Class>
constexpr Registration row()
{
    return {&Class::rxInit, &Class::rxUninit};
}

// Parents before children; removal runs backwards.
constexpr std::array kClasses = {
    row<KaDbDatabase>(),
    row<KaDbDwgFiler>(),
    row<KaDbUndoFiler>(),
    row<KaDbFilerController>(),
    row<KaDbObject>(),
    row<KaDbEntity>(),
    row<KaDbLine>(),
    row<KaDbArc>(),
    row<KaDbPolyline>(),
    row<KaDbBlockReference>(),
    row<KaDb3dSolid>(),
    row<KaDbDictionary>(),
    row<KaDbProxyObject>(),
    row<KaDbProxyEntity>(),
    row<KaDbMaterial>(),
    row<KaDbNamedStyle>(),
    row<KaDbVisualStyle>(),
    row<KaDbTableStyle>(),
    row<KaDbMLeaderStyle>(),
    row<KaDbSymbolTable>(),
    row<KaDbBlockTable>(),
    row<KaDbLayerTable>(),
    row<KaDbTextStyleTable>(),
    row<KaDbLinetypeTable>(),
    row<KaDbViewTable>(),
    row<KaDbUCSTable>(),
    row<KaDbViewportTable>(),
    row<KaDbRegAppTable>(),
    row<KaDbDimStyleTable>(),
    row<KaDbSymbolTableRecord>(),
    row<KaDbBlockTableRecord>(),
    row<KaDbLayerTableRecord>(),
    row<KaDbTextStyleTableRecord>(),
    row<KaDbLinetypeTableRecord>(),
    row<KaDbViewTableRecord>(),
    row<KaDbUCSTableRecord>(),
    row<KaDbViewportTableRecord>(),
    row<KaDbRegAppTableRecord>(),
    row<KaDbDimStyleTableRecord>(),
    row<KaEdCommand>(),
    row<KaEdCommandContext>(),
    row<KaDbCommandContext>(),
};

} // namespace

void kadbInitialize()
{
    for (const Registration& registration : kClasses)
        registration.init(nullptr);
}

void kadbTerminate()
{
    for (auto it = kClasses.rbegin(); it != kClasses.rend(); ++it)
        it->uninit();
}
