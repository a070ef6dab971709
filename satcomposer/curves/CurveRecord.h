#pragma once

#include "satcomposer/core/Straight.h"

#include <utility>

namespace ACIS {

/// A curve record that embeds one definition of its kind; its name is the definition's and "-curve".
template <class Definition, RecordKind Kind, int Type>
class CurveRecord : public Curve {
public:
    template <class... Args>
    explicit CurveRecord(File* file, Args&&... args)
        : Curve(file), definition_(file, std::forward<Args>(args)...)
    {
        kind_ = Kind;
    }
    static bool classof(RecordKind k) { return k == Kind; }

    KaAnsiString GetName(long version) const override { return definition_.GetName(version) + "-curve"; }
    void ChangeOwner(File* file) override
    {
        Curve::ChangeOwner(file);
        definition_.ChangeOwner(file);
    }
    Definition* GetDef() override { return &definition_; }
    const Definition* GetDef() const override { return &definition_; }
    int GetType() const override { return Type; }

private:
    Definition definition_;
};

} // namespace ACIS
