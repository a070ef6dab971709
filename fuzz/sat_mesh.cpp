// Converts a polygon mesh read from the bytes, then audits, walks and writes the body, and reads it back.
//
// The bytes: a flag byte (bit 0: leave open edges), a point count and three signed bytes a point, an
// edge-list length and that many signed bytes, a colour-list length and that many bytes, and the face
// list, a signed byte an entry.

#include "host/root/KaMemoryStream.h"
#include "satcomposer/construction/CSubDMeshConverter.h"
#include "tests/satcomposer/AuditSinks.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kMaxPoints = 64;
constexpr std::size_t kContexts = 16;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    int next() { return empty() ? 0 : static_cast<std::int8_t>(data_[at_++]); }
    std::size_t count(std::size_t limit) { return empty() ? 0 : data_[at_++] % (limit + 1); }

private:
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

// Contexts for the first faces: every third one null, the last two one shared object.
KaArray<ACIS::CClrMatCtx*> contexts()
{
    KaArray<ACIS::CClrMatCtx*> list;
    for (std::size_t i = 0; i + 1 < kContexts; ++i)
        list.push_back(i % 3 == 0 ? nullptr : new ACIS::CClrMatCtx{0x112233 * i, 5, ACIS::kAllColors, i});
    list.push_back(list.back());
    return list;
}

void checkBody(ACIS::File& file)
{
    test::RecordingSink sink;
    file.audit(&sink);
    test::walkThroughHost(file);
    auto out = KaMemoryStream::createNew();
    file.SatOut(out.get(), 700, true);
    out->rewind();
    test::readAuditSplitWrite(*out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    const bool goOn = in.next() & 1;
    KaArray<KaGePoint3d> points;
    for (std::size_t i = in.count(kMaxPoints); i > 0; --i) {
        const double x = in.next(), y = in.next(), z = in.next();
        points.push_back(KaGePoint3d(x, y, z));
    }
    KaArray<int> edges, colours, materials, faces;
    for (std::size_t i = in.count(kMaxPoints); i > 0; --i)
        edges.push_back(in.next());
    for (std::size_t i = in.count(kContexts); i > 0; --i) {
        colours.push_back(in.next());
        materials.push_back(in.next());
    }
    while (!in.empty())
        faces.push_back(in.next());
    KaArray<ACIS::CClrMatCtx*> owned = contexts();
    ACIS::File file;
    if (file.CreateSATFromMesh(points, edges, faces, colours, materials, owned, goOn) == ACIS::kMeshMade)
        checkBody(file);
    return 0;
}
