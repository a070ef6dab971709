#include "host/drawing/KaApcAtom.h"

#include <thread>
#include <vector>

void KaApcAtom::apcEntryPoint(KaRxObject*)
{
    apcEntryPoint(0L);
}

void kaRunApcAtom(KaApcAtom& atom, int threads)
{
    std::vector<std::jthread> running;
    for (int i = 1; i < threads; ++i)
        running.emplace_back([&atom] { atom.apcEntryPoint(0L); });
    atom.apcEntryPoint(0L);
}
