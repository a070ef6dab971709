#pragma once

#include "satcomposer/core/Entity.h"

namespace ACIS {

/// The part of a record that no class knows: the unknown prefix of its name and every token after the
/// known fields. Owned by its entity.
class UnknownPart final : public BASE_OBJECT {
public:
    UnknownPart(File* file, std::string_view prefix) : BASE_OBJECT(file), prefix_(prefix) {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    const KaAnsiString& GetName() const { return prefix_; }
    void ResolvePointers(bool explode);

    std::int64_t version() const { return version_; }
    /// Subtypes written inside kept tokens take numbers like any other, so that a later back-reference
    /// finds the object it names; every record that keeps tokens of subtypes calls this as it reads and
    /// as it writes them.
    static void numberSubtypes(const File& file, const AUXUnknownDataString& tokens);
    const AUXUnknownDataString& tokens() const { return tokens_; }

private:
    void numberSubtypes() const { numberSubtypes(*GetFile(), tokens_); }

    std::int64_t version_ = 0;
    KaAnsiString prefix_;
    AUXUnknownDataString tokens_;
};

} // namespace ACIS
