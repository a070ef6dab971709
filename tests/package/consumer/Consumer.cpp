// A program outside the project, built against the installed package: it reads a solid model, converts
// a V7 design and keeps a drawing under revision control. The README's snippets are taken from here.
//
// usage: consumer MODEL.sat DESIGN.dgn DIR
#include "host/design/Classes.h"
#include "host/design/KaIsffBridgeModule.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxDynamicLinker.h"
#include "host/root/KaSystemServices.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "satcomposer/core/ISATConverter.h"

#include <iostream>
#include <stdexcept>
#include <string>

namespace {

void check(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// Reads the model in `input` and writes it to `output` as SAB; answers the version word read, or 0.
int readModel(const KaStreamBufPtr& input, const KaStreamBufPtr& output)
{
    ISATConverter* model = SCCreateConverter();
    int versionWord = 0;
    bool written = false;
    if (model->SatIn(input.get(), &versionWord, true)) // any KaStreamBuf
        written = model->SatOut(output.get(), 21800 | kVersionWordBinary, true);
    SCDeleteConverter(model);
    return written ? versionWord : 0;
}

// The model read as text, and the SAB written from it read back as SAB.
void checkModel(const std::string& path)
{
    const KaStreamBufPtr sab = KaMemoryStream::createNew();
    const int versionWord = readModel(karxSystemServices()->createFile(KaString(path)), sab);
    check((versionWord & kVersionWordText) != 0, "the model was not read as text");
    sab->rewind();
    const KaStreamBufPtr again = KaMemoryStream::createNew();
    check(readModel(sab, again) == (21800 | kVersionWordBinary), "the SAB model does not read back");
}

// Converts a V7 design into a new V8 design; answers the number of elements of its first model.
std::size_t importDesign(const std::string& path)
{
    KaSmartPtr<KaRxModule> module = karxDynamicLinker()->loadModule(L"HN_IsffBridge");
    auto* bridge = dynamic_cast<KaIsffBridgeModule*>(module.get());
    KaSmartPtr<KaDgDatabase> design = KaDgDatabase::createObject();
    bridge->readFile(design.get(), KaString(path)); // throws KaError
    return design->getModelTable()->componentAt(0)->componentCount();
}

KaSmartPtr<KaDbLine> addLine(KaDbDatabase& drawing, const KaGePoint3d& end)
{
    auto line = kaCreate<KaDbLine>();
    line->endPoint = end;
    kadbOpen<KaDbBlockTableRecord>(drawing.modelSpaceId())->appendKaDbEntity(line.get());
    return line;
}

// Keeps a drawing of one line in a new repository file at `path`, moves the line, commits it and
// checks out the tip of "main"; answers where its line ends.
double commitAndCheckout(const KaString& path)
{
    kadbInitialize(); // the drawing classes, once
    const auto hv = karxDynamicLinker()->loadModule(L"HX_Hv");
    const KaHvCommitInfo note(L"first line", L"consumer", KaTimeStamp(2461000, 0), nullptr);
    KaDbDatabase drawing;
    const KaSmartPtr<KaDbLine> line = addLine(drawing, {1, 0, 0});

    KaStreamBufPtr file = karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, kCreateAlways);
    KaHvRevisionControl::import(file.get(), &drawing, L"main", note);
    line->assertWriteEnabled();
    line->endPoint = {2, 0, 0};
    KaHvRevisionControl::commit(&drawing, note, L"main", nullptr, nullptr);

    file = karxSystemServices()->createFile(path, kFileRead, kShareDenyNo, kOpenExisting);
    KaSmartPtr<KaDbDatabase> copy =
        KaHvRevisionControl::checkout(file.get(), nullptr, L"main", L"main", false);
    const std::vector<KaDbObjectId> lines =
        kadbOpen<KaDbBlockTableRecord>(copy->modelSpaceId())->entityIds(true);
    check(lines.size() == 1, "the checkout does not hold the one line");
    return kadbOpen<KaDbLine>(lines.front())->endPoint.x;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        check(argc == 4, "usage: consumer MODEL.sat DESIGN.dgn DIR");
        checkModel(argv[1]);
        check(importDesign(argv[2]) > 0, "the design converted to no elements");
        check(commitAndCheckout(KaString(std::string(argv[3]) + "/drawing.hv")) == 2,
              "the checkout is not the drawing committed");
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "consumer: " << error.what() << '\n';
        return 1;
    }
}
