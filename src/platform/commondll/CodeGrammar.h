#pragma once
// The support library's code functions: printable norm and resource codes per
// base kind, their decomposed texts and their packed 10-byte keys
// (docs/FORMATS.md, "Position keys" and "Printable codes per base kind").
//
// What it may call: Packing, CodePage. It keeps no state; the two code modes
// come in as a value.
//
// Invariants:
//  1. Every code razlNorm accepts (non-empty subtype) is canonical: printing the
//     key that upakNorm makes of its decomposition gives the code back.
//  2. Every key upakNorm makes is 10 bytes: type letter, SBOR, TABL, POZ.
//  3. Bytes are OEM (866) throughout, except the type letter that sborNormUp
//     takes, which is in code page 1251.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace commondll {

struct CodeModes {
    bool repair = false;   // repair-collection codes: Р and К are norm letters
    bool base2022 = false; // 2022 codes: Т is a norm letter
    bool operator==(const CodeModes&) const = default;
};

// What a code's type letter (OEM) makes of it.
enum class LetterClass { Norm, Resource, Name, Product, Star };
LetterClass letterClass(char oemLetter, CodeModes modes);

struct Decomposed {
    QByteArray text;    // letter, collection 2-7, then the layout's parts
    QByteArray subtype; // "G4", "R3", "M3", "B4", "N1", "*"; empty: not a code
};

// Takes a printable code (OEM) apart for a base kind. Fails (nullopt) only for
// kind 0; a text that is not a code gives an empty subtype and text.
std::optional<Decomposed> razlNorm(QByteArrayView code, char kind, CodeModes modes);

// The 10-byte key of a decomposed text; nullopt for kind 0 or a length that
// names no layout.
std::optional<QByteArray> upakNorm(QByteArrayView decomposed, char kind);

// The printable code (OEM) of a key whose type letter is in code page 1251;
// a key shorter than 10 bytes is blank-padded. nullopt for kind 0, an empty key
// or a blank type letter.
std::optional<QByteArray> sborNormUp(QByteArrayView key, char kind, CodeModes modes);

// The printable code (OEM) of a stored row whose fields hold the decomposed
// parts: TIP 1, SBOR 6, TABL 5, POZ 5 characters (OEM).
std::optional<QByteArray> sborNorm(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz,
                                   char kind, CodeModes modes);

} // namespace commondll
