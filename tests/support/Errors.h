#pragma once

#include "host/root/KaError.h"

namespace test {

/// The code of the `KaError` that `action` throws; `eOk` when it throws none.
template <class Action>
KaResult resultOf(Action action)
{
    try {
        action();
        return eOk;
    } catch (const KaError& error) {
        return error.code();
    }
}

/// The message of the `KaError` that `action` throws; empty when it throws none.
template <class Action>
std::string messageOf(Action action)
{
    try {
        action();
        return {};
    } catch (const KaError& error) {
        return error.what();
    }
}

} // namespace test
