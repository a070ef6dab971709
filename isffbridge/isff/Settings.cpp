/*
 * Reads, edits and writes the design-file control block and its nine views. For each type one
 * layout template names the fields in stored order and serves both directions, with
 * Archive::kReading picking the branch where they differ. read() and write() put the range before
 * that layout and a raw tail and one last byte after it, so the two must keep the same sequence.
 * The global origin, the two points and value 18 live outside the SETTINGS member, and GetSettings
 * and SetSettings gather and scatter them.
 */
#include "isffbridge/isff/Settings.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"

#include "common/ScopeGuard.h"

#include <algorithm>
#include <cwctype>
#include <limits>

namespace {

// Starts from zeros and sets only the listed offsets, each of which must stay below
// kDefaultTailLength: the highest here is 268 of 273.
KaBinaryData defaultTail()
{
    static constexpr std::pair<int, std::uint8_t> kSetBytes[] = {
        {8, 0x01},   {9, 0x01},   {10, 0x57},  {11, 0x6D},  {18, 0x01}, {22, 0x01}, {42, 0x0B}, {43, 0x7A},
        {44, 0x40},  {45, 0x51},  {46, 0x38},  {47, 0x58},  {48, 0x40}, {49, 0x0D}, {50, 0x9E}, {51, 0x1B},
        {52, 0x02},  {56, 0x0F},  {57, 0x0F},  {94, 0x80},  {95, 0x80}, {96, 0xC6}, {97, 0x7A}, {174, 0x05},
        {176, 0x66}, {178, 0x66}, {180, 0x66}, {182, 0x66}, {268, 0x06}};
    KaBinaryData tail(CIsffSettings::kDefaultTailLength, 0);
    for (const auto& [offset, value] : kSetBytes)
        tail[static_cast<std::size_t>(offset)] = value;
    return tail;
}

// Strips spaces only, not tabs, and lowers only A to Z, so the locale plays no part: "  MM " gives
// "mm". Text that is empty or all spaces gives an empty string.
KaString trimmedLowerCase(const KaString& text)
{
    const auto first = text.find_first_not_of(L' ');
    if (first == KaString::npos)
        return {};
    KaString result = text.substr(first, text.find_last_not_of(L' ') - first + 1);
    for (wchar_t& character : result) {
        if (character >= L'A' && character <= L'Z')
            character = static_cast<wchar_t>(character - L'A' + L'a');
    }
    return result;
}

} // namespace

template <class Archive, class Self>
void CIsffViewInfo::layout(Archive& ar, Self& self)
{
    ar.io(self.flags_);
    ar.io(self.levels_);
    ar.io(self.origin_);
    ar.io(self.delta_);
    ar.io(self.rotation_);
    ar.io(self.reservedDouble_);
    ar.io(self.activeZ_);
}

// A null pointer leaves the present matrix as it is.
void CIsffViewInfo::SetRotationMatrix(DG_TRANSFORM* rotation)
{
    if (rotation)
        static_cast<DG_TRANSFORM&>(rotation_) = *rotation;
}

// The order of the calls is the stored order, so moving one changes the format for reading and
// writing alike.
template <class Archive, class Self>
void CIsffSettings::layout(Archive& ar, Self& self)
{
    ar.io(self.value18_);
    ar.io(self.unitsValue_);
    ar.io(self.grid_.value1);
    ar.io(self.grid_.value2);
    ar.io(self.grid_.value3);
    ar.io(self.grid_.value4);
    for (auto& view : self.views_)
        CIsffViewInfo::layout(ar, view);
    ar.io(self.designValue_);
    if constexpr (Archive::kReading) {
        self.subPerMaster_ = ar.int32();
        self.uorPerSub_ = ar.int32();
    } else {
        ar.int32(self.subPerMaster_);
        ar.int32(self.uorPerSub_);
    }
    // The name is trimmed and lower-cased once read; the stored one goes back while it still gives it.
    if constexpr (Archive::kReading)
        ar.io(self.masterAsRead_);
    else if (self.masterName_.text == trimmedLowerCase(self.masterAsRead_.text))
        ar.io(self.masterAsRead_);
    else
        ar.io(self.masterName_);
    ar.io(self.subName_);
    auto& settings = self.settings_;
    for (auto& value : settings.values1to6)
        ar.io(value);
    for (auto& value : settings.values7to9)
        ar.io(value);
    for (auto& value : settings.value10)
        ar.io(value);
    ar.io(settings.value11);
    for (auto& value : settings.value12)
        ar.io(value);
    ar.io(settings.value13);
    ar.io(settings.value14);
    // The fourth of these is value18_, which is stored first in the layout.
    for (int i = 0; i < 3; ++i)
        ar.io(settings.values15to18[i]);
    ar.io(self.firstPoint_);
    ar.io(self.secondPoint_);
    // A D-float has three bits more than a double: the stored origin goes back while it is the one.
    if constexpr (Archive::kReading) {
        // The origin is passed over twice: decoded once, then, after seeking back, kept as its 24
        // raw bytes. The second pass leaves the stream just behind the origin again, ready for the
        // tail.
        const std::uint64_t at = ar.position();
        ar.io(self.origin_);
        ar.seek(at);
        ar.read(self.originStored_.data(), self.originStored_.size());
        self.originAsRead_ = self.origin_;
    } else if (static_cast<const HN_VERTEX&>(self.origin_) == self.originAsRead_) {
        ar.write(self.originStored_.data(), self.originStored_.size());
    } else {
        ar.io(self.origin_);
    }
}

// Only the header word is taken from the header. The default tail lasts until read() replaces it
// with the element's own bytes.
CIsffSettings::CIsffSettings(const CRecHeader& header) : CElHeader(header.headerWord()), tail_(defaultTail())
{}

std::unique_ptr<CIsffSettings> CIsffSettings::synthesised(std::uint16_t headerWord)
{
    // Keeps the top bit and the low byte and puts type 9 in the bits between: 0x0508 becomes
    // 0x0908.
    auto settings = std::make_unique<CIsffSettings>(
        CRecHeader(static_cast<std::uint16_t>((headerWord & 0x80FF) | 0x0900)));
    settings->SetUnits({{}, {}, 1, 1, 0});
    settings->SetGlobalOrigin({});
    SETTINGS values;
    const double reals[6] = {0, 0, 1, 1, 1, 1};
    std::copy(std::begin(reals), std::end(reals), values.values1to6);
    std::fill(std::begin(values.values7to9), std::end(values.values7to9), 1);
    values.value10[0] = 100;
    values.value11 = 2;
    // The last three are the global origin, which SetSettings assigns too, so they must agree with
    // the origin set above.
    const double points[9] = {-1, -1, -1, 1, 1, 1, 0, 0, 0};
    std::copy(std::begin(points), std::end(points), values.values19to27);
    settings->SetSettings(values);
    settings->SetGrigConfig({});
    return settings;
}

I_dgViewInfo* CIsffSettings::GetViewInfo(unsigned short index)
{
    if (index >= views_.size())
        kaThrowInvalidIndex();
    // The pointer leads into this block, so it must not outlive it, and changes made through it
    // are saved with the block.
    return &views_[index];
}

void CIsffSettings::GetUnits(UNITS& units) const
{
    units = {masterName_.text, subName_.text, subPerMaster_, uorPerSub_, unitsValue_};
}

// The names are taken as given, without trimming. If " MM " was read, setting "mm" still writes "
// MM ", while setting "MM" writes "MM".
void CIsffSettings::SetUnits(const UNITS& units)
{
    masterName_.text = units.masterName;
    subName_.text = units.subName;
    subPerMaster_ = units.subPerMaster;
    uorPerSub_ = units.uorPerSub;
    unitsValue_ = units.value;
}

void CIsffSettings::SetGlobalOrigin(const HN_VERTEX& origin)
{
    static_cast<HN_VERTEX&>(origin_) = origin;
}

void CIsffSettings::Set3D(bool is3D)
{
    // Only the header bit changes; no coordinate is touched. write() passes the bit on to the
    // stream.
    setHeaderWord(is3D ? headerWord() | kComplexBit : headerWord() & ~kComplexBit);
}

void CIsffSettings::GetSettings(SETTINGS& settings) const
{
    settings = settings_;
    // From here on, values held in their own members replace those in the copy, which may be out
    // of date since read() and the other setters do not update them there.
    settings.values15to18[3] = value18_;
    const HN_VERTEX* points[3] = {&firstPoint_, &secondPoint_, &origin_};
    for (int i = 0; i < 3; ++i) {
        settings.values19to27[3 * i] = points[i]->x;
        settings.values19to27[3 * i + 1] = points[i]->y;
        settings.values19to27[3 * i + 2] = points[i]->z;
    }
}

void CIsffSettings::SetSettings(const SETTINGS& settings)
{
    settings_ = settings;
    value18_ = settings.values15to18[3];
    // The low byte of value 28 always follows value 14, whatever the caller gave: 0x1234 with a
    // value 14 of 0x56 becomes 0x1256.
    settings_.value28 = static_cast<std::int32_t>((settings.value28 & ~0xFF) | (settings.value14 & 0xFF));
    HN_VERTEX* points[3] = {&firstPoint_, &secondPoint_, &origin_};
    for (int i = 0; i < 3; ++i)
        *points[i] = {settings.values19to27[3 * i], settings.values19to27[3 * i + 1],
                      settings.values19to27[3 * i + 2]};
}

void CIsffSettings::GetGrigConfig(GRID_CONFIG& grid) const
{
    grid = grid_;
}

void CIsffSettings::SetGrigConfig(const GRID_CONFIG& grid)
{
    grid_ = grid;
}

void CIsffSettings::read(CIsffStream& stream)
{
    // A control block that cannot be read is kept raw and sets no dimension: the design reads as 2D,
    // as its save is written.
    bool complete = false;
    // Runs on every way out of read(), an exception included.
    const halvex::ScopeGuard dimension([&] {
        if (!complete)
            stream.setIs3D(false);
    });
    // Elements read later, such as shapes, ask the stream for this dimension to know how many
    // coordinates a point has.
    stream.setIs3D(isComplex());
    readRange(stream);
    layout(stream, *this);
    // On reading, the layout fills only masterAsRead_, so the name in use is derived here.
    masterName_.text = trimmedLowerCase(masterAsRead_.text);
    // The element must also hold its last byte.
    if (stream.elementEnd() < stream.position() + 1)
        throw KaError(eBadRecordLength, "the control block is shorter than its fixed fields");
    // The check above keeps this unsigned subtraction from wrapping. With the position at 100, an
    // element end of 100 throws and one of 101 gives an empty tail.
    tail_.resize(stream.elementEnd() - 1 - stream.position());
    stream >> tail_;
    // NOLINTNEXTLINE(bugprone-signed-char-misuse): a signed byte
    settings_.value29 = static_cast<std::int8_t>(stream.byte());
    // Value 28 has no field of its own in the element, so it is rebuilt from value 14.
    settings_.value28 = static_cast<std::int32_t>(settings_.value14 & 0xFF);
    // Must stay last, so that a throw from any step above counts as a failed read.
    complete = true;
}

void CIsffSettings::write(CIsffOutStream& stream) const
{
    // A block moved to another level is left out of the save without an error.
    if (GetLevel() != 8)
        return;
    // Checked before the first byte goes out. The field is one signed byte, so -128 to 127 fit,
    // and -1 is written as 0xFF and read back as -1.
    if (settings_.value29 < std::numeric_limits<std::int8_t>::min() ||
        settings_.value29 > std::numeric_limits<std::int8_t>::max())
        throw KaError(eInvalidInput, "a value is out of the range of its field");
    stream.setIs3D(isComplex());
    stream.WriteRecHeader(*this);
    writeRange(stream);
    layout(stream, *this);
    stream << tail_;
    stream.byte(static_cast<std::uint8_t>(settings_.value29));
}
