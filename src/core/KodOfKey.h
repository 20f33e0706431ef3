#pragma once
// The display code of a packed key and the decomposed parts of that code,
// made from the key's bytes in one pass without the support library: what
// TForm1Lookups::MakeKodResursa prints (Sbor_NORM_up) and what
// ClGetKod::GetKodOfPrint then makes of the print. Only norm and resource
// letters in a base kind other than "4" and "M"; any other key, and a key
// whose print holds a byte the code page's trimming could treat otherwise,
// is answered with nullopt and left to the library.

#include "core/CcKodSplit.h"
#include "core/ClGetKod.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Held in place: a code made this way allocates nothing.
class KodOfKey {
public:
    // The print, trimmed (OEM).
    QByteArrayView Kod() const { return {m_kod.data(), qsizetype(m_kodSize)}; }
    // Decomposed part i (OEM): 0 the type letter, 1 the collection, 2 the
    // table, 3 the position.
    QByteArrayView Part(size_t i) const { return {m_parts.data() + m_at[i], qsizetype(m_at[i + 1] - m_at[i])}; }
    ClGetKod::Parts Parts() const;
    // True when the print was taken apart as a code (the parts are then what
    // the library's unpacking of the key gives); false for a print taken as typed.
    bool Parsed() const { return m_parsed; }

private:
    friend std::optional<KodOfKey> KodOfKeyBytes(QByteArrayView, char, bool, bool);
    void setKod(std::string_view kod);
    void setParts(std::string_view tip, std::string_view sbor, std::string_view tabl, std::string_view poz);

    std::array<char, 48> m_kod{};
    uint8_t m_kodSize = 0;
    std::array<char, 20> m_parts{};
    std::array<uint8_t, 5> m_at{};
    bool m_parsed = false;
};

// key: the stored key, its type letter in OEM; blank-padded to 10 bytes.
// repair and base2022: the library's code modes.
std::optional<KodOfKey> KodOfKeyBytes(QByteArrayView key, char kind, bool repair, bool base2022);

// The split the calculation engine takes of a code's decomposed parts (OEM):
// each part as text, the collection blank-padded to 6 characters, the table
// and the position to 5.
CcKodSplit KodSplitOf(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz);
CcKodSplit KodSplitOf(const ClGetKod::Parts& parts);
CcKodSplit KodSplitOf(const KodOfKey& made);
// The same with each part's text given by text(oem, width), as KodPartText
// makes it (a caller that keeps texts shares them).
template <class Text> CcKodSplit KodSplitOf(const KodOfKey& made, Text&& text)
{
    return CcKodSplit(text(made.Part(0), 0), text(made.Part(1), 6), text(made.Part(2), 5), text(made.Part(3), 5));
}
// A part's text: its OEM bytes blank-padded to `width`.
Str::CStr KodPartText(QByteArrayView oem, qsizetype width);
