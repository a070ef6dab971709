// Writes a solid of fixed size as a version 700 SAT text.

#include "Example.h"

#include "host/root/KaFileReplacement.h"
#include "satcomposer/core/File.h"

#include <functional>
#include <map>

namespace {

constexpr int kVersion = 700;

const std::map<std::string, std::function<void(ACIS::File&)>> kShapes = {
    {"box", [](ACIS::File& file) { file.CreateBox(2, 4, 6); }},
    {"wedge", [](ACIS::File& file) { file.CreateWedge(2, 4, 6); }},
    {"sphere", [](ACIS::File& file) { file.CreateSphere(1); }},
    {"frustum", [](ACIS::File& file) { file.CreateFrustum(10, 4, 2, 1); }},
    {"torus", [](ACIS::File& file) { file.CreateTorus(3, 1); }},
};

// Shapes the model cannot make yet.
const char* const kNotYet[] = {"extrusion", "revolution", "mesh"};

void build(const std::string& shape, const std::string& out)
{
    const auto found = kShapes.find(shape);
    if (found == kShapes.end())
        throw std::runtime_error("cannot make a " + shape + ": not implemented");
    ACIS::File file;
    found->second(file);
    KaFileReplacement output{KaString(out)};
    if (!file.SatOut(output.stream().get(), kVersion, true))
        throw std::runtime_error("cannot write the " + shape);
    output.commit();
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app("Writes a solid of fixed size as SAT text", "sat_build");
    std::string shape, out;
    std::vector<std::string> shapes;
    for (const auto& [name, make] : kShapes)
        shapes.push_back(name);
    shapes.insert(shapes.end(), std::begin(kNotYet), std::end(kNotYet));
    app.add_option("SHAPE", shape, "the solid")->required()->check(CLI::IsMember(shapes));
    app.add_option("OUT", out, "the model written")->required();
    return runExample(app, argc, argv, [&] { build(shape, out); });
}
