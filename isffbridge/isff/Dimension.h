#pragma once

#include "isffbridge/isff/AssocPoint.h"
#include "isffbridge/isff/RecHeader.h"

#include <array>
#include <utility>
#include <vector>

class I_dgDimension : public I_dgEntity {
public:
    /// The dimension kinds; other values name no kind and are carried.
    enum TYPE : unsigned char {
        kSizeArrows = 1,
        kSizeStrokes = 2,
        kLocateSingle = 3,
        kLocateStacked = 4,
        kAngleSize = 5,
        kArcSize = 6,
        kAngleLocation = 7,
        kArcLocation = 8,
        kAngleLines = 9,
        kRadius = 11,
        kDiameter = 12,
        kDiameterParallel = 13,
        kDiameterPerpendicular = 14,
        kCustomLinear = 15,
        kOrdinate = 16,
        kRadiusExtended = 17,
        kDiameterExtended = 18,
        kCenterMark = 19,
        kAngleAxisX = 50,
        kAngleAxisY = 51,
        kLabelLine = 52,
        kNote = 53,
    };
    using ACCURACY = unsigned char;
    /// Spread over the three stored flag words; bits 24 and 58-63 are not stored.
    using FLAGS = std::uint64_t;
    /// Bits 0-1 coordinate mode, 2-7 custom texts 0-5 present, 8 and 9 two flags, 10-12 justification.
    using POINT_FLAGS = std::uint32_t;
    enum CUST_TERM_TYPE : std::uint32_t {
        kTermDefault = 0,
        kTermSymbol = 1,
        kTermCell = 2,
        kTermScaledCell = 3
    };

    struct PARAM_GEOMETRY {
        double witnessOffset = 0, witnessExtend = 0, textLift = 0.5, textMargin = 0.5, margin = 0;
        double terminatorWidth = 0, terminatorHeight = 0, stackOffset = 0, centerSize = 0;
    };
    struct TEXT_SETTINGS {
        double width = 0, height = 0;
        unsigned char font = 0, colour = 0;
        std::uint32_t flags = 0;
    };
    struct CUSTOM_STRINGS {
        KaString strings[6];
    };
    struct OPTIONS { // NOLINT(bugprone-reserved-identifier): the compiler names its array-copy index so
        struct CUSTOM_SYMB {
            unsigned char bytes[2] = {};
            KaString name;
        };
        struct CUSTOM_TERM {
            CUST_TERM_TYPE type = kTermDefault;
            /// A cell's name with a terminating zero, or the symbol in bytes 0-1 (and as read, 2-3).
            unsigned char data[8] = {};
        };
        unsigned char prefixSuffix[4] = {};
        std::uint16_t present = 0;
        std::uint16_t termSymbWord = 0;
        std::uint32_t termSymb = 0;
        double tolerance[6] = {};
        unsigned char toleranceBytes[3] = {};
        CUSTOM_SYMB first, second;
        unsigned char kind7[2] = {};
        CUSTOM_TERM terms[4];
        std::int32_t kind9Values[2] = {};
        KaString kind9Texts[2];
    };
    /// The option kinds by their present bits.
    enum : std::uint16_t {
        kTolerance = 0x001,
        kFirstSymbol = 0x002,
        kSecondSymbol = 0x004,
        kFirstName = 0x008,
        kSecondName = 0x010,
        kKind7 = 0x020,
        kPrefixSuffix = 0x040,
        kTermSymbology = 0x080,
        kTerminators = 0x100,
        kKind9 = 0x200,
    };

    virtual void GetTextSettings(TEXT_SETTINGS& settings) const = 0;
    virtual void SetTextSettings(const TEXT_SETTINGS& settings) = 0;
    // The point operations throw `KaError_InvalidIndex` for an index outside the points.
    virtual const HN_VERTEX_A& GetPointAt(int i, POINT_FLAGS& flags) const = 0;
    virtual void SetPointAt(int i, const HN_VERTEX_A& vertex, POINT_FLAGS flags) = 0;
    virtual void GetCustomTextStringsAt(int i, CUSTOM_STRINGS& strings) const = 0;
    /// Stores all six; which are present stays as it was.
    virtual void SetCustomTextStringsAt(int i, const CUSTOM_STRINGS& strings) = 0;
    virtual TYPE GetDimensionType() const = 0;
    virtual void SetDimensionType(TYPE type) = 0;
    virtual double GetOffsetToDimLineAt(int i) const = 0;
    virtual const PARAM_GEOMETRY& GetParamGeometry() const = 0;
    virtual void SetParamGeometry(const PARAM_GEOMETRY& geometry) = 0;
    virtual DG_LINE_SYMB GetExtLineSymb() const = 0;
    virtual int GetPointsCount() const = 0;
    virtual void SetPointsCount(int count) = 0;
    virtual DG_TRANSFORM& GetRotationMatrix() = 0;
    virtual double GetUnitsScaleFactor() const = 0;
    virtual KaString GetSecondaryLabel() const = 0;
    virtual void SetSecondaryLabel(const KaString& label) = 0;
    virtual int GetViewIndex() const = 0;
    virtual void SetViewIndex(int index) = 0;
    virtual void SetOffsetToDimLineAt(int i, double offset) = 0;
    virtual void SetExtLineSymb(DG_LINE_SYMB symbology) = 0;
    virtual void SetRotationMatrix(const DG_TRANSFORM* rotation) = 0;
    virtual void SetUnitsScaleFactor(double factor) = 0;
    virtual FLAGS GetFlags() const = 0;
    virtual void SetFlags(FLAGS flags) = 0;
    virtual ACCURACY GetPrimaryAccuracy() const = 0;
    virtual void SetPrimaryAccuracy(ACCURACY accuracy) = 0;
    virtual ACCURACY GetSecondaryAccuracy() const = 0;
    virtual void SetSecondaryAccuracy(ACCURACY accuracy) = 0;
    virtual void GetOptions(OPTIONS& options) const = 0;
    /// Stores the parts whose present bits are set, but the values of kind 9, which stay as they were.
    virtual void SetOptions(const OPTIONS& options) = 0;
    virtual bool is3dDimension() = 0;
};

/// A dimension (33): points with offsets and custom texts, text settings, flags, geometry, a rotation
/// and option blocks, in one element.
class CIsffDimension : public CDispHeader, public I_dgDimension {
public:
    struct DimPoint {
        /// The point's flag word: bits 0-1 the coordinate mode, 4 and 5 two flags, 8-13 custom text k
        /// present, and the text justification in bits 6-7 and 14.
        struct Flags {
            std::uint16_t word = 0;
            Flags(std::uint16_t value = 0) : word(value) {} // NOLINT(google-explicit-constructor)
            operator std::uint16_t() const { return word; } // NOLINT(google-explicit-constructor)
            /// 0 to 4; any other code leaves the word unchanged.
            void setTextJustification(unsigned code);
            unsigned textJustification() const;
        };
        HN_VERTEX_A vertex;
        double offset = 0;
        std::uint16_t textOffset = 0xFFFF;
        Flags flags;
    };
    struct CDimText {
        KaString strings[6];
    };
    /// The option blocks as stored.
    struct _OPTIONS { // NOLINT(bugprone-reserved-identifier): the published name
        std::uint16_t present = 0;
        unsigned char kind3[2] = {}, kind4[2] = {};
        CIsffRad50 name5, name6;
        unsigned char kind7[2] = {};
        unsigned char kind8[4] = {};
        std::uint16_t kind11Word = 0;
        std::uint32_t kind11Value = 0;
        OPTIONS::CUSTOM_TERM terms[4];
        double tolerance[6] = {};
        unsigned char toleranceBytes[3] = {};
        std::int32_t kind9Values[2] = {};
        CLimitedString kind9Texts[2] = {{{}, 2}, {{}, 2}};
    };

    /// A new dimension, on level 1, of element class 3.
    CIsffDimension();
    /// As the reader's dispatch makes it from the header.
    explicit CIsffDimension(const CRecHeader& header);

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffDimension*>(this); }
    bool GetAssocID(AssociationId& id) const override { return id = assocId_, true; }
    void SetAssocID(AssociationId id) override { assocId_ = id; }

    void GetTextSettings(TEXT_SETTINGS& settings) const override;
    void SetTextSettings(const TEXT_SETTINGS& settings) override;
    const HN_VERTEX_A& GetPointAt(int i, POINT_FLAGS& flags) const override;
    void SetPointAt(int i, const HN_VERTEX_A& vertex, POINT_FLAGS flags) override;
    void GetCustomTextStringsAt(int i, CUSTOM_STRINGS& strings) const override;
    void SetCustomTextStringsAt(int i, const CUSTOM_STRINGS& strings) override;
    TYPE GetDimensionType() const override { return static_cast<TYPE>(type_); }
    void SetDimensionType(TYPE type) override { type_ = type; }
    double GetOffsetToDimLineAt(int i) const override;
    const PARAM_GEOMETRY& GetParamGeometry() const override { return geometry_; }
    void SetParamGeometry(const PARAM_GEOMETRY& geometry) override { geometry_ = geometry; }
    DG_LINE_SYMB GetExtLineSymb() const override { return extLineSymb_; }
    int GetPointsCount() const override { return static_cast<int>(points_.size()); }
    void SetPointsCount(int count) override;
    DG_TRANSFORM& GetRotationMatrix() override { return rotation_; }
    double GetUnitsScaleFactor() const override { return unitsScale_; }
    KaString GetSecondaryLabel() const override { return secondaryLabel_.text; }
    void SetSecondaryLabel(const KaString& label) override { secondaryLabel_.text = label; }
    int GetViewIndex() const override { return viewIndex_; }
    void SetViewIndex(int index) override { viewIndex_ = static_cast<std::uint8_t>(index); }
    void SetOffsetToDimLineAt(int i, double offset) override;
    void SetExtLineSymb(DG_LINE_SYMB symbology) override { extLineSymb_ = symbology; }
    void SetRotationMatrix(const DG_TRANSFORM* rotation) override { rotation_ = *rotation; }
    void SetUnitsScaleFactor(double factor) override { unitsScale_ = factor; }
    FLAGS GetFlags() const override;
    void SetFlags(FLAGS flags) override;
    ACCURACY GetPrimaryAccuracy() const override { return primaryAccuracy_; }
    void SetPrimaryAccuracy(ACCURACY accuracy) override { primaryAccuracy_ = accuracy; }
    ACCURACY GetSecondaryAccuracy() const override { return secondaryAccuracy_; }
    void SetSecondaryAccuracy(ACCURACY accuracy) override { secondaryAccuracy_ = accuracy; }
    void GetOptions(OPTIONS& options) const override;
    void SetOptions(const OPTIONS& options) override;
    bool is3dDimension() override { return is3D_ != 0; }

    /// A text offset or text past the string pool, or a vertex linkage short of the points, throw; the
    /// loop then drops the element.
    void read(CIsffStream& stream) override;
    /// Writes the record as held, the values of kind 9 and its linkages included.
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffDimension(*this); }

private:
    DimPoint& point(int i);
    const DimPoint& point(int i) const;
    std::uint32_t stored(int word) const;
    void store(int word, std::uint32_t value);

    /// Answers the points and the option blocks counted.
    std::pair<unsigned, unsigned> readFixed(CIsffStream& stream);
    void readPoints(CIsffStream& stream, unsigned count);
    void readOptions(CIsffStream& stream, unsigned count, std::uint64_t end);
    bool readOption(CIsffStream& stream, unsigned kind, std::size_t size);
    void readTexts(CIsffStream& stream, std::uint64_t end);
    void writeFixed(CIsffOutStream& stream) const;
    void writePoints(CIsffOutStream& stream, std::vector<std::uint8_t>& pool) const;
    void writeOptions(CIsffOutStream& stream) const;
    /// Words 18 on, up to the linkages, as the model writes them.
    void writeBody(CIsffOutStream& stream) const;
    std::vector<std::uint8_t> modelBody(bool is3D) const;
    unsigned optionCount() const;

    double unitsScale_ = 1.0;
    std::uint16_t carriedWord_ = 0;
    std::uint8_t carriedByte_ = 4;
    std::uint8_t type_ = 0;
    std::uint8_t viewIndex_ = 1;
    DG_LINE_SYMB extLineSymb_ = 0;
    CLimitedString secondaryLabel_{{}, 2};
    double textWidth_ = 0;
    double textHeight_ = 0;
    std::uint8_t textFont_ = 0;
    std::uint8_t textColour_ = 0;
    std::uint8_t is3D_ = 0;
    std::uint8_t textFlags_ = 0;
    std::uint8_t carriedTextByte_ = 0;
    std::uint8_t primaryAccuracy_ = 0x82;
    std::uint8_t secondaryAccuracy_ = 0x82;
    std::uint32_t flagsA_ = 0xE1; // a word, held wide to share the flag tables
    PARAM_GEOMETRY geometry_;
    std::uint32_t flagsB_ = 0xA0200000;
    std::uint32_t flagsC_ = 0x02490000;
    AssociationId assocId_ = 0;
    DG_TRANSFORM rotation_;
    /// The stored quaternion of a 3D dimension and the rotation it gave, written back as long as the
    /// rotation is unchanged: a quaternion that is not of unit length does not come back from its matrix.
    std::int32_t storedQuaternion_[4] = {};
    DG_TRANSFORM rotationRead_;
    bool quaternionRead_ = false;
    std::vector<DimPoint> points_;
    std::vector<CDimText> texts_;
    _OPTIONS options_;
    /// Words 18 on as read, and as the model wrote them then, kept only where the two differ (blocks
    /// the model skips or orders otherwise, pool bytes that no text takes): the read words go back
    /// for as long as the model writes what it wrote then.
    std::vector<std::uint8_t> bodyAsRead_, modelAsRead_;
};
