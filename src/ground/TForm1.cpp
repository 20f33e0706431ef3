/*
 * Builds the main window's state from its parts and lets other units reach a part without the full
 * definition of TForm1. Construction starts from the program folder, from which the root and the
 * settings path are derived, and ties the table slots to the one OpenBase in MainWindowState. The
 * position part fills its column table as it is constructed. PartOf then hands out references into
 * the same form object, so a change made through one part is seen by everyone who holds that form.
 */
#include "ground/TForm1.h"

#include "ground/StateParts.h"

#include "platform/base/CodePage.h"

#include <type_traits>

// Neither the constructor nor MakeTForm1 sets this pointer; it stays null until it is assigned
// elsewhere.
TForm1* Form1 = nullptr;

// Each new state copies these two texts into its own members, so no state may be constructed
// during static initialisation before they exist.
const QString MainWindowState::kProgramTitle = QStringLiteral("Редактор нормативных баз 1.3");
const QString MainWindowState::kProgramVersion = QStringLiteral("1.3.240402");

namespace {

// An empty folder becomes "/", the root of the file system, not the current folder.
QString withSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The parent of a folder given with a trailing '/': cut after the last '/'
// before the final one.
QString parentFolder(const QString& folder)
{
    // Searching from size - 2 skips the final slash: "/opt/kalmora/" has 13 characters, the search
    // starts at 11, finds the slash at 4 and gives "/opt/". A folder with no earlier slash, such
    // as "app/", is returned unchanged. For "/" the start is -1, which Qt takes as the last
    // character, so the root is its own parent.
    const qsizetype i = folder.lastIndexOf(u'/', folder.size() - 2);
    return i < 0 ? folder : folder.left(i + 1);
}

// Expands the indices 0 to 11 into one slot each, so a slot's place in PriceTables is the number
// PriceTableId was given for it.
template <std::size_t... I> std::array<TableSlot, 12> priceSlots(OpenBase& base, std::index_sequence<I...>)
{
    return {TableSlot(base, MainWindowState::PriceTableId(int(I)))...};
}

// blue * 65536 + green * 256 + red, as decimal text.
QString colorText(int red, int green, int blue)
{
    // For example, (64, 159, 255) gives 16711680 + 40704 + 64 = "16752448".
    return QString::number(blue * 65536 + green * 256 + red);
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here.
// ProgramFolder must stay declared before ProgramRoot and IniFileName, which read it, and Base
// before the slots that refer to it. With "/opt/kalmora" the folder becomes "/opt/kalmora/", the
// root "/opt/" and the settings file "/opt/kalmora/Kalmora/kalmora.ini".
MainWindowState::MainWindowState(const QString& programFolder)
    : ProgramFolder(withSlash(programFolder)), ProgramRoot(parentFolder(ProgramFolder)),
      IniFileName(ProgramFolder + QStringLiteral("Kalmora/kalmora.ini")), PriceTables{priceSlots(
                                                                              Base, std::make_index_sequence<12>())},
      RowLetterFirst(CodePage::toOem(u"А")), RowLetterLast(CodePage::toOem(u"Я"))
{
    PanelSizes.fill(-1);
}

schema::TableId MainWindowState::PriceTableId(int i)
{
    // Index 11 has no letter and must be caught before PriceLetter, which would return the
    // literal's terminating zero for it. Valid indices are 0 to 11.
    if (i == kPriceFileCount)
        return schema::TableId::Resursy;
    const schema::Table* t = schema::priceTable(PriceLetter(i).toLatin1());
    // A letter the schema has no table for falls back to the resource book as well.
    return t ? t->id : schema::TableId::Resursy;
}

PositionState::PositionState()
{
    BuildColumnTable();
}

// SbornikState and RegionState create slots on the Base inside MainWindowState, so that part has
// to be constructed before them.
TForm1::TForm1(const QString& programFolder) : MainWindowState(programFolder), SbornikState(Base), RegionState(Base)
{
    // Overrides the member's default of false: a new form starts with the grid marked as changed.
    GridChanged = true;
}

// Writes every row anew, so a further call discards any widths or captions changed in ColumnTable
// since. Captions repeat between groups ("С1" occurs in five of them); only the key identifies a
// row.
void PositionState::BuildColumnTable()
{
    const QString A = colorText(64, 159, 255);
    const QString B = colorText(0, 128, 128);
    const QString C = colorText(0, 193, 193);
    const QString D = colorText(255, 145, 91);
    const QString E = colorText(0, 128, 64);
    const QString F = colorText(96, 174, 174);
    const QString general = QStringLiteral("48");
    const QString edRaszenka = QStringLiteral("-59");
    const QString ukrup = QStringLiteral("-45");
    const QString material = QStringLiteral("-47");
    const QString mashine = QStringLiteral("-43");
    const QString trud = QStringLiteral("-57");
    const QString service = QStringLiteral("83");

    // Holds references to the group and colour strings above, so a Row must not outlive this call.
    struct Row {
        const char* key;
        const char16_t* caption;
        int width;
        const QString& group;
        const QString& color;
    };
    // The number of rows must equal kColumnCount: an extra row does not compile, and neither does
    // a missing one, since its references would be unbound. The last six rows have an empty
    // caption and width -1.
    const Row rows[kColumnCount] = {
        {"eRaszenkiKod", u"Шифр", 64, general, A},
        {"eRaszenkiKodAlter", u"Альтер.|код", 64, general, A},
        {"eRaszenkiKodSource", u"Исход.|код", 64, general, A},
        {"eRaszenkiName", u"Наименование", 120, general, B},
        {"eRaszenkiEdIzm", u"Ед. изм.", 64, general, B},
        {"eRaszenkiVersion", u"Версия", 43, general, B},
        {"eRaszenkiStatus", u"Статус", 43, general, B},
        {"eRaszenkiOpred", u"Опред.", 43, general, B},
        {"eRaszenkiEdC1", u"С1", 64, edRaszenka, C},
        {"eRaszenkiEdC2", u"С2", 64, edRaszenka, C},
        {"eRaszenkiEdC3", u"С3", 64, edRaszenka, C},
        {"eRaszenkiEdC4", u"С4", 64, edRaszenka, C},
        {"eRaszenkiEdC5", u"С5", 64, edRaszenka, C},
        {"eRaszenkiEdCpr", u"Спроч.", 64, edRaszenka, B},
        {"eRaszenkiEdMassa", u"Масса", 64, edRaszenka, B},
        {"eRaszenkiUkrupC1", u"С1", 64, ukrup, C},
        {"eRaszenkiUkrupC2", u"С2", 64, ukrup, C},
        {"eRaszenkiUkrupC3", u"С3", 64, ukrup, C},
        {"eRaszenkiUkrupC4", u"С4", 64, ukrup, C},
        {"eRaszenkiUkrupC5", u"С5", 64, ukrup, C},
        {"eRaszenkiUkrupNRRub", u"НР|руб.", 43, ukrup, D},
        {"eRaszenkiUkrupNRPrc", u"НР|%", 43, ukrup, D},
        {"eRaszenkiUkrupSPRub", u"СП|руб.", 43, ukrup, D},
        {"eRaszenkiUkrupSPPrc", u"СП|%", 43, ukrup, D},
        {"eRaszenkiUkrupLimitRub", u"Лимит.|руб.", 43, ukrup, B},
        {"eRaszenkiUkrupLimitPrc", u"Лимит.|%", 43, ukrup, B},
        {"eRaszenkiMatC1", u"С1", 64, material, C},
        {"eRaszenkiMatC2", u"С2", 64, material, C},
        {"eRaszenkiNumberTrCalc", u"№ТК", 64, material, E},
        {"eRaszenkiTrCalcRub", u"ТР|руб.", 54, material, E},
        {"eRaszenkiTrCalcPrc", u"ТР|%", 54, material, E},
        {"eRaszenkiZsrCalcRub", u"ЗСР|руб.", 54, material, E},
        {"eRaszenkiZsrCalcPrc", u"ЗСР|%", 54, material, E},
        {"eRaszenkiMatKodOKP", u"Код ОКП", 84, material, E},
        {"eRaszenkiMatMasNetto", u"Масса|нетто", 54, material, E},
        {"eRaszenkiMatMasBrutto", u"Масса|брутто", 54, material, E},
        {"eRaszenkiMatClassGruza", u"Класс|груза", 43, material, E},
        {"eRaszenkiMatStroitelJob", u"Стр.", 43, material, F},
        {"eRaszenkiMatRemontJob", u"Рем.", 43, material, F},
        {"eRaszenkiMatMontagJob", u"Монт.", 43, material, F},
        {"eRaszenkiMatTotal", u"Сум.", 43, material, F},
        {"eRaszenkiMashC1", u"С1", 64, mashine, C},
        {"eRaszenkiMashC2", u"С2", 64, mashine, C},
        {"eRaszenkiTRUD_4", u"Кол.|маш.", 43, mashine, B},
        {"eRaszenkiMashNRRub", u"НР|руб.", 43, mashine, D},
        {"eRaszenkiMashNRPrc", u"НР|%", 43, mashine, D},
        {"eRaszenkiMashSPRub", u"СП|руб.", 43, mashine, D},
        {"eRaszenkiMashSPPrc", u"СП|%", 43, mashine, D},
        {"eRaszenkiMashKodOKP", u"Код ОКП", 84, mashine, B},
        {"eRaszenkiMashStroitelJob", u"Стр.", 43, mashine, F},
        {"eRaszenkiMashRemontJob", u"Рем.", 43, mashine, F},
        {"eRaszenkiMashMontagJob", u"Монт.", 43, mashine, F},
        {"eRaszenkiMashTotal", u"Сум.", 43, mashine, F},
        {"eRaszenkiAmort", u"Аморт.", 54, mashine, E},
        {"eRaszenkiRTO", u"Ремонт|и ТО", 54, mashine, E},
        {"eRaszenkiZamenaB4", u"Замена|БЧ", 54, mashine, E},
        {"eRaszenkiSmazMaterial", u"Смаз.|матер.", 54, mashine, E},
        {"eRaszenkiZPB", u"Перебаз.", 54, mashine, E},
        {"eRaszenkiBENZ_KOD", u"Бензин|код", 68, mashine, E},
        {"eRaszenkiBENZ_KEI", u"Бензин|ед. изм.", 60, mashine, E},
        {"eRaszenkiBENZ_RASH", u"Бензин|расход", 60, mashine, E},
        {"eRaszenkiBENZ_CENA", u"Бензин|затраты", 60, mashine, E},
        {"eRaszenkiDT_KOD", u"ДТ|код", 68, mashine, E},
        {"eRaszenkiDT_KEI", u"ДТ|ед. изм.", 60, mashine, E},
        {"eRaszenkiDT_RASH", u"ДТ|расход", 60, mashine, E},
        {"eRaszenkiDT_CENA", u"ДТ|затраты", 60, mashine, E},
        {"eRaszenkiELECT_KOD", u"Электр.|код", 68, mashine, E},
        {"eRaszenkiELECT_KEI", u"Электр.|ед. изм.", 60, mashine, E},
        {"eRaszenkiELECT_RASH", u"Электр.|расход", 60, mashine, E},
        {"eRaszenkiELECT_CENA", u"Электр.|затраты", 60, mashine, E},
        {"eRaszenkiAIR_KOD", u"Сжат. воз.|код", 68, mashine, E},
        {"eRaszenkiAIR_KEI", u"Сжат. воз.|ед. изм.", 60, mashine, E},
        {"eRaszenkiAIR_RASH", u"Сжат. воз.|расход", 60, mashine, E},
        {"eRaszenkiAIR_CENA", u"Сжат. воз.|затраты", 60, mashine, E},
        {"eRaszenkiHYDRA_KOD", u"Гидр. жид.|код", 68, mashine, E},
        {"eRaszenkiHYDRA_KEI", u"Гидр. жид.|ед. изм.", 60, mashine, E},
        {"eRaszenkiHYDRA_RASH", u"Гидр. жид.|расход", 60, mashine, E},
        {"eRaszenkiHYDRA_CENA", u"Гидр. жид.|затраты", 60, mashine, E},
        {"eRaszenkiZTC1", u"С1", 64, trud, C},
        {"eRaszenkiZTTarifKoeff", u"Тариф.|коф-т", 48, trud, E},
        {"eRaszenkiZTKodOKP", u"Код ОКП", 84, trud, B},
        {"eRaszenkiZTStroitelJob", u"Стр.", 43, trud, F},
        {"eRaszenkiZTRemontJob", u"Рем.", 43, trud, F},
        {"eRaszenkiZTMontagJob", u"Монт.", 43, trud, F},
        {"eRaszenkiZTTotal", u"Сум.", 43, trud, F},
        {"eRaszenkiVID", u"", -1, service, B},
        {"eRaszenkiTIP", u"", -1, service, B},
        {"eRaszenkiSBOR", u"", -1, service, B},
        {"eRaszenkiTABL", u"", -1, service, B},
        {"eRaszenkiPOZ", u"", -1, service, B},
        {"eRaszenkiRazdelLine", u"", -1, service, B},
    };
    for (int i = 0; i < kColumnCount; ++i) {
        const Row& r = rows[i];
        // The order of the five texts must follow ColumnField, which readers use as the index. The
        // first row becomes "eRaszenkiKod", "Шифр", "64", "48", "16752448". A "|" in a caption is
        // stored as it stands.
        ColumnTable[i] = {QString::fromLatin1(r.key), QString::fromUtf16(r.caption), QString::number(r.width), r.group,
                          r.color};
    }
}

void TForm1::RegionChanged()
{
    // The listed rates belong to the former region. An empty key means no list, so the node shown
    // before no longer counts as listed.
    RaszenkiListKey.clear();
}

template <class Part> Part& PartOf(TForm1& form)
{
    // The ports and hooks are members of the form and are picked by name; every other part is a
    // base class, reached by the implicit conversion in the last branch.
    if constexpr (std::is_same_v<Part, PortTable>)
        return form.Ports;
    else if constexpr (std::is_same_v<Part, TForm1Hooks>)
        return form.Hooks;
    else
        return form;
}

template <class Part> const Part& PartOf(const TForm1& form)
{
    // The cast only lets both versions share one selection; the result is const again, so nothing
    // is written through it.
    return PartOf<Part>(const_cast<TForm1&>(form));
}

// The template bodies are visible only in this unit, so each part needs its explicit instantiation
// here, const and non-const. A new part without a line below compiles in its callers but fails to
// link.
#define KALMORA_STATE_PART(Part)                                                                                       \
    template Part& PartOf<Part>(TForm1&);                                                                              \
    template const Part& PartOf<Part>(const TForm1&);
KALMORA_STATE_PART(MainWindowState)
KALMORA_STATE_PART(KnigaState)
KALMORA_STATE_PART(SbornikState)
KALMORA_STATE_PART(PositionState)
KALMORA_STATE_PART(PositionRecords)
KALMORA_STATE_PART(EditingState)
KALMORA_STATE_PART(CopyPasteState)
KALMORA_STATE_PART(EditorState)
KALMORA_STATE_PART(CalcState)
KALMORA_STATE_PART(RegionState)
KALMORA_STATE_PART(IndexState)
KALMORA_STATE_PART(ChecksState)
KALMORA_STATE_PART(PortTable)
KALMORA_STATE_PART(TForm1Hooks)
#undef KALMORA_STATE_PART

void TForm1Deleter::operator()(TForm1* form) const
{
    // Deleting needs the complete type, which units that include only StateParts.h lack; that is
    // why the deleter's body is here.
    delete form;
}

TForm1Ptr MakeTForm1(const QString& programFolder)
{
    // The caller owns the form, and its deleter runs when the pointer goes.
    return TForm1Ptr(new TForm1(programFolder));
}

// Gives units that know TForm1 only by its forward declaration a way to call the member.
void RegionChanged(TForm1& form)
{
    form.RegionChanged();
}
