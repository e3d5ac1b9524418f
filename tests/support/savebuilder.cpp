/*
 * Builds save images byte by byte for the tests, with little-endian words and texts made of a
 * 32-bit length, 16-bit units and a terminator unit. Each Put writer appends one type, hero, unit
 * or side and returns the offsets at which its fields landed. Build lays out Before, an optional
 * type table, AfterTypes, the sides with Between between them, and After, after reserving the size
 * the Size helpers add up. Override fields write counts or lengths that disagree with what
 * follows. The ready-made saves include two in which a side or a type table lies inside a text's
 * characters.
 */
#include "savebuilder.h"

#include <cstring>

namespace savebuilder
{

// ---- Texts and little-endian helpers ----------------------------------------

namespace
{

// Casting through unsigned char first turns 0xFC into unit 0x00FC rather than a sign-extended
// value.
Text FromLatin1(const char* s, size_t n)
{
    Text t;
    t.Units.reserve(n);
    for (size_t i = 0; i < n; ++i)
        t.Units.push_back(static_cast<uint16_t>(static_cast<unsigned char>(s[i])));
    return t;
}

void PutI32(Bytes& out, int32_t v)
{
    PutU32(out, static_cast<uint32_t>(v));
}

void PutText(Bytes& out, const Text& t)
{
    // With LenOverride the length field can disagree with the units; the units and the terminator
    // are written as they are.
    PutU32(out, t.LenOverride ? *t.LenOverride : static_cast<uint32_t>(t.Units.size()));
    for (uint16_t u : t.Units)
        PutU16(out, u);
    PutU16(out, t.Terminator);
}

template <size_t N>
void PutArray(Bytes& out, const std::array<uint8_t, N>& a)
{
    out.insert(out.end(), a.begin(), a.end());
}

// Overwrites four bytes already written, low byte first; at + 3 must lie inside out.
void PokeU32(Bytes& out, size_t at, uint32_t v)
{
    for (size_t i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t Pos(const Bytes& out)
{
    return static_cast<uint32_t>(out.size());
}

} // namespace

// A null pointer gives a default Text.
Text::Text(const char* latin1)
    : Text(latin1 ? FromLatin1(latin1, std::strlen(latin1)) : Text())
{
}

Text::Text(const std::string& latin1)
    : Text(FromLatin1(latin1.data(), latin1.size()))
{
}

Text Text::FromUnits(std::vector<uint16_t> units, uint16_t terminator)
{
    Text t;
    t.Units = std::move(units);
    t.Terminator = terminator;
    return t;
}

Bytes Text::Encode() const
{
    Bytes out;
    out.reserve(Size());
    PutText(out, *this);
    return out;
}

// Low byte first: 0x01020304 is written as 04 03 02 01.
void PutU32(Bytes& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 24));
}

void PutU16(Bytes& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Append(Bytes& out, const Bytes& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

Bytes Zeros(size_t n)
{
    return Bytes(n, 0);
}

// ---- Units -----------------------------------------------------------------

Unit::Unit(const Text& name, uint32_t typeId)
    : Name(name)
{
    Set(TypeId, static_cast<int32_t>(typeId));
}

// field is a byte offset into Block; the value goes there low byte first, and *this is returned so
// that calls chain as in MakeUnit.
Unit& Unit::Set(UnitField field, int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    for (size_t i = 0; i < 4; ++i)
        Block[field + i] = static_cast<uint8_t>(v >> (8 * i));
    return *this;
}

// Reads back the four bytes Set wrote, so Get(f) returns the last value Set(f, v) stored.
int32_t Unit::Get(UnitField field) const
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(Block[field + i]) << (8 * i);
    return static_cast<int32_t>(v);
}

// ---- Sizes, for reserving the output once -----------------------------------

namespace
{

size_t TextsSize(const std::vector<Text>& texts)
{
    // Four bytes for the count PutTexts writes first.
    size_t n = 4;
    for (const Text& t : texts)
        n += t.Size();
    return n;
}

size_t HeroSize(const Hero& h)
{
    // The 24 bytes are the six 32-bit mods.
    return size_t(h.Name.Size()) + h.Image.Size() + 8 + h.Third.Size() + 24;
}

size_t UnitSize(const Unit& u)
{
    // The constants follow the arrays PutUnit writes (block, three words, hero count, nine bytes,
    // five words). They only size the reservation: a wrong sum costs a reallocation, not wrong
    // bytes.
    size_t n = size_t(u.Name.Size()) + u.Second.Size() + 209 + TextsSize(u.FirstTexts) + 12 + 4;
    for (const Hero& h : u.Heroes)
        n += HeroSize(h);
    return n + 9 + TextsSize(u.SecondTexts) + 20;
}

size_t TypeSize(const Type& t)
{
    return 4 + size_t(t.Name.Size()) + t.Description.Size() + t.Series.Size() + 100 +
           t.Image.Size() + 16;
}

size_t SideSize(const Side& s)
{
    const size_t name = s.Name.Size();
    // Follows PutSide: Second's bytes or as many zeros as the name's encoded size, Confirm or the
    // name again, then the fixed gap and the second count.
    size_t n = name + (s.Second ? s.Second->size() : name) + s.SectionText.Size() +
               s.Between.size() + (s.RepeatName ? name : 0) +
               (s.Confirm ? s.Confirm->Size() : name) + s.AfterConfirm.Size() + 55 +
               4 * size_t(s.FillerWords) + 4;
    for (const Unit& u : s.List1)
        n += UnitSize(u);
    for (const Unit& u : s.List2)
        n += UnitSize(u);
    return n;
}

size_t SaveSize(const Save& save)
{
    size_t n = save.Before.size() + save.AfterTypes.size() + save.After.size();
    if (save.HasTypes) {
        n += 4;
        for (const Type& t : save.Types)
            n += TypeSize(t);
    }
    // Between is counted once for each side after the first, as Build writes it.
    for (size_t i = 0; i < save.Sides.size(); ++i)
        n += SideSize(save.Sides[i]) + (i > 0 ? save.Between.size() : 0);
    return n;
}

// ---- Writers ---------------------------------------------------------------

TypeAt PutType(Bytes& out, const Type& t)
{
    TypeAt at;
    // Offsets are positions in out as it is when written, so they are offsets in the save only
    // when out is Build's buffer.
    at.Id = Pos(out);
    PutU32(out, t.Id);
    at.Name = Pos(out);
    at.NameSize = t.Name.Size();
    PutText(out, t.Name);
    at.Description = Pos(out);
    at.DescriptionSize = t.Description.Size();
    PutText(out, t.Description);
    at.Series = Pos(out);
    at.SeriesSize = t.Series.Size();
    PutText(out, t.Series);
    at.Data = Pos(out);
    for (int32_t w : t.Words)
        PutI32(out, w);
    at.Image = Pos(out);
    at.ImageSize = t.Image.Size();
    PutText(out, t.Image);
    PutArray(out, t.Tail);
    // End is one past the type's tail.
    at.End = Pos(out);
    return at;
}

HeroAt PutHero(Bytes& out, const Hero& h)
{
    HeroAt at;
    at.Name = Pos(out);
    at.NameSize = h.Name.Size();
    PutText(out, h.Name);
    at.Image = Pos(out);
    at.ImageSize = h.Image.Size();
    PutText(out, h.Image);
    PutArray(out, h.Eight);
    PutText(out, h.Third);
    // Data is where the six mods begin; the eight bytes and the third text before them get no
    // offsets.
    at.Data = Pos(out);
    for (int32_t m : h.Mods)
        PutI32(out, m);
    return at;
}

void PutTexts(Bytes& out, const std::vector<Text>& texts)
{
    PutU32(out, static_cast<uint32_t>(texts.size()));
    for (const Text& t : texts)
        PutText(out, t);
}

UnitAt PutUnit(Bytes& out, const Unit& u)
{
    UnitAt at;
    at.Name = Pos(out);
    at.NameSize = u.Name.Size();
    PutText(out, u.Name);
    PutText(out, u.Second);
    at.Data = Pos(out);
    PutArray(out, u.Block);
    PutTexts(out, u.FirstTexts);
    PutArray(out, u.ThreeWords);
    at.HeroList = Pos(out);
    // HeroCountOverride changes only the count; every hero in the list is still written.
    PutU32(out, u.HeroCountOverride ? *u.HeroCountOverride
                                    : static_cast<uint32_t>(u.Heroes.size()));
    at.Heroes.reserve(u.Heroes.size());
    for (const Hero& h : u.Heroes)
        at.Heroes.push_back(PutHero(out, h));
    // Tail is the offset of the nine bytes that follow the heroes.
    at.Tail = Pos(out);
    PutArray(out, u.Nine);
    PutTexts(out, u.SecondTexts);
    PutArray(out, u.FiveWords);
    at.End = Pos(out);
    return at;
}

SideAt PutSide(Bytes& out, const Side& s)
{
    SideAt at;
    at.Name = Pos(out);
    PutText(out, s.Name);
    if (s.Second)
        Append(out, *s.Second);
    else
        out.resize(out.size() + s.Name.Size(), 0);
    PutText(out, s.SectionText);
    Append(out, s.Between);
    if (s.RepeatName) {
        at.RepeatedName = Pos(out);
        PutText(out, s.Name);
    }
    // Without Confirm the name is written a second time.
    PutText(out, s.Confirm ? *s.Confirm : s.Name);
    PutText(out, s.AfterConfirm);
    PutArray(out, s.Gap);
    out.resize(out.size() + 4 * size_t(s.FillerWords), 0);

    // The first count takes the place of the last four bytes written.
    at.Count1 = Pos(out) - 4;
    PokeU32(out, at.Count1,
            s.Count1Override ? *s.Count1Override : static_cast<uint32_t>(s.List1.size()));

    at.Units.reserve(s.List1.size() + s.List2.size());
    for (const Unit& u : s.List1)
        at.Units.push_back(PutUnit(out, u));
    // Count2 sits between the two lists; at.Units holds List1's units and then List2's, in one
    // vector.
    at.Count2 = Pos(out);
    PutU32(out, s.Count2Override ? *s.Count2Override : static_cast<uint32_t>(s.List2.size()));
    for (const Unit& u : s.List2)
        at.Units.push_back(PutUnit(out, u));
    return at;
}

} // namespace

Bytes Hero::Encode() const
{
    Bytes out;
    PutHero(out, *this);
    return out;
}

Built Build(const Save& save)
{
    Built b;
    Bytes& out = b.Data;
    out.reserve(SaveSize(save));

    Append(out, save.Before);
    if (save.HasTypes) {
        // TypeTable is the offset of the type count, not of the first type.
        b.TypeTable = Pos(out);
        PutU32(out, save.TypeCountOverride ? *save.TypeCountOverride
                                           : static_cast<uint32_t>(save.Types.size()));
        b.Types.reserve(save.Types.size());
        for (const Type& t : save.Types)
            b.Types.push_back(PutType(out, t));
    }
    Append(out, save.AfterTypes);
    b.Sides.reserve(save.Sides.size());
    for (size_t i = 0; i < save.Sides.size(); ++i) {
        // Between goes only between sides, never before the first or after the last.
        if (i > 0)
            Append(out, save.Between);
        b.Sides.push_back(PutSide(out, save.Sides[i]));
    }
    Append(out, save.After);
    return b;
}

// ---- Ready-made pieces -----------------------------------------------------

Type MakeType(uint32_t id, const std::string& name, const std::string& image)
{
    Type t;
    t.Id = id;
    t.Name = name;
    t.Description = "Desc " + name;
    t.Series = "Series";
    t.Image = image;
    // Example with id 10: k is 10, so cost 110, movement 3 + 2 = 5 and soft attack 6 + 3 = 9.
    const int32_t k = static_cast<int32_t>(id % 1000);
    t.Words[3] = 100 + k;     // cost
    t.Words[5] = 10;          // ammunition
    t.Words[6] = 50;          // fuel
    t.Words[7] = 1;           // movement type
    t.Words[8] = 3 + k % 4;   // movement
    t.Words[9] = 2;           // spotting
    t.Words[10] = 1;          // range
    t.Words[11] = 5;          // initiative
    t.Words[12] = 6 + k % 7;  // soft attack
    t.Words[13] = 4;          // hard attack
    t.Words[16] = 7;          // ground defence
    t.Words[18] = 3;          // close defence
    // TypeInsideAHero writes words 23 and 24 again from these same values, so the two places must
    // agree.
    t.Words[23] = 19390901;
    t.Words[24] = 19450508;
    return t;
}

Hero MakeHero(const std::string& name, const std::string& image, std::array<int32_t, 6> mods)
{
    Hero h;
    h.Name = name;
    h.Image = image;
    // Eight bytes of 0xFF make two 32-bit words of -1.
    h.Eight.fill(0xFF);   // two words -1, as in a hero the editor creates
    h.Mods = mods;
    return h;
}

namespace
{

Unit MakeUnit(const std::string& name, uint32_t typeId, int32_t seed)
{
    Unit u(name, typeId);
    // Example with seed 3: strength 8, suppression 1, experience 175, entrenchment 3, fuel 43,
    // ammo 9, kills 3, losses 1.
    u.Set(Strength, 8 + seed % 3)
        .Set(MaxStrength, 10)
        .Set(Suppression, seed % 2)
        .Set(Experience, 100 + 25 * seed)
        .Set(Entrenchment, seed % 4)
        .Set(Fuel, 40 + seed)
        .Set(Ammo, 6 + seed % 5)
        .Set(Kills, seed)
        .Set(Losses, seed / 2);
    // Bytes that nothing interprets but that must survive every copy.
    u.Block[0] = static_cast<uint8_t>(seed + 1);
    u.Block[208] = 0x5A;
    return u;
}

} // namespace

Save SmallSave()
{
    Save s;
    // Ids are neither in table order nor consecutive (10 before 9); Rangers use type 9 and Unit 10
    // uses type 10.
    s.Types = {
        MakeType(0, "Wehrmacht Inf", "inf.png"),
        MakeType(1, "Panzer IV", "pz4.png"),
        MakeType(2, "Sherman", "sherman.png"),
        MakeType(10, "Unit 10"),
        MakeType(9, "Unit 9"),
    };
    s.Types[1].Tail[0] = 0x11;
    s.Types[1].Words[0] = -1;

    Side axis;
    axis.Name = "Axis";
    {
        Unit a1 = MakeUnit("Kampfgruppe 7", 1, 1);
        a1.Second = "kg7";
        a1.FirstTexts = {"Orders", "Hold"};
        a1.Heroes = {MakeHero("Keller", "keller.png", {1, 0, 2, 0, 1, 0}),
                     MakeHero("Adler", "adler.png", {0, 1, 0, 0, 0, 1})};
        a1.Heroes[1].Third = "Ace";
        a1.ThreeWords[0] = 3;
        a1.Nine[8] = 9;
        a1.FiveWords[19] = 5;
        Unit a2 = MakeUnit("Grenadier 12", 0, 2);
        Unit a3 = MakeUnit("Grenadier 9", 0, 3);
        a3.SecondTexts = {"Reserve"};
        Unit a4 = MakeUnit("Panzer Reserve", 1, 4);
        // The 0xFC byte exercises Latin-1 input above 0x7F.
        a4.Heroes = {MakeHero("M\xFC" "ller", "mueller.png", {2, 2, 0, 1, 0, 0}),
                     MakeHero("Becker", "", {0, 0, 1, 0, 0, 0}),
                     MakeHero("Vogel", "vogel.png", {-1, 3, 0, 0, 2, 0})};
        axis.List1 = {a1, a2, a3};
        axis.List2 = {a4};
    }

    Side allied;
    allied.Name = "Allied";
    // Two filler words add eight zero bytes before Allied's first count.
    allied.FillerWords = 2;
    {
        Unit b1 = MakeUnit("1st Armored", 2, 5);
        Unit b2 = MakeUnit("Rangers", 9, 6);
        b2.FirstTexts = {"Beach"};
        b2.Heroes = {MakeHero("Miller", "miller.png", {1, 1, 1, 0, 0, 0}),
                     MakeHero("Carter", "carter.png", {0, 2, 0, 0, 1, 0}),
                     MakeHero("Brooks", "", {3, 0, 0, 0, 0, 1})};
        Unit b3 = MakeUnit("Unit 10", 10, 7);
        b3.Heroes = {MakeHero("Hayes", "hayes.png", {0, 0, 0, 1, 0, 0}),
                     MakeHero("Dunn", "dunn.png", {1, 0, 0, 0, 0, 0})};
        b3.SecondTexts = {"Port", "Bridge"};
        Unit b4 = MakeUnit("Paratroops", 2, 8);
        allied.List1 = {b1, b2};
        allied.List2 = {b3, b4};
    }

    s.Sides = {axis, allied};
    return s;
}

// Packs two bytes per unit, low byte first, so the encoded Text repeats the bytes exactly after
// its length field. Example: {01, 02, 03} gives units 0x0201 and 0x0003, the odd last byte padded
// with zero.
Text Holding(const Bytes& bytes)
{
    std::vector<uint16_t> units((bytes.size() + 1) / 2);
    for (size_t i = 0; i < bytes.size(); ++i)
        units[i / 2] |= static_cast<uint16_t>(bytes[i] << (8 * (i % 2)));
    return Text::FromUnits(std::move(units));
}

Nested SideInsideAnImage()
{
    Nested n;
    n.Outer = SmallSave();
    Save inner;
    inner.Before.clear();
    inner.HasTypes = false;
    inner.AfterTypes.clear();
    inner.Sides = {n.Outer.Sides[0]};
    inner.After.clear();
    // Axis is built alone, with no types or framing, so its offsets count from the start of its
    // own bytes.
    const Built side = Build(inner);
    n.Outer.Types.back().Image = Holding(side.Data);
    n.Outer.Sides.erase(n.Outer.Sides.begin());

    // The side's offsets, from the image's first character on.
    const uint32_t base = Build(n.Outer).Types.back().Image + 4;
    n.Axis = side.Sides[0];
    for (uint32_t* at : {&n.Axis.Name, &n.Axis.RepeatedName, &n.Axis.Count1, &n.Axis.Count2})
        *at += base;
    for (UnitAt& u : n.Axis.Units) {
        for (uint32_t* at : {&u.Name, &u.Data, &u.HeroList, &u.Tail, &u.End})
            *at += base;
        for (HeroAt& h : u.Heroes)
            for (uint32_t* at : {&h.Name, &h.Image, &h.Data})
                *at += base;
    }
    return n;
}

Nested TypeInsideAHero(const std::vector<Type>& following)
{
    Nested n;
    n.Outer = SmallSave();
    n.Outer.HasTypes = false;
    n.Outer.Types.clear();
    // The walk is meant to find a type table that begins in this hero's third text and runs
    // through its mods into the unit's nine bytes and second text.
    Unit& unit = n.Outer.Sides[0].List1[0];
    Hero& hero = unit.Heroes.back();

    // The type table up to its first name's eleventh character, then that
    // name's twelfth character as the third text's terminator.
    const std::string name = "Wehrmacht Inf";
    Bytes table;
    PutU32(table, static_cast<uint32_t>(1 + following.size()));   // the type count
    PutU32(table, 0);                                  // the type's id
    PutU32(table, static_cast<uint32_t>(name.size()));
    // Only eleven characters fit here; the twelfth (n) becomes the third text's terminator unit.
    for (size_t i = 0; i < 11; ++i)
        PutU16(table, static_cast<uint8_t>(name[i]));
    hero.Third = Holding(table);
    hero.Third.Terminator = static_cast<uint8_t>(name[11]);

    // The block: the name's last character and terminator, then the
    // description "abcdefg" with its terminator, ending with the block.
    hero.Mods = {'f', 7, 'a' | 'b' << 16, 'c' | 'd' << 16, 'e' | 'f' << 16, 'g'};
    // The tail: the series (empty) from the nine bytes on, then one text
    // whose characters hold the rest of the type's block, with its dates
    // (MakeType's), an empty image name and the type's tail.
    unit.Nine.fill(0);
    Bytes rest(160, 0);
    // The block starts after the 6-byte series, the text's first character
    // after the nine bytes, the text count and the text's length.
    const uint32_t blockBefore = 9 + 4 + 4 - 6;
    for (const auto& [word, date] : {std::pair<uint32_t, uint32_t>{23, 19390901}, {24, 19450508}})
        for (uint32_t i = 0; i < 4; ++i)
            rest[4 * word + i - blockBefore] = static_cast<uint8_t>(date >> (8 * i));
    if (!following.empty()) {
        // The rest of the table right after the first type's tail.
        rest.resize(100 - blockBefore + 6 + 16);
        for (const Type& t : following)
            PutType(rest, t);
    }
    unit.SecondTexts = {Holding(rest)};

    // The outer save is built directly, so its offsets need no shift.
    n.Axis = Build(n.Outer).Sides[0];
    return n;
}

Save LargeSave(uint32_t types, uint32_t units, uint32_t heroes)
{
    Save s;
    s.Types.reserve(types);
    for (uint32_t i = 0; i < types; ++i)
        s.Types.push_back(MakeType(i, i == 0 ? "Wehrmacht Inf" : "Type " + std::to_string(i),
                                   "type" + std::to_string(i) + ".png"));

    // Units numbered from 1; hero h goes to unit h % units.
    std::vector<Unit> all;
    all.reserve(units);
    for (uint32_t n = 0; n < units; ++n) {
        // With no types every unit gets type 0, which avoids a modulo by zero.
        const uint32_t typeId = types > 0 ? n % types : 0;
        all.push_back(MakeUnit("Unit " + std::to_string(n + 1), typeId,
                               static_cast<int32_t>(n % 64)));
    }
    // With no units the heroes are dropped rather than dividing by zero.
    if (units > 0) {
        for (Unit& u : all)
            u.Heroes.reserve(heroes / units + 1);
        for (uint32_t h = 0; h < heroes; ++h) {
            const int32_t m = static_cast<int32_t>(h % 5);
            all[h % units].Heroes.push_back(
                MakeHero("Hero " + std::to_string(h + 1), "hero.png", {m, 1, 0, m % 2, 0, 0}));
        }
    }

    // Axis takes the first half (rounded up), Allied the rest; each side's
    // first list takes its first half (rounded up).
    const uint32_t axisCount = (units + 1) / 2;
    s.Sides.resize(2);
    s.Sides[0].Name = "Axis";
    s.Sides[1].Name = "Allied";
    uint32_t next = 0;
    for (uint32_t side = 0; side < 2; ++side) {
        const uint32_t count = side == 0 ? axisCount : units - axisCount;
        const uint32_t first = (count + 1) / 2;
        Side& sd = s.Sides[side];
        sd.List1.reserve(first);
        sd.List2.reserve(count - first);
        for (uint32_t i = 0; i < count; ++i, ++next)
            (i < first ? sd.List1 : sd.List2).push_back(std::move(all[next]));
    }
    return s;
}

} // namespace savebuilder
