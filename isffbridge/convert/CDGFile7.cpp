/*
 * Loads a design from a path or a stream through the shared library object, and hands the records
 * list back to that object on destruction.
 */
#include "isffbridge/convert/CDGFile7.h"

CDGFile7::~CDGFile7()
{
    if (records_)
        library_.DeleteList(records_);
}

void CDGFile7::load(const KaString& path)
{
    name_ = path;
    records_ = library_.LoadFileOnDemand(path);
}

void CDGFile7::load(KaSmartPtr<KaStreamBuf>& stream)
{
    name_.clear();
    records_ = library_.LoadFileOnDemand(stream);
}
