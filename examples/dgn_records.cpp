// Prints the type and level of every record of a design, depth first; saves the list when asked.

#include "examples/Example.h"

#include "isffbridge/isff/Library.h"

#include "common/Limits.h"

#include <memory>

namespace {

// Loads a design into a list of records, saves that list if a second path is given, and prints it
// by recursion, each record before its children.
void printRecords(I_dgRecordsList& list, int depth)
{
    for (unsigned i = 0; i < list.GetCount(); ++i) {
        I_dgRecHeader* record = list.GetRecordAt(i);
        std::cout << record->GetType() << '\t' << record->GetLevel() << '\n';
        // Bounds the recursion: records at depth `kMaxNesting` are still printed, their children
        // are not.
        if (I_dgRecordsList* children = record->GetSubRecordsList(); children && depth < halvex::kMaxNesting)
            printRecords(*children, depth + 1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app("Prints type<TAB>level for each record of a V7 design, depth first");
    std::string input, output;
    app.add_option("IN", input, "the design")->required();
    app.add_option("OUT", output, "where to save the records list");
    return runExample(app, argc, argv, [&] {
        // The library made the list and must delete it; as a deleter, this also runs when saving
        // or printing throws.
        auto deleteList = [](I_dgRecordsList* list) { I_dgLibraryObject.DeleteList(list); };
        std::unique_ptr<I_dgRecordsList, decltype(deleteList)> list(
            I_dgLibraryObject.LoadFile(KaString(input), nullptr), deleteList);
        if (!output.empty())
            I_dgLibraryObject.SaveFile(KaString(output), list.get());
        printRecords(*list, 0);
    });
}
