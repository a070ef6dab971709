#include "host/drawing/KaRxEvent.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct Reactors {
    std::mutex mutex;
    std::vector<KaRxEventReactor*> list;
};

Reactors& reactors()
{
    static Reactors registered;
    return registered;
}

// A copy, so that a reactor may add or remove reactors while it is notified.
std::vector<KaRxEventReactor*> snapshot()
{
    Reactors& all = reactors();
    const std::lock_guard lock(all.mutex);
    return all.list;
}

} // namespace

KaRxEventReactor::~KaRxEventReactor() = default;
void KaRxEventReactor::partialOpenNotice(KaDbDatabase*) {}
void KaRxEventReactor::initialDwgFileOpenComplete(KaDbDatabase*) {}

void KaRxEventImpl::addReactor(KaRxEventReactor* reactor)
{
    Reactors& all = reactors();
    const std::lock_guard lock(all.mutex);
    if (reactor && std::find(all.list.begin(), all.list.end(), reactor) == all.list.end())
        all.list.push_back(reactor);
}

void KaRxEventImpl::removeReactor(KaRxEventReactor* reactor)
{
    Reactors& all = reactors();
    const std::lock_guard lock(all.mutex);
    std::erase(all.list, reactor);
}

void KaRxEventImpl::fire_partialOpenNotice(KaDbDatabase* database)
{
    for (KaRxEventReactor* reactor : snapshot())
        reactor->partialOpenNotice(database);
}

void KaRxEventImpl::fire_initialDwgFileOpenComplete(KaDbDatabase* database)
{
    for (KaRxEventReactor* reactor : snapshot())
        reactor->initialDwgFileOpenComplete(database);
}
