#pragma once

#include "host/root/KaStreamBuf.h"

class KaDbDatabase;
class KaDbDwgFiler;
class KaDbFilerController;

/// The descriptive texts, the two date-times and the custom properties of a drawing. Reading leaves
/// the date-times as they are; more than 65535 custom properties throw `eInvalidInput`.
void wrSummaryInfo(KaDbDwgFiler* filer, KaDbDatabase* database);
void rdSummaryInfo(KaDbDwgFiler* filer, KaDbDatabase* database);
/// The four texts of the application information; reading only passes over them.
void wrAppInfo(KaDbDwgFiler* filer, KaDbDatabase* database);
void rdAppInfo(KaDbDwgFiler* filer, KaDbDatabase* database);

/// The database's four byte blocks, each a 32-bit length and its bytes, at position 0.
KaSmartPtr<KaStreamBuf> wrDatabaseBlocks(KaDbDatabase* database);

/// The header blob: the split value, then the header fields, the summary and the application
/// information, at position 0.
KaSmartPtr<KaStreamBuf> headerBlob(KaDbDatabase* database, KaDbFilerController* controller);
/// Reads a header blob into the database. Errors of the filer pass through.
void readHeaderBlob(KaStreamBuf& blob, KaDbDatabase* database, KaDbFilerController* controller);

/// The class map blob of an outside storage: the split stream's data, its split value in the reserved
/// field at its start.
KaSmartPtr<KaStreamBuf> classMapBlob(KaDbDatabase* database, KaDbFilerController* controller);
/// Rebuilds the database's class map from a class map blob through the controller.
void readClassMapBlob(KaStreamBuf& blob, KaDbDatabase* database, KaDbFilerController* controller);

/// The class map blob of a repository file: the split value, then the split stream's data.
KaSmartPtr<KaStreamBuf> prefixedClassMapBlob(KaDbDatabase* database, KaDbFilerController* controller);
void readPrefixedClassMapBlob(KaStreamBuf& blob, KaDbDatabase* database, KaDbFilerController* controller);
