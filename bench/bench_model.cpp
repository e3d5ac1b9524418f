// Speed of the save-file model: the text search against a bare byte scan,
// the walks over a large save, and the natural comparison against strcmp.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "irvlse.h"
#include "memlister.h"
#include "paired.h"

namespace sb = savebuilder;

namespace
{
// 64 MiB of pseudo-random bytes with the searched record at the very end.
const sb::Bytes& BigFile()
{
    static const sb::Bytes bytes = [] {
        sb::Bytes b(64u << 20);
        std::mt19937 rng(7);
        for (uint8_t& x : b)
            x = uint8_t(rng());
        const sb::Bytes tail = sb::Text("Wehrmacht Inf").Encode();
        std::copy(tail.begin(), tail.end(), b.end() - long(tail.size()) - 1);
        return b;
    }();
    return bytes;
}

void FindText64MiB(benchmark::State& state)
{
    CBuffer buffer;
    LoadBytes(buffer, BigFile());
    for (auto _ : state)
    {
        buffer.SetOfs(0);
        benchmark::DoNotOptimize(buffer.FindText(AnsiToText("Wehrmacht Inf")));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(BigFile().size()));
}
BENCHMARK(FindText64MiB)->Unit(benchmark::kMillisecond);

// The same bytes scanned for the key byte alone, every occurrence visited.
void MemchrScan64MiB(benchmark::State& state)
{
    const sb::Bytes& b = BigFile();
    for (auto _ : state)
    {
        size_t hits = 0;
        const uint8_t* end = b.data() + b.size();
        for (const uint8_t* p = b.data(); p < end; ++p)
        {
            p = static_cast<const uint8_t*>(std::memchr(p, 13, size_t(end - p)));
            if (!p)
                break;
            ++hits;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(b.size()));
}
BENCHMARK(MemchrScan64MiB)->Unit(benchmark::kMillisecond);

// memchr over the bytes for one value, every occurrence visited.
size_t MemchrVisits(const uint8_t* p, const uint8_t* end, uint8_t value)
{
    size_t hits = 0;
    for (; p < end; ++p)
    {
        p = static_cast<const uint8_t*>(std::memchr(p, value, size_t(end - p)));
        if (!p)
            break;
        ++hits;
    }
    return hits;
}

// The byte value that occurs least often: a memchr for it is one pass over
// the bytes, as near as the bytes allow.
uint8_t RarestValue(const sb::Bytes& bytes)
{
    std::vector<size_t> counts(256);
    for (uint8_t b : bytes)
        ++counts[b];
    return uint8_t(std::min_element(counts.begin(), counts.end()) - counts.begin());
}

// Finds the record of the name at the very end of the bytes, from offset 0,
// beside one memchr pass over the same bytes and beside memchr's visits of
// every occurrence of the pattern's key byte (the low byte of its length).
void FindTextBesideMemchr(benchmark::State& state, const sb::Bytes& bytes, const char* name)
{
    CBuffer buffer;
    LoadBytes(buffer, bytes);
    const uint8_t key = uint8_t(std::strlen(name));
    const uint8_t rare = RarestValue(bytes);
    const uint8_t* begin = bytes.data();
    const uint8_t* end = begin + bytes.size();
    size_t keyHits = 0, rareHits = 0;
    const uint8_t* found = nullptr;
    Paired(
        state,
        [&] {
            buffer.SetOfs(0);
            found = buffer.FindText(AnsiToText(name));
            benchmark::DoNotOptimize(found);
        },
        {{"pass", [&] { benchmark::DoNotOptimize(rareHits = MemchrVisits(begin, end, rare)); }},
         {"key scan", [&] { benchmark::DoNotOptimize(keyHits = MemchrVisits(begin, end, key)); }}});
    if (!found || buffer.End() - found > 64)
        state.SkipWithError("name not found at the end");
    const double kib = double(bytes.size()) / 1024;
    state.counters["key per KiB"] = double(keyHits) / kib;
    state.counters["pass hits per KiB"] = double(rareHits) / kib;
    state.counters["MiB"] = kib / 1024;
}

// A builder save of 2,000 types, 20,000 units and 40,000 heroes whose sides
// are not named "Axis": the record "Axis" comes only after everything else.
// The builder's names make the byte 4 frequent (one in about 500) and most
// letters of "Hero" more frequent still.
const sb::Bytes& LargeSaveEndingIn(const char* name)
{
    static std::map<std::string, sb::Bytes> built;
    sb::Bytes& bytes = built[name];
    if (bytes.empty())
    {
        sb::Save save = sb::LargeSave(2000, 20000, 40000);
        save.Sides[0].Name = "Ost";
        save.Sides[1].Name = "West";
        save.After = sb::Text(name).Encode();
        sb::Append(save.After, sb::Zeros(32));
        bytes = sb::Build(save).Data;
    }
    return bytes;
}

// Bytes full of small counts and short names, as a save's lists hold them:
// the byte 4 is frequent (about one in 30) as a count and as the length of
// the four-letter names; "Axis" comes only at the end.
const sb::Bytes& SmallCountsEndingInAxis()
{
    static const sb::Bytes bytes = [] {
        static const char* names[] = {"Kurt", "Hans", "Otto", "Karl", "Paul", "Emil", "Fritz", "Max",
                                      "Felix", "Alois", "Anton", "Ernst", "Heinz", "Willi", "Georg",
                                      "Jan", "Piet", "Ivan", "Olga", "Ida", "Lisa", "Xaver"};
        sb::Bytes b;
        std::mt19937 rng(5);
        while (b.size() < (16u << 20))
        {
            for (auto w = rng() % 6; w > 0; --w)
                sb::PutU32(b, uint32_t(rng() % 8));
            sb::Append(b, sb::Text(names[rng() % (sizeof names / sizeof *names)]).Encode());
        }
        sb::Append(b, sb::Text("Axis").Encode());
        sb::Append(b, sb::Zeros(32));
        return b;
    }();
    return bytes;
}

void FindTextLargeSave(benchmark::State& state, const char* name)
{
    FindTextBesideMemchr(state, LargeSaveEndingIn(name), name);
}
BENCHMARK_CAPTURE(FindTextLargeSave, Axis, "Axis")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindTextLargeSave, Hero, "Hero")->Unit(benchmark::kMillisecond);

void FindTextSmallCounts(benchmark::State& state)
{
    FindTextBesideMemchr(state, SmallCountsEndingInAxis(), "Axis");
}
BENCHMARK(FindTextSmallCounts)->Unit(benchmark::kMillisecond);

// The 64 MiB of random bytes: every byte value about as frequent.
void FindTextRandom64MiB(benchmark::State& state)
{
    FindTextBesideMemchr(state, BigFile(), "Wehrmacht Inf");
}
BENCHMARK(FindTextRandom64MiB)->Unit(benchmark::kMillisecond);

void WalkLargeSave(benchmark::State& state)
{
    const sb::Built built = sb::Build(sb::LargeSave(2000, 20000, 40000));
    CBuffer buffer;
    LoadBytes(buffer, built.Data);
    MemLister lists;
    CWalker walker(buffer, lists);
    size_t records = 0;
    for (auto _ : state)
    {
        lists.Clear();
        records = 0;
        if (walker.LoadTypes() != 0)
            state.SkipWithError("type walk failed");
        records += lists.Types.size();
        for (const char* side : {"Axis", "Allied"})
        {
            lists.Units.clear();
            lists.Heroes.clear();
            if (walker.LoadSide(side) != 0)
                state.SkipWithError("side walk failed");
            records += lists.Units.size() + lists.Heroes.size();
        }
    }
    state.counters["records"] = double(records);
    state.counters["ns/record"] = benchmark::Counter(double(records) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(WalkLargeSave)->Unit(benchmark::kMillisecond);

std::vector<std::string> Names()
{
    static const char* stems[] = {"Unit ", "Panzer IV Ausf. ", "Grenadier-Rgt. ", "O'Brien ", "sherman "};
    std::vector<std::string> names;
    std::mt19937 rng(11);
    for (int i = 0; i < 100000; ++i)
        names.push_back(stems[rng() % 5] + std::to_string(rng() % 5000) + (rng() % 3 ? "" : " b"));
    return names;
}

template <int (*Compare)(const char*, const char*)>
void CompareNames(benchmark::State& state)
{
    static const std::vector<std::string> names = Names();
    for (auto _ : state)
    {
        int sum = 0;
        for (size_t i = 1; i < names.size(); ++i)
            sum += Compare(names[i - 1].c_str(), names[i].c_str()) < 0;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["ns/compare"] = benchmark::Counter(double(names.size() - 1) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

int Strcmp(const char* a, const char* b)
{
    return std::strcmp(a, b);
}
BENCHMARK_TEMPLATE(CompareNames, CompareNatural)->Name("CompareNatural");
BENCHMARK_TEMPLATE(CompareNames, Strcmp)->Name("strcmp");

// Both comparisons over the same neighbouring names in every iteration.
template <int (*Compare)(const char*, const char*)>
void ComparePass(const std::vector<std::string>& names)
{
    int sum = 0;
    for (size_t i = 1; i < names.size(); ++i)
        sum += Compare(names[i - 1].c_str(), names[i].c_str()) < 0;
    benchmark::DoNotOptimize(sum);
}

void CompareNaturalBesideStrcmp(benchmark::State& state)
{
    static const std::vector<std::string> names = Names();
    Paired(state, [] { ComparePass<CompareNatural>(names); }, {{"strcmp", [] { ComparePass<Strcmp>(names); }}});
}
BENCHMARK(CompareNaturalBesideStrcmp)->Unit(benchmark::kMicrosecond);

// Counts the entries and keeps nothing: the walk's own cost.
class CountLister : public CLister
{
public:
    long ListType(const char*, uint32_t) override { return Count++; }
    long ListUnit(const char*, uint32_t) override { return Count++; }
    long ListHero(const char*, uint32_t) override { return Count++; }
    void Clear() { Count = 0; }
    long Count = 0;
};

// Linear in the file's size: the walk over saves of 1x, 2x and 4x the records.
void WalkScaled(benchmark::State& state)
{
    const uint32_t n = uint32_t(state.range(0));
    const sb::Built built = sb::Build(sb::LargeSave(n / 10, n, 2 * n));
    CBuffer buffer;
    LoadBytes(buffer, built.Data);
    CountLister lists;
    CWalker walker(buffer, lists);
    for (auto _ : state)
    {
        lists.Clear();
        if (walker.LoadTypes() != 0 || walker.LoadSide("Axis") != 0 || walker.LoadSide("Allied") != 0)
            state.SkipWithError("walk failed");
    }
    state.counters["records"] = double(lists.Count);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(built.Data.size()));
}
BENCHMARK(WalkScaled)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

// One edit on the large save, with every list entry as a holder to shift.
struct LargeEditing
{
    LoadedSave Loaded{sb::LargeSave(2000, 20000, 40000)};
    EntryOffsets Types{Loaded.Lists.Types}, Units{Loaded.Lists.Units}, Heroes{Loaded.Lists.Heroes};
    TUnitAttr Unit;
    TOffsetHolders Holders;

    LargeEditing()
    {
        Loaded.Walker.LoadTypes();
        Loaded.Walker.LoadSide("Axis");
        Loaded.Buffer.SetOfs(Loaded.Lists.Units[0].Ofs);
        Loaded.Walker.ParseUnit(&Unit, 0);
        Holders.Types = &Types;
        Holders.Units = &Units;
        Holders.Heroes = &Heroes;
        Holders.UnitAttr = &Unit;
    }
};

void RenameUnit(benchmark::State& state)
{
    LargeEditing e;
    CEditor editor(e.Loaded.Buffer, e.Holders);
    bool longer = false;
    for (auto _ : state)
    {
        longer = !longer;
        if (editor.ApplyUnit(&e.Unit, longer ? "Unit 1 renamed" : "Unit 1", TUnitData()) == ChangedNothing)
            state.SkipWithError("nothing renamed");
    }
    state.counters["entries"] = double(e.Loaded.Lists.Types.size() + e.Loaded.Lists.Units.size() +
                                       e.Loaded.Lists.Heroes.size());
    state.counters["file MiB"] = double(e.Loaded.Buffer.GetLen()) / (1 << 20);
}
BENCHMARK(RenameUnit)->Unit(benchmark::kMicrosecond);

void CreateAndDeleteHero(benchmark::State& state)
{
    LargeEditing e;
    CEditor editor(e.Loaded.Buffer, e.Holders);
    const THeroData mods;
    for (auto _ : state)
    {
        THeroAttr hero;
        if (!editor.CreateHero(e.Unit, "New hero", "new.png", mods, &hero) || !editor.DeleteHero(e.Unit, hero))
            state.SkipWithError("hero not created");
    }
}
BENCHMARK(CreateAndDeleteHero)->Unit(benchmark::kMicrosecond);

void MemmoveLargeSave(benchmark::State& state)
{
    LargeEditing e;
    std::vector<uint8_t> to(e.Loaded.Buffer.GetLen() + 64);
    for (auto _ : state)
    {
        std::memmove(to.data() + 64, e.Loaded.Buffer.GetPtr(), e.Loaded.Buffer.GetLen());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MemmoveLargeSave)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
