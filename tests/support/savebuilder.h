// Builds the bytes of a save file from a short description, for tests, fuzz
// seeds and the demo save. It knows the file's layout on its own (it does not
// use the model's headers), so the model is checked against an independent
// writer. Every field that a fault needs can be set by hand.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace savebuilder
{

using Bytes = std::vector<uint8_t>;

// One text record: u32 LE length, that many u16 LE units, a u16 LE terminator.
// Made from a Latin-1 string by default; units, terminator and the stored
// length can be set by hand to make malformed records.
struct Text
{
    std::vector<uint16_t> Units;
    uint16_t Terminator = 0;
    std::optional<uint32_t> LenOverride;   // stored instead of Units.size()

    Text() = default;
    Text(const char* latin1);
    Text(const std::string& latin1);
    static Text FromUnits(std::vector<uint16_t> units, uint16_t terminator = 0);

    Bytes Encode() const;
    uint32_t Size() const { return uint32_t(2 * Units.size() + 6); }   // encoded size
};

// Little-endian helpers for filler and by-hand fields.
void PutU32(Bytes& out, uint32_t v);
void PutU16(Bytes& out, uint16_t v);
void Append(Bytes& out, const Bytes& more);
Bytes Zeros(size_t n);

struct Type
{
    uint32_t Id = 0;
    Text Name;
    Text Description;
    Text Series;
    std::array<int32_t, 25> Words{};    // the 100-byte block
    Text Image;
    std::array<uint8_t, 16> Tail{};
};

struct Hero
{
    Text Name;
    Text Image;
    std::array<uint8_t, 8> Eight{};      // a hero made by the editor has two words -1 here
    Text Third;
    std::array<int32_t, 6> Mods{};       // attack, defence, initiative, movement, spotting, range

    Bytes Encode() const;                // the record as it lies in a unit's hero list
};

// Byte offsets of the interpreted fields of a unit's 209-byte block.
enum UnitField : uint32_t
{
    TypeId = 12, Strength = 35, MaxStrength = 39, Suppression = 43, Experience = 51,
    Entrenchment = 59, Fuel = 67, Ammo = 71, Kills = 81, Losses = 85
};

struct Unit
{
    Text Name;
    Text Second;
    std::array<uint8_t, 209> Block{};
    std::vector<Text> FirstTexts;
    std::array<uint8_t, 12> ThreeWords{};
    std::vector<Hero> Heroes;
    std::optional<uint32_t> HeroCountOverride;   // stored instead of Heroes.size()
    std::array<uint8_t, 9> Nine{};
    std::vector<Text> SecondTexts;
    std::array<uint8_t, 20> FiveWords{};

    Unit() = default;
    Unit(const Text& name, uint32_t typeId);       // block zero but for the type id
    Unit& Set(UnitField field, int32_t value);     // u32 LE into the block
    int32_t Get(UnitField field) const;
};

// One side's section, in file order:
//   Name, Second (S bytes: defaults to S zero bytes), SectionText,
//   Between (any bytes), Name again (unless !RepeatName), Confirm (defaults to
//   Name), AfterConfirm, 55 gap bytes, FillerWords four-byte words, then the
//   two unit lists, each a u32 count and its records. The first list's count
//   is the last four bytes before its first record (the last four gap bytes
//   when FillerWords is 0), as a reader finds it.
struct Side
{
    Text Name = "Axis";
    std::optional<Bytes> Second;          // exactly S bytes unless a fault wants otherwise
    Text SectionText = "Section";
    Bytes Between = Zeros(8);
    bool RepeatName = true;
    std::optional<Text> Confirm;
    Text AfterConfirm = "Campaign";
    std::array<uint8_t, 55> Gap{};        // the count overwrites the last 4 when FillerWords == 0
    uint32_t FillerWords = 0;             // zero words between the gap and the count
    std::vector<Unit> List1;
    std::vector<Unit> List2;
    std::optional<uint32_t> Count1Override;
    std::optional<uint32_t> Count2Override;
};

struct Save
{
    Bytes Before = Zeros(16);             // an odd length flips every offset's parity
    bool HasTypes = true;
    std::optional<uint32_t> TypeCountOverride;
    std::vector<Type> Types;
    Bytes AfterTypes = Zeros(12);
    std::vector<Side> Sides;              // in file order, Between between them
    Bytes Between = Zeros(12);
    Bytes After = Zeros(32);              // non-empty: a walk must end on a byte of the file
};

// Where the builder put each record, the oracle for the walks.
struct HeroAt
{
    uint32_t Name = 0, NameSize = 0, Image = 0, ImageSize = 0, Data = 0;
};
struct UnitAt
{
    uint32_t Name = 0, NameSize = 0, Data = 0, HeroList = 0, Tail = 0, End = 0;
    std::vector<HeroAt> Heroes;
};
struct TypeAt
{
    uint32_t Id = 0, Name = 0, NameSize = 0, Description = 0, DescriptionSize = 0,
             Series = 0, SeriesSize = 0, Data = 0, Image = 0, ImageSize = 0, End = 0;
};
struct SideAt
{
    uint32_t Name = 0, RepeatedName = 0, Count1 = 0, Count2 = 0;
    std::vector<UnitAt> Units;            // both lists, file order
};
struct Built
{
    Bytes Data;
    uint32_t TypeTable = 0;               // offset of the type count
    std::vector<TypeAt> Types;
    std::vector<SideAt> Sides;
};

Built Build(const Save& save);

// Ready-made pieces for short test descriptions.
Type MakeType(uint32_t id, const std::string& name, const std::string& image = "");
Hero MakeHero(const std::string& name, const std::string& image = "",
              std::array<int32_t, 6> mods = {});
// A small well-formed save: "Wehrmacht Inf" and a few more types, an Axis and
// an Allied side with units in both lists and heroes on some of them.
Save SmallSave();
// A large one for speed measurements: types, units and heroes in the counts given.
Save LargeSave(uint32_t types, uint32_t units, uint32_t heroes);

// A text whose characters are these bytes, two to a character, low byte
// first (an odd count ends with a zero byte): other records inside a text.
Text Holding(const Bytes& bytes);

// Records that overlap: SmallSave with its Axis side moved into the last
// type's image name, so that the side's units and heroes lie inside that
// type's record. Axis tells where they lie in Build(Outer).Data.
struct Nested
{
    Save Outer;
    SideAt Axis;
};
Nested SideInsideAnImage();
// SmallSave with no type table of its own: its first type, "Wehrmacht Inf"
// (id 0), lies in the Axis side's first unit, from its last hero's third text
// on, its description (7 characters) inside that hero's 24-byte block, its
// block over the unit's tail. The types `following` come after it in the
// table, in the unit's last text, outside the hero: deleting the hero takes
// the first type apart and leaves them whole. Axis is the side as built.
Nested TypeInsideAHero(const std::vector<Type>& following = {});

} // namespace savebuilder
