#pragma once

#include "satcomposer/core/AUXTransf.h"
#include "satcomposer/core/Entity.h"
#include "satcomposer/core/NamedObjectFactory.h"

#include <memory>
#include <span>

namespace ACIS {

class ConeDef;

/// A map of space that deforms a base curve or surface, written as its kind number and its data. The
/// base data is one transform. The data that read it own it; an unknown kind is reported and is
/// `SCException` 6. One thread at a time, as its File.
class Deformation : public BASE_OBJECT, public NamedObjectFactory<Deformation, long, long> {
public:
    explicit Deformation(File* file) : BASE_OBJECT(file) {}
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    /// The kinds that can be read; a row of kind 0 ends the table.
    static std::span<const Row> FactoryMap();
    /// Reads the kind and the data; an unknown kind is reported and fails with `SCException` 6.
    static std::unique_ptr<Deformation> ReadInline(File* file, AUXStreamIn& in);
    /// Writes the kind and the data.
    static void WriteInline(const Deformation& deformation, AUXStreamOut& out);

    const AUXTransf& transform() const { return transform_; }

private:
    AUXTransf transform_;
};

/// A plane wrapped onto a cylinder: a cone definition, a number and a count after the transform.
class plane_to_cyl final : public Deformation {
public:
    static constexpr long kKind = 3;
    explicit plane_to_cyl(File* file);
    ~plane_to_cyl() override;
    /// `SCException` 1 when it cannot be made.
    static std::unique_ptr<Deformation> Create(File* file);
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    long GetName(long) const override { return kKind; }

private:
    std::unique_ptr<ConeDef> cone_;
    double value_ = 0.0;
    std::int64_t count_ = 0;
};

/// The placeholder of kind 0, with a second transform that it neither reads nor writes. No reader
/// makes one.
class DeformationUnk final : public Deformation {
public:
    explicit DeformationUnk(File* file) : Deformation(file) {}
    long GetName(long) const override { return 0; }

private:
    KaGeMatrix3d second_;
};

} // namespace ACIS
