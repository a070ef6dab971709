#include "hv/schema/KaHvObjectConvertor.h"

#include "host/root/KaMemoryStream.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/schema/FieldValue.h"

KA_DEFINE_CLASS(KaHvObjectConvertor, KaRxObject);

namespace {

[[noreturn]] void unpaired()
{
    throw KaError(eInvalidInput, L"The stored layout cannot be converted");
}

// One phase of a conversion: the current layout `actual` against the stored one `old`.
class ConversionWalk {
public:
    ConversionWalk(KaHvBinarySchemaIteratorImpl& actual, KaHvBinarySchemaIteratorImpl& old,
                   KaDwgR21FileSplitStream& in, KaDwgR21FileSplitStream& out)
        : actual_(actual), old_(old), in_(in), out_(out)
    {}

    void run()
    {
        while (!(actual_.done() && old_.done())) {
            if (actual_.done() != old_.done() || actual_.stackDepth() != old_.stackDepth())
                unpaired();
            round();
        }
    }

private:
    void round()
    {
        const KaHv::TypesEnum a = actual_.currentElementType(), o = old_.currentElementType();
        if (!carriesValue(a) && !carriesValue(o)) {
            if (a != o)
                unpaired();
            actual_.step();
            old_.step();
            return;
        }
        // What the stored layout had dropped already is in neither stream.
        if (carriesValue(o) && old_.isDeleted()) {
            old_.skipFilterData();
            old_.step();
            return;
        }
        if (a == o && actual_.currentElementNameText() == old_.currentElementNameText())
            return copyValue(!actual_.isDeleted());
        if (carriesValue(a) && actual_.isDeleted()) {
            actual_.skipFilterData();
            actual_.step();
            return;
        }
        if (carriesValue(a) && actual_.versionForm() == 1)
            return writeDefault();
        unpaired();
    }

    void copyValue(bool keep)
    {
        prepareField(actual_, actualValue_);
        prepareField(old_, value_);
        readField(in_, value_);
        feedField(old_, value_);
        feedField(actual_, value_);
        if (keep)
            writeField(out_, value_);
        actual_.step();
        old_.step();
    }

    void writeDefault()
    {
        prepareField(actual_, value_);
        // A default's byte count comes from the stored values; more than they hold is no layout.
        if (value_.type == KaHv::kBytes && value_.length > bitsLeft(in_) / 8)
            unpaired();
        actual_.readDefault(value_);
        feedField(actual_, value_);
        writeField(out_, value_);
        actual_.step();
    }

    KaHvBinarySchemaIteratorImpl& actual_;
    KaHvBinarySchemaIteratorImpl& old_;
    KaDwgR21FileSplitStream& in_;
    KaDwgR21FileSplitStream& out_;
    FieldValue value_, actualValue_;
};

} // namespace

KaSmartPtr<KaStreamBuf>
KaHvObjectConvertor::convertToActual(KaStreamBuf* stream, const KaArray<KaSmartPtr<KaStreamBuf>>& oldSchemes,
                                     KaDbHostAppServices* services)
{
    auto stored = kaCreate<SchemaManagerImpl>();
    for (const KaSmartPtr<KaStreamBuf>& scheme : oldSchemes)
        stored->addScheme(scheme);
    KaHvBinarySchemaIteratorImpl actual, old;
    old.setSchemaManager(stored);
    actual.setReportVersions(true);
    old.setReportVersions(true);

    KaCalcDiffFiler in, out;
    KaBinaryData buffer, data, strings, ids;
    const KaAnsiString name = initHvFiler(in, buffer, stream, nullptr, false);
    out.openW(data, strings, ids, nullptr);
    const bool flag = in.rdBool();
    out.wrInt16(std::int16_t(name.size()));
    out.wrBytes(name.data(), std::uint32_t(name.size()));
    out.wrBool(flag);
    // A stream filed without the undo flag carries a marker byte before its extended data.
    if (!flag)
        out.wrUInt8(in.rdUInt8());
    for (const KaAnsiString& phase : {KaAnsiString("KaExtendedData"), name}) {
        in.separateIds(phase == name);
        out.separateIds(phase == name);
        actual.init(phase, services);
        old.init(phase, services);
        actual.step();
        old.step();
        ConversionWalk(actual, old, in, out).run();
    }
    if (bitsLeft(in) != 0)
        unpaired();
    out.close();
    std::vector<std::uint8_t> bytes(kSplitValueSize + data.size());
    halvex::storeLittle<std::uint64_t>(bytes.data(), out.splitValue());
    std::copy(data.begin(), data.end(), bytes.begin() + std::ptrdiff_t(kSplitValueSize));
    return KaMemoryStream::createNew(std::move(bytes));
}
