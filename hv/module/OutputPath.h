#pragma once

#include "host/root/KaString.h"

#include <optional>

namespace KaHv {

/// The path of one output file. In `pattern`, "%%" stands for "%", and one "%s" or "%ls" for the handle
/// text. Without a handle, any "%" throws `KaError_InvalidIndex`; with one, any other directive, or
/// a second one, throws `KaError` with `eInvalidInput`: the pattern is the user's, never a format.
KaString outputPath(const KaString& pattern, const std::optional<KaString>& handle);

} // namespace KaHv
