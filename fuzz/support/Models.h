#pragma once

#include "fuzz/support/Input.h"
#include "satcomposer/core/File.h"

namespace fuzz {

/// Reads the input into `file` as a model of any form; false where the reader refuses it.
inline bool readModel(ACIS::File& file, const std::uint8_t* data, std::size_t size)
{
    auto stream = streamOf(data, size);
    int versionWord = 0;
    return file.SatIn(stream.get(), &versionWord, true);
}

} // namespace fuzz
