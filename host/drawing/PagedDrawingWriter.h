#pragma once

#include "host/root/KaStreamBuf.h"

class KaDbDatabase;

/// Writes a drawing in the stand-in's own paged form, from the start of `file`: a section "Header"
/// with the filed header fields, and a section "Objects" with every object that is not erased, in
/// handle order, as its handle, class name and filed fields. Other programs do not read this form.
/// Errors of the file and the filers pass through. One thread, while nothing else uses the database.
void kadbWritePagedDrawing(KaDbDatabase& database, const KaStreamBufPtr& file);
