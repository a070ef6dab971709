// Writes the 2D and the 3D seed design: a default control block and nothing else.

#include "isffbridge/isff/Library.h"
#include "isffbridge/isff/Settings.h"

#include <exception>
#include <iostream>

namespace {

void writeSeed(const char* path, bool is3D)
{
    CIsffRecordsList list;
    auto* settings = static_cast<CIsffSettings*>(list.Create(KaDgElement::kDesignFileHeader, 8));
    settings->Set3D(is3D);
    I_dgLibraryObject.SaveFile(KaString(path), &list);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_seed_designs SEED2D SEED3D\n";
        return 1;
    }
    try {
        writeSeed(argv[1], false);
        writeSeed(argv[2], true);
    } catch (const std::exception& error) {
        std::cerr << "make_seed_designs: " << error.what() << '\n';
        return 1;
    }
}
