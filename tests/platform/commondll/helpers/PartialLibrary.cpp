// A support library that lacks the functions named by OMIT_<name>, for the
// binding's failure paths. The functions it has do nothing useful.

#include "platform/commondll/CommonDllApi.h"

#ifndef OMIT_CheckRunExe
// Each definition has a guard of its own, so a build can leave out one symbol and keep the rest.
// The parameters are unnamed because no stub reads them.
int32_t CheckRunExe(const char*, int32_t, const char*, int32_t)
{
    return 0;
}
#endif
#ifndef OMIT_CheckListRunExe
int32_t CheckListRunExe(const char*, int32_t, const char*, int32_t)
{
    return 0;
}
#endif
#ifndef OMIT_FindFileDBF
// The result buffer is left untouched here and in the other stubs that take one; the return value
// is 0 regardless of the input.
int32_t FindFileDBF(const char*, int32_t, const char*, int32_t, char*, int32_t)
{
    return 0;
}
#endif
#ifndef OMIT_DeleteAllIndex
int32_t DeleteAllIndex(const char*, int32_t)
{
    return 0;
}
#endif
#ifndef OMIT_RunExe
int32_t RunExe(const char*, int32_t, const char*, int32_t, int32_t)
{
    return 0;
}
#endif
#ifndef OMIT_SetDlina
// Only the main-window binding asks for this function, so a library without it still binds as an
// object.
int32_t SetDlina(const char*, int32_t, int32_t, char*, int32_t)
{
    return 0;
}
#endif
#ifndef OMIT_razl_NORM
int32_t razl_NORM(const char*, int32_t, char*, int32_t, char, char*, int32_t)
{
    return 0;
}
#endif
#ifndef OMIT_Sbor_NORM_up
// A different export from sbor_NORM further down, with its own guard; the spelling of the two must
// not be mixed up.
int32_t Sbor_NORM_up(const char*, int32_t, char, char*, int32_t)
{
    return 0;
}
#endif
#ifndef OMIT_upak_NORM
int32_t upak_NORM(const char*, int32_t, char, char*, int32_t)
{
    return 0;
}
#endif
#ifndef OMIT_Upacks_r
int32_t Upacks_r(const char*, int32_t, int32_t, char*, int32_t)
{
    return 0;
}
#endif
#ifndef OMIT_Upacks_u
int32_t Upacks_u(const char*, int32_t, char*, int32_t)
{
    return 0;
}
#endif
#ifndef OMIT__var_UPAK
int32_t _var_UPAK(char*, int32_t)
{
    return 0;
}
#endif
#ifndef OMIT_ConvertApostrof
int32_t ConvertApostrof(const char*, int32_t, char*, int32_t)
{
    return 0;
}
#endif
#ifndef OMIT_ConvertDoubleApostrof
int32_t ConvertDoubleApostrof(const char*, int32_t, char*, int32_t)
{
    return 0;
}
#endif
#ifndef OMIT_TIP_fail
int32_t TIP_fail(const char*, int32_t, char*, int32_t)
{
    return 0;
}
#endif
#ifndef OMIT_SetKodRemontSbornik_GESN
// Nothing is stored, so the getter below answers 0 whatever was set here.
void SetKodRemontSbornik_GESN(int32_t) {}
#endif
#ifndef OMIT_GetKodRemontSbornik_GESN
int32_t GetKodRemontSbornik_GESN()
{
    return 0;
}
#endif
#ifndef OMIT_sbor_NORM
int32_t sbor_NORM(const char*, int32_t, const char*, int32_t, const char*, int32_t, const char*, int32_t, char, char*,
                  int32_t)
{
    return 0;
}
#endif
#ifndef OMIT_IsUseBase2022
// Stays 0 even after SetupUseBase2022, as the stubs share no state.
int32_t IsUseBase2022()
{
    return 0;
}
#endif
#ifndef OMIT_SetupUseBase2022
void SetupUseBase2022() {}
#endif
#ifndef OMIT_ClearUseBase2022
void ClearUseBase2022() {}
#endif
