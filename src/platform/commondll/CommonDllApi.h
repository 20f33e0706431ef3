#pragma once
// The C interface of the support library DLL/common.so, bound by name at run
// time (TCommonDLL). No Qt types cross it: texts are byte buffers with lengths.
//
// Conventions:
//  1. A text result is written to (out, cap): at most cap bytes are written and
//     the length of the whole result is returned, so a result longer than cap
//     asks for a second call with a buffer that large.
//  2. A negative result is a failure: a key that cannot be printed, a text that
//     names no layout, a kind of 0.
//  3. Codes, keys and letters are bytes in the code pages docs/FORMATS.md names;
//     paths and program names are UTF-8.
//  4. The two code modes are global to the library; the code functions follow them.

#include <cstdint>

#define KALMORA_COMMONDLL_EXPORT extern "C" __attribute__((visibility("default")))

KALMORA_COMMONDLL_EXPORT int32_t CheckRunExe(const char* name, int32_t nameLen, const char* title, int32_t titleLen);
KALMORA_COMMONDLL_EXPORT int32_t CheckListRunExe(const char* listFile, int32_t listFileLen, const char* title,
                                                 int32_t titleLen);
KALMORA_COMMONDLL_EXPORT int32_t FindFileDBF(const char* folder, int32_t folderLen, const char* name, int32_t nameLen,
                                             char* out, int32_t cap);
KALMORA_COMMONDLL_EXPORT int32_t DeleteAllIndex(const char* table, int32_t tableLen);
// Arguments one a line; wait != 0 waits and answers the exit code.
KALMORA_COMMONDLL_EXPORT int32_t RunExe(const char* program, int32_t programLen, const char* arguments,
                                        int32_t argumentsLen, int32_t wait);
KALMORA_COMMONDLL_EXPORT int32_t SetDlina(const char* text, int32_t len, int32_t n, char* out, int32_t cap);
// The subtype is written zero-terminated to (subtype, subtypeCap), subtypeCap >= 4.
KALMORA_COMMONDLL_EXPORT int32_t razl_NORM(const char* code, int32_t len, char* subtype, int32_t subtypeCap, char kind,
                                           char* out, int32_t cap);
KALMORA_COMMONDLL_EXPORT int32_t Sbor_NORM_up(const char* key, int32_t len, char kind, char* out, int32_t cap);
KALMORA_COMMONDLL_EXPORT int32_t upak_NORM(const char* decomposed, int32_t len, char kind, char* out, int32_t cap);
KALMORA_COMMONDLL_EXPORT int32_t Upacks_r(const char* packed, int32_t len, int32_t n, char* out, int32_t cap);
KALMORA_COMMONDLL_EXPORT int32_t Upacks_u(const char* text, int32_t len, char* out, int32_t cap);
KALMORA_COMMONDLL_EXPORT int32_t _var_UPAK(char* out, int32_t cap);
KALMORA_COMMONDLL_EXPORT int32_t ConvertApostrof(const char* text, int32_t len, char* out, int32_t cap);
KALMORA_COMMONDLL_EXPORT int32_t ConvertDoubleApostrof(const char* text, int32_t len, char* out, int32_t cap);
KALMORA_COMMONDLL_EXPORT int32_t TIP_fail(const char* letter, int32_t len, char* out, int32_t cap);
KALMORA_COMMONDLL_EXPORT void SetKodRemontSbornik_GESN(int32_t flag);
KALMORA_COMMONDLL_EXPORT int32_t GetKodRemontSbornik_GESN();
KALMORA_COMMONDLL_EXPORT int32_t sbor_NORM(const char* tip, int32_t tipLen, const char* sbor, int32_t sborLen,
                                           const char* tabl, int32_t tablLen, const char* poz, int32_t pozLen,
                                           char kind, char* out, int32_t cap);
KALMORA_COMMONDLL_EXPORT int32_t IsUseBase2022();
KALMORA_COMMONDLL_EXPORT void SetupUseBase2022();
KALMORA_COMMONDLL_EXPORT void ClearUseBase2022();

namespace commondll_abi {
// Pointer types of the bound functions.
using CheckRunExeFn = decltype(&CheckRunExe);
using CheckListRunExeFn = decltype(&CheckListRunExe);
using FindFileDBFFn = decltype(&FindFileDBF);
using DeleteAllIndexFn = decltype(&DeleteAllIndex);
using RunExeFn = decltype(&RunExe);
using SetDlinaFn = decltype(&SetDlina);
using razl_NORMFn = decltype(&razl_NORM);
using Sbor_NORM_upFn = decltype(&Sbor_NORM_up);
using upak_NORMFn = decltype(&upak_NORM);
using Upacks_rFn = decltype(&Upacks_r);
using Upacks_uFn = decltype(&Upacks_u);
using _var_UPAKFn = decltype(&_var_UPAK);
using ConvertApostrofFn = decltype(&ConvertApostrof);
using ConvertDoubleApostrofFn = decltype(&ConvertDoubleApostrof);
using TIP_failFn = decltype(&TIP_fail);
using SetKodRemontSbornik_GESNFn = decltype(&SetKodRemontSbornik_GESN);
using GetKodRemontSbornik_GESNFn = decltype(&GetKodRemontSbornik_GESN);
using sbor_NORMFn = decltype(&sbor_NORM);
using IsUseBase2022Fn = decltype(&IsUseBase2022);
using SetupUseBase2022Fn = decltype(&SetupUseBase2022);
using ClearUseBase2022Fn = decltype(&ClearUseBase2022);
} // namespace commondll_abi
