#pragma once
// The character fields of the price files that hold text (read as OEM), not
// packed bytes, written out by hand from their layout (docs/FORMATS.md): the
// cargo class, the transport calculation and its representative, the masses
// and their unit's name, the energy, the machine's X and Y, the labour
// grade, the overhead switch, the energy codes of machines, and the
// calculation parameters' switches (USE..._R and the region's code).

#include <QByteArray>

namespace testing_support {

inline bool isPriceTextField(const QByteArray& name)
{
    static const QByteArray plain[] = {"TIP",       "CLASS",    "KTR",    "REP_KOD_TR", "MAS",      "MAS_N",
                                       "MAS_B",     "ENERG",    "X",      "Y",          "MAS_NAIM", "RAZRYAD",
                                       "VKL_NR_SP", "BENZ_KOD", "DT_KOD", "ELECT_KOD",  "AIR_KOD",  "HYDRA_KOD"};
    for (const QByteArray& p : plain)
        if (name == p)
            return true;
    for (const char* s : {"USENRB_R", "USESPB_R", "USENRT_R", "USESPT_R"})
        if (name.startsWith(s) && name.size() > qsizetype(qstrlen(s)))
            return true;
    return false;
}

} // namespace testing_support
