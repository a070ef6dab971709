#pragma once

#include "host/design/KaDgBRepEntityPE.h"
#include "host/design/KaDgCells.h"
#include "host/design/KaDgColorTable.h"
#include "host/design/KaDgCurves.h"
#include "host/design/KaDgDatabase.h"
#include "host/design/KaDgLevelTable.h"
#include "host/design/KaDgModel.h"
#include "host/design/KaDgTables.h"
#include "host/design/KaDgTags.h"
#include "host/design/KaDgView.h"

// Every class of the database, each after its parent: the order of registration. The module
// registers them when it starts and removes them in reverse when it stops.
#define KA_DG_CLASSES(X)                                                                                     \
    X(KaDgDatabase)                                                                                          \
    X(KaDgAppServices)                                                                                       \
    X(KaDgBinaryLinkage)                                                                                     \
    X(KaDgBRepEntityPE)                                                                                      \
    X(KaDgElement)                                                                                           \
    X(KaDgTable)                                                                                             \
    X(KaDgTableRecord)                                                                                       \
    X(KaDgModel)                                                                                             \
    X(KaDgModelTable)                                                                                        \
    X(KaDgLevelTableRecord)                                                                                  \
    X(KaDgLevelTable)                                                                                        \
    X(KaDgLineStyleTableRecord)                                                                              \
    X(KaDgLineStyleTable)                                                                                    \
    X(KaDgSharedCellDefinitionTable)                                                                         \
    X(KaDgTagDefinitionSetTable)                                                                             \
    X(KaDgColorTable)                                                                                        \
    X(KaDgViewGroup)                                                                                         \
    X(KaDgView)                                                                                              \
    X(KaDgLevelMask)                                                                                         \
    X(KaDgTagDefinition)                                                                                     \
    X(KaDgTagDefinitionSet)                                                                                  \
    X(KaDgGraphicsElement)                                                                                   \
    X(KaDgLine2d)                                                                                            \
    X(KaDgLine3d)                                                                                            \
    X(KaDgLineString2d)                                                                                      \
    X(KaDgLineString3d)                                                                                      \
    X(KaDgShape2d)                                                                                           \
    X(KaDgShape3d)                                                                                           \
    X(KaDgCurve2d)                                                                                           \
    X(KaDgCurve3d)                                                                                           \
    X(KaDgConic2d)                                                                                           \
    X(KaDgConic3d)                                                                                           \
    X(KaDgPointString2d)                                                                                     \
    X(KaDgPointString3d)                                                                                     \
    X(KaDgEllipse2d)                                                                                         \
    X(KaDgEllipse3d)                                                                                         \
    X(KaDgArc2d)                                                                                             \
    X(KaDgArc3d)                                                                                             \
    X(KaDgCone)                                                                                              \
    X(KaDgComplexCurve)                                                                                      \
    X(KaDgComplexString)                                                                                     \
    X(KaDgComplexShape)                                                                                      \
    X(KaDgSurface)                                                                                           \
    X(KaDgSolid)                                                                                             \
    X(KaDgCellHeader2d)                                                                                      \
    X(KaDgCellHeader3d)                                                                                      \
    X(KaDgOle2Frame2d)                                                                                       \
    X(KaDgOle2Frame3d)                                                                                       \
    X(KaDgSharedCellDefinition)                                                                              \
    X(KaDgSharedCellReference)                                                                               \
    X(KaDgTagElement)
