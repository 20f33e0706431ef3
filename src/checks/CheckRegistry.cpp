/*
 * Maps a check's number to the function that makes it through one constant table, which serves
 * both the listing of all rows and the lookup by number.
 */
#include "checks/CheckRegistry.h"

#include <array>

namespace {

// Numbers may have gaps (5, 8, 27 to 29 and 32 have no row). Keep each number unique: the lookup
// stops at the first match, so a second row with the same number could be listed but never made.
constexpr std::array kRows{
    CheckRow{3, "CheckEdIzm1", &MakeCheck3},
    CheckRow{4, "CheckNaim1", &MakeCheck4},
    CheckRow{6, "CheckOpred1", &MakeCheck6},
    CheckRow{7, "CheckOKP1", &MakeCheck7},
    CheckRow{9, "CheckUseResursInNormaAndNBItem1", &MakeCheck9},
    CheckRow{10, "CheckNalichieSostavRabotItem1", &MakeCheck10},
    CheckRow{11, "CheckResursyInOtkrNormaItem1", &MakeCheck11},
    CheckRow{12, "CheckResursyInZakrNormaItem1", &MakeCheck12},
    CheckRow{13, "CheckRashodResursItem1", &MakeCheck13},
    CheckRow{14, "CheckOglavlenieItem1", &MakeCheck14},
    CheckRow{15, "CheckResursPartyIntellektItem1", &MakeCheck15},
    CheckRow{16, "CheckEdIzmResursInNormaItem1", &MakeCheck16},
    CheckRow{17, "CheckZakrPartyNormaItem1", &MakeCheck17},
    CheckRow{18, "CheckVersionItem1", &MakeCheck18},
    CheckRow{19, "CheckNR_SP_Item1", &MakeCheck19},
    CheckRow{20, "CheckTTPartyItem1", &MakeCheck20},
    CheckRow{21, "CheckRunMaterialItem1", &MakeCheck21},
    CheckRow{22, "CheckRunMashineItem1", &MakeCheck22},
    CheckRow{23, "CheckTransportCalcItem1", &MakeCheck23},
    CheckRow{24, "FindResursForKodPredstavitelItem1", &MakeCheck24},
    CheckRow{25, "CheckRZamenaItem1", &MakeCheck25},
    CheckRow{26, "CheckNettoBruttoItem1", &MakeCheck26},
    CheckRow{30, "CheckCorrectNameNormaItem1", &MakeCheck30},
    CheckRow{31, "CheckCorrectNameSostavItem1", &MakeCheck31},
    CheckRow{33, "CheckPoteryanyeSostavRabotItem1", &MakeCheck33},
    CheckRow{34, "CheckNR_SP_ForUkrupnenkaItem1", &MakeCheck34},
    CheckRow{35, "CheckTochnostUkrupnenkaItem1", &MakeCheck35},
    CheckRow{36, "CheckOTmItem1", &MakeCheck36},
};

} // namespace

// The span points into the constant table, so it stays valid for the whole run and the caller owns
// nothing.
std::span<const CheckRow> CheckRegistry::Rows()
{
    return kRows;
}

// The check is made only when asked for and belongs to the caller. An unlisted number such as 5
// gives a null pointer, which the caller must test.
std::unique_ptr<BaseCheck> CheckRegistry::Make(int number)
{
    for (const CheckRow& row : kRows)
        if (row.number == number)
            return row.make();
    return nullptr;
}
