#pragma once

namespace halvex {

/// The deepest recursion that any input may cause.
inline constexpr int kMaxNesting = 256;

} // namespace halvex
