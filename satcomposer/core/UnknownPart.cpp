#include "satcomposer/core/UnknownPart.h"

#include "satcomposer/core/File.h"

namespace ACIS {

AUXStreamIn& UnknownPart::Import(AUXStreamIn& in)
{
    version_ = in.version();
    in >> tokens_;
    numberSubtypes();
    return in;
}

void UnknownPart::numberSubtypes(const File& file, const AUXUnknownDataString& tokens)
{
    using Kind = AUXUnknownDataString::Kind;
    const auto& list = tokens.tokens;
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i].kind == Kind::kOpenBrace && Ka_stricmpA(list[i + 1].text, "ref") != 0)
            file.GetNextSubIndex();
    }
}

void UnknownPart::ResolvePointers(bool explode)
{
    for (AUXUnknownDataString::Token& token : tokens_.tokens)
        if (token.kind == AUXUnknownDataString::kPointer)
            token.pointer.ResolvePointer(GetFile(), explode);
}

AUXStreamOut& UnknownPart::Export(AUXStreamOut& out) const
{
    numberSubtypes();
    return out << tokens_;
}

} // namespace ACIS
