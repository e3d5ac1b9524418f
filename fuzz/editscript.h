// The layout of fuzz_edits' input: a script of edits followed by a save's
// bytes. Written by make_seeds, read by fuzz_edits.
//
// The script: a byte with the number of steps (modulo MaxSteps + 1), then
// the steps, each of StepSize bytes:
//   0     what: show a type, a unit, a hero; apply the type, the unit, the
//         hero (or create the hero); start a hero on a unit; delete a hero;
//         switch sides (modulo Ops)
//   1     which entry, in file order
//   2     flags: bit 0 = the side, or delete the hero shown
//   3-14  four text codes of three bytes (type: name, description, series,
//         image; unit: name; hero: name, image)
//   15-18 two block bytes changed: index, xor, index, xor
//   19    xor for the type id
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace editscript
{
enum Op : uint8_t { ShowType, ShowUnit, ShowHero, ApplyType, ApplyUnit, ApplyHero, StartHero, DeleteHero, Side, Ops };

constexpr size_t MaxSteps = 12;

// Where each field of a step lies.
enum Field : size_t { WhatAt = 0, WhichAt = 1, FlagsAt = 2, TextsAt = 3, BlockAt = 15, IdXorAt = 19, StepSize = 20 };

// A text of a step, in its first byte's top two bits: none (the text is left
// alone), what the dialog shows, a made-up one of 0 to 511 characters, or
// what it shows with one character changed.
using TextCode = std::array<uint8_t, 3>;
enum TextKind : uint8_t { KeptText, ShownText, MadeText, ChangedText };

inline constexpr TextCode None = {KeptText << 6, 0, 0};
inline constexpr TextCode Shown = {ShownText << 6, 0, 0};

// len characters from first on, repeating every period (1 to 32) characters.
inline TextCode Made(unsigned len, unsigned period, char first)
{
    return {uint8_t(MadeText << 6 | (len >> 8 & 1) | ((period - 1) & 31) << 1), uint8_t(len), uint8_t(first)};
}

// As shown, with the character at index (modulo the length) replaced by c.
inline TextCode OneChanged(uint8_t index, char c)
{
    return {ChangedText << 6, index, uint8_t(c)};
}

// The text a code stands for, given what the dialog shows; none for a text
// left alone.
inline std::optional<std::string> TextOf(const TextCode& code, const std::string& shown)
{
    switch (code[0] >> 6)
    {
    case KeptText:
        return std::nullopt;
    case ShownText:
        return shown;
    case MadeText:
    {
        const size_t len = size_t(code[0] & 1) << 8 | code[1];
        const unsigned period = ((code[0] >> 1) & 31) + 1;
        std::string s(len, ' ');
        for (size_t i = 0; i < len; ++i)
            if (const char c = char(code[2] + i % period))
                s[i] = c;
        return s;
    }
    default:
    {
        std::string s = shown;
        if (!code[2])
            return s;
        if (s.empty())
            return std::string(1, char(code[2]));
        s[code[1] % s.size()] = char(code[2]);
        return s;
    }
    }
}

struct Step
{
    Op What = ShowType;
    uint8_t Which = 0;        // entry in file order
    uint8_t Flags = 0;        // the side, or delete the hero shown
    std::array<TextCode, 4> Texts = {None, None, None, None};
    std::array<uint8_t, 4> Block = {0, 0, 0, 0};   // index, xor, index, xor
    uint8_t IdXor = 0;

    // The step at p, StepSize bytes.
    static Step Read(const uint8_t* p)
    {
        Step s;
        s.What = Op(p[WhatAt] % Ops);
        s.Which = p[WhichAt];
        s.Flags = p[FlagsAt];
        for (size_t t = 0; t < s.Texts.size(); ++t)
            for (size_t i = 0; i < s.Texts[t].size(); ++i)
                s.Texts[t][i] = p[TextsAt + 3 * t + i];
        for (size_t i = 0; i < s.Block.size(); ++i)
            s.Block[i] = p[BlockAt + i];
        s.IdXor = p[IdXorAt];
        return s;
    }

    void Write(uint8_t* p) const
    {
        p[WhatAt] = What;
        p[WhichAt] = Which;
        p[FlagsAt] = Flags;
        for (size_t t = 0; t < Texts.size(); ++t)
            for (size_t i = 0; i < Texts[t].size(); ++i)
                p[TextsAt + 3 * t + i] = Texts[t][i];
        for (size_t i = 0; i < Block.size(); ++i)
            p[BlockAt + i] = Block[i];
        p[IdXorAt] = IdXor;
    }
};
static_assert(TextsAt + 4 * std::tuple_size_v<TextCode> == BlockAt && BlockAt + 4 == IdXorAt &&
                  IdXorAt + 1 == StepSize,
              "the fields fill a step");

// The steps a script's first byte asks for.
inline size_t StepCount(uint8_t first)
{
    return first % (MaxSteps + 1);
}

// The script of these steps (at most MaxSteps), to be followed by a save.
inline std::vector<uint8_t> Script(const std::vector<Step>& steps)
{
    std::vector<uint8_t> out(1 + steps.size() * StepSize);
    out[0] = uint8_t(steps.size());
    for (size_t i = 0; i < steps.size(); ++i)
        steps[i].Write(out.data() + 1 + i * StepSize);
    return out;
}
} // namespace editscript
