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

#include <optional>

struct KodOfKey {
    QByteArray kod;        // the print, trimmed (OEM)
    ClGetKod::Parts parts; // decomposed, OEM
};

// key: the stored key, its type letter in OEM; blank-padded to 10 bytes.
// repair and base2022: the library's code modes.
std::optional<KodOfKey> KodOfKeyBytes(QByteArrayView key, char kind, bool repair, bool base2022);

// The split the calculation engine takes of a code's decomposed parts (OEM):
// each part as text, the collection blank-padded to 6 characters, the table
// and the position to 5.
CcKodSplit KodSplitOf(const ClGetKod::Parts& parts);
