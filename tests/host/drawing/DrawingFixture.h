#pragma once

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDwgFileSplitStream.h"

#include <gtest/gtest.h>

namespace test {

/// Registers the drawing classes for the tests of one program.
class DrawingClasses : public testing::Environment {
public:
    void SetUp() override { kadbInitialize(); }
    void TearDown() override { kadbTerminate(); }
};

/// The bytes that an object's fields give through the split stream, and the split value.
struct Filed {
    KaBinaryData bytes;
    std::uint64_t split = 0;
};

inline Filed fileOut(const KaDbObject& object, KaDbDatabase* database)
{
    KaDwgR21FileSplitStream filer;
    KaBinaryData data, strings, ids;
    filer.openW(data, strings, ids, nullptr);
    filer.setDatabase(database);
    object.dwgOutFields(&filer);
    filer.close();
    return {data, filer.splitValue()};
}

inline void fileIn(KaDbObject& object, const Filed& filed, KaDbDatabase* database)
{
    KaDwgR21FileSplitStream filer;
    filer.openR(filed.bytes, nullptr);
    filer.setDatabase(database);
    filer.setDataSize(std::uint32_t(filed.split));
    filer.rdInitData();
    object.dwgInFields(&filer);
}

} // namespace test
