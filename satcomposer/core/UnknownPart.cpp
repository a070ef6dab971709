#include "satcomposer/core/UnknownPart.h"

#include "satcomposer/core/File.h"

namespace ACIS {

std::size_t AUXUnknownDataString::subtypeCount() const
{
    std::size_t count = 0;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
        count += tokens[i].kind == kOpenBrace && Ka_stricmpA(tokens[i + 1].text, "ref") != 0;
    return count;
}

AUXStreamIn& UnknownPart::Import(AUXStreamIn& in)
{
    version_ = in.version();
    in >> tokens_;
    numberSubtypes();
    return in;
}

void UnknownPart::numberSubtypes(const File& file, const AUXUnknownDataString& tokens)
{
    for (std::size_t i = tokens.subtypeCount(); i > 0; --i)
        file.GetNextSubIndex();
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
