// Prints what a SAT or SAB model holds, as "key: value" lines: the records; what the audit found, its
// total and then each kind of report with its count, in the order first reported; and what a walk through
// the host's interfaces finds amiss. At a tolerant vertex a curve end misses only beyond the vertex's own
// tolerance.

#include "SatExample.h"
#include "sat_inspect_geometry.h"

#include "host/root/KaSystemServices.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Counts {
    std::size_t bodies = 0, faces = 0, edges = 0, vertices = 0;
};

// Counts what the audit finds, and the reports of each kind; it repairs nothing.
class CountingSink final : public ACIS::SCAuditInfo {
public:
    int errors = 0;
    // Each message with the number of its reports, in the order first reported.
    std::vector<std::pair<std::string, int>> kinds;

    void printError(const KaString&, const KaString& message, const KaString&, const KaString&) override
    {
        const std::string text = message.toUtf8();
        for (auto& [known, count] : kinds) {
            if (known == text) {
                ++count;
                return;
            }
        }
        kinds.emplace_back(text, 1);
    }
    void errorsFound(int count) override { errors += count; }
    void errorsRepaired(int) override {}
    void objectsAudited(int) override {}
    void errorsFixed(int) override {}
    bool checkGeometry() override { return true; }
    bool fixErrors() override { return false; }
    bool isStrict() override { return false; }
};

Counts countRecords(const ACIS::File& file)
{
    Counts counts;
    for (const ACIS::ENTITY* entity : file.entities()) {
        counts.bodies += ACIS::entity_cast<const ACIS::Body>(entity) != nullptr;
        counts.faces += ACIS::entity_cast<const ACIS::Face>(entity) != nullptr;
        counts.edges += ACIS::entity_cast<const ACIS::Edge>(entity) != nullptr;
        counts.vertices += ACIS::entity_cast<const ACIS::Vertex>(entity) != nullptr;
    }
    return counts;
}

inspect::GeometryCounts checkGeometry(ACIS::File& file)
{
    const std::size_t limit = 4 * file.size() + 16;
    return inspect::checkGeometry(*file.getIBr(), limit, [](const KaIBrEdge& edge) {
        const auto* own = dynamic_cast<const ACIS::Edge*>(&edge);
        return own && own->GetCurve() != nullptr;
    });
}

void inspectModel(const std::string& path)
{
    const KaStreamBufPtr stream = karxSystemServices()->createFile(KaString(path));
    ACIS::File file;
    int versionWord = 0;
    if (!file.SatIn(stream.get(), &versionWord, true))
        throw std::runtime_error("cannot read the model in " + path);
    const Counts counts = countRecords(file);
    CountingSink sink;
    file.audit(&sink);
    std::cout << "version: " << (versionWord & kVersionMask) << '\n'
              << "form: " << ((versionWord & kVersionWordBinary) ? "binary" : "text") << '\n'
              << "bodies: " << counts.bodies << '\n'
              << "faces: " << counts.faces << '\n'
              << "edges: " << counts.edges << '\n'
              << "vertices: " << counts.vertices << '\n'
              << "audit errors: " << sink.errors << '\n';
    for (const auto& [message, count] : sink.kinds)
        std::cout << "audit error: " << message << ": " << count << '\n';
    const inspect::GeometryCounts geometry = checkGeometry(file);
    std::cout << "faces without surface: " << geometry.facesWithoutSurface << '\n'
              << "edges without curve: " << geometry.edgesWithoutCurve << '\n'
              << "edges off vertex: " << geometry.edgesOffVertex << '\n'
              << "edges off face: " << geometry.edgesOffFace << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app("Prints what a SAT or SAB model holds", "sat_inspect");
    std::string path;
    app.add_option("FILE", path, "the model")->required();
    return runSatExample(app, argc, argv, [&] { inspectModel(path); });
}
