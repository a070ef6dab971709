/*
 * Checks that an object kept only as a field-level difference can be rebuilt after the loaded
 * schemes have changed the layout of its class. The test makes the difference with the old scheme
 * in a manager of its own, then adds a newer version of the class to the registered manager. The
 * read has to fail until a label leads to a revision whose schemes list names the old scheme, and
 * then has to give the exact bytes of the target.
 */
#include "host/root/KaRxDictionary.h"
#include "hv/revision/HvSchemesDigestStorage.h"
#include "hv/revision/KaHvCommit.h"
#include "hv/revision/StorageReads.h"
#include "hv/revision/StoreSteps.h"
#include "hv/schema/HvObjectChangesCalculation.h"
#include "hv/schema/SchemaManagerImpl.h"
#include "tests/hv/schema/SchemaFixture.h"
#include "tests/support/revision/MemoryStorage.h"

#include <gtest/gtest.h>

namespace {

using test::compile;
using test::schema;

// An object data stream of the class "Upgraded", with no extended data and the given 32-bit fields.
KaSmartPtr<KaStreamBuf> upgradedObject(std::initializer_list<std::int32_t> fields)
{
    return test::streamWith("Upgraded", [&](KaHskFiler& filer) {
        for (std::int32_t field : fields)
            filer.wrInt32(field);
    });
}

// The field-level record of `target` against `base`, walked under `schemes`.
KaSmartPtr<KaStreamBuf> recordUnder(const KaSmartPtr<SchemaManagerImpl>& schemes, KaStreamBuf& target,
                                    KaStreamBuf& base, const KaHvDigest& baseKey)
{
    KaCalcDiffFiler targetFiler, baseFiler;
    KaBinaryData targetBuffer, baseBuffer;
    initHvFiler(targetFiler, targetBuffer, &target, nullptr, false);
    initHvFiler(baseFiler, baseBuffer, &base, nullptr, false);
    HvObjectChangesCalculation calculator;
    calculator.setSchemaManager(schemes);
    KaSmartPtr<KaStreamBuf> record = calculator.changesCalculation(
        baseFiler, targetFiler, baseKey, "Upgraded", nullptr, KaHvDiffData::kObjectData);
    // Leaves the record at its first byte for whoever reads it next.
    record->rewind();
    return record;
}

KaHvDigest store(KaHvStorage& storage, KaStreamBuf& stream)
{
    KaHvDigest key;
    storage.write(&stream, key);
    return key;
}

// A revision labelled "main" whose schemes list names `scheme` alone.
void labelRevisionStoredUnder(KaHvStorage& storage, KaStreamBuf& scheme)
{
    auto list = KaMemoryStream::createNew();
    // A schemes list is a count byte followed by that many digests, here a 1 and the key of the
    // one scheme.
    list->putByte(1);
    const KaHvDigest schemeKey = store(storage, scheme);
    list->putBytes(schemeKey.bytes.data(), schemeKey.bytes.size());
    KaHvCommit commit;
    // Each step needs the key from the step before: the label names the commit, the commit holds
    // the digest of the list, and the list holds the digest of the scheme.
    commit.schemesDigest = store(storage, *list);
    storage.setLabel(L"main", storeCommit(storage, commit));
}

TEST(SchemeUpgrade, ARecordMadeBeforeAnUpgradeRebuildsUnderTheRepositorysStoredSchemes)
{
    kaHvInitialize(nullptr);
    const KaSmartPtr<KaStreamBuf> old = compile(
        schema(std::string(test::kExtendedData) +
               "<xs:complexType name='Upgraded'><xs:element name='a' type='xs:int'/><xs:element name='b' "
               "type='xs:int'/><xs:element name='c' type='xs:int'/></xs:complexType>"));
    // The old layout is added to this manager, not to the registered one that is upgraded below.
    auto stored = kaCreate<SchemaManagerImpl>();
    stored->addScheme(old);
    KaStaticRxObject<MemoryStorage> storage;
    const KaSmartPtr<KaStreamBuf> base = upgradedObject({1, 2, 3}), target = upgradedObject({1, 2, 4});
    // The base is stored whole, but for the target only the digest is computed, so its bytes can
    // come from nowhere but the record written next.
    const KaHvDigest baseKey = store(storage, *base), targetKey = computeDigest(test::bytesOf(*target));
    storage.writeDiff(targetKey, recordUnder(stored, *target, *base, baseKey).get());

    // The loaded schemes now lay the class out otherwise.
    kaCast<SchemaManagerImpl>(karxServiceDictionary()->getAt(L"KARX_SCHEMA_MANAGER"))
        ->addScheme(
            compile(schema("<xs:complexType name='Upgraded' bsg:version='2'><xs:element name='a' "
                           "type='xs:int'/><xs:element name='n' type='xs:double' bsg:addInVersion='2'/>"
                           "<xs:element name='b' type='xs:int'/><xs:element name='c' type='xs:int'/>"
                           "</xs:complexType>")));
    // The old scheme is not in the storage yet, and the registered layout now has the double n
    // between a and b, so a record made for three ints cannot be rebuilt.
    EXPECT_THROW(readChecked(storage, targetKey, nullptr), KaError);
    labelRevisionStoredUnder(storage, *old);
    EXPECT_EQ(test::bytesOf(*readChecked(storage, targetKey, nullptr)), test::bytesOf(*target));
}

} // namespace
