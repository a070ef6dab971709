#pragma once

#include <memory>

/// The host's shared owner of an object that is not reference-counted itself.
template <class T>
using KaSharedPtr = std::shared_ptr<T>;
