// The exported functions of DLL/common.so: thin C wrappers over the library's
// C++ functions, holding the two global code modes.

#include "platform/commondll/CommonDllApi.h"

#include "platform/commondll/CodeGrammar.h"
#include "platform/commondll/FileTools.h"
#include "platform/commondll/Packing.h"
#include "platform/commondll/RunCheck.h"

#include <QFile>

#include <cstring>

namespace {

// Read at each call of razl_NORM, Sbor_NORM_up and sbor_NORM, so a mode must be set before the
// codes it concerns are handled. upak_NORM does not depend on it.
commondll::CodeModes g_modes;

// A null pointer or a length of 0 or less becomes an empty view. The view borrows the caller's
// buffer and must not outlive the call.
QByteArrayView bytes(const char* data, int32_t len)
{
    return data && len > 0 ? QByteArrayView(data, len) : QByteArrayView();
}

QString path(const char* data, int32_t len)
{
    return QFile::decodeName(bytes(data, len).toByteArray());
}

// No terminating zero is written. A 10-byte key with cap 4 writes 4 bytes and returns 10; a null
// out or a cap of 0 only asks for the length.
int32_t result(const QByteArray& text, char* out, int32_t cap)
{
    if (out && cap > 0)
        std::memcpy(out, text.constData(), std::min<size_t>(size_t(cap), size_t(text.size())));
    return int32_t(text.size());
}

// Keeps failure (-1) apart from an empty result (0).
int32_t result(const std::optional<QByteArray>& text, char* out, int32_t cap)
{
    return text ? result(*text, out, cap) : -1;
}

} // namespace

// The title parameters are part of the C signature only and are not read.
int32_t CheckRunExe(const char* name, int32_t nameLen, const char*, int32_t)
{
    return commondll::checkRunExe(bytes(name, nameLen)) ? 1 : 0;
}

int32_t CheckListRunExe(const char* listFile, int32_t listFileLen, const char*, int32_t)
{
    return commondll::checkListRunExe(path(listFile, listFileLen)) ? 1 : 0;
}

// A table that is not found gives an empty path and so returns 0, not a negative value.
int32_t FindFileDBF(const char* folder, int32_t folderLen, const char* name, int32_t nameLen, char* out, int32_t cap)
{
    return result(QFile::encodeName(commondll::findFileDbf(path(folder, folderLen), path(name, nameLen))), out, cap);
}

int32_t DeleteAllIndex(const char* table, int32_t tableLen)
{
    return commondll::deleteAllIndex(path(table, tableLen)) ? 1 : 0;
}

int32_t RunExe(const char* program, int32_t programLen, const char* arguments, int32_t argumentsLen, int32_t wait)
{
    QStringList list = QString::fromUtf8(bytes(arguments, argumentsLen)).split(u'\n');
    // Splitting an empty text gives one empty string; without this step the program would be
    // started with one empty argument instead of none.
    if (list.size() == 1 && list.front().isEmpty())
        list.clear();
    // The return value is the program's own exit code when waiting, so -1 is the value that stands
    // for a failed start or a crash.
    return commondll::runExe(path(program, programLen), list, wait != 0);
}

int32_t SetDlina(const char* text, int32_t len, int32_t n, char* out, int32_t cap)
{
    return result(commondll::setDlina(bytes(text, len), n), out, cap);
}

int32_t razl_NORM(const char* code, int32_t len, char* subtype, int32_t subtypeCap, char kind, char* out, int32_t cap)
{
    const auto d = commondll::razlNorm(bytes(code, len), kind, g_modes);
    // The subtype is written on failure too, as an empty string, so the caller's buffer never
    // keeps the value of an earlier call. One byte is held back for the zero: with subtypeCap 3,
    // "G4" just fits.
    if (subtype && subtypeCap > 0) {
        const QByteArray s = d ? d->subtype.left(subtypeCap - 1) : QByteArray();
        std::memcpy(subtype, s.constData(), size_t(s.size()));
        subtype[s.size()] = 0;
    }
    // A text that is not a code returns 0 with an empty subtype; -1 is left for kind 0.
    return d ? result(d->text, out, cap) : -1;
}

int32_t Sbor_NORM_up(const char* key, int32_t len, char kind, char* out, int32_t cap)
{
    return result(commondll::sborNormUp(bytes(key, len), kind, g_modes), out, cap);
}

int32_t upak_NORM(const char* decomposed, int32_t len, char kind, char* out, int32_t cap)
{
    return result(commondll::upakNorm(bytes(decomposed, len), kind), out, cap);
}

int32_t Upacks_r(const char* packed, int32_t len, int32_t n, char* out, int32_t cap)
{
    // The answer is n characters whatever the packed length, and 0 when n is 0 or less.
    return result(commondll::upacksR(bytes(packed, len), n), out, cap);
}

int32_t Upacks_u(const char* text, int32_t len, char* out, int32_t cap)
{
    return result(commondll::upacksU(bytes(text, len)), out, cap);
}

int32_t _var_UPAK(char* out, int32_t cap)
{
    return result(commondll::packingVariant(), out, cap);
}

int32_t ConvertApostrof(const char* text, int32_t len, char* out, int32_t cap)
{
    return result(commondll::convertApostrof(bytes(text, len)), out, cap);
}

int32_t ConvertDoubleApostrof(const char* text, int32_t len, char* out, int32_t cap)
{
    return result(commondll::convertDoubleApostrof(bytes(text, len)), out, cap);
}

int32_t TIP_fail(const char* letter, int32_t len, char* out, int32_t cap)
{
    // Only the first byte of the letter counts; a letter without a price file returns 0.
    return result(commondll::tipFail(bytes(letter, len)), out, cap);
}

void SetKodRemontSbornik_GESN(int32_t flag)
{
    // Any nonzero flag switches the mode on, and the getter answers it as 1.
    g_modes.repair = flag != 0;
}

int32_t GetKodRemontSbornik_GESN()
{
    return g_modes.repair ? 1 : 0;
}

int32_t sbor_NORM(const char* tip, int32_t tipLen, const char* sbor, int32_t sborLen, const char* tabl, int32_t tablLen,
                  const char* poz, int32_t pozLen, char kind, char* out, int32_t cap)
{
    // Missing fields may be passed as null with length 0, since sborNorm pads them with blanks; an
    // empty tip gives -1.
    return result(commondll::sborNorm(bytes(tip, tipLen), bytes(sbor, sborLen), bytes(tabl, tablLen),
                                      bytes(poz, pozLen), kind, g_modes),
                  out, cap);
}

int32_t IsUseBase2022()
{
    return g_modes.base2022 ? 1 : 0;
}

void SetupUseBase2022()
{
    g_modes.base2022 = true;
}

void ClearUseBase2022()
{
    g_modes.base2022 = false;
}
