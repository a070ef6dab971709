#pragma once

#include "host/root/KaString.h"

#include <exception>

class KaRxClass;

/// The host's result codes. Callers rely on the numbers.
enum KaResult : int {
    eOk = 0,
    eNotImplemented = 3,
    eEndOfFile = 4,
    eInvalidInput = 5,
    eOutOfMemory = 9,
    eWrongValueType = 25,
    eClassNotCreatable = 26,
    eDuplicateKey = 27,
    eInvalidIndex = 28,
    eVersionTooOld = 42,
    eBadRecordLength = 58,
    eNoSubentity = 121,
    eNoGeometry = 147,
    eNotRegistered = 255,
    eAlreadyRegistered = 313,

    // Codes that only this stand-in raises.
    eSeeMessage = 1000,
    eNotThatKindOfClass,
    eCannotOpenFile,
    eFileReadError,
    eFileWriteError,
    eCannotLoadModule,
};

/// The exception of the host and of its modules: a result code and a message.
class KaError : public std::exception {
public:
    explicit KaError(KaResult code);
    /// Its code is `eSeeMessage`.
    explicit KaError(const KaString& message);
    KaError(KaResult code, const KaString& message);
    ~KaError() override;

    KaResult code() const { return code_; }
    KaString description() const { return KaString(message_); }
    /// The description in UTF-8.
    const char* what() const noexcept override { return message_.c_str(); }

private:
    KaResult code_;
    std::string message_;
};

class KaError_InvalidIndex : public KaError {
public:
    KaError_InvalidIndex();
    ~KaError_InvalidIndex() override;
};

class KaError_NotThatKindOfClass : public KaError {
public:
    /// Either class may be null.
    KaError_NotThatKindOfClass(const KaRxClass* actual, const KaRxClass* expected);
    ~KaError_NotThatKindOfClass() override;
};

/// Out of line, to keep index checks small.
[[noreturn]] void kaThrowInvalidIndex();
