// The table layouts. Widths that no caller fixes are chosen to hold every
// value the system writes; a comment beside such a field says so.

#include "schema/Schema.h"

namespace schema {
namespace {

constexpr Text Oem = Text::Oem;
constexpr Text Ansi = Text::Ansi;
constexpr Text Packed = Text::Packed;
constexpr Text UnitKey = Text::UnitKey;

Field C(const char* name, int width, Text text)
{
    return {name, 'C', width, 0, text, false, {}};
}
Field N(const char* name, int width, int decimals)
{
    return {name, 'N', width, decimals, Text::None, false, {}};
}
Field opt(Field f)
{
    f.optional = true;
    return f;
}
Field only(const char* kinds, Field f)
{
    f.kinds = kinds;
    return f;
}

Tag tag(const char* name, const char* expression)
{
    return {name, expression, {}, {}};
}
Tag tagIf(const char* name, const char* needs, const char* expression, const char* otherwise = "")
{
    return {name, expression, needs, otherwise};
}

Place base(const char* path)
{
    return {Location::Base, QString::fromLatin1(path)};
}
Place dict(const char* path)
{
    return {Location::Dictionaries, QString::fromLatin1(path)};
}
Place program(const char* path)
{
    return {Location::Program, QString::fromLatin1(path)};
}
Place root(const char* path)
{
    return {Location::InstallRoot, QString::fromLatin1(path)};
}

// Packed numbers of price files: 14 digits, point and sign (also the width
// the regional calculation parameters are created with).
constexpr int priceWidth = 7;

RegionComponent R(const char* component, int width = priceWidth, Text text = Packed)
{
    return {component, RegionCode::Rayon, width, text};
}
RegionComponent RX(const char* component)
{
    return {component, RegionCode::RayonX, priceWidth, Packed};
}
RegionComponent RP(const char* component)
{
    return {component, RegionCode::Poyas, priceWidth, Packed};
}

// The position key: type letter and three packed parts.
QList<Field> positionKey()
{
    return {C("TIP", 1, Oem), C("SBOR", 3, Packed), C("TABL", 3, Packed), C("POZ", 3, Packed)};
}

const QList<Tag> tstpTag = {tag("TSTP_IND", "TIP+SBOR+TABL+POZ")};

Table instal()
{
    return {TableId::Instal,
            "instal",
            root("SM_R\\instal.dbf"),
            {},
            {},
            {C("VID", 1, Oem), C("NAIM", 100, Oem), // base name as the chooser shows it
             C("DIR", 200, Oem),                    // full folder path with its trailing backslash
             C("DOP", 2, Oem),                      // base type code ("G", "M", "4", ... and two-letter codes)
             C("BAZ_", 10, Oem)},                   // identifier of a base
            {tag("NAIM_IND", "NAIM")},
            {}};
}

Table rayon()
{
    return {TableId::Rayon,
            "rayon",
            base("rayon.dbf"),
            {},
            {},
            {C("RAYON", 2, Oem), C("RAYON_X", 2, Oem), C("POYAS", 2, Oem),
             C("NAIM", 60, Oem), // region names; continuation rows carry the rest
             opt(C("NAIM_W", 60, Ansi)), C("KOD_RAYON", 5, Oem), opt(C("RAYON_S", 2, Oem)),
             opt(C("SRC_RAYON", 5, Oem)), // the print code, as wide as KOD_RAYON
             opt(C("RAYON_BASE", 2, Oem)), opt(C("PERIOD_W", 30, Ansi))},
            {},
            {}};
}

Table zona()
{
    return {TableId::Zona,
            "zona",
            base("zona.dbf"),
            {},
            "4",
            {C("RAYON", 3, Oem), // a blank and the region code
             C("ZONA", 5, Oem), C("NAIM", 30, Oem), opt(C("NAIM_W", 30, Ansi))},
            {},
            {}};
}

Table zonaPrices()
{
    return {TableId::ZonaPrices,
            "zona_prices",
            base("ZON\\*.dbf"),
            {},
            "4",
            {C("TIP", 1, Oem), C("SBOR", 3, Packed), C("SBOR_DO", 3, Packed), C("INDEX_1", 3, Packed)},
            {tag("TS_INDEX", "TIP+SBOR")},
            {}};
}

Table nPoz()
{
    return {TableId::NPoz,
            "n_poz",
            base("n_poz.dbf"),
            {},
            {},
            {C("KOD_NAIM", 3, Packed), C("ROST", 1, Oem), C("NAIM", 80, Oem), // one piece of a common name part
             opt(C("NAIM_W", 80, Ansi))},
            {tag("KNR_IND", "KOD_NAIM+ROST"), tagIf("NR_IND", "NAIM_W", "NAIM_W+ROST", "NAIM+ROST")},
            {}};
}

QList<Field> unitFields(int nameWidth)
{
    return {C("KEI", 2, Packed), C("ED_IZ", nameWidth, Oem), opt(C("ED_IZ_W", nameWidth, Ansi))};
}
const QList<Tag> unitTags = {tag("KEI_IND", "KEI"), tagIf("ED_IZ_IND", "ED_IZ_W", "ED_IZ_W", "ED_IZ")};

Table ei1()
{
    // unit names such as "100 м3 грунта в плотном теле": 40 bytes
    return {TableId::Ei1, "ei1", base("Ei1.dbf"), {dict("DOP\\Ei1.dbf")}, "!M", unitFields(40), unitTags, {}};
}

Table ei2()
{
    return {TableId::Ei2, "ei2", base("Ei2.dbf"), {dict("DOP\\Ei2.dbf")}, "M", unitFields(40), unitTags, {}};
}

Table ei_1()
{
    return {TableId::Ei_1, "ei_1", base("ei_1.dbf"), {}, {}, unitFields(40), unitTags, {}};
}

Table ei_2()
{
    return {TableId::Ei_2, "ei_2", base("ei_2.dbf"), {}, {}, unitFields(100), unitTags, {}};
}

Table verRed()
{
    return {TableId::VerRed,
            "verred",
            base("VerRed.dbf"),
            {program("Kalmora\\VerRed.dbf")},
            {},
            {C("RED", 2, Packed),           // as RED of the positions, so both compare byte for byte
             C("DATE", 8, Oem),             // YYYYMMDD
             C("PRIM", 254, Oem),           // the note: one line, as long as a field allows
             opt(C("SHORT_NAME", 50, Oem)), // number of the order
             opt(C("RAYON", 2, Oem))},
            {tag("RED_IND", "RED")},
            {}};
}

Table tipRes()
{
    return {TableId::TipRes,
            "tip_res",
            base("Dop\\Tip_res.dbf"),
            {dict("DOP\\Tip_res.dbf")},
            {},
            {C("TIP_CENA", 5, Oem), // price-type code
             C("NAIM", 60, Oem)},
            {},
            {}};
}

// Price types of resources by code range: TIP+SBOR+TABL to TIP_DO+SBOR_DO+TABL_DO
// take the price type TIP_CENA; only rows with STATUS "*" count. The bounds
// are decomposed code parts: the collection in 6 characters, the table in 5.
Table rPotreb()
{
    return {TableId::RPotreb,
            "r_potreb",
            base("r_potreb.dbf"),
            {},
            {},
            {C("TIP", 1, Oem), C("SBOR", 6, Oem), C("TABL", 5, Oem), C("TIP_DO", 1, Oem), C("SBOR_DO", 6, Oem),
             C("TABL_DO", 5, Oem), C("TIP_CENA", 5, Oem), C("STATUS", 1, Oem)},
            {},
            {}};
}

Table npzGm()
{
    return {TableId::NpzGm,
            "npz_gm",
            base("Ind\\Npz_gm.dbf"),
            {},
            "M",
            {C("GOD_OT", 4, Oem), C("MES_OT", 2, Oem), C("GOD_DO", 4, Oem), C("MES_DO", 2, Oem),
             C("I_FILE", 8, Oem),                   // index table name without extension
             C("H15", 12, Oem), C("H16", 12, Oem)}, // decimal values as text
            {},
            {}};
}

// The index coefficients of an MTSN base by ranges of resource codes
// (TIP+SBOR+TABL+POZ to TIP_DO+SBOR_DO+TABL_DO+POZ_DO); K2..K5 are packed
// numbers of 6 digits. A period's index file has the same layout.
QList<Field> mtsnIndexFields()
{
    return {C("TIP", 1, Oem),    C("SBOR", 3, Packed),    C("TABL", 3, Packed),    C("POZ", 3, Packed),
            C("TIP_DO", 1, Oem), C("SBOR_DO", 3, Packed), C("TABL_DO", 3, Packed), C("POZ_DO", 3, Packed),
            C("K2", 3, Packed),  C("K3", 3, Packed),      C("K4", 3, Packed),      C("K5", 3, Packed)};
}

Table mtsnKoef()
{
    return {TableId::MtsnKoef,
            "k98_9801",
            base("Ind\\K98_9801.dbf"),
            {},
            "M",
            mtsnIndexFields(),
            {tag("TSTP_I", "TIP+SBOR+TABL+POZ")},
            {}};
}

// Listed in Ind\Npz_gm.dbf (I_FILE); any other name in Ind\.
Table mtsnPeriod()
{
    return {TableId::MtsnPeriod,
            "mtsn_period",
            base("Ind\\*.dbf"),
            {},
            "M",
            mtsnIndexFields(),
            {tag("TSTP_I", "TIP+SBOR+TABL+POZ")},
            {}};
}

Table opred()
{
    // The determinant editor keeps it in the dictionaries folder; the
    // calculation set-up reads the copy in the base folder.
    QList<Field> fields = {C("OPR", 1, Oem), C("NAIM", 80, Oem)};
    for (int i = 0; i < 9; ++i)
        fields.append(C(QByteArray("O" + QByteArray::number(i)), 1, Oem));
    fields.append(opt(C("ED", 1, Oem)));
    return {TableId::Opred, "opred", dict("DOP\\Opred.dbf"), {base("Dop\\Opred.dbf")}, {}, fields, {}, {}};
}

// The values each component of a determinant may take.
Table sosOpr()
{
    return {TableId::SosOpr,
            "sos_opr",
            dict("DOP\\sos_opr.dbf"),
            {},
            {},
            {C("OO", 1, Oem), // the component, "0" ... "8"
             C("O_I", 1, Oem), C("NAIM", 80, Oem)},
            {},
            {}};
}

// The work-kind codes the positions' KOD_OKP takes: headings ("R") and codes.
Table kodSro()
{
    return {TableId::KodSro,
            "kod_sro",
            dict("DOP\\Kod_SRO.dbf"),
            {},
            {},
            {C("KOD", 5, Packed), // packed into KOD_OKP of the positions when chosen
             C("NAIM_W", 254, Ansi), C("VID", 1, Oem)},
            {tag("KOD_IND", "KOD")},
            {}};
}

Table h00()
{
    return {TableId::H00,
            "h00",
            dict("DOP\\h00_gesn.dbf"),
            {dict("DOP\\h00_mtsn.dbf"), dict("DOP\\h00_loc.dbf")},
            {},
            {C("H_", 5, Oem), // a letter and the accrual number
             C("NAIM", 100, Oem), C("TYPE_VALUE", 1, Oem), C("SHORT_NAIM", 30, Oem), C("DA_NET", 1, Oem)},
            {},
            {}};
}

Table resursy()
{
    return {TableId::Resursy,
            "resursy",
            base("resursy.dbf"),
            {},
            {},
            positionKey() + QList<Field>{C("TIP_RES", 1, Oem), C("SBOR_RES", 3, Packed), C("TABL_RES", 3, Packed),
                                         C("POZ_RES", 3, Packed),
                                         C("ID_RES", 2, Packed), // one identifier slice of the resource part
                                         C("SRC_RES", 30, Oem),
                                         C("ALT_RES", 40, Oem), // "ФССЦ", a blank and the source code
                                         C("NAIM_W", 200, Ansi), C("NAIM_W1", 200, Ansi), C("KEI", 2, Packed)},
            {tag("TSTPRS_IND", "TIP+SBOR+TABL+POZ+TIP_RES+SBOR_RES+TABL_RES+POZ_RES"), tstpTag[0],
             tag("TSTPID_IND", "TIP+SBOR+TABL+POZ+TIP_RES+SBOR_RES+TABL_RES+POZ_RES+ID_RES"),
             tag("RES_IND", "TIP_RES+SBOR_RES+TABL_RES+POZ_RES")},
            {}};
}

Table resursy0()
{
    // OKP_, NAIM, ED_IZ and RASH_ are addressed as the 7th, 8th, 9th and 12th field.
    return {TableId::Resursy0,
            "resursy0",
            base("Resursy0.dbf"),
            {},
            "M",
            QList<Field>{C("NORM", 30, Oem)} + positionKey() +
                QList<Field>{C("KOD_OKP", 7, Packed), // as KOD_OKP of the positions and the slot code
                             C("OKP_", 10, Oem), C("NAIM", 100, Oem), C("ED_IZ", 40, Oem), C("KEI", 2, Packed),
                             C("RASH", 6, Packed), C("RASH_", 12, Oem), opt(C("ID_RES", 2, Packed))},
            {tag("TSTPO_IND", "TIP+SBOR+TABL+POZ+KOD_OKP"),
             tagIf("TSTPOI_IND", "ID_RES", "TIP+SBOR+TABL+POZ+KOD_OKP+ID_RES")},
            {}};
}

Table okp0000()
{
    return {TableId::Okp0000,
            "okp0000",
            base("okp0000.dbf"),
            {},
            "M",
            {C("KOD_OKP", 5, Packed), C("NAIM", 100, Oem), C("KEI", 2, Packed), C("ED_IZ", 40, Oem),
             opt(C("SRC_NORM", 30, Oem))},
            {tag("OKR_IND", "KOD_OKP")},
            {}};
}

// The OKPD2 classifier: an entry, its parent DED and level VID ("1" the top),
// the packed code (empty without one) and the name cut into four parts.
Table okpd2()
{
    return {TableId::Okpd2,
            "okpd2",
            base("okpd2.dbf"),
            {},
            {},
            {C("ID", 10, Oem), C("DED", 10, Oem), C("VID", 1, Oem), C("U_OKPD2", 6, Packed), C("NAIM_W1", 100, Ansi),
             C("NAIM_W2", 100, Ansi), C("NAIM_W3", 100, Ansi), C("NAIM_W4", 100, Ansi)},
            {tag("VID_IND", "VID+U_OKPD2"), tag("ID_IND", "ID"), tag("DED_IND", "DED"), tag("UOKPD2_IND", "U_OKPD2")},
            {}};
}

// The ranks of machine operators: row К/1 the tariff of each rank, row К/2
// their coefficients (SBOR holds "1" or "2" as typed), then a row a machine
// with its operators by rank and their totals; numbers as texts.
Table mehRzrd()
{
    QList<Field> fields = positionKey() + QList<Field>{C("NORM", 30, Oem)};
    for (int n = 1; n <= 10; ++n)
        fields.append(C(("R" + QByteArray::number(n).rightJustified(2, '0')).constData(), 10, Oem));
    fields += {opt(C("TRUD_4", 10, Oem)), opt(C("TR4_RZRD", 10, Oem)), opt(C("TR4_FER", 10, Oem)),
               opt(C("C4_00_B", 12, Oem)), opt(C("DA_NET", 1, Oem))};
    return {TableId::MehRzrd, "meh_rzrd", base("meh_rzrd.dbf"), {}, "GM", fields, tstpTag, {}};
}

Table resDeltK()
{
    return {TableId::ResDeltK,
            "resdeltk",
            base("UKRUP\\ResDeltK.dbf"),
            {program("Kalmora\\Shablon\\Ukrup\\ResDeltK.dbf")},
            {},
            positionKey() + QList<Field>{C("TIP_R", 1, Oem), C("SBOR_R", 3, Packed), C("TABL_R", 3, Packed),
                                         C("POZ_R", 3, Packed), C("DELTA", 12, Oem), C("K", 12, Oem), // numbers as text
                                         opt(C("DELTA_MAT", 12, Oem)), opt(C("DELTA_ZPM", 12, Oem))},
            {tstpTag[0], tag("TSTP_R_IND", "TIP+SBOR+TABL+POZ+TIP_R+SBOR_R+TABL_R+POZ_R")},
            {}};
}

Table oPoz()
{
    return {
        TableId::OPoz,
        "o_poz",
        base("ZEN\\o_poz.dbf"),
        {},
        {},
        positionKey() + QList<Field>{C("ROST", 1, Oem),
                                     C("NAIM", 100, Oem), // one piece of a position's own name
                                     opt(C("NAIM_W", 100, Ansi)),
                                     C("KOD_NAIM", 3, Packed),
                                     C("KEI", 2, Packed),
                                     opt(C("RED", 2, Packed)),
                                     opt(C("RED_FGU_W", 30, Ansi)), // edition text
                                     opt(C("NP0", 3, Packed)),
                                     opt(C("NP1", 1, Oem)),
                                     C("OPR", 1, Oem),
                                     opt(C("STATUS", 1, Oem)),
                                     opt(C("DEL", 1, Oem)),
                                     opt(C("DED", 8, Packed)), // as ID of the contents nodes
                                     opt(C("PORYADOK", 6, Oem)),
                                     opt(C("SRC_NORM", 30, Oem)),
                                     opt(C("ALT_NORM", 30, Oem)),
                                     opt(C("KOD_OKP", 7, Packed)),
                                     opt(C("U_OKPD2", 6, Packed)),
                                     opt(C("X40_C4", 1, Oem)),
                                     opt(C("X40_TR4", 1, Oem)),
                                     opt(C("PR_M", 2, Packed)),
                                     opt(C("KPRIV", 3, Packed)),
                                     opt(C("NR_SP", 1, Oem)),
                                     opt(C("NORM", 30, Oem)), // display code, as wide as NORM of the work compositions
                                     opt(C("DATETIME", 18, Oem)),
                                     opt(C("USERNAME", 30, Oem)),
                                     opt(C("EMAIL", 30, Oem))},
        {tag("TSTPR_IND", "TIP+SBOR+TABL+POZ+ROST"), tstpTag[0], tag("NPTSTP_IND", "NP0+NP1+TIP+SBOR+TABL+POZ"),
         tag("TSTR_IND", "TIP+SBOR+TABL+ROST"), tag("TSRT_IND", "TIP+SBOR+ROST+TABL"), tag("TSR_IND", "TIP+SBOR+ROST"),
         tagIf("DEDR_IND", "DED", "DED+ROST"), tagIf("DEDRPR_IND", "DED", "DED+ROST+PORYADOK")},
        {}};
}

Table rPozC()
{
    // Six slots a row: codes of 10 bytes (4 in bases of kind "4"),
    // consumption slices of 6, identifier slices of 2, unit slices of 2 and
    // coefficient slices of 5 (kind "M").
    return {TableId::RPozC,
            "r_poz_c",
            base("ZEN\\r_poz_c.dbf"),
            {program("Kalmora\\Shablon\\Resurs\\r_poz_c.dbf")},
            {},
            positionKey() + QList<Field>{only("!4", C("KOD", 60, Packed)), only("4", C("KOD", 24, Packed)),
                                         C("RASH_6", 36, Packed), opt(C("ID_RES", 12, Packed)),
                                         only("M", opt(C("R_KEI", 12, Packed))),
                                         only("M", opt(C("R_KPRIV", 30, Packed)))},
            {tstpTag[0], tag("KOD_IND", "KOD")},
            {}};
}

Table nKnig()
{
    return {TableId::NKnig,
            "n_knig",
            base("ZEN\\n_knig.dbf"),
            {},
            {},
            {C("TIP", 1, Oem), C("SBOR", 3, Packed), C("TABL", 3, Packed), C("ROST", 1, Oem),
             C("NAIM", 100, Oem), // one piece of a collection name
             opt(C("NAIM_W", 100, Ansi))},
            {tag("TS_IND", "TIP+SBOR"), tag("TSR_IND", "TIP+SBOR+ROST")},
            {}};
}

Table nTabl()
{
    // TSTR_IND: of the two forms bases carry, new tags take the one the
    // positions and work compositions use.
    return {TableId::NTabl,
            "n_tabl",
            base("ZEN\\n_tabl.dbf"),
            {},
            {},
            {opt(C("ID", 8, Packed)),
             opt(C("DED", 8, Packed)),
             opt(C("PORYADOK", 6, Oem)),
             opt(C("VID", 1, Oem)),
             C("TIP", 1, Oem),
             C("SBOR", 3, Packed),
             C("TABL", 3, Packed),
             C("ROST", 1, Oem),
             C("NAIM", 100, Oem), // one piece of a node name
             opt(C("NAIM_W", 100, Ansi)),
             opt(C("TABL_PREF", 20, Oem)),
             opt(C("TABLPREF_W", 20, Ansi)),
             opt(C("TABL_KOD", 15, Oem)),
             opt(C("TABL_KOD_W", 15, Ansi)),
             C("KEI", 2, Packed),
             C("KEI_0", 2, Packed),
             C("KEI_1", 2, Packed),
             C("KEI_2", 2, Packed),
             opt(C("PRINT", 1, Oem)),
             opt(C("PRINT_TT", 4, Oem)),
             opt(C("SRC_KOD", 30, Oem)),
             opt(C("KOD_RES", 10, Packed))}, // a stored resource key
            {tag("TS_IND", "TIP+SBOR+ROST"), tag("TSTR_IND", "TIP+SBOR+TABL+ROST"),
             tag("TSTRV_IND", "TIP+SBOR+VID+ROST+TABL"), tag("DED_IND", "DED"), tag("DEDPR_IND", "DED+PORYADOK"),
             tag("DEDR_IND", "DED+ROST"), tag("IDR_IND", "ID+ROST"), tag("ID_IND", "ID"),
             tag("TST_IND", "TIP+SBOR+TABL")},
            {}};
}

Table sostav()
{
    return {TableId::Sostav,
            "sostav",
            base("ZEN\\sostav.dbf"),
            {},
            {},
            {C("TIP", 1, Oem), C("SBOR", 3, Packed), C("TABL", 3, Packed), C("ROST", 1, Oem),
             C("NAIM", 100, Oem), // one piece of a composition text
             opt(C("NAIM_W", 100, Ansi)), opt(C("NORM", 30, Oem))},
            {tag("TSTR_IND", "TIP+SBOR+TABL+ROST"), tag("TSTRN_IND", "TIP+SBOR+TABL+ROST+NORM"),
             tag("NORMR_IND", "NORM+ROST"), tag("NORM_IND", "NORM")},
            {}};
}

Table rZamena()
{
    return {TableId::RZamena,
            "r_zamena",
            base("ZEN\\r_zamena.dbf"),
            {program("Kalmora\\Shablon\\Resurs\\r_zamena.dbf")},
            {},
            positionKey() + QList<Field>{C("ID", 4, Oem), // chain number, zero-padded
                                         C("PORYADOK", 4, Oem), C("TIP_R_OLD", 1, Oem), C("SBOR_R_OLD", 3, Packed),
                                         C("TABL_R_OLD", 3, Packed), C("POZ_R_OLD", 3, Packed),
                                         C("RASH_OLD", 6, Packed), // as a consumption slice of the resource part
                                         C("TIP_R_NEW", 1, Oem), C("SBOR_R_NEW", 3, Packed), C("TABL_R_NEW", 3, Packed),
                                         C("POZ_R_NEW", 3, Packed), C("RASH_NEW", 6, Packed), C("STATUS", 1, Oem),
                                         C("DATETIME", 18, Oem),
                                         C("USERNAME", 64, Oem), // a Windows logon name has up to 64 characters
                                         C("EMAIL", 64, Oem)},
            {tstpTag[0], tag("TSTPIP_IND", "TIP+SBOR+TABL+POZ+ID+PORYADOK")},
            {}};
}

Table n84_91()
{
    return {TableId::N84_91,
            "84_91",
            base("ZEN\\84_91.dbf"),
            {},
            "4",
            {C("N_84", 10, Packed), C("N_91", 7, Packed)},
            {tag("N84_IND", "N_84")},
            {}};
}

Table zPozA()
{
    return {TableId::ZPozA,
            "z_poz_a",
            base("ZEN\\z_poz_a.dbf"),
            {},
            "4",
            {C("TIP", 1, Oem), C("SBOR", 3, Packed)},
            {tag("TS_INDEX", "TIP+SBOR")},
            {R("C5_R", 3)}}; // six digits packed into three bytes
}

// Fields every price file may have, after the kind's own plain fields.
QList<Field> commonPriceFields()
{
    return {opt(C("MAS", 10, Oem)),                                                            // mass texts
            opt(C("MAS_N", 10, Oem)),   opt(C("MAS_B", 10, Oem)), opt(C("TRUD_2", 5, Packed)), // ten digits
            opt(C("U_KOD", 5, Packed)), opt(C("ENERG", 10, Oem))};
}

QList<Field> plainPrices(std::initializer_list<const char*> names)
{
    QList<Field> fields;
    for (const char* name : names)
        fields.append(C(name, priceWidth, Packed));
    return fields;
}

// Unit, volume, area and length of materials and price lists.
QList<Field> materialUnits()
{
    return {opt(C("MAS_N_KEI", 2, UnitKey)),
            opt(C("MAS_KEI", 2, UnitKey)),
            opt(N("VOLUME", 12, 3)),
            opt(C("VOLUME_KEI", 2, UnitKey)),
            opt(N("AREA", 12, 3)),
            opt(C("AREA_KEI", 2, UnitKey)),
            opt(N("LEN", 12, 3)),
            opt(C("LEN_KEI", 2, UnitKey))};
}

Table priceFile(TableId id, const char* key, QList<Field> plain, QList<RegionComponent> group)
{
    Table t{id,
            key,
            base(QByteArray("ZEN\\" + QByteArray(key) + ".dbf").constData()),
            {},
            {},
            positionKey() + plain + commonPriceFields(),
            tstpTag,
            std::move(group)};
    return t;
}

QList<Table> priceFiles()
{
    const QList<Field> rates =
        plainPrices({"C2", "C3", "C4", "C5"}) +
        QList<Field>{only("M", opt(C("X", 10, Oem))), only("M", opt(C("Y", 10, Oem))), opt(C("MAS_KEI", 2, UnitKey)),
                     opt(C("MAS_NAIM", 30, Oem))}; // name of the mass unit
    const QList<RegionComponent> rateGroup = {R("C2_R"), R("C3_R"), R("C4_R"), R("C5_R"), R("C5PR_R")};
    const QList<Field> material = {opt(C("CLASS", 10, Oem)), opt(C("KTR", 10, Oem)),
                                   opt(C("REP_KOD_TR", 10, Oem)), // code of the transport representative
                                   opt(C("STORE_PRC", priceWidth, Packed))};

    QList<Table> files;
    files << priceFile(TableId::ZPozC, "z_poz_c", material + materialUnits(),
                       {R("C5_R"), R("TN5_R"), R("STORE_R"), R("TR_R"), R("TR_PRC_R")});
    files.last().tags.append(tagIf("REPKOD_IND", "REP_KOD_TR", "REP_KOD_TR"));
    files << priceFile(TableId::ZPozE, "z_poz_e", rates, rateGroup);
    files << priceFile(TableId::ZPozG, "z_poz_g", {}, {RP("C5_P")});
    files << priceFile(TableId::ZPozL, "z_poz_l", {opt(C("RAZRYAD", 5, Oem))}, {R("C2_R"), R("K2_R")});
    files << priceFile(TableId::ZPozM, "z_poz_m", {}, {R("C5_R"), R("TN5_R")});
    files << priceFile(TableId::ZPozO, "z_poz_o", plainPrices({"C5_O"}), {});
    files << priceFile(TableId::ZPozP, "z_poz_p", plainPrices({"C5_O"}) + materialUnits(), {R("C5_R"), R("TN5_R")});
    files << priceFile(
        TableId::ZPozT, "z_poz_t",
        plainPrices({"C2", "C3", "C4", "C5"}) +
            QList<Field>{opt(C("VKL_NR_SP", 1, Oem)), opt(C("K_MAS_N_B", priceWidth, Packed))},
        {R("C2_R"), R("C3_R"), R("C4_R"), R("C5_R"), R("NR_R"), R("NR_PRC_R"), R("SP_R"), R("SP_PRC_R")});
    // The calculation parameters of kinds "G" and "M" are calcParamComponents().
    files << priceFile(TableId::ZPozU, "z_poz_u", {},
                       {R("C1_R"), R("C2_R"), R("C3_R"), R("C4_R"), R("C5_R"), R("NR_R"), R("NR_KF_R"), R("NR_PRC_R"),
                        R("SP_R"), R("SP_KF_R"), R("SP_PRC_R"), R("PR_R"), R("PR_PRC_R"), R("C1NOOB_R"),
                        R("TEXEKPOK")});
    QList<Field> machine = {opt(C("TRUD_4", 5, Packed))};
    for (const char* energy : {"BENZ", "DT", "ELECT", "AIR", "HYDRA"}) {
        const QByteArray e(energy);
        machine << opt(C(QByteArray(e + "_KOD"), 10, Oem)) << opt(C(QByteArray(e + "_KEI"), 2, UnitKey))
                << opt(C(QByteArray(e + "_RASH"), priceWidth, Packed));
    }
    files << priceFile(TableId::ZPozX, "z_poz_x", machine,
                       {RX("C3_X"), RX("C4_X"), R("AMORT_X"), R("RTO_X"), R("ZAMENA_X"), R("SMAZKA_X"), R("ZPB_X"),
                        R("BENZ_X"), R("DT_X"), R("ELECT_X"), R("AIR_X"), R("HYDRA_X"), R("NR_X"), R("NR_PRC_X"),
                        R("SP_X"), R("SP_PRC_X")});
    files << priceFile(TableId::ZPozZ, "z_poz_z", rates, rateGroup);
    return files;
}

Table abc0()
{
    return {TableId::Abc0,
            "abc_0",
            dict("DOP\\abc_0.dbf"),
            {},
            "4",
            positionKey() + QList<Field>{C("KOD_OKP", 5, Packed), C("KOD_ABC", 3, Packed),
                                         C("NAIM", 60, Oem), // the rest of a name goes to abc_n.dbf
                                         C("KEI", 2, Packed), C("MAS", 3, Packed), C("N_NAIM", 3, Packed),
                                         C("K_SBOR", 3, Packed), C("K_OKP", 3, Packed)},
            {tag("ABC_IND", "KOD_ABC")},
            {}};
}

Table abcN()
{
    return {TableId::AbcN, "abc_n", dict("DOP\\abc_n.dbf"), {}, "4", {C("NAIM", 60, Oem)}, {}, {}};
}

} // namespace

// Equipment of enlarged norms: a row makes the resource equipment of the norm.
Table oborud()
{
    return {TableId::Oborud,
            "oborud",
            base("Ukrup\\Oborud.dbf"),
            {},
            {},
            positionKey() +
                QList<Field>{C("TIP_R", 1, Oem), C("SBOR_R", 3, Packed), C("TABL_R", 3, Packed), C("POZ_R", 3, Packed)},
            {tstpTag[0], tag("TSTP_R_IND", "TIP+SBOR+TABL+POZ+TIP_R+SBOR_R+TABL_R+POZ_R")},
            {}};
}

// The adjustments of a base: code ranges (Dbp) and the adjustments (Obp),
// linked by ID. Keys as in the positions table.
Table dbp()
{
    return {TableId::Dbp,
            "dbp",
            base("Popravki\\Dbp.dbf"),
            {program("Kalmora\\Shablon\\BasPop\\Dbp.dbf")},
            {},
            {C("ID", 10, Oem), C("TIP_OT", 1, Oem), C("SBOR_OT", 3, Packed), C("TABL_OT", 3, Packed),
             C("POS_OT", 3, Packed), C("TIP_DO", 1, Oem), C("SBOR_DO", 3, Packed), C("TABL_DO", 3, Packed),
             C("POS_DO", 3, Packed)},
            {tag("ID_IND", "ID"), tag("ID_TSTP_OT", "TIP_OT+SBOR_OT+TABL_OT+POS_OT"),
             tag("ID_TSTP_DO", "TIP_DO+SBOR_DO+TABL_DO+POS_DO")},
            {}};
}

Table obp()
{
    return {TableId::Obp,
            "obp",
            base("Popravki\\Obp.dbf"),
            {program("Kalmora\\Shablon\\BasPop\\Obp.dbf")},
            {},
            {C("ID", 10, Oem), C("KOD", 30, Oem), C("NAIM", 250, Oem), opt(C("NN_POZ", 6, Oem)),
             opt(C("PRIM", 254, Oem)),
             // the main attributes: unit, determinant, the texts for the name and
             // the note with their modes, overhead and profit with their bases,
             // winter rises (numbers as texts with ".", empty: not set)
             opt(C("KEI", 2, Packed)), opt(C("ED_IZ", 40, Oem)), opt(C("OPR", 1, Oem)), opt(C("NAIM_W", 254, Ansi)),
             opt(C("COMMENT", 254, Oem)), opt(C("ACTION", 1, Oem)), opt(C("ACT_R", 1, Oem)), opt(C("NR_ZP", 14, Oem)),
             opt(C("SP_ZP", 14, Oem)), opt(C("VID_RUN_NR", 2, Oem)), opt(C("VID_RUN_SP", 2, Oem)),
             opt(C("ZIM_TR", 14, Oem)), opt(C("ZIM_MT", 14, Oem))},
            {tag("ID_IND", "ID"), tag("IDKOD_IND", "ID+KOD"), tag("KOD_IND", "KOD"), tag("NN_IND", "NN_POZ")},
            {}};
}

// The parts of an adjustment's body, rows keyed by its ID in entry order:
// the resources to replace (old and new code as key parts, the formula with
// its sign, unit, prices as texts with "."; -1 not set, -2 the base's), the
// accrual values by number, the price cells (VID "C" a price, "P" a price
// adjustment) by column.
Table rbp()
{
    return {TableId::Rbp,
            "rbp",
            base("Popravki\\Rbp.dbf"),
            {program("Kalmora\\Shablon\\BasPop\\Rbp.dbf")},
            {},
            {C("ID", 10, Oem), C("TIP_O", 1, Oem), C("SBOR_O", 3, Packed), C("TABL_O", 3, Packed),
             C("POZ_O", 3, Packed), C("TIP_N", 1, Oem), C("SBOR_N", 3, Packed), C("TABL_N", 3, Packed),
             C("POZ_N", 3, Packed), C("RASH", 100, Oem), C("METKA", 1, Oem), C("KEI", 2, Packed), C("ED_IZ", 40, Oem),
             C("CENA_1", 14, Oem), C("CENA_2", 14, Oem), C("TECH", 50, Oem), C("USE", 50, Oem)},
            {tag("ID_IND", "ID")},
            {}};
}

Table nbp()
{
    return {TableId::Nbp,
            "nbp",
            base("Popravki\\Nbp.dbf"),
            {program("Kalmora\\Shablon\\BasPop\\Nbp.dbf")},
            {},
            {C("ID", 10, Oem), C("H_", 5, Oem), C("ZNACH", 20, Oem), C("ZNAT", 50, Oem)},
            {tag("ID_IND", "ID")},
            {}};
}

Table cbp()
{
    return {TableId::Cbp,
            "cbp",
            base("Popravki\\Cbp.dbf"),
            {program("Kalmora\\Shablon\\BasPop\\Cbp.dbf")},
            {},
            {C("ID", 10, Oem), C("VID", 1, Oem), C("COUNT___", 3, Oem), C("ZNACH", 30, Oem)},
            {tag("ID_IND", "ID")},
            {}};
}

// The side tables of enlarged norms (UKRUP\ of a base of kind G or M), their rows keyed by
// the position. Numbers are texts with "." in character fields. The fields a
// newer table gained are optional: older tables lack them.
Table limit()
{
    return {TableId::Limit,
            "limit",
            base("UKRUP\\Limit.dbf"),
            {program("Kalmora\\Shablon\\Ukrup\\Limit.dbf")},
            "GM",
            positionKey() + QList<Field>{C("ID_LIMIT", 4, Oem), C("NAIM_W", 254, Ansi), C("ED_IZ_W", 10, Ansi),
                                         C("LIMITVALUE", 14, Oem), C("LIMIT_FORM", 254, Oem), C("LIMIT_CALC", 14, Oem),
                                         opt(C("EDIZ_TEK_W", 10, Ansi)), opt(C("LIMVAL_TEK", 14, Oem)),
                                         opt(C("LIMFRM_TEK", 254, Oem)), C("LIMCAL_TEK", 14, Oem),
                                         C("OBOSNOV_W", 254, Ansi), C("COMMENT_W", 254, Ansi), opt(C("GRUPPA", 3, Oem)),
                                         opt(C("DA_NET", 1, Oem))},
            tstpTag,
            {}};
}

// The catalogue of alternative limited expenses, several rows an ID.
Table limitZtr()
{
    return {TableId::LimitZtr,
            "limitztr",
            dict("DOP\\Ukrup\\LimitZtr.dbf"),
            {},
            {},
            {C("ID", 4, Oem), C("NAIM_W", 254, Ansi), C("LIMITVALUE", 14, Oem), C("ED_IZ_W", 10, Ansi),
             C("LIMIT_FORM", 254, Oem), C("LIMIT_CALC", 14, Oem), C("LIMVAL_TEK", 14, Oem), C("EDIZ_TEK_W", 10, Ansi),
             C("LIMFRM_TEK", 254, Oem), C("LIMCAL_TEK", 14, Oem), C("OBOSNOV_W", 254, Ansi), C("COMMENT_W", 254, Ansi)},
            {tag("ID_IND", "ID")},
            {}};
}

// Other resources: the name in NAIM_W1, NAIM_W2, ... of equal width.
Table prochie()
{
    return {TableId::Prochie,
            "prochie",
            base("UKRUP\\prochie.dbf"),
            {program("Kalmora\\Shablon\\Ukrup\\Prochie.dbf")},
            "GM",
            positionKey() + QList<Field>{C("KOD_R", 30, Oem), C("RASH", 14, Oem), C("ED_IZ_W", 20, Ansi),
                                         C("C1", 14, Oem), C("C2", 14, Oem), C("OPR", 1, Oem), C("IS_OBORUD", 1, Oem),
                                         C("NAIM_W1", 100, Ansi), C("NAIM_W2", 100, Ansi), opt(C("NAIM_W3", 100, Ansi)),
                                         opt(C("NAIM_W4", 100, Ansi))},
            tstpTag,
            {}};
}

// The crews of a base (Zveno\): the duration of a position's work with the
// crew that does it, the members of each crew and the professions. Numbers are
// texts with "."; ALL_TIME and the keys are stored without conversion.
Table jobTime()
{
    return {TableId::JobTime,
            "job_time",
            base("Zveno\\Job_time.dbf"),
            {program("Kalmora\\Shablon\\Zveno\\Job_time.dbf")},
            {},
            positionKey() + QList<Field>{C("KOD_ZVENA", 10, Oem), C("ALL_TIME", 16, Packed)},
            tstpTag,
            {}};
}

// One row a member: a crew is the rows of one KOD_ZVENA.
Table zveno()
{
    return {TableId::Zveno,
            "zveno",
            base("Zveno\\Zveno.dbf"),
            {program("Kalmora\\Shablon\\Zveno\\Zveno.dbf")},
            {},
            {C("KOD_ZVENA", 10, Oem), C("ID_PROF", 3, Packed), C("KOL", 6, Oem), C("UDEL_VES", 6, Oem)},
            {tag("KODZV_IND", "KOD_ZVENA")},
            {}};
}

// ID_PROF: a positive number with leading zeros to the field's width.
Table prof()
{
    return {TableId::Prof,
            "prof",
            base("Zveno\\Prof.dbf"),
            {program("Kalmora\\Shablon\\Zveno\\Prof.dbf")},
            {},
            {C("ID_PROF", 3, Packed), C("NAIM", 60, Oem)},
            {tag("IDPROF_IND", "ID_PROF"), tag("NAIM_IND", "NAIM")},
            {}};
}

// The transport calculations: calculation rows (VID "И", DED blank) and the
// rows of their transport schemes (DED the calculation's ID). Numbers are
// texts with "." in character fields. DISTANCE holds three digits: a table
// number and the kilometres make a five-character key part of a carriage
// norm. SELECT_PER and KOEFF_PER are added by the book to an older table.
Table ktr()
{
    return {
        TableId::Ktr,
        "ktr",
        base("TR_CALC\\ktr.dbf"),
        {program("Kalmora\\Shablon\\TR_CALC\\ktr.dbf")},
        {},
        {C("ID", 10, Oem),
         C("DED", 10, Oem),
         C("KTR", 10, Oem),
         C("VID", 2, Oem),
         C("GROUP", 5, Oem),
         C("NAIM", 254, Oem),
         C("DOLYA_POST", 10, Oem),
         C("DISTANCE", 3, Oem),
         C("VAR_NADBAV", 5, Oem),
         C("PRC_NADBAV", 10, Oem),
         C("REP_NORM", 30, Oem),
         C("VAR_PEREV", 5, Oem),
         C("RAYON", 10, Oem),
         C("RAYON_X", 10, Oem),
         C("KOD_PEREV", 30, Oem),
         C("C3", 16, Packed),
         C("CLASS", 10, Oem), // as wide as the materials' CLASS it is taken from
         C("TR_RASHOD", 20, Packed),
         opt(C("SELECT_PER", 1, Oem)),
         opt(C("KOEFF_PER", 10, Oem))},
        {tag("KTR_IND", "KTR"), tag("KTRVID_IND", "KTR+VID"), tag("ID_IND", "ID"), tag("KTRVR_IND", "KTR+VID+RAYON")},
        {}};
}

// The variants of extra charges of the transport calculations.
Table nadbavki()
{
    return {TableId::Nadbavki,
            "nadbavki",
            base("TR_CALC\\Nadbavki.dbf"),
            {program("Kalmora\\Shablon\\TR_CALC\\Nadbavki.dbf")},
            {},
            {C("VID", 1, Oem), C("VARIANT", 5, Oem), C("NAIM", 254, Oem), C("PROCENT", 10, Oem)},
            {},
            {}};
}

// The tables of carriage tariffs; VID_TIP is added by the element editor.
Table perevozka()
{
    return {TableId::Perevozka,
            "perevozka",
            base("TR_CALC\\Perevozka.dbf"),
            {program("Kalmora\\Shablon\\TR_CALC\\Perevozka.dbf")},
            {},
            {C("VID", 1, Oem), C("NUMBER", 5, Oem), C("NAIM", 254, Oem), opt(C("VID_TIP", 1, Oem))},
            {},
            {}};
}

// Ranges of position codes with the kind of cost element of each: VID "1"
// unit rate, "2" main workers' wages, "3" material, "4" machine ("0" none).
Table tipPer()
{
    return {TableId::TipPer,
            "tip_per",
            base("TIP_Per.dbf"),
            {program("Kalmora\\Shablon\\Perevozka\\TIP_Per.dbf")},
            {},
            {C("TIP_OT", 1, Oem), C("SBOR_OT", 3, Packed), C("TABL_OT", 3, Packed), C("POZ_OT", 3, Packed),
             C("TIP_DO", 1, Oem), C("SBOR_DO", 3, Packed), C("TABL_DO", 3, Packed), C("POZ_DO", 3, Packed),
             C("VID", 2, Oem)},
            {tag("TSTPOT_IND", "TIP_OT+SBOR_OT+TABL_OT+POZ_OT")},
            {}};
}

// Technical indicators; the dictionaries' template carries the catalogue rows
// (blank keys).
Table ncsCenaNb()
{
    return {TableId::NcsCenaNb,
            "ncs_f02_cena_nb",
            base("UKRUP\\ncs_f02_cena_nb.dbf"),
            {dict("DOP\\Ukrup\\ncs_f02_cena.dbf")},
            "GM",
            positionKey() + QList<Field>{C("ID", 4, Oem), C("NN", 4, Oem), opt(C("NN_PTM", 10, Oem)),
                                         C("POKAZATEL", 200, Oem), C("VALUE", 30, Oem), opt(C("VALUE_TEK", 30, Oem)),
                                         C("DA_NET", 1, Oem)},
            {tag("TSTPID_IND", "TIP+SBOR+TABL+POZ+ID")},
            {}};
}

// Constructive elements; the characteristic text runs on over NAIMTECH2..4.
Table ncsNb()
{
    return {TableId::NcsNb,
            "ncs_f02_nb",
            base("UKRUP\\ncs_f02_nb.dbf"),
            {dict("DOP\\Ukrup\\ncs_f02.dbf")},
            "GM",
            positionKey() + QList<Field>{C("NN", 4, Oem), C("NAIM", 200, Oem), C("NAIMTECH", 240, Oem),
                                         opt(C("NAIMTECH2", 240, Oem)), opt(C("NAIMTECH3", 240, Oem)),
                                         opt(C("NAIMTECH4", 240, Oem)), C("PROCENT", 10, Oem), C("ID", 4, Oem),
                                         C("VID", 10, Oem)},
            tstpTag,
            {}};
}

// Resources that the basket status command leaves as they are (optional).
Table fsnbRes()
{
    return {TableId::FsnbRes, "fsnb_res", base("fsnb_res.dbf"), {}, {}, positionKey(), tstpTag, {}};
}

// The code dictionary of the price import: price-list codes and the base
// codes given to them. The user's file is a copy of this template.
Table addedCodes()
{
    return {TableId::AddedCodes,
            "addedcodes",
            program("Kalmora\\Shablon\\AddedCodes\\AddedCodes.dbf"),
            {},
            {},
            {C("TYPE", 1, Oem), C("PRC_CODE", 50, Oem), C("NB_CODE", 30, Oem), C("C1", 15, Oem), C("C2", 15, Oem)},
            {},
            {}};
}

Table techT()
{
    // OT, DO: typed position codes; FILENAME: a document of TT\ (its
    // extension is replaced by ".htm"); LINK: an anchor in it.
    return {TableId::TechT,
            "tt",
            base("TT\\tt.dbf"),
            {},
            {},
            {C("OT", 30, Oem), C("DO", 30, Oem), C("FILENAME", 60, Oem), C("NAME", 200, Oem), opt(C("LINK", 60, Oem))},
            {},
            {}};
}

// The template of a file of current price indices. Every field is a text:
// index values are decimal texts with a point, whatever the locale.
Table ind()
{
    QList<Field> fields = {C("VID", 1, Oem),   // "r" heading, "i" indices, "z" current prices
                           C("NORM", 50, Oem), // a code, or the first and last codes of a group joined by "..."
                           C("RAYON", 10, Oem), C("NAIM", 254, Oem)};
    for (const char* name : {"IND_1", "IND_2", "IND_3", "IND_4", "IND_5", "IND_6"})
        fields.append(C(name, 20, Oem)); // "0.000000001" and values of 9 decimals
    for (const char* name : {"NAKL", "PLAN", "NUM", "VAR", "VID_NR", "VID_SP"})
        fields.append(C(name, 10, Oem));
    return {TableId::Ind, "ind", program("Kalmora\\Shablon\\Ind\\Ind.dbf"), {}, {}, fields, {}, {}};
}

// The template of a current-price file: base and current prices of the
// resources, one record a resource and region. Prices are written as texts
// that the table converts into its numbers.
Table tekCena()
{
    QList<Field> fields = {C("TIP", 1, Oem), C("SBOR", 6, Oem),   C("TABL", 5, Oem),
                           C("POZ", 5, Oem), C("RAYON", 10, Oem), C("KEI", 2, Oem)};
    for (const char* name : {"C1", "C2", "C_1", "C_2"})
        fields.append(N(name, 15, 2));
    fields << C("NAIM", 254, Oem) << C("ED_IZ", 30, Oem) << C("OPR", 5, Oem);
    return {TableId::TekCena,
            "tek_cena",
            program("Kalmora\\Shablon\\Ind\\tek_cena.dbf"),
            {},
            {},
            fields,
            {tag("TSTPRN_IND", "TIP+SBOR+TABL+POZ+RAYON")},
            {}};
}

// The work table of the average prices from the indices of contents groups:
// one row a contents node with its parent and name (ID and DED as in
// ZEN\n_tabl.dbf) and the group index as a "%.3f" text, empty for none. The
// run copies the template over the base's file and leaves it there.
Table oglavInd()
{
    return {TableId::OglavInd,
            "oglavind",
            base("oglavind.dbf"),
            {program("Kalmora\\Shablon\\Ukrup\\oglavind.dbf")},
            {},
            {C("ID", 8, Packed), C("DED", 8, Packed), C("NAIM", 254, Oem), C("IND", 15, Oem)},
            {tag("ID_IND", "ID"), tag("DED_IND", "DED")},
            {}};
}

// The list of the correspondence tables of a folder: one row a table.
Table sootList()
{
    return {TableId::SootList,
            "sootlist",
            program("Kalmora\\Shablon\\SootGESN\\sootlist.dbf"),
            {base("sootlist.dbf")},
            {},
            {C("FILE", 40, Oem), opt(C("NAIM", 254, Oem)), opt(C("VERSION", 20, Oem)), opt(C("NAIM2", 254, Oem)),
             opt(C("VERSION2", 20, Oem))},
            {},
            {}};
}

// A correspondence table: the old code of a resource (another base's) to its
// new code, with the price coefficient KV_ (packed) and the priority marks.
Table sootEtal()
{
    return {TableId::SootEtal,
            "sootetal",
            program("Kalmora\\Shablon\\SootGESN\\sootetal.dbf"),
            {base("sootetal.dbf")},
            {},
            {C("TIP_OLD", 1, Oem), C("SBOR_OLD", 3, Packed), C("TABL_OLD", 3, Packed), C("POZ_OLD", 3, Packed),
             C("TIP", 1, Oem), C("SBOR", 3, Packed), C("TABL", 3, Packed), C("POZ", 3, Packed),
             C("KV_", 8, Packed), // 16 digits, point and sign
             C("STATUS", 1, Oem), C("DA_NET", 1, Oem), opt(C("PRT_OLD", 1, Oem)), opt(C("PRT", 1, Oem)),
             C("USERNAME", 20, Oem), C("DATETIME", 14, Oem)},
            {tag("TSTP_IND", "TIP+SBOR+TABL+POZ"), tag("TSTPOLDIND", "TIP_OLD+SBOR_OLD+TABL_OLD+POZ_OLD"),
             tag("USER_IND", "USERNAME"), tag("STAT_IND", "STATUS"), tag("DTTM_IND", "DATETIME")},
            {}};
}

// The source resources a correspondence table lacks: their keys as the
// source base stores them.
Table protocolSootRes()
{
    return {TableId::ProtocolSootRes,
            "protocol_soot_res",
            program("Kalmora\\Shablon\\Resurs\\protocol_soot_res.dbf"),
            {base("protocol_soot_res.dbf")},
            {},
            {C("TIP", 1, Oem), C("SBOR", 3, Packed), C("TABL", 3, Packed), C("POZ", 3, Packed)},
            {tag("TSTP_IND", "TIP+SBOR+TABL+POZ")},
            {}};
}

// The overheads and profit variant files of a base (their names without
// extension) with the user's comment on each.
Table nrSpCmnt()
{
    return {TableId::NrSpCmnt,
            "nrspcmnt",
            program("Kalmora\\Shablon\\NRSP\\nrspcmnt.dbf"),
            {base("nrspcmnt.dbf")},
            {},
            {C("NRSP_", 40, Oem), C("COMMENT", 254, Oem)},
            {},
            {}};
}

// The overheads and profit norms: code ranges (TIP+SBOR+TABL+POZ to the same
// with _DO, the parts as keys store them) of a group NUM ("0" always, "2" and
// up by the kind of work VAR), the percentages of two column sets as number
// texts. The lookup reads further optional fields when a file has them.
Table nrSp()
{
    return {TableId::NrSp,
            "nrsp_00a",
            base("nrsp_00a.dbf"),
            {},
            {},
            {C("NUM", 2, Oem), C("VAR", 1, Oem), C("TIP", 1, Oem), C("SBOR", 3, Packed), C("TABL", 3, Packed),
             C("POZ", 3, Packed), C("TIP_DO", 1, Oem), C("SBOR_DO", 3, Packed), C("TABL_DO", 3, Packed),
             C("POZ_DO", 3, Packed), C("NR_S", 8, Oem), C("SP_S", 8, Oem), C("NR_R", 8, Oem), C("SP_R", 8, Oem)},
            {},
            {}};
}

// The MDS corrections catalogue: one row per folder, and each folder's
// sections and corrections (texts in 1251).
QList<Table> mdsCatalogue()
{
    const auto at = [](const char* name) {
        return program((QByteArray("Kalmora\\Shablon\\MDSPop\\") + name).constData());
    };
    return {
        {TableId::MdsContent,
         "mds_content",
         at("content.dbf"),
         {},
         {},
         {C("VID", 1, Ansi), C("NAME", 254, Ansi), C("FILENAME", 100, Ansi), C("SUBDIR", 40, Ansi),
          C("TIP_NB", 1, Ansi), C("B_421_MDS", 1, Ansi), C("SUBVER_MDS", 2, Ansi), C("BIM", 1, Ansi), C("RIM", 1, Ansi),
          C("RM", 1, Ansi), C("ORDER_", 90, Ansi), C("REGTYPE", 30, Ansi), C("REGDATE", 8, Ansi), C("REGNUM", 4, Ansi)},
         {},
         {}},
        {TableId::MdsListPop,
         "listpop",
         at("listpop.dbf"),
         {},
         {},
         {C("ID", 6, Ansi), C("ID_PARENT", 6, Ansi), C("VID", 1, Ansi), C("CODE", 20, Ansi), C("TIP", 1, Ansi),
          C("SHORTNAME", 254, Ansi), C("PORYADOK", 6, Ansi)},
         {tag("ID_IND", "ID"), tag("IDPAR_IND", "ID_PARENT"), tag("IDPRPD_IND", "ID_PARENT+PORYADOK")},
         {}},
        {TableId::MdsNamePop,
         "namepop",
         at("namepop.dbf"),
         {},
         {},
         {C("ID", 6, Ansi), C("ROST", 3, Ansi), C("NAME", 254, Ansi)},
         {tag("ID_IND", "ID"), tag("IDROST_IND", "ID+ROST")},
         {}},
        {TableId::MdsDiapason,
         "diapason",
         at("diapason.dbf"),
         {},
         {},
         {C("ID", 6, Ansi), C("KOD_OT", 20, Ansi), C("KOD_DO", 20, Ansi)},
         {tag("ID_IND", "ID")},
         {}},
        {TableId::MdsKoeff,
         "koeff",
         at("koeff.dbf"),
         {},
         {},
         {C("ID", 6, Ansi), C("H", 3, Ansi), C("VALUE", 20, Ansi)},
         {tag("ID_IND", "ID")},
         {}},
        {TableId::MdsTipPop, "tippop", at("tippop.dbf"), {}, {}, {C("TIP", 1, Ansi)}, {tag("TIP_IND", "TIP")}, {}},
    };
}

// The brand books (a set in each folder under SPC\ of a base; the
// templates in the program folder). Codes and brand keys are packed digit
// texts, every other text OEM. The brand key has 8 digits, the group,
// standard, factory and city codes 6, the OKP code 10.
QList<Table> brandBooks()
{
    const auto at = [](const char* name) {
        return program((QByteArray("Kalmora\\Shablon\\Specific\\") + name).constData());
    };
    const QList<Field> normKey = positionKey();
    QList<Field> brand = {C("KOD_GRP", 3, Packed), C("METKA", 4, Packed), C("KOD_POS", 30, Oem),   C("MARKA", 50, Oem),
                          C("K_MARKA", 10, Oem),   C("MASSA", 12, Oem),   C("T_KG", 1, Oem),       C("KEI", 2, Packed),
                          C("KOD_OKP", 5, Packed), C("K_OKP", 10, Oem),   C("KOD_GOST", 3, Packed)};
    brand << normKey << C("DOP", 1, Oem);
    brand << C("TIP_R", 1, Oem) << C("SBOR_R", 3, Packed) << C("TABL_R", 3, Packed) << C("POZ_R", 3, Packed)
          << C("DOP_R", 1, Oem) << C("K_RABOTA", 10, Oem);
    for (const char* name : {"H2", "H3", "H37", "H38"})
        brand << C(name, 10, Oem);
    return {
        {TableId::SpG,
         "sp_g",
         at("sp_g.dbf"),
         {},
         {},
         {C("KOD_GRP", 3, Packed), C("NAIM", 100, Oem)},
         {tag("KODGRP_IND", "KOD_GRP"), tag("NAIM_IND", "NAIM")},
         {}},
        {TableId::SpO,
         "sp_o",
         at("sp_o.dbf"),
         {},
         {},
         brand,
         {tag("KODGRP_IND", "KOD_GRP"), tag("GRPMAR_IND", "KOD_GRP+MARKA"), tag("METKA_IND", "METKA"),
          tag("KODPOS_IND", "KOD_POS"), tag("GRPPOS_IND", "KOD_GRP+KOD_POS"), tag("MARKA_IND", "MARKA")},
         {}},
        {TableId::SpN,
         "sp_n",
         at("sp_n.dbf"),
         {},
         {},
         {C("METKA", 4, Packed), C("ROST", 1, Oem), C("NAIM", 60, Oem)},
         {tag("MET_R_IND", "METKA+ROST"), tag("METKA_IND", "METKA")},
         {}},
        {TableId::SpZ,
         "sp_z",
         at("sp_z.dbf"),
         {},
         {},
         {C("METKA", 4, Packed), C("KOD_ZAV", 3, Packed), C("C5_O", 15, Oem), C("C5_TEK", 15, Oem),
          C("FORMULA", 30, Oem), C("DA_NET", 1, Oem)},
         {tag("METKA_IND", "METKA")},
         {}},
        {TableId::SpGost,
         "gost",
         at("gost.dbf"),
         {},
         {},
         {C("KOD_GOST", 3, Packed), C("NAIM", 100, Oem)},
         {tag("KODGST_IND", "KOD_GOST"), tag("NAIM_IND", "NAIM")},
         {}},
        {TableId::SpOkp0,
         "okp_0",
         at("okp_0.dbf"),
         {},
         {},
         {C("KOD_OKP", 5, Packed), C("NAIM", 100, Oem), C("N_NAIM", 3, Packed), C("KEI", 2, Packed)},
         {tag("KODOKP_IND", "KOD_OKP"), tag("NAIM_IND", "NAIM")},
         {}},
        {TableId::SpOkpN, "okp_n", at("okp_n.dbf"), {}, {}, {C("NAIM", 100, Oem)}, {}, {}},
        {TableId::SpZavod,
         "zavod",
         at("zavod.dbf"),
         {},
         {},
         {C("KOD_ZAV", 3, Packed), C("NAIM", 100, Oem), C("KOD_GOR", 3, Packed)},
         {tag("KODZAV_IND", "KOD_ZAV"), tag("NAIM_IND", "NAIM")},
         {}},
        {TableId::SpGorod,
         "gorod",
         at("gorod.dbf"),
         {},
         {},
         {C("KOD_GOR", 3, Packed), C("NAIM", 100, Oem)},
         {tag("KODGOR_IND", "KOD_GOR"), tag("NAIM_IND", "NAIM")},
         {}},
    };
}

QList<Table> declaredTables()
{
    QList<Table> all = {instal(),   rayon(),   zona(),    zonaPrices(), nPoz(),     ei1(),      ei2(),        ei_1(),
                        ei_2(),     verRed(),  tipRes(),  rPotreb(),    npzGm(),    mtsnKoef(), mtsnPeriod(), resursy(),
                        resursy0(), okp0000(), okpd2(),   mehRzrd(),    resDeltK(), oPoz(),     rPozC(),      nKnig(),
                        nTabl(),    sostav(),  rZamena(), n84_91(),     zPozA()};
    all.append(priceFiles());
    all << opred() << h00() << abc0() << abcN() << oborud() << dbp() << obp() << rbp() << nbp() << cbp() << fsnbRes();
    all << limit() << limitZtr() << prochie() << ncsCenaNb() << ncsNb();
    all << sosOpr() << kodSro();
    all << addedCodes();
    all << techT();
    all << ind();
    all << tekCena();
    all << oglavInd();
    all << sootList() << sootEtal() << protocolSootRes() << nrSpCmnt() << nrSp();
    all << mdsCatalogue();
    all << brandBooks();
    all << jobTime() << zveno() << prof();
    all << ktr() << nadbavki() << perevozka() << tipPer();
    return all;
}

const QList<RegionComponent>& calcParamComponents()
{
    static const QList<RegionComponent> components = [] {
        QList<RegionComponent> list;
        for (const char* name : {"TN5PR",  "C5PR",   "C3PR",   "C4PR",   "TR4PR",  "TN5VSM", "C5VSM",  "USENRB",
                                 "NR_BAS", "USESPB", "SP_BAS", "USENRT", "NR_TEK", "USESPT", "SP_TEK", "NR_CUR",
                                 "SP_CUR", "KNRCUR", "KSPCUR", "OBORUD", "C3PRCR", "C4PRCR", "C5PRCR", "K3PRCR",
                                 "K4PRCR", "K5PRCR", "C4CUR",  "C5OSNV", "C5PLST", "C3OSNV", "OBING",  "OBTEX"}) {
            const QByteArray component = QByteArray(name) + "_R";
            const bool isSwitch = component.startsWith("USE");
            list.append(isSwitch ? R(component.constData(), 1, Oem) : R(component.constData()));
        }
        return list;
    }();
    return components;
}

const QList<FieldUpgrade>& openingUpgrades()
{
    using U = FieldUpgrade;
    static const QList<FieldUpgrade> upgrades = [] {
        QList<FieldUpgrade> list = {
            {U::Widen, "ei1.dbf", "KEI", 2, {}},         {U::Widen, "ei_1.dbf", "KEI", 2, {}},
            {U::Widen, "ei_2.dbf", "ED_IZ", 100, {}},    {U::Widen, "ei_2.dbf", "ED_IZ_W", 100, {}},
            {U::Widen, "kod_izm.dbf", "KEI", 2, {}},     {U::Widen, "res_all.dbf", "KEI_N", 2, {}},
            {U::Widen, "res_all.dbf", "KEI_O", 2, {}},   {U::Widen, "res_all.dbf", "KEI_A", 2, {}},
            {U::Widen, "rayon.dbf", "KOD_RAYON", 5, {}}, {U::Widen, "ZEN\\o_poz.dbf", "KEI", 2, {}},
            {U::Widen, "ZEN\\n_tabl.dbf", "KEI", 2, {}}, {U::Widen, "ZEN\\n_tabl.dbf", "KEI_1", 2, {}},
        };
        const std::pair<const char*, int> positionFields[] = {
            {"RED", 2},       {"NP0", 3},       {"NP1", 1},       {"X40_C4", 1}, {"X40_TR4", 1},  {"PR_M", 2},
            {"DEL", 1},       {"KOD_OKP", 7},   {"KPRIV", 3},     {"NR_SP", 1},  {"STATUS", 1},   {"SRC_NORM", 30},
            {"ALT_NORM", 30}, {"DATETIME", 18}, {"USERNAME", 30}, {"EMAIL", 30}, {"PORYADOK", 6}, {"U_OKPD2", 6}};
        for (const auto& [name, width] : positionFields)
            list.append({U::Add, "ZEN\\o_poz.dbf", name, width, {}});
        // The fields of the contents and the link of positions to it come
        // with the contents check of the opening, which binds them at once.
        list.append({U::Add, "ZEN\\sostav.dbf", "NORM", 30, {}});
        for (const char* file : {"ZEN\\z_poz_e.dbf", "ZEN\\z_poz_z.dbf"}) {
            list.append({U::Add, file, "X", 10, "M"});
            list.append({U::Add, file, "Y", 10, "M"});
        }
        return list;
    }();
    return upgrades;
}

const QList<IniKey>& nbIniKeys()
{
    static const QList<IniKey> keys = {
        {"Calculation", "KodRemontSbornik_GESN", IniKind::Bool, "0"},
        {"Calculation", "KodPerevozki2022", IniKind::Bool, "0"},
        {"Calculation", "X40", IniKind::Bool, "0"},
        {"Calculation", "BUR_NR_SP_TRUD", IniKind::Bool, "0"},
        {"Calculation", "BUR_ZP_Hour", IniKind::Float, "0"},
        {"Calculation", "BUR_SP_Norma", IniKind::Float, "0"},
        {"Calculation", "UseC4FromRayonBase", IniKind::Bool, "0"},
        {"Calculation", "BaseTL", IniKind::Bool, "0"},
        {"Calculation", "NCS", IniKind::Bool, "0"},
        {"Calculation", "NotCalcC2", IniKind::Bool, "0"},
        {"Calculation", "NotCalcC4", IniKind::Bool, "0"},
        {"Calculation", "NotCalcLimitRubRub", IniKind::Bool, "0"},
        {"Calculation", "BUR_MatProchie", IniKind::Bool, "0"},
        {"Version", "KodAlter", IniKind::Bool, "0"},
        {"Version", "SubTypeNB", IniKind::String, "0"},
        {"Version", "BUR", IniKind::Int, "0"},
        {"Version", "H00File", IniKind::String, ""}, // general-part table instead of the kind's own
        {"Version", "Date", IniKind::String, ""},    // "dd.MM.yyyy hh:mm:ss", stamped when a changed base closes
        {"Unit", "MoneyUnit", IniKind::String, QStringLiteral("руб.")},
    };
    return keys;
}

} // namespace schema
