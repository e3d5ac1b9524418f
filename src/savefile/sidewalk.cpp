// A side's section: found by the side's name, then its two unit lists, each
// unit with its heroes.
#include "irvlse.h"

namespace
{
void SkipWords(CBuffer& buffer, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        buffer.Skip(Layout::WordSize);
}
}

int CWalker::LoadSide(const char* side)
{
    Buffer.SetOfs(0);
    // One static record holds the name for the whole walk.
    const TTextData* name = AnsiToText(side);
    if (!Buffer.FindText(name))
    {
        Buffer.SetOfs(0);
        if (std::strcmp(side, "Allied") != 0)
            return 1;
        side = "Allies";
        name = AnsiToText(side);
        if (!Buffer.FindText(name))
            return 1;
    }
    const uint32_t size = name->Size();

    // The name, the record after it, one more text.
    Buffer.Skip(size).Skip(size);
    Buffer.SkipText();
    if (Buffer.Failed() || !Buffer.FindText(name))
        return -1;

    // The name again, then a record that must hold it once more.
    Buffer.Skip(size);
    if (Buffer.Failed() || Buffer.Left() < size ||
        CompareText(TTextData::View(Buffer.Cur()), side))
        return -1;
    Buffer.Skip(size);
    Buffer.SkipText();
    Buffer.Skip(Layout::SideGapSize);

    // The first unit begins at the first word step that holds a well-formed,
    // non-empty text; the list's count stands just before it.
    while (!Buffer.Failed() && Buffer.CheckTextAtOfs() <= 0)
        Buffer.Skip(Layout::WordSize);
    Buffer.Back(Layout::WordSize);
    if (Buffer.Failed())
        return -1;

    if (!ParseUnitList() || !ParseUnitList())
        return -1;
    return 0;
}

bool CWalker::ParseUnitList()
{
    TUnitAttr attr;
    return WalkList([&] { ParseUnit(&attr, -1); });
}

bool CWalker::ParseUnit(TUnitAttr* attr, long item)
{
    TUnitAttr a;
    a.Item = int32_t(item);
    a.OfsTypeId = 0;
    Buffer.TakeText(a.OfsUnitName, a.LenUnitName);
    SkipText();
    a.OfsUnitData = Buffer.GetOfs();
    Buffer.Skip(Layout::UnitDataSize);
    SkipTextList();
    SkipWords(Buffer, Layout::UnitMidWords);
    a.OfsHeroList = Buffer.GetOfs();
    // Heroes are listed exactly when the unit is being listed.
    if (!Buffer.Failed())
        ParseHeroList(a);
    a.OfsUnitTail = Buffer.GetOfs();
    Buffer.Skip(Layout::UnitTailBytes);
    SkipTextList();
    SkipWords(Buffer, Layout::UnitEndWords);
    if (Buffer.Failed())
        return false;

    if (item < 0)
    {
        const char* name = TextToAnsi(TTextData::View(Buffer.GetPtr() + a.OfsUnitName));
        a.Item = int32_t(Lister.ListUnit(name, a.OfsUnitName));
    }
    *attr = a;
    return true;
}

bool CWalker::SkipTextList()
{
    return WalkList([&] { Buffer.SkipText(); });
}

bool CWalker::SkipText()
{
    return Buffer.SkipText();
}

bool CWalker::ParseHeroList(const TUnitAttr& owner)
{
    return WalkList([&] {
        THeroAttr hero;
        ParseHero(owner, &hero, -1);
    });
}

bool CWalker::ParseHero(const TUnitAttr& owner, THeroAttr* hero, long item)
{
    THeroAttr h;
    h.Item = int32_t(item);
    h.OfsUnitName = owner.OfsUnitName;
    Buffer.TakeText(h.OfsHeroName, h.LenHeroName);
    Buffer.TakeText(h.OfsImageName, h.LenImageName);
    Buffer.Skip(Layout::HeroGapSize);
    SkipText();
    h.OfsHeroData = Buffer.GetOfs();
    Buffer.Skip(Layout::HeroDataSize);
    if (Buffer.Failed())
        return false;

    if (item < 0 && owner.Item < 0)
    {
        const char* name = TextToAnsi(TTextData::View(Buffer.GetPtr() + h.OfsHeroName));
        h.Item = int32_t(Lister.ListHero(name, h.OfsHeroName));
    }
    *hero = h;
    return true;
}
