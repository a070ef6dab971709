#pragma once

#include "Example.h"
#include "satcomposer/core/SCError.h"

#include <stdexcept>
#include <string>

/// `runExample` for the solid-model examples: an error of the library, such as a damaged model met
/// half-way through a walk, is one line with its code and text, and status 1.
template <class Work>
int runSatExample(CLI::App& app, int argc, char** argv, Work work)
{
    return runExample(app, argc, argv, [&] {
        try {
            work();
        } catch (const ACIS::SCException& error) {
            const char* text = ACIS::errorDescription(error.code);
            throw std::runtime_error("library error " + std::to_string(error.code) +
                                     (text ? std::string(": ") + text : ""));
        }
    });
}
