// Compiles a schema document into the binary scheme that the drawings module loads.
#include "host/root/KaString.h"
#include "host/root/KaSystemServices.h"
#include "hv/schema/KaHvXmlSchemaToBinary.h"

#include <tinyxml.h>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: hv_compile_scheme SCHEMA OUT\n");
        return 1;
    }
    try {
        TiXmlDocument document;
        if (!document.LoadFile(argv[1]))
            throw KaError(L"Can not be converted");
        KaHvXmlSchemaToBinary compiler;
        compiler.init(document.RootElement(), 1, 1, 0);
        // The whole conversion comes before the output file is created, so an exception here
        // leaves an existing file at that path untouched.
        KaStreamBufPtr scheme = compiler.startConvert();
        KaStreamBufPtr file =
            karxSystemServices()->createFile(KaString(argv[2]), kFileWrite, kShareDenyWrite, kCreateAlways);
        scheme->copyDataTo(file.get());
        // Closing inside the try block turns an exception thrown while closing into a message and
        // status 1, instead of leaving it to a destructor.
        file->close();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hv_compile_scheme: %s\n", error.what());
        return 1;
    }
    return 0;
}
