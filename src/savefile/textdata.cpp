// Text records and their conversions to and from Latin-1 strings.
#include "irvlse.h"

#include "check.h"

namespace
{
// The static record of AnsiToText.
TTextData rTextData;

// The two alternating buffers of TextToAnsi.
char AnsiBuf[2][Layout::TextMaxLen + 1];
// Index of the buffer the next TextToAnsi call fills. Flipping it on each call keeps the previous
// result valid, so two converted names can be held at once, but a third call overwrites the first.
unsigned AnsiSel = 0;
}

// Returns the length when it is at most TextMaxLen, the unit at index len is zero and every unit
// before it lies in 0x20..0xFF; otherwise -1.
int CheckText(const TTextData* text)
{
    const uint32_t len = text->Len();
    if (len > Layout::TextMaxLen)
        return -1;
    if (text->Unit(len) != 0)
        return -1;
    for (uint32_t i = len; i-- > 0;)
    {
        const uint16_t u = text->Unit(i);
        if (u < 0x20 || u > 0xFF)
            return -1;
    }
    return int(len);
}

bool CompareText(const TTextData* text, const char* s)
{
    const uint32_t len = text->Len();
    // True means the two differ, so a length mismatch answers at once; false means equal, as with
    // strcmp's zero.
    if (std::strlen(s) != len)
        return true;
    // The terminator takes part: it must meet the string's zero.
    for (uint32_t i = 0; i <= len; ++i)
    {
        if (text->Unit(i) != uint16_t(static_cast<unsigned char>(s[i])))
            return true;
    }
    return false;
}

const char* TextToAnsi(const TTextData* text)
{
    char* b = AnsiBuf[AnsiSel];
    uint32_t len = text->Len();
    if (!IRV_CHECK(len < sizeof(AnsiBuf[0]), "Len < sizeof(*b)"))
        len = sizeof(AnsiBuf[0]) - 1;
    for (uint32_t i = 0; i < len; ++i)
        b[i] = char(text->Unit(i) & 0xFF);
    b[len] = 0;
    AnsiSel ^= 1;
    return b;
}

const TTextData* AnsiToText(const char* s)
{
    size_t len = std::strlen(s);
    if (!IRV_CHECK(len < 256, "rTextData.Len < 256"))
        len = Layout::TextMaxLen;
    WriteU32LE(rTextData.LenLE, uint32_t(len));
    for (size_t i = 0; i < len; ++i)
        WriteU16LE(rTextData.TextLE + 2 * i, static_cast<unsigned char>(s[i]));
    WriteU16LE(rTextData.TextLE + 2 * len, 0);
    // Every call rewrites this one static record, so a caller must finish with a result before the
    // next call.
    return &rTextData;
}

const TTextData* NextText(const TTextData** p)
{
    const TTextData* text = *p;
    *p = TTextData::View(reinterpret_cast<const uint8_t*>(text) + text->Size());
    return text;
}

wxString AnsiToString(const char* s)
{
    return wxString(s, wxConvISO8859_1);
}

std::string StringToAnsi(const wxString& s)
{
    std::string out;
    out.reserve(s.length());
    for (wxString::const_iterator it = s.begin(); it != s.end(); ++it)
    {
        const wxUniChar c = *it;
        // Code points above 0xFF become '?', so only text up to 0xFF round-trips through
        // AnsiToString.
        out += c.GetValue() <= 0xFF ? char(c.GetValue()) : '?';
    }
    return out;
}
