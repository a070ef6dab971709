#pragma once

#include "../Models.h"

#include "satcomposer/core/ISATConverter.h"

#include <string>

namespace test {

/// A model of the given records alone, at `version`, in text.
inline std::string modelOf(std::int64_t version, const std::string& records, int count)
{
    // Counted strings carry their "@" from version 700.
    const std::string at = version >= 700 ? "@" : "";
    return std::to_string(version) + " " + std::to_string(count) + " 0 0 \n" + at + "5 maker " + at +
           "12 ACIS 7.00 NT " + at + "24 Thu Jan 01 00:00:00 2004 \n1 9.9999999999999995e-07 1e-10 \n" +
           records + "End-of-ACIS-data\n";
}

/// The records of a written text model, between the header and the end marker.
inline std::string recordsOf(const std::string& model)
{
    std::size_t start = 0;
    for (int line = 0; line < 3; ++line)
        start = model.find('\n', start) + 1;
    std::string records = model.substr(start, model.rfind("End-of-ACIS-data") - start);
    std::erase(records, '\r');
    return records;
}

/// Reads the text model, writes it in text and through SAB, and answers both texts' records; they must
/// agree with each other.
inline std::string roundTrip(ACIS::File& file, std::int64_t version, const std::string& records, int count)
{
    if (!readModel(file, modelOf(version, records, count)))
        return "not read";
    const std::string text = writeModel(file, static_cast<int>(version));
    ACIS::File binary;
    if (!readModel(binary, writeModel(file, static_cast<int>(version) | kVersionWordBinary)))
        return "SAB not read";
    const std::string again = writeModel(binary, static_cast<int>(version));
    if (recordsOf(again) != recordsOf(text))
        return "SAB differs: " + recordsOf(again);
    return recordsOf(text);
}

} // namespace test
