#pragma once

#include "host/drawing/KaDbObject.h"

/// A named style kept in a dictionary of the named objects dictionary; only its name is stored.
class KaDbNamedStyle : public KaDbObject {
public:
    KA_DECLARE_CLASS(KaDbNamedStyle);
    KaString name;

    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;
};

#define KA_STYLE_CLASS(Class)                                                                                \
    class Class : public KaDbNamedStyle {                                                                    \
    public:                                                                                                  \
        KA_DECLARE_CLASS(Class);                                                                             \
    }

KA_STYLE_CLASS(KaDbVisualStyle);
KA_STYLE_CLASS(KaDbTableStyle);
KA_STYLE_CLASS(KaDbMLeaderStyle);

#undef KA_STYLE_CLASS

/// Each of these gives `database` the dictionary of its kind in the named objects dictionary and the
/// default entries in it, creating only what is missing; what is present is left as it is. A database
/// without a named objects dictionary has nowhere to keep them and is left as it is.
void kadbVerifyDefMaterials(KaDbDatabase* database);
void kadbVerifyDefVisualStyles(KaDbDatabase* database);
void kadbVerifyDefTableStyle(KaDbDatabase* database);
void kadbVerifyDefMLeaderStyle(KaDbDatabase* database);

/// The scale list dictionary of the named objects dictionary; with `create`, made when it is missing,
/// else null when it is missing. Null for a database without a named objects dictionary.
KaDbObjectId getScaleListDictionaryId(KaDbDatabase* database, bool create);
/// Gives the database of `scaleList` its run-time collection of annotation scales: the names of the
/// dictionary's entries, in order. The collection is not stored. Does nothing for a null id.
void kadbInitializeRuntimeAnnotationCollection(const KaDbObjectId& scaleList);
