#pragma once

#include "host/root/KaArray.h"
#include "hv/revision/KaHvStorage.h"

/// The common ancestor of two commits by a breadth-first search from both, side `first` expanding
/// first in every round; false when they share none. Each given path gets the commits from the base to
/// its own start, oldest first. Reads commits through `storage`; every commit is visited once. A missing
/// or damaged commit throws the storage's `KaError`. Under the storage's rules for threads.
bool findMergeBase(KaHvStorage* storage, const KaHvDigest& first, const KaHvDigest& second, KaHvDigest& base,
                   KaArray<KaHvDigest>* firstPath, KaArray<KaHvDigest>* secondPath);

/// Whether `ancestor` is `commit` or reached from it through parents; every commit is visited once.
bool isAncestor(KaHvStorage& storage, const KaHvDigest& ancestor, const KaHvDigest& commit);
