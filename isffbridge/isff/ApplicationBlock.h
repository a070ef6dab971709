#pragma once

#include "isffbridge/isff/RecHeader.h"

#include <array>

class I_dgMicroStationTCB : public I_dgEntity {
public:
    struct EXT_VIEW {
        std::uint32_t value = 0;
        std::uint16_t word1 = 0, word2 = 0;
        double doubles[5] = {};
    };
    /// The application control block whole; the names say only where each value is stored.
    struct MSTCB {
        double designValueA = 0, designValueB = 0;
        EXT_VIEW views[8];
        unsigned valueC = 0;
        KaString name1;
        double valueD = 0;
        KaString name2;
        int valueE = 0;
        double valueF = 0, valueG = 0;
        int valueH = 0;
        KaString name3;
        double valueI = 0;
        KaString name4;
        std::uint16_t valuesJ[4] = {};
        KaString text;
        std::uint16_t valueK = 0, valueL = 0;
    };

    virtual void GetMSTCB(MSTCB& block) const = 0;
    /// A name longer than six characters leaves that name as it was.
    virtual void SetMSTCB(const MSTCB& block) = 0;
};

/// The application control block (type 66, level 9). Every value is kept as read and written back.
class CIsffMicroStationTCB : public CDispHeader, public I_dgMicroStationTCB {
public:
    explicit CIsffMicroStationTCB(const CRecHeader& header) : CDispHeader(header) {}

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffMicroStationTCB*>(this); }
    void GetMSTCB(MSTCB& block) const override;
    void SetMSTCB(const MSTCB& block) override;

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffMicroStationTCB(*this); }

private:
    /// An extended view as stored: 120 bytes.
    struct CExtViewInfo {
        EXT_VIEW view;
        double reservedDouble = 0;
        std::array<std::uint16_t, 32> reservedWords = {};
        /// Whether the second to fifth doubles came from the file or the caller; a new view writes the
        /// format's own values there.
        bool restGiven = false;
    };
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    double designValueA_ = 0, designValueB_ = 0;
    std::array<CExtViewInfo, 8> views_;
    std::uint32_t valueC_ = 0;
    CIsffRad50 name1_;
    double valueD_ = 0;
    CIsffRad50 name2_;
    std::int32_t valueE_ = 0;
    double valueF_ = 0, valueG_ = 0;
    std::int32_t valueH_ = 0;
    CIsffRad50 name3_;
    double valueI_ = 0;
    CIsffRad50 name4_;
    std::uint16_t valuesJ_[4] = {};
    CLimitedString text_{{}, 50};
    std::uint16_t valueK_ = 0, valueL_ = 0;
    /// The bytes after value L up to the linkages.
    KaBinaryData remainder_;
};
