#pragma once

#include "host/root/KaRxObject.h"

#include <map>
#include <mutex>

/// Objects by case-sensitive name. Thread-safe.
class KaRxDictionary : public KaRxObject {
public:
    /// Null when there is none.
    KaRxObjectPtr getAt(const KaString& key) const;
    /// Both answer the object that the key had before.
    KaRxObjectPtr putAt(const KaString& key, KaRxObject* object);
    KaRxObjectPtr remove(const KaString& key);

private:
    mutable std::mutex mutex_;
    std::map<KaString, KaRxObjectPtr> entries_;
};

/// Where modules publish their services.
KaRxDictionary* karxServiceDictionary();
