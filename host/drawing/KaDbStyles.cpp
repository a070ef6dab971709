#include "host/drawing/KaDbStyles.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbDictionary.h"
#include "host/drawing/KaDbDwgFiler.h"
#include "host/drawing/KaDbSymbolTable.h"

#include <initializer_list>

namespace {

constexpr std::uint32_t kFiled = kClassFiledByUndo | kClassLoadsOnThreads;

using Factory = KaSmartPtr<KaDbObject> (*)(const KaString& name);

template <class Style>
KaSmartPtr<KaDbObject> makeNamed(const KaString& name)
{
    auto style = kaCreate<Style>();
    style->name = name;
    return style;
}

// The dictionary of a kind, entered in the named objects dictionary; with `create`, made when it is
// missing, else null then.
KaDbObjectId dictionaryOf(KaDbDatabase* database, const KaString& key, bool create = true)
{
    const KaDbObjectId namedId = database->namedObjectsDictionaryId();
    const auto named = kadbOpen<KaDbDictionary>(namedId);
    if (!named)
        return {};
    const KaDbObjectId present = named->getAt(key);
    if ((!present.isNull() && !present.isErased()) || !create)
        return present;
    const auto writable = kaQuery<KaDbDictionary>(namedId.openObject(KaDb::kForWrite));
    writable->assertWriteEnabled();
    auto dictionary = kaCreate<KaDbDictionary>();
    dictionary->setHardOwner(true);
    return writable->setAt(key, dictionary.get());
}

// Enters every default of `names` missing from the dictionary `key`.
void verifyDefaults(KaDbDatabase* database, const KaString& key, std::initializer_list<const wchar_t*> names,
                    Factory make)
{
    const KaDbObjectId dictionaryId = dictionaryOf(database, key);
    if (dictionaryId.isNull())
        return;
    for (const wchar_t* name : names) {
        const KaDbObjectId present = kadbOpen<KaDbDictionary>(dictionaryId)->getAt(name);
        if (!present.isNull() && !present.isErased())
            continue;
        const auto writable = kaQuery<KaDbDictionary>(dictionaryId.openObject(KaDb::kForWrite));
        writable->assertWriteEnabled();
        writable->setAt(name, make(name).get());
    }
}

} // namespace

KA_DEFINE_CLASS_WITH(KaDbNamedStyle, KaDbObject, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbVisualStyle, KaDbNamedStyle, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbTableStyle, KaDbNamedStyle, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbMLeaderStyle, KaDbNamedStyle, .flags = kFiled);

void KaDbNamedStyle::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbObject::dwgOutFields(filer);
    filer->wrString(name);
}

void KaDbNamedStyle::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbObject::dwgInFields(filer);
    name = filer->rdString();
}

void kadbVerifyDefMaterials(KaDbDatabase* database)
{
    verifyDefaults(database, L"MATERIALS", {L"ByBlock", L"ByLayer"}, [](const KaString& name) {
        auto material = kaCreate<KaDbMaterial>();
        material->name = name;
        return KaSmartPtr<KaDbObject>(material);
    });
}

void kadbVerifyDefVisualStyles(KaDbDatabase* database)
{
    verifyDefaults(database, L"VISUALSTYLES", {L"Wireframe", L"Hidden", L"Shaded"},
                   &makeNamed<KaDbVisualStyle>);
}

void kadbVerifyDefTableStyle(KaDbDatabase* database)
{
    verifyDefaults(database, L"TABLESTYLES", {L"Standard"}, &makeNamed<KaDbTableStyle>);
}

void kadbVerifyDefMLeaderStyle(KaDbDatabase* database)
{
    verifyDefaults(database, L"MLEADERSTYLES", {L"Standard"}, &makeNamed<KaDbMLeaderStyle>);
}

KaDbObjectId getScaleListDictionaryId(KaDbDatabase* database, bool create)
{
    return dictionaryOf(database, L"SCALELIST", create);
}

void kadbInitializeRuntimeAnnotationCollection(const KaDbObjectId& scaleList)
{
    const auto dictionary = kadbOpen<KaDbDictionary>(scaleList);
    if (!dictionary)
        return;
    std::vector<KaString> names;
    for (const KaDbDictionary::Entry& entry : dictionary->entries())
        if (!entry.id.isErased())
            names.push_back(entry.name);
    scaleList.database()->setAnnotationScales(std::move(names));
}
