// Checks of attribute records against where the builder put the records.
#include <gtest/gtest.h>

#include "memlister.h"

// EXPECT_EQ does not stop the test, so one call reports every field that differs. The type's End
// offset is not compared.
void ExpectTypeAt(const TTypeAttr& a, const savebuilder::TypeAt& t)
{
    EXPECT_EQ(a.OfsTypeId, t.Id);
    EXPECT_EQ(a.OfsTypeName, t.Name);
    EXPECT_EQ(a.LenTypeName, t.NameSize);
    EXPECT_EQ(a.OfsDescription, t.Description);
    EXPECT_EQ(a.LenDescription, t.DescriptionSize);
    EXPECT_EQ(a.OfsSeries, t.Series);
    EXPECT_EQ(a.LenSeries, t.SeriesSize);
    EXPECT_EQ(a.OfsTypeData, t.Data);
    EXPECT_EQ(a.OfsImageName, t.Image);
    EXPECT_EQ(a.LenImageName, t.ImageSize);
}

// The type id written inside the unit's block is not looked at here.
void ExpectUnitAt(const TUnitAttr& a, const savebuilder::UnitAt& u)
{
    EXPECT_EQ(a.OfsUnitName, u.Name);
    EXPECT_EQ(a.LenUnitName, u.NameSize);
    EXPECT_EQ(a.OfsUnitData, u.Data);
    EXPECT_EQ(a.OfsHeroList, u.HeroList);
    EXPECT_EQ(a.OfsUnitTail, u.Tail);
}

// The hero's eight bytes and third text have no offsets in HeroAt and go unchecked.
void ExpectHeroAt(const THeroAttr& a, const savebuilder::HeroAt& h)
{
    EXPECT_EQ(a.OfsHeroName, h.Name);
    EXPECT_EQ(a.LenHeroName, h.NameSize);
    EXPECT_EQ(a.OfsImageName, h.Image);
    EXPECT_EQ(a.LenImageName, h.ImageSize);
    EXPECT_EQ(a.OfsHeroData, h.Data);
}
