// CSpinValidator on real spin controls: a stored word shown as it is, in a
// range widened for it alone; a word written only when its control was
// changed, in the byte order named. And the byte order of CNumbValidator.
#include "fieldtest.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using Bytes4 = std::array<std::uint8_t, 4>;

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

// Bound bytes at an odd offset between guard bytes, as a word of a record's
// block may lie.
struct Word
{
    static constexpr std::uint8_t Guard = 0xAA;
    std::array<std::uint8_t, 8> Bytes;

    Word() { Bytes.fill(Guard); }
    void* Var() { return &Bytes[1]; }
    void Set(const Bytes4& b, size_t n = 4) { std::memcpy(&Bytes[1], b.data(), n); }
    Bytes4 Get() const
    {
        Bytes4 b{};
        std::memcpy(b.data(), &Bytes[1], 4);
        return b;
    }
    bool GuardsIntact(size_t n = 4) const
    {
        for (size_t i = 0; i < Bytes.size(); ++i)
            if ((i < 1 || i > n) && Bytes[i] != Guard)
                return false;
        return true;
    }
};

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

// CNumbValidator's 2- and 4-byte variables in a named order: shown, and
// stored with the same truncation as in the host's order.
struct NumbOrderCase
{
    const char* Title;
    EByteOrder Order;
    int Size;
    long Min;
    Bytes4 Stored;
    const char* Shown;
    const char* Typed;
    Bytes4 Written;
};

void PrintTo(const NumbOrderCase& c, std::ostream* os)
{
    *os << c.Title;
}

const std::vector<NumbOrderCase> NumbOrderCases = {
    {"BigTwoBytes", EByteOrder::Big, 2, 0, {0x01, 0x02}, "258", "65537", {0x00, 0x01}},
    {"LittleTwoBytes", EByteOrder::Little, 2, 0, {0x01, 0x02}, "513", "65537", {0x01, 0x00}},
    {"BigFourBytes", EByteOrder::Big, 4, 0, {0x00, 0x00, 0x01, 0x2C}, "300", "9999", {0x00, 0x00, 0x27, 0x0F}},
    {"LittleFourBytes", EByteOrder::Little, 4, 0, {0x2C, 0x01, 0x00, 0x00}, "300", "9999", {0x0F, 0x27, 0x00, 0x00}},
    {"BigFourBytesUnsignedTop", EByteOrder::Big, 4, 0, {0xFF, 0xFF, 0xFF, 0xFE}, "4294967294", "-5",
     {0xFF, 0xFF, 0xFF, 0xFB}},
    {"BigTwoBytesSigned", EByteOrder::Big, 2, -1, {0xFF, 0xFE}, "-2", "-300", {0xFE, 0xD4}},
    {"LittleFourBytesSigned", EByteOrder::Little, 4, -1, {0xFE, 0xFF, 0xFF, 0xFF}, "-2", "-3000000000",
     {0x00, 0x00, 0x00, 0x80}},
    {"BigOneByteHasNoOrder", EByteOrder::Big, 1, 0, {0xC8}, "200", "300", {0x2C}},
};

class NumbOrder : public FieldTest, public ::testing::WithParamInterface<NumbOrderCase>
{
};

TEST_P(NumbOrder, ShowsAndStoresInItsOrder)
{
    const NumbOrderCase& c = GetParam();
    const size_t n = size_t(c.Size);
    Word word;
    word.Set(c.Stored, n);
    wxTextCtrl* ctrl = AddText(CNumbValidator("Value", word.Var(), c.Size, c.Min, 99, c.Order), "x");
    ASSERT_TRUE(ctrl->GetValidator()->TransferToWindow());
    EXPECT_EQ(Std(ctrl->GetValue()), c.Shown);

    ctrl->ChangeValue(c.Typed);
    ASSERT_TRUE(ctrl->GetValidator()->TransferFromWindow());
    const Bytes4 got = word.Get();
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + long(n), c.Written.begin()));
    EXPECT_TRUE(word.GuardsIntact(n));
}

INSTANTIATE_TEST_SUITE_P(Cases, NumbOrder, ::testing::ValuesIn(NumbOrderCases), TitleOf<NumbOrderCase>);

// Other sizes transfer nothing in any order.
TEST_F(FieldTest, NumbOrderOtherSizesTransferNothing)
{
    for (EByteOrder order : {EByteOrder::Little, EByteOrder::Big})
    {
        Word word;
        wxTextCtrl* ctrl = AddText(CNumbValidator("Odd", word.Var(), 3, 0, 10, order), "keep");
        EXPECT_FALSE(ctrl->GetValidator()->TransferToWindow());
        EXPECT_EQ(Std(ctrl->GetValue()), "keep");
        ctrl->ChangeValue("5");
        EXPECT_FALSE(ctrl->GetValidator()->TransferFromWindow());
        EXPECT_TRUE(word.GuardsIntact(0));
    }
}
}
