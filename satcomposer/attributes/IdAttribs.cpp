#include "satcomposer/attributes/IdAttribs.h"

#include "satcomposer/core/AUXStreamBuf.h"

namespace ACIS {

AUXStreamIn& AttribSG_pid_name::Import(AUXStreamIn& in)
{
    AttribSG::Import(in);
    if (in.version() >= kStringNameVersion)
        in >> name_;
    else
        importCharacterName(in);
    if (in.version() >= kUnsignedIdVersion) {
        PIDInt64 id;
        in >> id;
        id_ = id.value;
    } else {
        std::int64_t id = 0;
        in >> id;
        id_ = static_cast<std::uint64_t>(id);
    }
    in >> first_ >> second_;
    return in;
}

namespace {

// A long into `value`; false, with `value` unchanged, where the token is of another kind.
bool readLong(AUXStreamIn& in, std::int64_t& value)
{
    try {
        in >> value;
    } catch (const SCException& e) {
        if (e.code != eInvalidData)
            throw;
        return false;
    }
    return true;
}

} // namespace

// One long per character. Where the count or a character is no number, or a character is zero, the
// name was written as a string token after all, and it is read again from the count's place as one.
void AttribSG_pid_name::importCharacterName(AUXStreamIn& in)
{
    const std::int64_t start = in.tell();
    name_.clear();
    std::int64_t count = 0;
    if (readLong(in, count) && count <= 0)
        return;
    if (count > 0) {
        checkCount(in, count);
        std::int64_t code = 0;
        for (std::int64_t i = 0; i < count && readLong(in, code) && code != 0; ++i)
            name_.push_back(static_cast<char>(static_cast<std::uint8_t>(code)));
        if (static_cast<std::int64_t>(name_.size()) == count)
            return;
    }
    name_.clear();
    in.bytes().seek(start);
    in >> name_;
}

AUXStreamOut& AttribSG_pid_name::Export(AUXStreamOut& out) const
{
    AttribSG::Export(out);
    if (out.version() >= kStringNameVersion) {
        out << name_;
    } else {
        out << static_cast<std::int64_t>(name_.size());
        for (const char c : name_)
            out << static_cast<std::int64_t>(static_cast<std::int8_t>(c));
    }
    if (out.version() >= kUnsignedIdVersion)
        out << id_;
    else
        out << static_cast<std::int64_t>(id_);
    return out << first_ << second_;
}

} // namespace ACIS
