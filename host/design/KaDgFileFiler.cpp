#include "host/design/KaDgFileFiler.h"

#include "host/design/KaDgElement.h"
#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgFileFiler, KaRxObject);
KA_DEFINE_CLASS(KaDgCopyFiler, KaDgFileFiler);

void KaDgFileFiler::seek(std::int64_t offset, SeekType from)
{
    const auto base = static_cast<std::int64_t>(from == kSeekFromStart     ? 0
                                                : from == kSeekFromCurrent ? position_
                                                                           : written_.size());
    const std::int64_t target = base + offset;
    if (target < 0 || target > static_cast<std::int64_t>(written_.size()))
        kaThrowInvalidIndex();
    position_ = static_cast<std::size_t>(target);
}

void KaDgFileFiler::writeElement(const KaDgElement& element)
{
    written_.resize(position_);
    written_.emplace_back(&element);
    position_ = written_.size();
}

const KaDgElement* KaDgFileFiler::readElement()
{
    return position_ < written_.size() ? written_[position_++].get() : nullptr;
}
