#include "satcomposer/core/AUXStreamBuf.h"

#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/NumberText.h"
#include "satcomposer/core/SCError.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace ACIS {

AUXStreamBufKAIn::AUXStreamBufKAIn(KaStreamBuf* stream) : stream_(stream), origin_(stream->tell())
{
    // A block in memory is read where it lies; nothing writes to it while the model is read.
    if (auto* memory = dynamic_cast<KaFlatMemStream*>(stream)) {
        const std::span<const std::uint8_t> block = memory->bytes().subspan(origin_);
        bytes_ = std::string_view(reinterpret_cast<const char*>(block.data()), block.size());
        return;
    }
    owned_.resize(stream->bytesLeft());
    stream->readAt(origin_, owned_.data(), owned_.size());
    bytes_ = owned_;
}

AUXStreamBufKAIn::AUXStreamBufKAIn(std::string_view bytes) : bytes_(bytes) {}

AUXStreamBufKAIn::~AUXStreamBufKAIn()
{
    if (stream_) {
        try {
            stream_->seek(static_cast<std::int64_t>(origin_ + pos_));
        } catch (...) { // the position lies inside the stream; nothing to report
        }
    }
}

void AUXStreamBufKAIn::seek(std::int64_t position)
{
    if (position < 0 || static_cast<std::uint64_t>(position) > bytes_.size())
        throw KaError(eEndOfFile);
    pos_ = static_cast<std::size_t>(position);
}

void AUXStreamBufKAIn::rdBytes(void* buffer, std::size_t count)
{
    std::memcpy(buffer, rdView(count).data(), count);
}

std::string_view AUXStreamBufKAIn::rdView(std::size_t count)
{
    if (count > bytesLeft())
        throw KaError(eEndOfFile);
    const std::string_view view = bytes_.substr(pos_, count);
    pos_ += count;
    return view;
}

std::uint8_t AUXStreamBufKAIn::rdUChar()
{
    if (pos_ >= bytes_.size())
        throw KaError(eEndOfFile);
    return static_cast<std::uint8_t>(bytes_[pos_++]);
}

double AUXStreamBufKAIn::rdDoubleB()
{
    // An infinity or a NaN is no value a model holds; a signed zero and a subnormal are kept as stored.
    constexpr std::uint64_t kExponent = 0x7ff0000000000000;
    const auto bits = loadFixed<std::uint64_t>();
    return (bits & kExponent) == kExponent ? 0.0 : std::bit_cast<double>(bits);
}

void AUXStreamBufKAIn::skipSpaces()
{
    while (pos_ < bytes_.size() && isSeparator(static_cast<std::uint8_t>(bytes_[pos_])))
        ++pos_;
}

std::string_view AUXStreamBufKAIn::rdWordInPlace(std::size_t limit)
{
    const std::size_t start = pos_;
    while (pos_ < bytes_.size() && !isSeparator(static_cast<std::uint8_t>(bytes_[pos_]))) {
        if (pos_ - start + 1 >= limit)
            throwError(eInvalidData);
        ++pos_;
    }
    return bytes_.substr(start, pos_ - start);
}

std::string_view AUXStreamBufKAIn::rdWord(std::size_t limit)
{
    skipSpaces();
    const std::string_view word = rdWordInPlace(limit);
    if (pos_ < bytes_.size())
        ++pos_;
    return word;
}

std::int64_t AUXStreamBufKAIn::rdInt64T()
{
    constexpr std::size_t kNumberWord = 30;
    const std::string_view word = rdWord(kNumberWord);
    std::int64_t value = 0;
    const char* first = word.data();
    if (!word.empty() && word.front() == '+')
        ++first;
    std::from_chars(first, word.data() + word.size(), value);
    return value;
}

double AUXStreamBufKAIn::rdDoubleT()
{
    constexpr std::size_t kRealWord = 60;
    // The host's reading, which also rounds a word beyond the range of a double, keeping its sign.
    return kaStrToD(rdWord(kRealWord));
}

AUXStreamBufKAOut::~AUXStreamBufKAOut()
{
    try {
        flush();
    } catch (...) { // a failure of the host stream is reported by the flush the writer made itself
    }
}

void AUXStreamBufKAOut::truncate(std::int64_t position)
{
    const auto kept = static_cast<std::uint64_t>(position) - flushed_;
    if (kept <= bytes_.size())
        bytes_.resize(kept);
}

void AUXStreamBufKAOut::wrDecimal(std::int64_t value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    bytes_.append(digits, end);
}

void AUXStreamBufKAOut::flush()
{
    if (!stream_ || bytes_.empty())
        return;
    stream_->putBytes(bytes_.data(), bytes_.size());
    flushed_ += bytes_.size();
    bytes_.clear();
}

} // namespace ACIS
