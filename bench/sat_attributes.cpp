// Speed of colouring every face and edge of a model, on generated shells of faces with one edge each.

#include "bench/support/Ratio.h"

#include "host/root/KaMemoryStream.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <stdexcept>
#include <string>

namespace {

// One shell of `faces` faces at version 700, each bounded by a loop of one closed edge on one vertex.
std::string shellOf(int faces)
{
    constexpr int kFirstFace = 3;
    constexpr int kFaceRecords = 6; // face, loop, coedge, edge, vertex, point
    std::string text = "700 0 1 0 \n@3 gen @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n1 1e-06 1e-10 \n"
                       "body $-1 -1 $-1 $1 $-1 $-1 #\nlump $-1 -1 $-1 $-1 $2 $0 #\n"
                       "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n";
    const auto ref = [](int record) { return " $" + std::to_string(record); };
    for (int f = 0; f < faces; ++f) {
        const int face = kFirstFace + f * kFaceRecords;
        const std::string next = f + 1 < faces ? ref(face + kFaceRecords) : " $-1";
        text += "face $-1 -1 $-1" + next + ref(face + 1) + " $2 $-1 $-1 forward single #\n";
        text += "loop $-1 -1 $-1 $-1" + ref(face + 2) + ref(face) + " #\n";
        text += "coedge $-1 -1 $-1" + ref(face + 2) + ref(face + 2) + " $-1" + ref(face + 3) + " forward" +
                ref(face + 1) + " $-1 #\n";
        text += "edge $-1 -1 $-1" + ref(face + 4) + " 0" + ref(face + 4) + " 1" + ref(face + 2) +
                " $-1 forward @7 unknown #\n";
        text += "vertex $-1 -1 $-1" + ref(face + 3) + ref(face + 5) + " #\n";
        text += "point $-1 -1 $-1 " + std::to_string(f) + " 0 0 #\n";
    }
    return text + "End-of-ACIS-data\n";
}

double colouringTime(int faces)
{
    const std::string text = shellOf(faces);
    auto in = KaMemoryStream::createNew();
    in->putBytes(text.data(), text.size());
    ACIS::File file;
    const auto prepare = [&] {
        in->rewind();
        if (!file.SatIn(in.get(), nullptr, true))
            throw std::runtime_error("the generated model does not read");
    };
    return bench::seconds([&] { file.SetColor(0xFF8000, 3, ACIS::kAllColors, false); }, prepare);
}

} // namespace

int main()
{
    constexpr int kLarge = 50000;
    constexpr int kSmall = 5000;
    const double large = colouringTime(kLarge), small = colouringTime(kSmall);
    bench::report("sat colour faces 10x", large / small, 15);
}
