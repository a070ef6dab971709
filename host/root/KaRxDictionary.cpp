#include "host/root/KaRxDictionary.h"

KaRxObjectPtr KaRxDictionary::getAt(const KaString& key) const
{
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : found->second;
}

KaRxObjectPtr KaRxDictionary::putAt(const KaString& key, KaRxObject* object)
{
    const std::lock_guard lock(mutex_);
    return std::exchange(entries_[key], object);
}

KaRxObjectPtr KaRxDictionary::remove(const KaString& key)
{
    const std::lock_guard lock(mutex_);
    const auto node = entries_.extract(key);
    return node ? node.mapped() : nullptr;
}

KaRxDictionary* karxServiceDictionary()
{
    static auto* const dictionary = new KaRxDictionary;
    return dictionary;
}
