#include "host/design/KaDgView.h"

#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgLevelMask, KaDgElement);
KA_DEFINE_CLASS(KaDgView, KaDgElement);
KA_DEFINE_CLASS(KaDgViewGroup, KaDgElement);

void KaDgLevelMask::setLevelIsVisible(unsigned level, bool visible)
{
    if (level >= kLevelCount)
        kaThrowInvalidIndex();
    const std::uint64_t bit = std::uint64_t{1} << level;
    visible_ = visible ? visible_ | bit : visible_ & ~bit;
}

bool KaDgLevelMask::getLevelIsVisible(unsigned level) const
{
    if (level >= kLevelCount)
        kaThrowInvalidIndex();
    return (visible_ >> level & 1) != 0;
}

KaDgLevelMask_over_3_3::KaDgLevelMask_over_3_3(KaSmartPtr<KaDgLevelMask> mask) : mask_(std::move(mask))
{
    if (!mask_)
        throw KaError(eInvalidInput);
}
