#pragma once

#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"
#include "tests/satcomposer/HostWalks.h"

#include <utility>
#include <vector>

namespace test {

/// Keeps every report and count of an audit. Strict, fixing and checking geometry only when asked.
class RecordingSink final : public ACIS::SCAuditInfo {
public:
    explicit RecordingSink(bool strict = false, bool fix = false, bool geometry = false)
        : strict_(strict), fix_(fix), geometry_(geometry)
    {}

    std::vector<std::pair<KaString, KaString>> reports;
    int found = 0;
    int fixed = 0;

    void printError(const KaString& a, const KaString& b, const KaString&, const KaString&) override
    {
        reports.emplace_back(a, b);
    }
    void errorsFound(int count) override { found += count; }
    void errorsRepaired(int) override {}
    void objectsAudited(int) override {}
    void errorsFixed(int count) override { fixed += count; }
    bool checkGeometry() override { return geometry_; }
    bool fixErrors() override { return fix_; }
    bool isStrict() override { return strict_; }

private:
    bool strict_;
    bool fix_;
    bool geometry_;
};

/// What the fuzzers run on a stream: read, audit, split into bodies and the first face, and write back
/// in the model's own form.
inline void readAuditSplitWrite(KaStreamBuf& stream)
{
    ACIS::File file;
    int word = 0;
    if (!file.SatIn(&stream, &word, true))
        return;
    RecordingSink sink;
    file.audit(&sink);
    walkThroughHost(file);
    KaArray<ACIS::File*> parts;
    try {
        file.ExplodeToBodies(parts);
        if (auto* face = ACIS::entity_cast<ACIS::Face>(file.GetEntBySubId(1, 1)))
            delete file.ExplodeFaceToBody(face);
    } catch (const ACIS::SCException&) {
        // a body whose records do not read back alone
    } catch (const KaError&) {
    }
    for (ACIS::File* part : parts)
        delete part;
    auto out = KaMemoryStream::createNew();
    file.SatOut(out.get(), word & (kVersionMask | kVersionWordBinary), true);
}

} // namespace test
