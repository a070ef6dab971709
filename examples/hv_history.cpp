// Makes a drawing of N lines and takes it through the steps of its history, printing each step's time.

#include "examples/Example.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/drawing/KaEdCommand.h"
#include "host/root/KaRxDynamicLinker.h"
#include "hv/module/KaHvCommands.h"

#include <chrono>
#include <filesystem>

namespace {

void addLines(KaDbDatabase& database, int count)
{
    const auto space = kadbOpen<KaDbBlockTableRecord>(database.modelSpaceId());
    for (int i = 0; i < count; ++i) {
        auto line = kaCreate<KaDbLine>();
        line->startPoint = {double(i), 0, 0};
        line->endPoint = {double(i), 1, 0};
        space->appendKaDbEntity(line.get());
    }
}

void runCommand(const wchar_t* name, KaDbDatabase& database, std::vector<KaString> answers)
{
    KaDbCommandContext context(&database);
    for (auto& answer : answers)
        context.userIO()->addAnswer(std::move(answer));
    kaedRegCmds()->lookupCmd(name)->execute(&context);
}

template <class Step>
void timed(const char* name, Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    std::cout << name << '\t' << elapsed.count() << '\n';
}

void history(const std::filesystem::path& folder, int objects, bool storage)
{
    if (storage)
        throw KaError(eNotImplemented, L"The revision storage is not available");
    kadbInitialize();
    const auto module = karxDynamicLinker()->loadModule(L"HX_Hv");
    std::filesystem::create_directories(folder);
    const KaString xml((folder / "drawing.xml").string());

    KaDbDatabase drawing;
    addLines(drawing, objects);
    drawing.header().put("MENUNAME", KaString(L"hv_history"));
    timed("xml export", [&] { runCommand(L"HVSAVE", drawing, {xml}); });
    const KaString data((folder / "drawing-data.xml").string());
    timed("xml data export", [&] { runCommand(L"XMLSAVE", drawing, {L"", data}); });

    KaDbDatabase imported(false);
    timed("xml import", [&] {
        auto* load = dynamic_cast<_hvload_cmd*>(kaedRegCmds()->lookupCmd(L"HVLOAD"));
        load->setPath(xml);
        runCommand(L"HVLOAD", imported, {});
    });
    if (imported.header().get<KaString>("MENUNAME") != L"hv_history" ||
        imported.handseed() != drawing.handseed())
        throw std::runtime_error("the imported header differs from the drawing's");
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app("Takes a drawing through its history", "hv_history");
    std::string folder;
    int objects = 1000;
    bool storage = false;
    app.add_option("DIR", folder, "where the files go")->required();
    app.add_option("--objects", objects, "number of lines")->check(CLI::Range(0, 10'000'000));
    app.add_flag("--storage", storage, "keep the history in the default storage");
    return runExample(app, argc, argv, [&] { history(folder, objects, storage); });
}
