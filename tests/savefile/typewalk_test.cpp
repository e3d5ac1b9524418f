/*
 * Tests how the walker loads the type table. LoadTypes finds the table through its first entry,
 * the name "Wehrmacht Inf" with id 0 before it and the count before that. It then lists each type
 * by its name and the offset of its id. ParseType rereads one record at the buffer offset, and
 * lists it only when given -1. A fault table checks the result code and the number of types listed
 * for each deformed save.
 */
#include <gtest/gtest.h>

#include "asserts.h"
#include "irvlse.h"
#include "memlister.h"

namespace sb = savebuilder;

namespace
{
void ExpectSameType(const TTypeAttr& a, const sb::TypeAt& t, int32_t item)
{
    EXPECT_EQ(a.Item, item);
    ExpectTypeAt(a, t);
}

TEST(TypeWalk, ListsEveryTypeInFileOrder)
{
    sb::Save save = sb::SmallSave();
    LoadedSave f(save);
    // Each listed offset is the offset of the type's id field, so reading 4 little-endian bytes
    // there gives the model's id.
    ASSERT_EQ(f.Walker.LoadTypes(), 0);
    ASSERT_EQ(f.Lists.Types.size(), save.Types.size());
    for (size_t i = 0; i < save.Types.size(); ++i)
    {
        const std::vector<uint16_t>& units = save.Types[i].Name.Units;
        EXPECT_EQ(f.Lists.Types[i].Name, std::string(units.begin(), units.end()));
        EXPECT_EQ(f.Lists.Types[i].Ofs, f.Built.Types[i].Id);
        EXPECT_EQ(ReadU32LE(f.Buffer.GetPtr() + f.Lists.Types[i].Ofs), save.Types[i].Id);
    }
    EXPECT_TRUE(f.Lists.Units.empty());
    EXPECT_TRUE(f.Lists.Heroes.empty());
}

TEST(TypeWalk, ParseTypeRereadsAListedTypeWithoutListing)
{
    LoadedSave f(sb::SmallSave());
    ASSERT_EQ(f.Walker.LoadTypes(), 0);
    const size_t listed = f.Lists.Types.size();
    for (size_t i = 0; i < listed; ++i)
    {
        TTypeAttr attr;
        f.Buffer.SetOfs(f.Lists.Types[i].Ofs);
        // With a real index, ParseType fills the record, ends at the record's end and lists
        // nothing.
        ASSERT_TRUE(f.Walker.ParseType(&attr, long(i)));
        ExpectSameType(attr, f.Built.Types[i], int32_t(i));
        EXPECT_EQ(f.Buffer.GetOfs(), f.Built.Types[i].End);
    }
    EXPECT_EQ(f.Lists.Types.size(), listed);
}

TEST(TypeWalk, ListingWalkFillsTheRecordWithItsIndex)
{
    sb::Save save;
    save.Types = {sb::MakeType(0, "Wehrmacht Inf", "inf.png")};
    LoadedSave f(save);
    TTypeAttr attr;
    f.Buffer.SetOfs(f.Built.Types[0].Id);
    // Given -1, ParseType lists the record and stores its list index 0 in Item.
    ASSERT_TRUE(f.Walker.ParseType(&attr, -1));
    ExpectSameType(attr, f.Built.Types[0], 0);
    EXPECT_EQ(f.Lists.Types.size(), 1u);
}

// Expected: 0 when found and walked, 1 when no table is found, -1 when a table is found but the
// walk fails.
struct TypeFault
{
    const char* What;
    sb::Save Save;
    int Expected;
    size_t Listed;
};

sb::Save WithTypes(std::vector<sb::Type> types)
{
    sb::Save s;
    s.Types = std::move(types);
    return s;
}

std::vector<TypeFault> TypeFaults()
{
    std::vector<TypeFault> cases;
    const sb::Type first = sb::MakeType(0, "Wehrmacht Inf");
    const sb::Type second = sb::MakeType(7, "Panzer IV");

    cases.push_back({"well-formed", WithTypes({first, second}), 0, 2});

    sb::Save oddStart = WithTypes({first, second});
    // Thirteen zero bytes put every record at an odd offset.
    oddStart.Before = sb::Zeros(13);
    cases.push_back({"at odd offsets", oddStart, 0, 2});

    sb::Save noTable = WithTypes({second});
    // The table is found only through "Wehrmacht Inf", so a save holding only Panzer IV has none.
    cases.push_back({"no Wehrmacht Inf", noTable, 1, 0});

    sb::Type badId = first;
    badId.Id = 3;
    // The word before the name must be 0, or the table is not found.
    cases.push_back({"non-zero id before the name", WithTypes({badId, second}), 1, 0});

    // A well-formed table after a first occurrence with a non-zero word.
    sb::Save later = WithTypes({first, second});
    later.Before = sb::Zeros(4);
    sb::PutU32(later.Before, 9);
    sb::Append(later.Before, sb::Text("Wehrmacht Inf").Encode());
    sb::Append(later.Before, sb::Zeros(4));
    // The earlier name has 9 before it. Only the first occurrence is tried, so the well-formed
    // table after it is never reached.
    cases.push_back({"only the first occurrence counts", later, 1, 0});

    sb::Save empty = WithTypes({first});
    empty.TypeCountOverride = 0;
    // A count of 0 succeeds and lists nothing.
    cases.push_back({"count 0", empty, 0, 0});

    sb::Save pastEnd = WithTypes({first, second});
    pastEnd.TypeCountOverride = 3;
    // The count exceeds the 2 real records: both are listed before the walk runs out.
    cases.push_back({"count past the end", pastEnd, -1, 2});

    sb::Save huge = WithTypes({first, second});
    huge.TypeCountOverride = 0xFFFFFFFFu;
    cases.push_back({"count of 2^32-1", huge, -1, 2});

    sb::Save atStart = WithTypes({first});
    atStart.Before.clear();
    cases.push_back({"table at the very start", atStart, 0, 1});

    sb::Save nameAtStart;
    nameAtStart.HasTypes = false;
    nameAtStart.Before = sb::Zeros(2);
    sb::Append(nameAtStart.Before, sb::Text("Wehrmacht Inf").Encode());
    // The name is found, but the two bytes before it cannot hold the id and count.
    cases.push_back({"name with too few bytes before it", nameAtStart, -1, 0});

    // The first type's id 0 at the very start: no room for the count.
    sb::Save noCount;
    noCount.HasTypes = false;
    noCount.Before = sb::Zeros(4);
    sb::Append(noCount.Before, sb::Text("Wehrmacht Inf").Encode());
    cases.push_back({"id 0 with no count before it", noCount, -1, 0});

    sb::Type odd = second;
    odd.Description = sb::Text::FromUnits({'a', 0x01, 0x0300});
    odd.Series = sb::Text("");
    odd.Image = sb::Text::FromUnits({'x'}, 5);
    // Bad texts inside a record are skipped by their length fields, so all 3 types are listed.
    cases.push_back({"malformed texts stepped over by length", WithTypes({first, odd, second}), 0, 3});

    sb::Save cut = WithTypes({first, second});
    cut.AfterTypes.clear();
    cut.After.clear();
    // The second record ends the file, and a walk needs a byte after it, so only the first is
    // listed.
    cases.push_back({"last record ends the file", cut, -1, 1});

    return cases;
}

TEST(TypeWalk, FaultTable)
{
    for (const TypeFault& c : TypeFaults())
    {
        AssertCatcher asserts;
        LoadedSave f(c.Save);
        EXPECT_EQ(f.Walker.LoadTypes(), c.Expected) << c.What;
        EXPECT_EQ(f.Lists.Types.size(), c.Listed) << c.What;
        // Whatever got listed must sit at the built id offsets, even in failing cases.
        for (size_t i = 0; i < f.Lists.Types.size(); ++i)
            EXPECT_EQ(f.Lists.Types[i].Ofs, f.Built.Types[i].Id) << c.What;
        if (c.Expected == 0)
        {
            EXPECT_EQ(asserts.Count(), 0u) << c.What;
        }
    }
}

TEST(TypeWalk, AFailedRecordIsNotHandedOut)
{
    AssertCatcher asserts;
    sb::Save save = WithTypes({sb::MakeType(0, "Wehrmacht Inf")});
    save.AfterTypes.clear();
    save.After.clear();
    LoadedSave f(save);
    TTypeAttr attr;
    attr.OfsTypeId = 1234;
    f.Buffer.SetOfs(f.Built.Types[0].Id);
    EXPECT_FALSE(f.Walker.ParseType(&attr, 0));
    // 1234 is a sentinel: the failed parse leaves OfsTypeId alone and Item at -1.
    EXPECT_EQ(attr.OfsTypeId, 1234u);
    EXPECT_EQ(attr.Item, -1);
    EXPECT_EQ(asserts.Conds(), std::vector<std::string>{"Ofs + ofs < Len"});
}

TEST(TypeWalk, OverlongNameIsListedCut)
{
    AssertCatcher asserts;
    LoadedSave f(WithTypes({sb::MakeType(0, "Wehrmacht Inf"), sb::MakeType(1, std::string(300, 'L'))}));
    EXPECT_EQ(f.Walker.LoadTypes(), 0);
    ASSERT_EQ(f.Lists.Types.size(), 2u);
    // A 300-character name is listed cut to 255, with the one assertion from the conversion.
    EXPECT_EQ(f.Lists.Types[1].Name, std::string(255, 'L'));
    EXPECT_EQ(asserts.Conds(), std::vector<std::string>{"Len < sizeof(*b)"});
}
}
