/*
 * Writes a position read as a list of "name=value" lines in a fixed order, so that two reads
 * compare as plain string lists. Two local helpers, one for numbers and one for texts, append to
 * the same list, and the function walks the record from the values through its nested parts to the
 * texts of the read itself. It keeps nothing between calls. A member that is not listed here is
 * not compared, so a new one needs its own line.
 */
#pragma once
// A position read as named texts, one a member, so that a difference between
// two reads says where it is.

#include "ground/PositionRecords.h"

#include <QString>
#include <QStringList>

#include <string>

namespace testing_support {

// Every member of a read, named, so that a difference says where it is.
inline QStringList flatten(const PositionRecords::stNormativRead& r)
{
    // A member at its default still gets a line. A caller may therefore copy a few members into an
    // empty read and compare just those, as the rest come out the same on both sides.
    QStringList out;
    auto num = [&](const char* name, long double v) {
        // Seventeen significant digits tell any two different doubles apart: 2.5 is written as
        // 2.5, and 0.1 as 0.10000000000000001. The value is narrowed to double first, so a
        // difference finer than that does not show.
        out << QString::fromLatin1(name) + u'=' + QString::number(double(v), 'g', 17);
    };
    // An empty text still leaves its line, such as "X=", which keeps the lines of two reads side
    // by side. Null and empty strings read alike.
    auto text = [&](const char* name, const QString& v) { out << QString::fromLatin1(name) + u'=' + v; };
    // The values have no names of their own and are called v0, v1 and so on by index. The
    // temporary string behind c_str() lives until num() returns, which is long enough because
    // num() copies the name.
    for (size_t i = 0; i < r.Values.size(); ++i)
        num(("v" + std::to_string(i)).c_str(), r.Values[i]);
    const auto& n = r.Normativ;
    text("X", n.X);
    text("Y", n.Y);
    num("MAS_N_Given", n.MAS_N_Given);
    num("MAS_Given", n.MAS_Given);
    const auto& e = n.EdRaszenka;
    text("MAS", e.MAS);
    text("MAS_KEI", e.MAS_KEI);
    text("MAS_NAIM", e.MAS_NAIM);
    // The element type is written out because nested braces give the compiler nothing to deduce it
    // from. The text beside each member is what a failed comparison prints, so the two have to be
    // kept in step.
    for (auto [name, v] : std::initializer_list<std::pair<const char*, long double>>{
             {"NR_R", e.NR_R},           {"NR_KF_R", e.NR_KF_R},    {"NR_PRC_R", e.NR_PRC_R},
             {"SP_R", e.SP_R},           {"SP_KF_R", e.SP_KF_R},    {"SP_PRC_R", e.SP_PRC_R},
             {"K_MAS_N_B", e.K_MAS_N_B}, {"PR_R", e.PR_R},          {"PR_PRC_R", e.PR_PRC_R},
             {"OBORUD_R", e.OBORUD_R},   {"C1NOOB_R", e.C1NOOB_R},  {"C3PR_R", e.C3PR_R},
             {"C4PR_R", e.C4PR_R},       {"TR4PR_R", e.TR4PR_R},    {"C5PR_R", e.C5PR_R},
             {"TN5PR_R", e.TN5PR_R},     {"C5VSM_R", e.C5VSM_R},    {"TN5VSM_R", e.TN5VSM_R},
             {"NR_BAS_R", e.NR_BAS_R},   {"SP_BAS_R", e.SP_BAS_R},  {"NR_TEK_R", e.NR_TEK_R},
             {"SP_TEK_R", e.SP_TEK_R},   {"NR_CUR_R", e.NR_CUR_R},  {"SP_CUR_R", e.SP_CUR_R},
             {"KNRCUR_R", e.KNRCUR_R},   {"KSPCUR_R", e.KSPCUR_R},  {"C3PRCR_R", e.C3PRCR_R},
             {"C4PRCR_R", e.C4PRCR_R},   {"C5PRCR_R", e.C5PRCR_R},  {"K3PRCR_R", e.K3PRCR_R},
             {"K4PRCR_R", e.K4PRCR_R},   {"K5PRCR_R", e.K5PRCR_R},  {"C4CUR_R", e.C4CUR_R},
             {"C5PLST_R", e.C5PLST_R},   {"C5OSNV_R", e.C5OSNV_R},  {"C3OSNV_R", e.C3OSNV_R},
             {"OBTEX_R", e.OBTEX_R},     {"OBING_R", e.OBING_R},    {"TEXEKPOK", e.TEXEKPOK},
             {"USENRB_R", e.USENRB_R},   {"USESPB_R", e.USESPB_R},  {"USENRT_R", e.USENRT_R},
             {"USESPT_R", e.USESPT_R},   {"VKL_NR_SP", e.VKL_NR_SP}})
        num(name, v);
    num("K2_R", n.ZatratyTruda.K2_R);
    text("RAZRYAD", n.ZatratyTruda.RAZRYAD);
    const auto& m = n.Material;
    // MAS_KEI carries the prefix "M." because EdRaszenka has a member of the same name above;
    // without it a difference would not say which of the two it is in.
    for (auto [name, v] : std::initializer_list<std::pair<const char*, QString>>{{"CLASS", m.CLASS},
                                                                                 {"KTR", m.KTR},
                                                                                 {"REP_KOD_TR", m.REP_KOD_TR},
                                                                                 {"MAS_N_KEI", m.MAS_N_KEI},
                                                                                 {"M.MAS_KEI", m.MAS_KEI},
                                                                                 {"VOLUME_KEI", m.VOLUME_KEI},
                                                                                 {"AREA_KEI", m.AREA_KEI},
                                                                                 {"LEN_KEI", m.LEN_KEI}})
        text(name, v);
    // The material's numbers need a list of their own, as the elements of one list share one type.
    for (auto [name, v] : std::initializer_list<std::pair<const char*, long double>>{{"STORE_R", m.STORE_R},
                                                                                     {"STORE_PRC", m.STORE_PRC},
                                                                                     {"TR_R", m.TR_R},
                                                                                     {"TR_PRC_R", m.TR_PRC_R},
                                                                                     {"VOLUME", m.VOLUME},
                                                                                     {"AREA", m.AREA},
                                                                                     {"LEN", m.LEN}})
        num(name, v);
    const auto& x = n.Mashine;
    for (auto [name, v] : std::initializer_list<std::pair<const char*, long double>>{{"AMORT_X", x.AMORT_X},
                                                                                     {"RTO_X", x.RTO_X},
                                                                                     {"ZAMENA_X", x.ZAMENA_X},
                                                                                     {"SMAZKA_X", x.SMAZKA_X},
                                                                                     {"ZPB_X", x.ZPB_X},
                                                                                     {"NR_X", x.NR_X},
                                                                                     {"NR_PRC_X", x.NR_PRC_X},
                                                                                     {"SP_X", x.SP_X},
                                                                                     {"SP_PRC_X", x.SP_PRC_X}})
        num(name, v);
    // The five energy records have the same members, so one loop serves them. Pointers into the
    // read avoid copying the records and stay valid, as the read outlives the call.
    for (auto [name, energy] :
         std::initializer_list<std::pair<const char*, const PositionRecords::stNormativ::stMashine::stEnergy*>>{
             {"BENZ", &x.BENZ}, {"DT", &x.DT}, {"ELECT", &x.ELECT}, {"AIR", &x.AIR}, {"HYDRA", &x.HYDRA}}) {
        // A std::string, since two character pointers cannot be added. BENZ gives the lines
        // BENZ.KOD, BENZ.KEI, BENZ.RASH and BENZ.X.
        const std::string p = name;
        text((p + ".KOD").c_str(), energy->KOD);
        text((p + ".KEI").c_str(), energy->KEI);
        num((p + ".RASH").c_str(), energy->RASH);
        num((p + ".X").c_str(), energy->X);
    }
    // The flags go through num(), where a true one reads HasU_KOD=1. Reads with equal texts but
    // different flags therefore still compare unequal.
    num("HasU_KOD", r.Extra.HasU_KOD);
    text("U_KOD", r.Extra.U_KOD);
    num("HasENERG", r.Extra.HasENERG);
    text("ENERG", r.Extra.ENERG);
    // These three belong to the read itself and not to its Normativ, so they are taken from r.
    text("MassNetto", r.MassNetto);
    text("MassBrutto", r.MassBrutto);
    text("Trud2Text", r.Trud2Text);
    return out;
}

} // namespace testing_support
