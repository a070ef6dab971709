#pragma once

#include "host/root/KaRxClass.h"

#include <deque>
#include <vector>

class KaDbDatabase;
class KaRxModule;
class KaEdCommandContext;

/// A command that a user runs by its global name.
class KaEdCommand : public KaRxObject {
public:
    KA_DECLARE_CLASS(KaEdCommand);

    virtual KaString groupName() const = 0;
    virtual KaString globalName() const = 0;
    /// The global name, unless the command has one for the user's language.
    virtual KaString localName() const { return globalName(); }
    virtual void execute(KaEdCommandContext* context) = 0;
    /// The module that registered the command; null for the host's own.
    virtual KaRxModule* module() const { return nullptr; }
};

/// The registered commands. The stack holds a reference to each. Commands are added and removed on one
/// thread.
class KaEdCommandStack {
public:
    /// Throws `eDuplicateKey` when the group has a command of that global name.
    void addCommand(KaEdCommand* command);
    /// Throws `eNotRegistered` when there is no such command.
    void removeCmd(const KaString& group, const KaString& globalName);
    /// Null when there is none.
    KaEdCommand* lookupCmd(const KaString& globalName) const;
    std::size_t size() const { return commands_.size(); }

private:
    std::vector<KaSmartPtr<KaEdCommand>> commands_;
};

/// The host's command stack.
KaEdCommandStack* kaedRegCmds();

/// Thrown by a prompt when the user typed one of its keywords instead of an answer.
class KaEdKeyword : public KaError {
public:
    explicit KaEdKeyword(int index) : KaError(KaString(L"A keyword was given")), index_(index) {}
    /// The keyword's position among the prompt's keywords, from 0.
    int keywordIndex() const { return index_; }

private:
    int index_;
};

/// The prompts of a command, answered from a list that the caller gives beforehand.
///
/// An answer that is, exactly, one of the prompt's blank-separated keywords raises `KaEdKeyword`. A
/// prompt when no answer is left is a cancelled prompt: `KaError` with `eInvalidInput`. Every prompt is
/// kept, in order, for the caller to see.
class KaEdUserIO {
public:
    void addAnswer(KaString answer) { answers_.push_back(std::move(answer)); }
    const std::vector<KaString>& prompts() const { return prompts_; }

    KaString getFilePath(const KaString& prompt, int options, const KaString& caption,
                         const KaString& defaultExtension, const KaString& defaultName,
                         const KaString& filter, const KaString& keywords);
    KaString getString(const KaString& prompt, int options, const KaString& defaultValue,
                       const KaString& keywords);

private:
    KaString answer(const KaString& prompt, const KaString& keywords);

    std::deque<KaString> answers_;
    std::vector<KaString> prompts_;
};

/// What a command is run with.
class KaEdCommandContext : public KaRxObject {
public:
    KA_DECLARE_CLASS(KaEdCommandContext);
    KaEdUserIO* userIO() { return &io_; }

private:
    KaEdUserIO io_;
};

/// The context of a command that works on a drawing; does not own the database.
class KaDbCommandContext : public KaEdCommandContext {
public:
    KA_DECLARE_CLASS(KaDbCommandContext);
    KaDbCommandContext() = default;
    explicit KaDbCommandContext(KaDbDatabase* database) : database_(database) {}
    KaDbDatabase* database() const { return database_; }

private:
    KaDbDatabase* database_ = nullptr;
};
