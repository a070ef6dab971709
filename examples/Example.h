#pragma once

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

/// Parses the arguments and runs `work`. Any failure is one line on standard error and status 1.
template <class Work>
int runExample(CLI::App& app, int argc, char** argv, Work work)
{
    try {
        app.parse(argc, argv);
        work();
        if (!std::cout.flush())
            throw std::runtime_error("cannot write to standard output");
        return 0;
    } catch (const CLI::Success& helpRequest) {
        return app.exit(helpRequest);
    } catch (const std::exception& error) {
        std::cerr << app.get_name() << ": " << error.what() << '\n';
        return 1;
    }
}
