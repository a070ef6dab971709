// Rewrites a SAT or SAB model, by default in its own version and form.

#include "SatExample.h"

#include "host/root/KaFileReplacement.h"
#include "host/root/KaSystemServices.h"
#include "satcomposer/core/File.h"

namespace {

struct Options {
    std::string in, out;
    int version = 0;
    bool text = false, binary = false;
};

void convert(const Options& options)
{
    const KaStreamBufPtr input = karxSystemServices()->createFile(KaString(options.in));
    ACIS::File file;
    int versionWord = 0;
    if (!file.SatIn(input.get(), &versionWord, true))
        throw std::runtime_error("cannot read the model in " + options.in);
    const bool binary = options.binary || (!options.text && (versionWord & kVersionWordBinary));
    const int version = options.version != 0 ? options.version : versionWord & kVersionMask;
    KaFileReplacement output{KaString(options.out)};
    if (!file.SatOut(output.stream().get(), version | (binary ? kVersionWordBinary : 0), true))
        throw std::runtime_error("cannot write the model at version " + std::to_string(version));
    output.commit();
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app("Rewrites a SAT or SAB model", "sat_convert");
    Options options;
    app.add_option("IN", options.in, "the model")->required();
    app.add_option("OUT", options.out, "the model written")->required();
    // A version word keeps the form and other flags above the version; a version must stay below them.
    app.add_option("--version", options.version, "the version to write")->check(CLI::Range(0, kVersionMask));
    auto* text = app.add_flag("--text", options.text, "write SAT text");
    app.add_flag("--binary", options.binary, "write SAB")->excludes(text);
    return runSatExample(app, argc, argv, [&] { convert(options); });
}
