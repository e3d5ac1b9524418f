// CSpinValidator on real spin controls: a stored word shown as it is, in a
// range widened for it alone; a word written only when its control was
// changed, in the byte order named.
#include "fieldtest.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const std::int32_t Int32Max = 2147483647;
const std::int32_t Int32Min = -2147483647 - 1;

Bytes4 LE(std::int32_t v)
{
    const auto u = std::uint32_t(v);
    return {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
}

Bytes4 Host(std::int32_t v)
{
    Bytes4 b;
    std::memcpy(b.data(), &v, 4);
    return b;
}

// A stored word against the control's own range.
struct ShowCase
{
    const char* Title;
    std::int32_t Stored;
    int Low, High;
    int ShownLow, ShownHigh;   // the range the control has for this word
};

void PrintTo(const ShowCase& c, std::ostream* os)
{
    *os << c.Title;
}

const std::vector<ShowCase> ShowCases = {
    {"InRange", 42, 0, 99, 0, 99},
    {"AtLowEnd", 0, 0, 99, 0, 99},
    {"AtHighEnd", 99, 0, 99, 0, 99},
    {"AboveRange", 150, 0, 99, 0, 150},
    {"BelowRange", -150, 0, 99, -150, 99},
    {"AboveSignedRange", 12, -9, 9, -9, 12},
    {"BelowSignedRange", -12, -9, 9, -12, 9},
    {"LargestWord", Int32Max, -99, 99, -99, Int32Max},
    {"SmallestWord", Int32Min, -99, 99, Int32Min, 99},
};

class SpinShow : public FieldTest, public ::testing::WithParamInterface<ShowCase>
{
};

TEST_P(SpinShow, ShowsTheStoredWordAndPassesItThroughUntouched)
{
    const ShowCase& c = GetParam();
    Word word;
    word.Set(LE(c.Stored));
    wxSpinCtrl* spin = AddSpin(CSpinValidator(word.Var(), c.Low, c.High, EByteOrder::Little), c.Low, c.High);
    const wxSize made = spin->GetEffectiveMinSize();
    ASSERT_TRUE(spin->GetValidator()->TransferToWindow());
    EXPECT_EQ(spin->GetValue(), c.Stored);
    EXPECT_EQ(Std(spin->GetTextValue()), std::to_string(c.Stored));
    EXPECT_EQ(spin->GetMin(), c.ShownLow);
    EXPECT_EQ(spin->GetMax(), c.ShownHigh);
    // Wide enough for every value of the range it has; as made for its own.
    EXPECT_GE(spin->GetEffectiveMinSize().x, spin->GetBestSize().x);
    if (c.ShownLow == c.Low && c.ShownHigh == c.High)
    {
        EXPECT_EQ(spin->GetEffectiveMinSize(), made);
    }
    EXPECT_TRUE(spin->GetValidator()->Validate(Dlg));

    // Untouched, the word is not written at all, not even with its own
    // value: what stands there now stays.
    word.Set(LE(7777));
    ASSERT_TRUE(spin->GetValidator()->TransferFromWindow());
    EXPECT_EQ(word.Get(), LE(7777));
    EXPECT_TRUE(word.GuardsIntact());
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinShow, ::testing::ValuesIn(ShowCases), TitleOf<ShowCase>);

// The word read and written in the order named.
struct OrderCase
{
    const char* Title;
    EByteOrder Order;
    Bytes4 Stored;
    std::int32_t Shown;
    Bytes4 MinusTwo;   // -2 written
};

void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.Title;
}

const std::vector<OrderCase> OrderCases = {
    {"Little", EByteOrder::Little, {0x01, 0x02, 0x03, 0x04}, 0x04030201, {0xFE, 0xFF, 0xFF, 0xFF}},
    {"Big", EByteOrder::Big, {0x01, 0x02, 0x03, 0x04}, 0x01020304, {0xFF, 0xFF, 0xFF, 0xFE}},
    {"BigNegative", EByteOrder::Big, {0xFF, 0xFF, 0xFF, 0x9C}, -100, {0xFF, 0xFF, 0xFF, 0xFE}},
    {"LittleNegative", EByteOrder::Little, {0x9C, 0xFF, 0xFF, 0xFF}, -100, {0xFE, 0xFF, 0xFF, 0xFF}},
    {"Host", EByteOrder::Host, Host(0x01020304), 0x01020304, Host(-2)},
};

class SpinOrder : public FieldTest, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(SpinOrder, ReadsAndWritesTheWordInItsOrder)
{
    const OrderCase& c = GetParam();
    Word word;
    word.Set(c.Stored);
    wxSpinCtrl* spin = AddSpin(CSpinValidator(word.Var(), -99, 99, c.Order), -99, 99);
    ASSERT_TRUE(spin->GetValidator()->TransferToWindow());
    EXPECT_EQ(spin->GetValue(), c.Shown);

    spin->SetValue(-2);
    ASSERT_TRUE(spin->GetValidator()->TransferFromWindow());
    EXPECT_EQ(word.Get(), c.MinusTwo);
    EXPECT_TRUE(word.GuardsIntact());
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinOrder, ::testing::ValuesIn(OrderCases), TitleOf<OrderCase>);

// What was last shown or written decides: a value written once is not
// written again, and one set back to the loaded value after a write is.
TEST_F(FieldTest, SpinWritesOnlyChangesSinceItsLastTransfer)
{
    Word word;
    word.Set(LE(5));
    wxSpinCtrl* spin = AddSpin(CSpinValidator(word.Var(), 0, 99, EByteOrder::Little), 0, 99);
    wxValidator* v = spin->GetValidator();
    ASSERT_TRUE(v->TransferToWindow());

    spin->SetValue(7);
    ASSERT_TRUE(v->TransferFromWindow());
    EXPECT_EQ(word.Get(), LE(7));

    word.Set(LE(8));   // not from this control
    ASSERT_TRUE(v->TransferFromWindow());
    EXPECT_EQ(word.Get(), LE(8));

    spin->SetValue(5);
    ASSERT_TRUE(v->TransferFromWindow());
    EXPECT_EQ(word.Get(), LE(5));
    EXPECT_TRUE(word.GuardsIntact());
}

TEST_F(FieldTest, SpinNeverShownWritesItsValue)
{
    Word word;
    wxSpinCtrl* spin = AddSpin(CSpinValidator(word.Var(), -9, 9, EByteOrder::Little), -9, 9);
    spin->SetValue(-3);
    ASSERT_TRUE(spin->GetValidator()->TransferFromWindow());
    EXPECT_EQ(word.Get(), LE(-3));
    EXPECT_TRUE(word.GuardsIntact());
}

// The user moves within the range widened for the shown word; the next word
// shown gets the control's own range and size back.
TEST_F(FieldTest, SpinWidenedRangeHoldsForItsWordOnly)
{
    Word word;
    word.Set(LE(150));
    wxSpinCtrl* spin = AddSpin(CSpinValidator(word.Var(), 0, 99, EByteOrder::Little), 0, 99);
    const wxSize made = spin->GetEffectiveMinSize();
    wxValidator* v = spin->GetValidator();
    ASSERT_TRUE(v->TransferToWindow());
    spin->SetValue("500");
    EXPECT_EQ(spin->GetValue(), 150);
    spin->SetValue(120);
    ASSERT_TRUE(v->TransferFromWindow());
    EXPECT_EQ(word.Get(), LE(120));
    EXPECT_TRUE(word.GuardsIntact());

    word.Set(LE(Int32Max));
    ASSERT_TRUE(v->TransferToWindow());
    EXPECT_GT(spin->GetEffectiveMinSize().x, made.x);

    word.Set(LE(3));
    ASSERT_TRUE(v->TransferToWindow());
    EXPECT_EQ(spin->GetMin(), 0);
    EXPECT_EQ(spin->GetMax(), 99);
    EXPECT_EQ(spin->GetEffectiveMinSize(), made);
    spin->SetValue("500");
    EXPECT_EQ(spin->GetValue(), 99);
}
}
