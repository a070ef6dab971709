// Speed of reading, auditing, walking and writing SAT models, on generated grids of square faces.

#include "bench/support/Ratio.h"

#include "host/root/KaMemoryStream.h"
#include "satcomposer/core/File.h"
#include "tests/satcomposer/AuditSinks.h"

#include <array>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

namespace {

// A grid of w x h faces in one shell at version 700: every inner edge has two coedges as partners.
class GridModel {
public:
    // Both sides must be at least 1. Faces, edges and vertices are numbered row by row from the
    // lower left, and the helpers below turn those numbers into record indexes.
    GridModel(int w, int h) : w_(w), h_(h) {}

    std::string text()
    {
        const int faces = w_ * h_;
        const int vertices = (w_ + 1) * (h_ + 1);
        const int horizontal = w_ * (h_ + 1);
        const int edges = horizontal + (w_ + 1) * h_;
        // Records refer to each other by index, often forwards, so the start of each group is
        // fixed before anything is written. Body, lump and shell take 0 to 2. A grid of 2 x 1 has
        // 2 faces, 7 edges and 6 vertices, so faces start at 3, edges at 3 + 2 * 7 = 17 and
        // vertices at 17 + 7 * 2 = 31.
        faceBase_ = 3;
        edgeBase_ = faceBase_ + faces * kFaceRecords;
        vertexBase_ = edgeBase_ + edges * kEdgeRecords;
        // The number after each @ is the length of the string that follows it, so changing a
        // string means changing its count. Assigning here also discards anything left from an
        // earlier call.
        out_ = "700 0 1 0 \n@3 gen @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n1 1e-06 1e-10 \n";
        line("body $-1 -1 $-1 $1 $-1 $-1 #");
        line("lump $-1 -1 $-1 $-1 $2 $0 #");
        line("shell $-1 -1 $-1 $-1 $-1 $" + n(faceBase_) + " $-1 $1 #");
        // The groups must be written in the order of the bases above, with exactly the number of
        // records each was allotted, or every later reference points at the wrong record.
        for (int f = 0; f < faces; ++f)
            face(f, faces);
        for (int e = 0; e < edges; ++e)
            edge(e, horizontal);
        for (int v = 0; v < vertices; ++v) {
            // A vertex is followed at once by its point, hence two records for each and the + 1 in
            // the reference.
            line("vertex $-1 -1 $-1 $" + n(edgeBase_ + kEdgeRecords * vertexEdge(v, horizontal)) + " $" +
                 n(vertexBase_ + 2 * v + 1) + " #");
            // Corners lie one unit apart: in a grid of 2 x 1, vertex 4 is at (1, 1).
            line("point $-1 -1 $-1 " + n(v % (w_ + 1)) + " " + n(v / (w_ + 1)) + " 0 #");
        }
        out_ += "End-of-ACIS-data\n";
        // A member is not moved from implicitly on return, and without the move the whole text
        // would be copied.
        return std::move(out_);
    }

private:
    static constexpr int kFaceRecords = 7; // face, loop, four coedges, plane
    static constexpr int kEdgeRecords = 2; // edge, straight

    static std::string n(long value) { return std::to_string(value); }
    void line(const std::string& record) { out_ += record + "\n"; }

    // Serves both as the number of a face and as that of its bottom edge, since both run in rows
    // of w_. With j equal to h_ it gives an edge on the top border.
    int bottom(int i, int j) const { return j * w_ + i; }
    // Upright edges are numbered after all the horizontal ones, and i may equal w_ for the right
    // border. In a grid of 2 x 1 they are 4, 5 and 6.
    int left(int i, int j) const { return w_ * (h_ + 1) + j * (w_ + 1) + i; }
    int vertex(int i, int j) const { return j * (w_ + 1) + i; }
    int vertexEdge(int v, int horizontal) const
    {
        const int i = v % (w_ + 1), j = v / (w_ + 1);
        // A vertex names the horizontal edge that starts at it. The last column has none, so an
        // upright edge is used, and the top corner takes the one below it: vertex 5 of a 2 x 1
        // grid gets edge 6.
        return i < w_ ? bottom(i, j) : left(i, std::min(j, h_ - 1)) + 0 * horizontal;
    }
    int coedgeRecord(int f, int side) const { return faceBase_ + f * kFaceRecords + 2 + side; }

    // Side 0 bottom, 1 right, 2 top, 3 left; the partner lies in the neighbouring face.
    int partner(int i, int j, int side) const
    {
        // Partners sit on opposite sides, bottom with top and right with left, so the relation
        // must hold both ways. In a 2 x 1 grid, side 1 of face 0 is record 6 and names record 15,
        // which is side 3 of face 1 and names 6 in return. On the border the result is -1, which
        // is written as a null reference.
        if (side == 0 && j > 0)
            return coedgeRecord(bottom(i, j - 1), 2);
        if (side == 2 && j < h_ - 1)
            return coedgeRecord(bottom(i, j + 1), 0);
        if (side == 1 && i < w_ - 1)
            return coedgeRecord(bottom(i + 1, j), 3);
        if (side == 3 && i > 0)
            return coedgeRecord(bottom(i - 1, j), 1);
        return -1;
    }

    void face(int f, int faces)
    {
        const int i = f % w_, j = f / w_;
        const int base = faceBase_ + f * kFaceRecords;
        // The faces form a chain in order of number, and the last one ends it with a null
        // reference.
        const std::string next = f + 1 < faces ? "$" + n(base + kFaceRecords) : "$-1";
        line("face $-1 -1 $-1 " + next + " $" + n(base + 1) + " $2 $-1 $" + n(base + 6) +
             " forward single #");
        line("loop $-1 -1 $-1 $-1 $" + n(base + 2) + " $" + n(base) + " #");
        // In the order of the sides. The right edge is the left edge of the next column and the
        // top edge the bottom one of the next row, so neighbouring faces share a single edge
        // record.
        const int sideEdges[] = {bottom(i, j), left(i + 1, j), bottom(i, j + 1), left(i, j)};
        for (int side = 0; side < 4; ++side) {
            const int self = base + 2 + side;
            // The next coedge is one side on and the previous one three sides on, modulo 4: side 0
            // has 1 after it and 3 before it. The loop runs anticlockwise, so it follows the
            // bottom and right edges in their own direction and the top and left ones against it.
            line("coedge $-1 -1 $-1 $" + n(base + 2 + (side + 1) % 4) + " $" + n(base + 2 + (side + 3) % 4) +
                 " $" + n(partner(i, j, side)) + " $" + n(edgeBase_ + kEdgeRecords * sideEdges[side]) + " " +
                 (side < 2 ? "forward" : "reversed") + " $" + n(base + 1) + " $-1 #");
            (void)self;
        }
        line("plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #");
    }

    // The edge's coedge is the one of the lower or left face, else of the other.
    void edge(int e, int horizontal)
    {
        int start, end, coedge;
        if (e < horizontal) {
            const int i = e % w_, j = e / w_;
            start = vertex(i, j);
            end = vertex(i + 1, j);
            // The top border has no face above it, so its edges take the top coedge of the face
            // below.
            coedge = j < h_ ? coedgeRecord(bottom(i, j), 0) : coedgeRecord(bottom(i, j - 1), 2);
        } else {
            // Each row has w_ + 1 upright edges. In a 2 x 1 grid, edge 6 has k = 2, so i = 2 and j
            // = 0: it runs from vertex 2 to vertex 5 and takes the right coedge of face 1, which
            // is record 13.
            const int k = e - horizontal, i = k % (w_ + 1), j = k / (w_ + 1);
            start = vertex(i, j);
            end = vertex(i, j + 1);
            coedge = i < w_ ? coedgeRecord(bottom(i, j), 3) : coedgeRecord(bottom(i - 1, j), 1);
        }
        const int record = edgeBase_ + kEdgeRecords * e;
        const double length = 1;
        line("edge $-1 -1 $-1 $" + n(vertexBase_ + 2 * start) + " 0 $" + n(vertexBase_ + 2 * end) + " " +
             n(static_cast<long>(length)) + " $" + n(coedge) + " $" + n(record + 1) +
             " forward @7 unknown #");
        const int dx = e < horizontal ? 1 : 0;
        line("straight-curve $-1 -1 $-1 0 0 0 " + n(dx) + " " + n(1 - dx) + " 0 I I #");
    }

    int w_, h_;
    int faceBase_ = 0, edgeBase_ = 0, vertexBase_ = 0;
    std::string out_;
};

// The least work of reading text: splitting it into words and converting the numbers.
void floorOf(const std::string& text)
{
    double sum = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        // Without the cast, bytes above 127 would be negative where char is signed and would count
        // as blanks.
        while (p < end && static_cast<unsigned char>(*p) <= ' ')
            ++p;
        const char* word = p;
        while (p<end&& static_cast<unsigned char>(*p)> ' ')
            ++p;
        // For words such as face or $5 the conversion fails and leaves this zero, so only real
        // numbers add to the sum.
        double value = 0;
        std::from_chars(word, p, value);
        sum += value;
    }
    // Keeps the sum in use, so the compiler cannot drop the loop that computes it.
    benchmark::DoNotOptimize(sum);
}

struct Sizes {
    std::string text, sab;
};

// The binary form is made by reading the text and writing the model back out, so both forms
// describe the same model. Text that cannot be read stops the benchmark here, before anything is
// timed.
Sizes modelOf(int side)
{
    Sizes sizes;
    sizes.text = GridModel(side, side).text();
    ACIS::File file;
    auto in = KaMemoryStream::createNew();
    in->putBytes(sizes.text.data(), sizes.text.size());
    // The reader starts at the current position, which writing has left at the end.
    in->rewind();
    if (!file.SatIn(in.get(), nullptr, true))
        throw std::runtime_error("the generated model does not read");
    auto out = KaMemoryStream::createNew();
    file.SatOut(out.get(), 700 | kVersionWordBinary, true);
    sizes.sab.resize(out->length());
    out->rewind();
    out->getBytes(sizes.sab.data(), sizes.sab.size());
    return sizes;
}

// The stream is returned positioned at its end. Reading goes through the function below, which
// rewinds first and so can use one stream many times.
KaSmartPtr<KaMemoryStream> streamOf(const std::string& bytes)
{
    auto in = KaMemoryStream::createNew();
    in->putBytes(bytes.data(), bytes.size());
    return in;
}

void read(ACIS::File& file, KaMemoryStream& in)
{
    in.rewind();
    file.SatIn(&in, nullptr, true);
}

void write(ACIS::File& file, int word)
{
    auto out = KaMemoryStream::createNew();
    file.SatOut(out.get(), word, true);
}

// Steps the host round the edges of every vertex, as it does to find a vertex's neighbours.
void stepAroundVertices(const ACIS::File& file)
{
    std::size_t steps = 0;
    for (std::int64_t position : file.vertexCache()) {
        const auto* vertex = dynamic_cast<const KaIBrVertex*>(file.GetEntityByIndex(position));
        KaIBrEdge* current = nullptr;
        KaIBrEdge* first = vertex->next(nullptr, current);
        // The comma expression advances current and then compares it with the first edge, so the
        // walk ends when it comes round again. Four edges count as three steps, and a vertex with
        // no first edge is passed over.
        for (current = nullptr; first && (vertex->next(first, current), current != first);)
            ++steps;
    }
    benchmark::DoNotOptimize(steps);
}

// The same grid cut into bodies of 10 x 10 faces, merged into one model.
std::string bodiesOf(int count)
{
    constexpr int kBodySide = 10;
    const std::string one = GridModel(kBodySide, kBodySide).text();
    ACIS::File merged;
    read(merged, *streamOf(one));
    // The array holds bare pointers, so this vector owns the files and keeps them alive through
    // the merge and the writing.
    std::vector<std::unique_ptr<ACIS::File>> others;
    KaArray<ACIS::File*> list;
    // Starts at 1 because the merged model already contains the first body: a count of 500 appends
    // 499 more.
    for (int i = 1; i < count; ++i) {
        others.push_back(std::make_unique<ACIS::File>());
        read(*others.back(), *streamOf(one));
        list.push_back(others.back().get());
    }
    merged.appendFiles(list, false);
    auto out = KaMemoryStream::createNew();
    merged.SatOut(out.get(), 700, true);
    std::string text(out->length(), '\0');
    out->rewind();
    out->getBytes(text.data(), text.size());
    return text;
}

double splitTime(int bodies)
{
    ACIS::File file;
    read(file, *streamOf(bodiesOf(bodies)));
    // The merged model is built and read before the clock starts. The parts belong to the caller,
    // and deleting them is timed along with the split.
    return bench::seconds([&] {
        KaArray<ACIS::File*> parts;
        file.ExplodeToBodies(parts);
        for (ACIS::File* part : parts)
            delete part;
    });
}

// The jobs timed on each model.
enum JobKind { kRead, kReadSab, kWrite, kAudit, kWalk, kVertexSteps, kJobKinds };

// The jobs capture this object's address, so it must stay in place and outlive them.
class Model {
public:
    explicit Model(const Sizes& sizes) : text_(streamOf(sizes.text)), sab_(streamOf(sizes.sab))
    {
        // Every job but the two reads works on this model, so it has to be loaded before any job
        // runs.
        read(file_, *text_);
    }

    // Reading into the File again leaves it as it was: the later jobs find the model read as text.
    std::array<bench::Job, kJobKinds> jobs()
    {
        // The entries must follow the order of JobKind, because results are looked up by that
        // value. The binary form is read into a file of its own and leaves the model read from
        // text alone.
        return {[this] { read(file_, *text_); },
                [this] { read(sabFile_, *sab_); },
                [this] { write(file_, 700); },
                [this] { file_.audit(&sink_); },
                [this] { file_.CachedEdgesFacesIndex(); },
                [this] { stepAroundVertices(file_); }};
    }

private:
    ACIS::File file_, sabFile_;
    KaSmartPtr<KaMemoryStream> text_, sab_;
    test::RecordingSink sink_;
};

} // namespace

int main()
{
    constexpr int kLargeSide = 224; // about 50,000 faces
    constexpr int kSmallSide = 71;  // about 5,000 faces
    const Sizes large = modelOf(kLargeSide);
    const Sizes small = modelOf(kSmallSide);
    Model bigModel(large), littleModel(small);
    // The floor first, then each job on the large model followed by the same job on the small one.
    std::vector<bench::Timed> jobs{{[&] { floorOf(large.text); }}};
    const auto bigJobs = bigModel.jobs(), littleJobs = littleModel.jobs();
    // Index 0 is the floor, and each kind adds a large and then a small job. The lookups below
    // rely on this: kAudit is 3, so its times are at 7 and 8.
    for (int kind = 0; kind < kJobKinds; ++kind) {
        jobs.push_back({bigJobs[kind]});
        jobs.push_back({littleJobs[kind]});
    }
    const std::vector<double> times = bench::secondsByTurns(jobs);
    const auto big = [&](JobKind kind) { return times[1 + 2 * kind]; };
    const auto little = [&](JobKind kind) { return times[2 + 2 * kind]; };
    const double floorTime = times[0];
    bench::report("sat read text", big(kRead) / floorTime, 4);
    bench::report("sat write text", big(kWrite) / floorTime, 5);
    bench::report("sat read SAB against text", big(kReadSab) / big(kRead), 1);
    const auto text = streamOf(large.text);
    // The text stream is made outside and the file inside, so the peak is that of the model and
    // the reading. Dividing by the size of the text gives bytes of memory for each byte read.
    const double peak = bench::peakBytes([&] {
        ACIS::File file;
        read(file, *text);
    });
    bench::report("sat read peak memory", peak / static_cast<double>(large.text.size()), 6);
    // The grids have 224 * 224 = 50,176 and 71 * 71 = 5,041 faces, so linear work gives a ratio
    // near 10, and the bound of 15 leaves some room above it.
    bench::report("sat read 10x", big(kRead) / little(kRead), 15);
    bench::report("sat audit 10x", big(kAudit) / little(kAudit), 15);
    bench::report("sat walk 10x", big(kWalk) / little(kWalk), 15);
    bench::report("sat write 10x", big(kWrite) / little(kWrite), 15);
    bench::report("sat vertex steps 10x", big(kVertexSteps) / little(kVertexSteps), 15);
    constexpr int kManyBodies = 500; // 50,000 faces
    // Compares 500 bodies with 50, each of 100 faces, so the number of bodies grows while their
    // size stays the same.
    bench::report("sat split 10x", splitTime(kManyBodies) / splitTime(kManyBodies / 10), 15);
}
