#pragma once
// The layouts of every dBASE table the system reads or writes, declared once.
//
// Templates, the demo base, test fixtures and the engine's default index tags
// are all made from these declarations. Nothing here touches a file.
//
// 1. A table is found by its identifier or by a file path (relative or
//    absolute, any letter case, "\" or "/"); tables() lists them all.
// 2. Field names are upper case, at most 10 characters of A-Z, 0-9 and "_".
// 3. A field width is a count of bytes in the stored code page.
// 4. Optional fields are newer fields that older tables lack: readers look them
//    up by name; templates and generated bases have them.
// 5. Fields and tables that only some base kinds have carry a kinds filter.
// 6. Price files carry a group of fields per region (regionFields()); the
//    declared fields are the part that does not depend on the region.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace schema {

// How the bytes of a field are read.
enum class Text : quint8 {
    None,    // numbers, dates, logicals
    Oem,     // text in code page 866
    Ansi,    // text in code page 1251
    Packed,  // bytes that are no text: packed numbers and codes, keys, generated identifiers
    UnitKey, // the key of a unit (KEI of the units table), its own bytes; blank is no unit
};

// The folder a table path is relative to.
enum class Location : quint8 {
    Base,         // the folder of a normative base (beside nb.ini)
    Dictionaries, // the dictionaries folder of the installation (holds DOP\)
    Program,      // the program folder (holds Kalmora\)
    InstallRoot,  // the parent of the program folder (holds SM_R\)
};

// Base kinds as a filter: empty = every kind; "GM" = only these one-letter
// kinds; "!4" = every kind but these.
bool kindMatches(const QByteArray& kinds, QStringView baseKind);

struct Field {
    QByteArray name;
    char type = 'C'; // C, N, F, D, L
    int width = 0;
    int decimals = 0;
    Text text = Text::None;
    bool optional = false;
    QByteArray kinds;

    bool appliesTo(QStringView baseKind) const { return kindMatches(kinds, baseKind); }
};

// An index tag: a dBASE key expression over fields ("TIP+SBOR+TABL+POZ").
// A conditional tag depends on the field `needs`: when the table lacks it the
// tag takes the expression `otherwise`, or is not made when that is empty.
struct Tag {
    QByteArray name;
    QByteArray expression;
    QByteArray needs;
    QByteArray otherwise;
};

// A tag as it applies to one file.
struct IndexTag {
    QByteArray name;
    QByteArray expression;
    bool operator==(const IndexTag&) const = default;
};

// A table file: its folder and its path there in stored (Windows) form.
// A "*" in the last component stands for any text ("ZON\*.dbf").
struct Place {
    Location location = Location::Base;
    QString path;
};

// Which code of a region names a field of its group (the group suffix).
enum class RegionCode : quint8 { Rayon, RayonX, Poyas };

// One field of a region's group: component + code ("C2_R" + "01").
struct RegionComponent {
    QByteArray component;
    RegionCode code = RegionCode::Rayon;
    int width = 0;
    Text text = Text::Packed;
};

enum class TableId {
    // installation
    Instal,
    // base folder
    Rayon,
    Zona,
    ZonaPrices,
    NPoz,
    Ei1,
    Ei2,
    Ei_1,
    Ei_2,
    VerRed,
    TipRes,
    RPotreb,
    NpzGm,
    MtsnKoef,   // Ind\K98_9801.dbf
    MtsnPeriod, // Ind\<period>.dbf
    Resursy,
    Resursy0,
    Okp0000,
    MehRzrd, // meh_rzrd.dbf
    ResDeltK,
    Oborud,
    Limit,     // UKRUP\Limit.dbf
    Prochie,   // UKRUP\prochie.dbf
    NcsCenaNb, // UKRUP\ncs_f02_cena_nb.dbf
    NcsNb,     // UKRUP\ncs_f02_nb.dbf
    JobTime,   // Zveno\Job_time.dbf
    Zveno,     // Zveno\Zveno.dbf
    Prof,      // Zveno\Prof.dbf
    Ktr,       // TR_CALC\ktr.dbf: the transport calculations of the regions
    Nadbavki,  // TR_CALC\Nadbavki.dbf
    Perevozka, // TR_CALC\Perevozka.dbf
    TipPer,    // TIP_Per.dbf: kinds of transport by code ranges
    // base folder, ZEN\ .
    OPoz,
    RPozC,
    NKnig,
    NTabl,
    Sostav,
    RZamena,
    N84_91,
    ZPozA,
    ZPozC,
    ZPozE,
    ZPozG,
    ZPozL,
    ZPozM,
    ZPozO,
    ZPozP,
    ZPozT,
    ZPozU,
    ZPozX,
    ZPozZ,
    // dictionaries folder
    Opred,
    SosOpr, // DOP\sos_opr.dbf
    KodSro, // DOP\Kod_SRO.dbf: the work-kind codes
    H00,
    Abc0,
    AbcN,
    LimitZtr, // DOP\Ukrup\LimitZtr.dbf
    // base folder, Popravki\ (written by the adjustments editor)
    Dbp,
    Obp,
    Rbp, // the resources an adjustment replaces
    Nbp, // its accrual values
    Cbp, // its price cells
    // base folder, optional: resources kept out of the basket status
    FsnbRes,
    // program folder: the template of the code dictionary of the price import
    AddedCodes,
    // base folder, TT\, optional: the technical parts by code range
    TechT,
    // program folder: the template of the files of current price indices
    Ind,
    // program folder: the template of the current-price files
    TekCena,
    // base folder: the work table of the average prices by contents group, its template
    OglavInd,
    // program folder: the templates of the correspondence list and tables
    // (the base's own lie in its folder)
    SootList,
    SootEtal,
    // program folder: the template of the list of source resources without a
    // correspondence (the base's own lies in its folder)
    ProtocolSootRes,
    // program folder: the template of the comments of a base's overheads and
    // profit variant files (the base's own lies in its folder)
    NrSpCmnt,
    // the overheads and profit norms of the default variant (a variant named
    // in nrspcmnt.dbf is another file of this layout)
    NrSp,
    // program folder: the templates of the MDS corrections catalogue (its
    // contents table and the five tables of each folder; the catalogue itself
    // lies under the installation root)
    MdsContent,
    MdsListPop,
    MdsNamePop,
    MdsDiapason,
    MdsKoeff,
    MdsTipPop,
    // program folder: the templates of the brand books; a base keeps
    // any number of sets of them, one a folder under SPC\ .
    SpG,
    SpO,
    SpN,
    SpZ,
    SpGost,
    SpOkp0,
    SpOkpN,
    SpZavod,
    SpGorod,
    Okpd2, // okpd2.dbf: the OKPD2 classifier
};

struct Table {
    TableId id;
    QByteArray key; // stable short name ("o_poz")
    Place place;
    QList<Place> alsoAt; // templates and other files of the same layout
    QByteArray kinds;    // base kinds that have the table
    QList<Field> fields; // in stored order
    QList<Tag> tags;
    QList<RegionComponent> regionGroup; // price files: the fields of one region

    const Field* field(QByteArrayView name) const;
    // The fields a table of this base kind has; without the optional ones
    // when `withOptional` is false (the layout of an older base).
    QList<Field> fieldsFor(QStringView baseKind, bool withOptional = true) const;
    bool appliesTo(QStringView baseKind) const { return kindMatches(kinds, baseKind); }
};

const QList<Table>& tables();
const Table& table(TableId id);
const Table* tableByKey(QByteArrayView key);

// The table a file is: its path's trailing components match a declared path
// (letter case and separators aside); failing that, its file name alone
// matches the file name of exactly one declared table. Null when none does.
const Table* tableForPath(QStringView path);

// Tags of a table for a file that has these fields: conditional tags resolved,
// tags naming a field the file lacks left out. Names compare without case.
QList<IndexTag> tagsFor(const Table& table, const QList<QByteArray>& fieldNames);
// The same for a file found by tableForPath(); empty when none is declared.
QList<IndexTag> tagsForFile(QStringView path, const QList<QByteArray>& fieldNames);

// The field names of a key expression ("TIP+SBOR" -> TIP, SBOR).
QList<QByteArray> expressionFields(QByteArrayView expression);

// Record length of a layout: the deleted flag plus the field widths.
int recordLength(const QList<Field>& fields);

// Price files.
inline constexpr char priceKinds[] = "ceglmoptuxz"; // the order the main window opens them in
const Table* priceTable(char kind);

// The codes of one region as rayon.dbf holds them, trimmed.
struct RegionCodes {
    QString rayon;
    QString rayonX;
    QString poyas;
    static RegionCodes same(const QString& code) { return {code, code, code}; }
};

// The fields of one region in a price file, or an error when a code is empty,
// holds a character a field name cannot have, or makes a name longer than 10.
struct RegionFields {
    QList<Field> fields;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
RegionFields regionFields(const Table& priceFile, const RegionCodes& region);

// True when a character field of a price file holds packed bytes (prices,
// codes, the key's parts), whose empty value is 0x11 over the field; false for
// a text field (the cargo class, the transport calculation, names, energy
// codes, switches) and for a unit's key (0x11 0x11 is a unit), which are empty
// when blank. Region fields go by their component; a field the layout does
// not know counts as packed.
bool isPackedPriceField(const Table& priceFile, QByteArrayView name);

// The regional calculation parameters that bases of kinds "G" and "M" keep in
// z_poz_u.dbf beside the region group (32 fields a region).
const QList<RegionComponent>& calcParamComponents();
RegionFields calcParamFields(const RegionCodes& region);

// Upgrades the opening of a base applies to older tables (paths relative to
// the base folder): a character field widened to at least `width`, or added
// with `width` when missing.
struct FieldUpgrade {
    enum Kind : quint8 { Widen, Add };
    Kind kind = Add;
    QString path;
    QByteArray field;
    int width = 0;
    QByteArray kinds;
    bool required = true; // an addition that fails stops the opening
};
const QList<FieldUpgrade>& openingUpgrades();

// nb.ini of a base.
enum class IniKind : quint8 { Bool, Int, Float, String };
struct IniKey {
    QString section;
    QString key;
    IniKind kind = IniKind::String;
    QString defaultValue; // as written in the file
};
const QList<IniKey>& nbIniKeys();
const IniKey* nbIniKey(QStringView section, QStringView key);

} // namespace schema
