#include "host/design/KaDgColorTable.h"

#include "host/design/KaDgDatabase.h"
#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgColorTable, KaDgElement);

KaDgColorTable::KaDgColorTable()
{
    constexpr unsigned kGreenShift = 8, kBlueShift = 16;
    palette_.reserve(kColorCount);
    for (std::uint32_t grey = 0; grey < kColorCount; ++grey)
        palette_.push_back(grey | grey << kGreenShift | grey << kBlueShift);
}

void KaDgColorTable::setPalette(const KaArray<std::uint32_t>& colors)
{
    if (colors.size() != kColorCount)
        throw KaError(eInvalidInput);
    palette_ = colors;
}

std::uint32_t KaDgColorTable::lookupRGB(const KaDgDatabase* database, unsigned index)
{
    KaSmartPtr<KaDgColorTable> table = database ? database->getColorTable() : nullptr;
    if (!table)
        throw KaError(eInvalidInput);
    return table->getPalette()[index];
}
