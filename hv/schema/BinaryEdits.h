#pragma once

#include "host/drawing/KaDwgFileSplitStream.h"

#include <span>
#include <vector>

/// A changed binary value of a difference record: either the whole target value, or a list of edits
/// that turn the base value into it, whichever is shorter. Keeps no state; filers are the caller's.
namespace BinaryEdits {

/// Writes the form code and the value that rebuild `target` from `base`.
void write(KaDwgR21FileSplitStream& out, std::span<const std::uint8_t> base,
           std::span<const std::uint8_t> target);
/// Reads what `write` wrote and rebuilds the target value of `targetLength` bytes into `result`.
/// Operands outside the base or the target, and unknown codes, throw `KaError` "Incorrect recovery".
void apply(KaDwgR21FileSplitStream& record, std::span<const std::uint8_t> base, std::uint32_t targetLength,
           std::vector<std::uint8_t>& result);

} // namespace BinaryEdits
