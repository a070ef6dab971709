#pragma once

#include "host/root/KaRxObject.h"

/// A piece of work that the host runs on its threads; several threads may run one atom at once, so an
/// atom guards its own shared state.
class KaApcAtom : public KaRxObject {
public:
    /// Runs the work with `argument` as context; the plain atom runs `apcEntryPoint(0)`.
    virtual void apcEntryPoint(KaRxObject* argument);
    /// The work of one thread; returns when the thread has nothing more to do.
    virtual void apcEntryPoint(long argument) = 0;
};

/// Runs `atom` on `threads` threads (the caller's among them, at least one) and waits for them all.
void kaRunApcAtom(KaApcAtom& atom, int threads);
