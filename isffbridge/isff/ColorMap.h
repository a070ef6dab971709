#pragma once

#include "isffbridge/isff/RecHeader.h"

#include <array>

class I_dgColorMap : public I_dgEntity {
public:
    /// The three colour components in file order.
    struct PaletteEntry {
        std::uint8_t components[3] = {};
        bool operator==(const PaletteEntry&) const = default;
    };

    virtual const PaletteEntry* GetBackground() const = 0;
    virtual const PaletteEntry* GetColors() const = 0;
    /// Changes nothing unless entries `start` to `start + count - 1` all exist. Answers 0.
    virtual int SetColors(int start, int count, const PaletteEntry* entries) = 0;
};

/// The palette of a design (type 5, level 1): 256 colours, entry 0 the background, and a description.
class CIsffColorMap : public CDispHeader, public I_dgColorMap {
public:
    static constexpr std::size_t kColors = 256;

    CIsffColorMap();
    explicit CIsffColorMap(const CRecHeader& header);

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffColorMap*>(this); }
    const PaletteEntry* GetBackground() const override { return palette_.data(); }
    const PaletteEntry* GetColors() const override { return palette_.data(); }
    int SetColors(int start, int count, const PaletteEntry* entries) override;

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffColorMap(*this); }

    /// Word 18: only a colour map whose selector is 0 is the design's.
    std::uint16_t selector() const { return selector_; }
    const KaString& description() const { return description_; }

private:
    std::uint16_t descriptionLength_;
    KaString description_;
    std::uint16_t selector_ = 0;
    /// Bytes after the description, before the linkages.
    KaBinaryData tail_;
    std::array<PaletteEntry, kColors> palette_ = {};
};

class I_dgMSViewsLayout : public I_dgEntity {
public:
    struct RECT {
        std::uint16_t left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const RECT&) const = default;
    };
    static constexpr int kViews = 8;

    virtual const RECT& GetWorkSpaceRect() const = 0;
    /// Throws `KaError_InvalidIndex` outside views 0 to 7.
    virtual const RECT& GetViewRectAt(int index) const = 0;
    virtual void SetWorkSpaceRect(const RECT& rect) = 0;
    virtual void SetViewRectAt(int index, const RECT& rect) = 0;
};

/// The window rectangles of the work space and the eight views (type 66, level 7).
class CIsffMicroStationViews : public CRecHeader, public I_dgMSViewsLayout {
public:
    explicit CIsffMicroStationViews(const CRecHeader& header)
        : CRecHeader(header.headerWord()), header_(header)
    {}

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffMicroStationViews*>(this); }
    const RECT& GetWorkSpaceRect() const override { return workSpace_; }
    const RECT& GetViewRectAt(int index) const override;
    void SetWorkSpaceRect(const RECT& rect) override { workSpace_ = rect; }
    void SetViewRectAt(int index, const RECT& rect) override;

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffMicroStationViews(*this); }

private:
    CDisplayHeaderOnly header_;
    RECT workSpace_;
    std::array<RECT, kViews> views_ = {};
    /// The words after the display header as read, and the rectangles they gave: while the rectangles
    /// are still those, the words go back as they were, with the flags and the second rectangle of
    /// each view that the model does not hold.
    KaBinaryData wordsAsRead_;
    RECT workSpaceAsRead_;
    std::array<RECT, kViews> viewsAsRead_ = {};
};
