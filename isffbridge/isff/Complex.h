#pragma once

#include "isffbridge/isff/RecordsList.h"

/// Marks a complex chain or shape; its components are reached through the records list.
class I_dgComplexShape : public I_dgEntity {};

/// A complex chain (12) or complex shape (14): the header of the counted components that follow it.
class CIsffComplexShape : public CDispHeader, public I_dgComplexShape, public CIsffRecordsList {
public:
    /// A new element at level 1, with a database linkage of zeros, as a new one has.
    explicit CIsffComplexShape(KaDgElement::ElementTypes type);
    /// From a header just read. The linkages are those of the file alone.
    explicit CIsffComplexShape(const CRecHeader& header) : CDispHeader(header) {}
    CIsffComplexShape(const CIsffComplexShape& other);

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffComplexShape*>(this); }
    I_dgRecordsList* GetSubRecordsList() const override { return const_cast<CIsffComplexShape*>(this); }

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffComplexShape(*this); }
    NestedBound nestedBound() const override { return {-1, components_}; }

private:
    std::uint16_t components_ = 0;
    /// Words after the count, before the linkages.
    KaBinaryData tail_;
};
