// HVSAVE of a large drawing against TinyXML copying and printing the finished document, and against the
// same save at a tenth of the size.

#include "bench/support/Drawings.h"
#include "bench/support/Ratio.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/root/KaRxDynamicLinker.h"
#include "hv/module/KaHvDwgFiler.h"
#include "hv/module/KaHvModule.h"
#include "hv/module/XmlDocument.h"

#include <tinyxml.h>

#include <functional>

namespace {

// Times two ways of turning a drawing into an XML document through one shared routine, which takes
// the saving function as a parameter. Each is run on a large and a small drawing, and its large
// result is then copied and printed as the floor. The module has to be loaded first, because one
// of the saves is a method of it.
constexpr int kLarge = 100'000;
constexpr int kSmall = 10'000;

std::unique_ptr<KaDbDatabase> drawingOf(int lines)
{
    auto database = std::make_unique<KaDbDatabase>();
    bench::addLines(*database, lines);
    return database;
}

std::size_t printedSize = 0;

using Save = std::function<TiXmlDocument*(KaDbDatabase&)>;

// What the command does but for the file: the document, and its printed form.
double saveSeconds(const Save& save, KaDbDatabase& database)
{
    return bench::seconds([&] {
        // The save hands over a raw pointer that the caller owns. Freeing the document falls
        // inside the timed part.
        const std::unique_ptr<TiXmlDocument> document(save(database));
        printedSize = KaHv::printXml(*document).size();
    });
}

void measure(const char* name, const Save& save, KaDbDatabase& large, KaDbDatabase& small)
{
    const double largeSave = saveSeconds(save, large);
    const double smallSave = saveSeconds(save, small);
    // Made outside the timing, so the floor covers only copying, printing and freeing the copy.
    const std::unique_ptr<TiXmlDocument> finished(save(large));
    const double floor = bench::seconds([&] {
        TiXmlDocument copy(*finished);
        printedSize = KaHv::printXml(copy).size();
    });
    bench::report(std::string(name) + "_vs_copy_and_print", largeSave / floor, 4);
    // Ten times the lines should cost about ten times as much. A bound of 15 leaves room for half
    // as much again, while quadratic growth would give about 100.
    bench::report(std::string(name) + "_100k_vs_10k", largeSave / smallSave, 15);
}

} // namespace

int main()
{
    kadbInitialize();
    const auto loaded = karxDynamicLinker()->loadModule(L"HX_Hv");
    // A cast to a reference throws std::bad_cast if the module is of another type, so the run
    // stops here and not in a save.
    const auto& module = dynamic_cast<const KaHvModule&>(*loaded);

    const auto large = drawingOf(kLarge);
    const auto small = drawingOf(kSmall);
    measure(
        "hvsave", [&](KaDbDatabase& db) { return module.saveToXml(&db, "HX.xsd", KaDbObjectId::kNull); },
        *large, *small);
    measure(
        "xmlsave",
        [](KaDbDatabase& db) { return KaHvDwgFiler::saveDwgToXml(&db, "HX.hxds", KaDbObjectId::kNull); },
        *large, *small);
    return 0;
}
