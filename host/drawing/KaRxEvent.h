#pragma once

class KaDbDatabase;

/// Receives the host's notices about drawings being opened. Every callback does nothing unless
/// overridden; callbacks run on the thread that fires the notice.
class KaRxEventReactor {
public:
    virtual ~KaRxEventReactor();
    /// A drawing was opened with its objects left unloaded.
    virtual void partialOpenNotice(KaDbDatabase* database);
    /// A drawing has been read in full and is ready for use.
    virtual void initialDwgFileOpenComplete(KaDbDatabase* database);
};

/// The host's one source of open notices. Reactors are not owned and must be removed before they go.
/// Thread-safe; a notice reaches the reactors registered when it is fired, in the order they were added.
class KaRxEventImpl {
public:
    /// A reactor added twice is notified once.
    static void addReactor(KaRxEventReactor* reactor);
    static void removeReactor(KaRxEventReactor* reactor);

    static void fire_partialOpenNotice(KaDbDatabase* database);
    static void fire_initialDwgFileOpenComplete(KaDbDatabase* database);
};
