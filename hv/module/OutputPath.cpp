/*
 * Builds an output path in one pass over the pattern, copying plain characters and replacing
 * directives itself; the inserted handle text is not scanned again.
 */
#include "hv/module/OutputPath.h"

#include "host/root/KaError.h"

KaString KaHv::outputPath(const KaString& pattern, const std::optional<KaString>& handle)
{
    // Without a handle the pattern has nothing to give a directive, "%%" included.
    if (!handle && pattern.find(L'%') != KaString::npos)
        throw KaError_InvalidIndex();
    KaString path;
    bool substituted = false;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != L'%') {
            path.push_back(pattern[at]);
            continue;
        }
        const std::wstring_view rest = std::wstring_view(pattern).substr(at + 1);
        if (rest.starts_with(L"%")) {
            path.push_back(L'%');
            at += 1;
            continue;
        }
        // Counts the characters behind the "%", with 0 for anything unknown, a "%" at the very end
        // included. For "%ls" at index 3 the length is 2, so `at` becomes 5 and the loop goes on
        // at 6.
        const std::size_t length = rest.starts_with(L"s") ? 1 : rest.starts_with(L"ls") ? 2 : 0;
        if (length == 0 || substituted)
            throw KaError(eInvalidInput, L"The path holds a directive other than one %s");
        path += *handle;
        substituted = true;
        at += length;
    }
    return path;
}
