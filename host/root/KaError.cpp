/*
 * Builds the host's exceptions, each with a result code and a UTF-8 message made at construction,
 * so that `what` only hands out stored text. A bare code takes its message from `describe`; a
 * message given with a code replaces that text and is not added to it.
 */
#include "host/root/KaError.h"

#include "host/root/KaRxClass.h"

namespace {

const char* describe(KaResult code)
{
    switch (code) {
    case eOk: return "No error";
    case eNotImplemented: return "Not implemented";
    case eEndOfFile: return "Unexpected end of file";
    case eInvalidInput: return "Invalid input";
    case eOutOfMemory: return "Out of memory";
    case eWrongValueType: return "Value of another type";
    case eClassNotCreatable: return "Class cannot be created";
    case eDuplicateKey: return "Duplicate key";
    case eInvalidIndex: return "Invalid index";
    case eVersionTooOld: return "Version too old";
    case eBadRecordLength: return "Bad record length";
    case eNoSubentity: return "No such subentity";
    case eNoGeometry: return "No geometry";
    case eNotRegistered: return "Class not registered";
    case eAlreadyRegistered: return "Class already registered";
    case eSeeMessage: return "Error";
    case eNotThatKindOfClass: return "Not that kind of class";
    case eCannotOpenFile: return "Cannot open file";
    case eFileReadError: return "Cannot read file";
    case eFileWriteError: return "Cannot write file";
    case eCannotLoadModule: return "Cannot load module";
    }
    // Reached by a number outside the list, which a cast to `KaResult` can produce.
    return "Unknown error";
}

KaString nameOf(const KaRxClass* rxClass)
{
    return rxClass ? rxClass->name() : KaString(L"(unregistered)");
}

} // namespace

KaError::KaError(KaResult code) : code_(code), message_(describe(code)) {}
KaError::KaError(const KaString& message) : KaError(eSeeMessage, message) {}
KaError::KaError(KaResult code, const KaString& message) : code_(code), message_(message.toUtf8()) {}
// The destructors are defined here, out of line, which gives each class one home for its virtual
// table and type information.
KaError::~KaError() = default;

KaError_InvalidIndex::KaError_InvalidIndex() : KaError(eInvalidIndex) {}
KaError_InvalidIndex::~KaError_InvalidIndex() = default;

// Both names pass through `nameOf`, so a null class reads as "(unregistered)" in the message and
// is not dereferenced.
KaError_NotThatKindOfClass::KaError_NotThatKindOfClass(const KaRxClass* actual, const KaRxClass* expected)
    : KaError(eNotThatKindOfClass, L"An object of class " + nameOf(actual) + L" is not a " + nameOf(expected))
{}
KaError_NotThatKindOfClass::~KaError_NotThatKindOfClass() = default;

void kaThrowInvalidIndex()
{
    throw KaError_InvalidIndex();
}
