#include "host/drawing/KaEdCommand.h"

#include <algorithm>
#include <sstream>

KA_DEFINE_CLASS(KaEdCommand, KaRxObject);
KA_DEFINE_CLASS(KaEdCommandContext, KaRxObject);
KA_DEFINE_CLASS(KaDbCommandContext, KaEdCommandContext);

void KaEdCommandStack::addCommand(KaEdCommand* command)
{
    if (!command)
        throw KaError(eInvalidInput, L"No command");
    for (const auto& present : commands_) {
        if (present->groupName() == command->groupName() && present->globalName() == command->globalName())
            throw KaError(eDuplicateKey);
    }
    commands_.emplace_back(command);
}

void KaEdCommandStack::removeCmd(const KaString& group, const KaString& globalName)
{
    const auto found = std::find_if(commands_.begin(), commands_.end(), [&](const auto& command) {
        return command->groupName() == group && command->globalName() == globalName;
    });
    if (found == commands_.end())
        throw KaError(eNotRegistered);
    commands_.erase(found);
}

KaEdCommand* KaEdCommandStack::lookupCmd(const KaString& globalName) const
{
    for (const auto& command : commands_) {
        if (command->globalName() == globalName)
            return command.get();
    }
    return nullptr;
}

KaEdCommandStack* kaedRegCmds()
{
    static KaEdCommandStack stack;
    return &stack;
}

KaString KaEdUserIO::answer(const KaString& prompt, const KaString& keywords)
{
    prompts_.push_back(prompt);
    if (answers_.empty())
        throw KaError(eInvalidInput, L"The prompt was cancelled");
    KaString given = std::move(answers_.front());
    answers_.pop_front();
    std::wistringstream words{std::wstring(keywords.c_str())};
    std::wstring word;
    for (int index = 0; words >> word; ++index) {
        if (given == KaString(word))
            throw KaEdKeyword(index);
    }
    return given;
}

KaString KaEdUserIO::getFilePath(const KaString& prompt, int, const KaString&, const KaString&,
                                 const KaString&, const KaString&, const KaString& keywords)
{
    return answer(prompt, keywords);
}

KaString KaEdUserIO::getString(const KaString& prompt, int, const KaString&, const KaString& keywords)
{
    return answer(prompt, keywords);
}
