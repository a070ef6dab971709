/*
 * Collects the names of placed cells and shared cell definitions from nested record lists and
 * makes up short names that are still free. Names pass through folded both when stored and when
 * looked up, so the set holds a single form of each and duplicates vanish.
 */
#include "isffbridge/isff/CellNameMap.h"

#include "isffbridge/isff/Cell.h"

#include "common/Limits.h"

#include <cctype>
#include <cstring>

namespace {

constexpr int kNameLength = 6;

// Keeps the low byte of each character, which leaves ASCII names unchanged.
std::string narrow(const KaString& text)
{
    std::string result;
    for (const wchar_t character : text)
        result.push_back(static_cast<char>(character));
    return result;
}

} // namespace

DPCellNameMap::DPCellNameMap(I_dgRecordsList* list)
{
    if (list)
        AddNamesFromList(list);
}

void DPCellNameMap::AddNamesFromList(I_dgRecordsList* list)
{
    addNames(list, 0);
}

void DPCellNameMap::addNames(I_dgRecordsList* list, int depth)
{
    // Ends the recursion, at records without a list as well as at lists nested too deeply, whose
    // names are left out.
    if (!list || depth > halvex::kMaxNesting)
        return;
    for (unsigned i = 0; i < list->GetCount(); ++i) {
        I_dgRecHeader* record = list->GetRecordAt(i);
        if (!record)
            continue;
        if (const auto* cell = dynamic_cast<const CIsffCellInst*>(record))
            AddCellName(narrow(cell->GetName()).c_str());
        else if (const auto* definition = dynamic_cast<const CIsffSharedCellDef*>(record))
            AddCellName(narrow(definition->GetName()).c_str());
        // Done for every record, named or not, so cells inside a library cell header or a complex
        // shape are found too.
        addNames(record->GetSubRecordsList(), depth + 1);
    }
}

std::string DPCellNameMap::folded(const char* name)
{
    // A stored name is padded with blanks to six characters; a name made here is not.
    std::string result(name);
    // For a name of blanks alone the search gives npos, which min turns into the full length,
    // leaving an empty name.
    result.erase(0, std::min(result.find_first_not_of(' '), result.size()));
    result.erase(result.find_last_not_of(' ') + 1);
    for (char& character : result)
        character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    return result;
}

bool DPCellNameMap::IsCellNamePresent(const char* name) const
{
    return names_.count(folded(name)) != 0;
}

void DPCellNameMap::AddCellName(const char* name)
{
    names_.insert(folded(name));
}

unsigned DPCellNameMap::MapCellNameIndex(char first) const
{
    constexpr unsigned kFirstDigitBucket = 26, kOtherBucket = 36;
    const int upper = std::toupper(static_cast<unsigned char>(first));
    if (upper >= 'A' && upper <= 'Z')
        return static_cast<unsigned>(upper - 'A');
    // "2" gives 26 + 1 = 27 and "9" gives 26 + 8 = 34; nothing maps to 35.
    if (upper >= '0' && upper <= '9')
        return kFirstDigitBucket + (upper <= '1' ? 0 : static_cast<unsigned>(upper - '1'));
    return kOtherBucket;
}

void DPCellNameMap::GenerateTempCellName(const char* name, char* out)
{
    // Names of cells are stored right-aligned, with blanks in front.
    std::string stem(name);
    stem.erase(0, std::min(stem.find_first_not_of(' '), stem.size()));
    stem = stem.substr(0, stem.find(' '));
    unsigned counter = 0;
    unsigned limit = 10;
    // The counter runs on from one length to the next, so no number is tried twice: "ABCDEF" gives
    // ABCDE0 to ABCDE9, then ABCD10. The stem gives way to the digits, which keeps the name within
    // six characters.
    for (int digits = 1; digits <= kNameLength; ++digits, limit *= 10) {
        for (; counter < limit; ++counter) {
            const std::string candidate = stem.substr(0, kNameLength - digits) + std::to_string(counter);
            std::strncpy(out, candidate.c_str(), kNameLength);
            // strncpy adds no terminator when the candidate fills all six places.
            out[kNameLength] = '\0';
            if (!IsCellNamePresent(out)) {
                AddCellName(out);
                return;
            }
        }
    }
}
