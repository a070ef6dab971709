/*
 * Reads and writes the application control block and exchanges its values with callers as a plain
 * struct. One layout routine walks the fields in file order for both directions, so the two cannot
 * drift apart. Reserved values and the bytes after the known fields are not part of the struct;
 * they stay in the record, so a caller's change leaves them as they were.
 */
#include "isffbridge/isff/ApplicationBlock.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"

#include <algorithm>
#include <iterator>

namespace {

// What the format puts in the second to fifth doubles of a view.
constexpr double kNewViewRest[4] = {-1.0, 0.0, 0.0, 0.0};

} // namespace

// The order of the io calls is the file format: a field moved or added here shifts everything
// after it, in reading and writing alike.
template <class Archive, class Self>
void CIsffMicroStationTCB::layout(Archive& ar, Self& self)
{
    ar.io(self.designValueA_);
    ar.io(self.designValueB_);
    for (auto& view : self.views_) {
        ar.io(view.view.value);
        ar.io(view.view.word1);
        ar.io(view.view.word2);
        ar.io(view.reservedDouble);
        if constexpr (Archive::kReading) {
            view.restGiven = true;
            for (auto& value : view.view.doubles)
                ar.io(value);
        } else {
            ar.io(view.view.doubles[0]);
            // kNewViewRest begins at the second double, hence i - 1: a new view writes -1.0 for
            // doubles[1] and 0.0 for the other three.
            for (std::size_t i = 1; i < std::size(view.view.doubles); ++i)
                ar.io(view.restGiven ? view.view.doubles[i] : kNewViewRest[i - 1]);
        }
        for (auto& word : view.reservedWords)
            ar.io(word);
    }
    ar.io(self.valueC_);
    ar.io(self.name1_);
    ar.io(self.valueD_);
    ar.io(self.name2_);
    ar.io(self.valueE_);
    ar.io(self.valueF_);
    ar.io(self.valueG_);
    ar.io(self.valueH_);
    ar.io(self.name3_);
    ar.io(self.valueI_);
    ar.io(self.name4_);
    for (auto& value : self.valuesJ_)
        ar.io(value);
    ar.io(self.text_);
    ar.io(self.valueK_);
    ar.io(self.valueL_);
}

void CIsffMicroStationTCB::GetMSTCB(MSTCB& block) const
{
    block.designValueA = designValueA_;
    block.designValueB = designValueB_;
    for (std::size_t i = 0; i < views_.size(); ++i)
        block.views[i] = views_[i].view;
    block.valueC = valueC_;
    block.name1 = name1_.GetString();
    block.valueD = valueD_;
    block.name2 = name2_.GetString();
    block.valueE = valueE_;
    block.valueF = valueF_;
    block.valueG = valueG_;
    block.valueH = valueH_;
    block.name3 = name3_.GetString();
    block.valueI = valueI_;
    block.name4 = name4_.GetString();
    std::copy(std::begin(valuesJ_), std::end(valuesJ_), block.valuesJ);
    block.text = text_.text;
    block.valueK = valueK_;
    block.valueL = valueL_;
}

void CIsffMicroStationTCB::SetMSTCB(const MSTCB& block)
{
    designValueA_ = block.designValueA;
    designValueB_ = block.designValueB;
    for (std::size_t i = 0; i < views_.size(); ++i) {
        CExtViewInfo& view = views_[i];
        const EXT_VIEW& given = block.views[i];
        // Compared before the copy below overwrites the old values. A new view holds zeros, so a
        // block fetched and set back unchanged leaves the flag false and -1.0 is still written; a
        // 5 in doubles[1] sets it, and all four go out as given. Once set, it stays set.
        view.restGiven =
            view.restGiven || !std::equal(given.doubles + 1, std::end(given.doubles), view.view.doubles + 1);
        view.view = given;
    }
    valueC_ = block.valueC;
    name1_.SetString(block.name1);
    valueD_ = block.valueD;
    name2_.SetString(block.name2);
    valueE_ = block.valueE;
    valueF_ = block.valueF;
    valueG_ = block.valueG;
    valueH_ = block.valueH;
    name3_.SetString(block.name3);
    valueI_ = block.valueI;
    name4_.SetString(block.name4);
    std::copy(std::begin(block.valuesJ), std::end(block.valuesJ), valuesJ_);
    text_.text = block.text;
    valueK_ = block.valueK;
    valueL_ = block.valueL;
}

void CIsffMicroStationTCB::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = readDisplayHeader(stream);
    layout(stream, *this);
    // The linkages are read and written as linkages, not as part of the remainder.
    remainder_.resize(bodyEnd > stream.position() ? bodyEnd - stream.position() : 0);
    // Reads as many bytes as the remainder was sized for; a body that ends before the current
    // position gives none instead of a wrapped unsigned difference.
    stream >> remainder_;
}

void CIsffMicroStationTCB::write(CIsffOutStream& stream) const
{
    writeDisplayHeader(stream);
    layout(stream, *this);
    stream << remainder_;
    stream.WriteAttributes(*this);
}
