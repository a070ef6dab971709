#pragma once

#include "isffbridge/isff/RecHeader.h"

#include <array>
#include <cstdint>

class I_dgViewInfo : public I_dgEntity {
public:
    using FLAGS = std::uint16_t;

    virtual int GetActiveZ() const = 0;
    virtual long GetLevelsDisplayed() const = 0;
    virtual void SetLevelsDisplayed(const long& levels) = 0;
    virtual HN_VERTEX GetViewDelta() const = 0;
    virtual HN_VERTEX GetViewOrigin() const = 0;
    virtual DG_TRANSFORM* GetRotationMatrix() = 0;
    virtual void SetActiveZ(int z) = 0;
    virtual void SetViewDelta(const HN_VERTEX& delta) = 0;
    virtual void SetViewOrigin(const HN_VERTEX& origin) = 0;
    /// Copies the nine values.
    virtual void SetRotationMatrix(DG_TRANSFORM* rotation) = 0;
    virtual void SetFlags(FLAGS flags) = 0;
    virtual FLAGS GetFlags() const = 0;
};

/// One of the nine saved views of a control block: 118 bytes.
class CIsffViewInfo : public I_dgViewInfo {
public:
    int GetActiveZ() const override { return activeZ_; }
    long GetLevelsDisplayed() const override { return static_cast<long>(levels_); }
    void SetLevelsDisplayed(const long& levels) override { levels_ = static_cast<std::uint64_t>(levels); }
    HN_VERTEX GetViewDelta() const override { return delta_; }
    HN_VERTEX GetViewOrigin() const override { return origin_; }
    DG_TRANSFORM* GetRotationMatrix() override { return &rotation_; }
    void SetActiveZ(int z) override { activeZ_ = z; }
    void SetViewDelta(const HN_VERTEX& delta) override { static_cast<HN_VERTEX&>(delta_) = delta; }
    void SetViewOrigin(const HN_VERTEX& origin) override { static_cast<HN_VERTEX&>(origin_) = origin; }
    void SetRotationMatrix(DG_TRANSFORM* rotation) override;
    void SetFlags(FLAGS flags) override { flags_ = flags; }
    FLAGS GetFlags() const override { return flags_; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

private:
    FLAGS flags_ = 0;
    std::uint64_t levels_ = 0;
    CLPoint3D origin_;
    CLPoint3D delta_;
    CTransformation3D rotation_;
    double reservedDouble_ = 0;
    std::int32_t activeZ_ = 0;
};

class I_dgSettings : public I_dgEntity {
public:
    struct UNITS {
        KaString masterName;
        KaString subName;
        long subPerMaster = 0;
        long uorPerSub = 0;
        double value = 0;
    };
    struct GRID_CONFIG {
        std::int32_t value1 = 0;
        std::uint16_t value2 = 0;
        std::uint8_t value3 = 0;
        std::uint8_t value4 = 0;
    };
    /// Values 1 to 29 of the design settings; the names say only where each is stored.
    struct SETTINGS {
        double values1to6[6] = {};
        std::int32_t values7to9[3] = {};
        std::uint8_t value10[4] = {};
        std::uint16_t value11 = 0;
        std::uint8_t value12[4] = {};
        double value13 = 0;
        std::uint64_t value14 = 0;
        std::uint16_t values15to18[4] = {};
        /// The first settings point, the second settings point and the global origin.
        double values19to27[9] = {};
        std::int32_t value28 = 0;
        std::int32_t value29 = 0;
    };

    virtual void Set3D(bool is3D) = 0;
    virtual bool Is3D() const = 0;
    virtual HN_VERTEX GetGlobalOrigin() const = 0;
    virtual void GetUnits(UNITS& units) const = 0;
    virtual void SetUnits(const UNITS& units) = 0;
    /// Always 8, though nine views are stored.
    virtual unsigned GetViewInfoCount() const = 0;
    /// Throws `KaError_InvalidIndex` beyond the ninth view.
    virtual I_dgViewInfo* GetViewInfo(unsigned short index) = 0;
    virtual void SetGlobalOrigin(const HN_VERTEX& origin) = 0;
    virtual void GetSettings(SETTINGS& settings) const = 0;
    virtual void SetSettings(const SETTINGS& settings) = 0;
    virtual void GetGrigConfig(GRID_CONFIG& grid) const = 0;
    virtual void SetGrigConfig(const GRID_CONFIG& grid) = 0;
};

/// The design-file control block: element type 9 at level 8, whose complex bit marks a 3D design.
class CIsffSettings : public CElHeader, public I_dgSettings {
public:
    static constexpr std::size_t kFixedLength = 1264;
    static constexpr std::size_t kDefaultTailLength = 273;

    /// The default control block, with the header word of `header`.
    explicit CIsffSettings(const CRecHeader& header);
    /// The control block that stands in for a leading type-5 level-8 element.
    static std::unique_ptr<CIsffSettings> synthesised(std::uint16_t headerWord);

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffSettings*>(this); }
    I_dgViewInfo* GetViewInfo(unsigned short index) override;
    HN_VERTEX GetGlobalOrigin() const override { return origin_; }
    void GetUnits(UNITS& units) const override;
    void SetUnits(const UNITS& units) override;
    unsigned GetViewInfoCount() const override { return 8; }
    void SetGlobalOrigin(const HN_VERTEX& origin) override;
    void Set3D(bool is3D) override;
    bool Is3D() const override { return isComplex(); }
    void GetSettings(SETTINGS& settings) const override;
    void SetSettings(const SETTINGS& settings) override;
    void GetGrigConfig(GRID_CONFIG& grid) const override;
    void SetGrigConfig(const GRID_CONFIG& grid) override;

    /// Throws `KaError(eBadRecordLength)` for an element shorter than the fixed fields and the last byte.
    void read(CIsffStream& stream) override;
    /// Throws `KaError(eInvalidInput)` for a unit count beyond 32 bits or a value 29 beyond a signed byte.
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffSettings(*this); }

    const KaBinaryData& tail() const { return tail_; }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    std::uint16_t value18_ = 0;
    double unitsValue_ = 0;
    GRID_CONFIG grid_;
    std::array<CIsffViewInfo, 9> views_;
    std::int32_t designValue_ = 0;
    // Held as given: a count that its field cannot hold fails the save rather than being written as
    // another.
    long subPerMaster_ = 0;
    long uorPerSub_ = 0;
    CLimitedString masterName_{{}, 2};
    /// The master unit name as stored.
    CLimitedString masterAsRead_{{}, 2};
    CLimitedString subName_{{}, 2};
    SETTINGS settings_;
    CLPoint3D firstPoint_;
    CLPoint3D secondPoint_;
    CFPoint3D origin_;
    /// The origin's D-floats as stored, and the origin read from them.
    std::array<std::uint8_t, 24> originStored_{};
    HN_VERTEX originAsRead_;
    KaBinaryData tail_;
};
