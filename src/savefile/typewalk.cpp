// The type table: found by its first type's name, walked record by record.
#include "irvlse.h"

int CWalker::LoadTypes()
{
    Buffer.SetOfs(0);
    if (!Buffer.FindText(AnsiToText(Layout::FirstTypeName)))
        return 1;
    // The first type's id, 0, stands before its name; the count before that.
    Buffer.Back(Layout::TypeIdSize);
    if (Buffer.Failed())
        return -1;
    if (Buffer.ReadU32LE() != 0)
        return 1;
    Buffer.Back(Layout::WordSize);
    return !Buffer.Failed() && ParseTypeList() ? 0 : -1;
}

bool CWalker::ParseTypeList()
{
    TTypeAttr attr;
    return WalkList([&] { ParseType(&attr, -1); });
}

bool CWalker::ParseType(TTypeAttr* attr, long item)
{
    TTypeAttr a;
    a.Item = int32_t(item);
    a.OfsTypeId = Buffer.GetOfs();
    Buffer.Skip(Layout::TypeIdSize);
    Buffer.TakeText(a.OfsTypeName, a.LenTypeName);
    Buffer.TakeText(a.OfsDescription, a.LenDescription);
    Buffer.TakeText(a.OfsSeries, a.LenSeries);
    a.OfsTypeData = Buffer.GetOfs();
    Buffer.Skip(Layout::TypeDataSize);
    Buffer.TakeText(a.OfsImageName, a.LenImageName);
    Buffer.Skip(Layout::TypeTailSize);
    if (Buffer.Failed())
        return false;

    if (item < 0)
    {
        const char* name = TextToAnsi(TTextData::View(Buffer.GetPtr() + a.OfsTypeName));
        a.Item = int32_t(Lister.ListType(name, a.OfsTypeId));
    }
    *attr = a;
    return true;
}
