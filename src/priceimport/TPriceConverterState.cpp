/*
 * Carries out the window's commands by keeping its settings and passing work to the converter, the
 * workbook reader and the code dictionary. A changed setting goes to memory, to the settings file
 * where its rule allows, and through applyColumns to the converter, which holds its own copy.
 * Conversions append lines to Converter.Prices; SelectedPrices refers to them by position and
 * GivenCodes by Id, so partial deletions go through removeLines to keep the three in step. Accept
 * or Cancel ends the work, and FormClose then releases what is left.
 */
#include "priceimport/TPriceConverterState.h"

#include "priceimport/TOleContainerReader.h"

#include "core/WIniFile.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>

#include <algorithm>
#include <set>

namespace {

const QString kRplSection = QStringLiteral("TRplPriceConverterForm");
const QString kAddSection = QStringLiteral("TAddPriceConverterForm");

// Decides when ChangeColumn stores a box: in both modes, in the new-resource mode only, or there
// only while "маш.-ч" is off. It governs writing alone; LoadSettings has its own conditions for
// reading.
enum class WriteRule { Always, AddMode, AddModeEnabled };

// One row ties a box to its key and its setting, so reading, changing and storing share one table.
// Members inherited from TRplPriceConverterSettings fit too, because a pointer to a base member
// converts to a pointer to a member of the derived struct.
struct BoxKey {
    TPriceConverterState::Box box;
    const char* key;
    int TAddPriceConverterSettings::*member;
    WriteRule rule;
};

using B = TPriceConverterState::Box;
using S = TAddPriceConverterSettings;

// In the order the keys are read.
const BoxKey kBoxes[] = {
    {B::UpdateExcelCode, "UpdateExcelCode", &S::UpdateExcelCode, WriteRule::AddMode},
    {B::MatCode, "MatCode", &S::MatCode, WriteRule::Always},
    {B::MatUnit, "MatUnit", &S::MatUnit, WriteRule::Always},
    {B::MatC1, "MatC1", &S::MatC1, WriteRule::Always},
    {B::MatC2, "MatC2", &S::MatC2, WriteRule::Always},
    {B::EquipCode, "EquipCode", &S::EquipCode, WriteRule::Always},
    {B::EquipC1, "EquipC1", &S::EquipC1, WriteRule::Always},
    {B::EquipC2, "EquipC2", &S::EquipC2, WriteRule::Always},
    {B::MashCode, "MashCode", &S::MashCode, WriteRule::Always},
    {B::MashC1, "MashC1", &S::MashC1, WriteRule::Always},
    {B::MashC2, "MashC2", &S::MashC2, WriteRule::Always},
    {B::SalCode, "SalCode", &S::SalCode, WriteRule::Always},
    {B::SalC1, "SalC1", &S::SalC1, WriteRule::Always},
    // read apart, in the new-resource mode
    {B::MashName, "MashName", &S::MashName, WriteRule::AddMode},
    {B::MashUnit, "MashUnit", &S::MashUnit, WriteRule::AddModeEnabled},
};
// Length of the leading part of kBoxes that LoadSettings reads in both modes, UpdateExcelCode to
// SalC1. A row added to the table must respect this boundary: MashName moved before it would be
// read in price mode, where it is held at 0.
constexpr size_t kBothModeBoxes = 13;

// Index r means the same row here, in MatRowTitles, in Settings.AddMat and in the mat array of
// applyColumns, and ResultColumns uses the bare numbers. A change of order has to be made in all
// of them.
const char* const kMatKeys[S::kMatRows] = {
    "AddMatCode",  "AddMatName",    "AddMatUnit",      "AddMatC2",  "AddMatQual", "AddMatTransp",  "AddMatStorage",
    "AddMatCargo", "AddMatNetMass", "AddMatGrossMass", "AddMatOPK", "AddMatC1",   "AddMatTrScheme"};
// The equipment rows have their own order: C1 is row 3 and C2 row 4, while for materials C2 is row
// 3 and C1 row 11. Row numbers of one grid can't be used for the other.
const char* const kEquipKeys[S::kEquipRows] = {"AddEquipCode",    "AddEquipName",      "AddEquipUnit",
                                               "AddEquipC1",      "AddEquipC2",        "AddEquipQual",
                                               "AddEquipNetMass", "AddEquipGrossMass", "AddEquipOPK"};

const BoxKey& boxKey(TPriceConverterState::Box box)
{
    for (const BoxKey& k : kBoxes)
        if (k.box == box)
            return k;
    // Not reached while every Box has its row in kBoxes, as now. A new Box without a row would
    // share the setting and key of UpdateExcelCode.
    return kBoxes[0];
}

// Compares text, not numbers: besides an empty price only the two-decimal form counts, so "0"
// would not match.
bool isZeroPrice(const QString& text)
{
    return text.isEmpty() || text == u"0.00";
}

} // namespace

const QString TPriceConverterState::kDesignCaption = QStringLiteral(". Версия от 22.11.2017");

const QStringList& TPriceConverterState::MatRowTitles()
{
    static const QStringList titles = {QStringLiteral("Код"),
                                       QStringLiteral("Наименование"),
                                       QStringLiteral("Ед. изм."),
                                       QStringLiteral("Отпускная цена"),
                                       QStringLiteral("Определитель"),
                                       QStringLiteral("Трансп. расходы"),
                                       QStringLiteral("Загот.-скл. расх.,%"),
                                       QStringLiteral("Класс груза"),
                                       QStringLiteral("Масса нетто"),
                                       QStringLiteral("Масса брутто"),
                                       QStringLiteral("ОКП"),
                                       QStringLiteral("Сметная цена"),
                                       QStringLiteral("Трансп. схема")};
    return titles;
}

const QStringList& TPriceConverterState::EquipRowTitles()
{
    static const QStringList titles = {
        QStringLiteral("Код"),          QStringLiteral("Наименование"),   QStringLiteral("Ед. изм."),
        QStringLiteral("Сметная цена"), QStringLiteral("Отпускная цена"), QStringLiteral("Определитель"),
        QStringLiteral("Масса нетто"),  QStringLiteral("Масса брутто"),   QStringLiteral("ОКП")};
    return titles;
}

// The position of an item is its column number, so a box's item index can be stored as it is.
// Number 3 gives QChar(67) and so "C (3)".
const QStringList& TPriceConverterState::ColumnItems()
{
    static const QStringList items = [] {
        QStringList list{QStringLiteral("Нет")};
        for (int n = 1; n <= 26; ++n)
            list.append(QChar(64 + n) + QStringLiteral(" (%1)").arg(n));
        return list;
    }();
    return items;
}

QString TPriceConverterState::GetColumnName(int n)
{
    // Column numbers can come from the settings file, so they are checked before they index the
    // list.
    return n >= 0 && n < ColumnItems().size() ? ColumnItems()[n] : QString();
}

QString TPriceConverterState::KindCaption(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("Материалы");
    case 2:
        return QStringLiteral("Оборудование");
    case 3:
        return QStringLiteral("Машины");
    case 4:
        return QStringLiteral("Зарплата");
    default:
        return QString();
    }
}

TPriceConverterState::TPriceConverterState() = default;
TPriceConverterState::~TPriceConverterState() = default;

// The mode and the section are set before loading, since LoadSettings chooses its defaults by the
// one and reads from the other.
void TPriceConverterState::SetReplaceMode(bool replace)
{
    ReplaceMode = replace;
    Converter.ReplaceMode = replace;
    IniSection = replace ? kRplSection : kAddSection;
    LoadSettings();
}

// Both this and SetReplaceMode reload, so they may be called in either order; the settings are
// complete once both have run.
void TPriceConverterState::SetIniFileName(const QString& path)
{
    IniFileName = path;
    LoadSettings();
}

QString TPriceConverterState::Caption() const
{
    return (ReplaceMode ? QStringLiteral("Импорт цен ресурсов из Excel")
                        : QStringLiteral("Импорт новых ресурсов из Excel")) +
           kDesignCaption;
}

void TPriceConverterState::LoadSettings()
{
    // Price mode doesn't read the machine name and unit keys, so values left from the new-resource
    // mode are reset here, or they would reach the converter.
    if (ReplaceMode) {
        Settings.MashName = 0;
        Settings.MashUnit = 0;
        Settings.MashUnitDef = false;
    } else {
        Settings.MashUnitDef = true;
        Settings.MashUnit = 0;
    }
    // Back to the default limits first, so that a limit from an earlier settings file doesn't
    // outlive it.
    ReadLimits = {};
    if (!IniFileName.isEmpty() && QFileInfo::exists(IniFileName)) {
        WIniFile ini;
        int megabytes = 0;
        ini.ReadInteger(IniFileName, QStringLiteral("Excel"), QStringLiteral("MaxUnpackedPartMB"), megabytes);
        // A missing, zero or negative value leaves the default limit. The shift by 20 turns
        // megabytes into bytes, 64 into 67108864; widening to qint64 comes first, because 2048 <<
        // 20 no longer fits an int.
        if (megabytes > 0)
            ReadLimits.maxPartSize = qint64(megabytes) << 20;
        for (size_t i = 0; i < kBothModeBoxes; ++i)
            ini.ReadInteger(IniFileName, IniSection, QString::fromLatin1(kBoxes[i].key), Settings.*kBoxes[i].member);
        if (!ReplaceMode) {
            ini.ReadBool(IniFileName, IniSection, QStringLiteral("UseCodesDictionary"), Settings.UseCodesDictionary);
            ini.ReadBool(IniFileName, IniSection, QStringLiteral("EditExcelAtWriting"), Settings.EditExcelAtWriting);
            ini.ReadInteger(IniFileName, IniSection, QStringLiteral("MashName"), Settings.MashName);
            ini.ReadBool(IniFileName, IniSection, QStringLiteral("MashUnitDef"), Settings.MashUnitDef);
            // MashUnitDef has to be read before this: while it is on, the unit column is 0
            // whatever the file holds.
            if (Settings.MashUnitDef)
                Settings.MashUnit = 0;
            else
                ini.ReadInteger(IniFileName, IniSection, QStringLiteral("MashUnit"), Settings.MashUnit);
            for (int r = 0; r < S::kMatRows; ++r)
                ini.ReadInteger(IniFileName, IniSection, QString::fromLatin1(kMatKeys[r]), Settings.AddMat[r]);
            for (int r = 0; r < S::kEquipRows; ++r)
                ini.ReadInteger(IniFileName, IniSection, QString::fromLatin1(kEquipKeys[r]), Settings.AddEquip[r]);
        }
    }
    // Runs without a settings file too, so that the mode's defaults still reach the converter.
    applyColumns();
}

int& TPriceConverterState::column(Box box)
{
    return Settings.*boxKey(box).member;
}

int TPriceConverterState::Column(Box box) const
{
    return Settings.*boxKey(box).member;
}

// Without a settings file name nothing is stored and the change lives only in Settings.
void TPriceConverterState::writeInteger(const QString& key, int value) const
{
    if (!IniFileName.isEmpty())
        WIniFile().WriteInteger(IniFileName, IniSection, key, value);
}

void TPriceConverterState::writeBool(const QString& key, bool value) const
{
    if (!IniFileName.isEmpty())
        WIniFile().WriteBool(IniFileName, IniSection, key, value);
}

// The new index takes effect in Settings and the converter in any case; the rule limits only the
// storing. MashName set to 5 in price mode is used as 5, but the next LoadSettings puts it back to
// 0.
void TPriceConverterState::ChangeColumn(Box box, int index)
{
    const BoxKey& k = boxKey(box);
    const bool write = k.rule == WriteRule::Always || (k.rule == WriteRule::AddMode && !ReplaceMode) ||
                       (k.rule == WriteRule::AddModeEnabled && MashUnitEnabled());
    column(box) = index;
    if (write)
        writeInteger(QString::fromLatin1(k.key), index);
    applyColumns();
}

void TPriceConverterState::ChangeMashUnitDef(bool checked)
{
    if (ReplaceMode)
        return;
    Settings.MashUnitDef = checked;
    writeBool(QStringLiteral("MashUnitDef"), checked);
    // Only the value in memory becomes 0; the MashUnit key is left alone so that unticking can
    // restore it. A stored 5 gives 0 while ticked and 5 again afterwards; with no settings file
    // the column stays 0.
    if (checked) {
        Settings.MashUnit = 0;
    } else if (!IniFileName.isEmpty()) {
        WIniFile().ReadInteger(IniFileName, IniSection, QStringLiteral("MashUnit"), Settings.MashUnit);
    }
    applyColumns();
}

// Ticking only stores the choice, as the table is opened by the next Convert. Unticking closes the
// table and frees the entries at once. Convert also calls this with false when the dictionary did
// not open.
void TPriceConverterState::ChangeUseCodesDictionary(bool checked)
{
    Settings.UseCodesDictionary = checked;
    writeBool(QStringLiteral("UseCodesDictionary"), checked);
    if (!checked) {
        Dictionary.CloseTable();
        clearDictionary();
    }
    applyColumns();
}

void TPriceConverterState::ChangeEditExcelAtWriting(bool checked)
{
    Settings.EditExcelAtWriting = checked;
    writeBool(QStringLiteral("EditExcelAtWriting"), checked);
}

void TPriceConverterState::ChangeMatColumn(int row, int index)
{
    // The row indexes both Settings.AddMat and kMatKeys, so a row outside the grid is dropped
    // before either is touched.
    if (row < 0 || row >= S::kMatRows)
        return;
    Settings.AddMat[size_t(row)] = index;
    writeInteger(QString::fromLatin1(kMatKeys[row]), index);
    applyColumns();
}

void TPriceConverterState::ChangeEquipColumn(int row, int index)
{
    if (row < 0 || row >= S::kEquipRows)
        return;
    Settings.AddEquip[size_t(row)] = index;
    writeInteger(QString::fromLatin1(kEquipKeys[row]), index);
    applyColumns();
}

// Copies all the settings, so a setter can end with it whatever it changed. It must also run after
// the dictionary opens or closes, because the last assignments depend on IsOpen.
void TPriceConverterState::applyColumns()
{
    TPriceConverterColumns& c = Converter.Columns;
    const TAddPriceConverterSettings& s = Settings;
    c.UpdateExcelCode = s.UpdateExcelCode;
    c.MatCode = s.MatCode;
    c.MatUnit = s.MatUnit;
    c.MatC1 = s.MatC1;
    c.MatC2 = s.MatC2;
    c.EquipCode = s.EquipCode;
    c.EquipC1 = s.EquipC1;
    c.EquipC2 = s.EquipC2;
    c.MashCode = s.MashCode;
    c.MashName = s.MashName;
    c.MashUnit = s.MashUnit;
    c.MashC1 = s.MashC1;
    c.MashC2 = s.MashC2;
    c.SalCode = s.SalCode;
    c.SalC1 = s.SalC1;
    // Addresses in the row order of kMatKeys, so the loop can pair them by index: AddMat[3] goes
    // to AddMatC2 and AddMat[11] to AddMatC1.
    int* const mat[S::kMatRows] = {&c.AddMatCode,    &c.AddMatName,      &c.AddMatUnit,    &c.AddMatC2,
                                   &c.AddMatQual,    &c.AddMatTransp,    &c.AddMatStorage, &c.AddMatCargo,
                                   &c.AddMatNetMass, &c.AddMatGrossMass, &c.AddMatOPK,     &c.AddMatC1,
                                   &c.AddMatTrScheme};
    for (int r = 0; r < S::kMatRows; ++r)
        *mat[r] = s.AddMat[size_t(r)];
    int* const equip[S::kEquipRows] = {&c.AddEquipCode,    &c.AddEquipName,      &c.AddEquipUnit,
                                       &c.AddEquipC1,      &c.AddEquipC2,        &c.AddEquipQual,
                                       &c.AddEquipNetMass, &c.AddEquipGrossMass, &c.AddEquipOPK};
    for (int r = 0; r < S::kEquipRows; ++r)
        *equip[r] = s.AddEquip[size_t(r)];
    Converter.ReplaceMode = ReplaceMode;
    Converter.MashUnitDef = !ReplaceMode && s.MashUnitDef;
    // A ticked box is not enough: until the table is open the converter gets false here and a null
    // Dictionary.
    Converter.UseCodesDict = !ReplaceMode && s.UseCodesDictionary && Dictionary.IsOpen();
    Converter.Dictionary = Dictionary.IsOpen() ? &Dictionary : nullptr;
}

// Sheets are numbered from 1, and each gets a fresh entry, so kinds and ranges chosen for an
// earlier workbook are forgotten.
void TPriceConverterState::WorkbookOpened(const QStringList& sheetNames)
{
    m_workbookOpen = true;
    m_sheetNames = sheetNames;
    Converter.WorkSheets.clear();
    for (int i = 1; i <= sheetNames.size(); ++i)
        Converter.WorkSheets[i] = CsWorkSheet();
}

// The converted lines stay; only what belongs to the workbook goes. With Reader null, later calls
// of closeWorkbook do nothing.
void TPriceConverterState::WorkbookClosed()
{
    m_workbookOpen = false;
    m_sheetNames.clear();
    Converter.WorkSheets.clear();
    Reader = nullptr;
}

QString TPriceConverterState::SheetKindText(int row) const
{
    const auto it = Converter.WorkSheets.find(row);
    return it == Converter.WorkSheets.end() ? QString() : KindCaption(it->second.Kind);
}

QString TPriceConverterState::MarginsCaption(int row) const
{
    const auto it = Converter.WorkSheets.find(row);
    if (it == Converter.WorkSheets.end() || it->second.AutoRange)
        return QStringLiteral("Автоматически определять обрабатываемые ячейки");
    // 64 plus the column gives its letter for columns 1 to 26: first column 2, first row 5, last
    // column 7 and last row 40 read "B5 - G40".
    const CsWorkSheet& w = it->second;
    return QStringLiteral("Обрабатывать ячейки: ") + QChar(64 + w.FirstCol) + QString::number(w.FirstRow) +
           QStringLiteral(" - ") + QChar(64 + w.LastCol) + QString::number(w.LastRow);
}

// Kind 0 takes the sheet out of the count in ConvertEnabled but keeps its entry, so the range set
// for it is still there when a kind is chosen again.
bool TPriceConverterState::SetSheetKind(int row, int kind)
{
    if (!m_workbookOpen || row < 1 || row > m_sheetNames.size() || kind < 0 || kind > 4)
        return false;
    if (kind > 0) {
        Converter.WorkSheets[row].Kind = kind;
    } else if (const auto it = Converter.WorkSheets.find(row); it != Converter.WorkSheets.end()) {
        it->second.Kind = 0;
    }
    return true;
}

// The pointer leads into the WorkSheets map. It survives changes of kind, but not WorkbookOpened
// or WorkbookClosed, which clear the map, so it must not be kept across them.
CsWorkSheet* TPriceConverterState::SheetRange(int row)
{
    const auto it = Converter.WorkSheets.find(row);
    return it == Converter.WorkSheets.end() ? nullptr : &it->second;
}

// Price mode converts every sheet with a kind, so one such sheet is enough. The new-resource mode
// converts the active sheet alone, so only that sheet's kind counts.
bool TPriceConverterState::ConvertEnabled() const
{
    if (ReplaceMode)
        return std::any_of(Converter.WorkSheets.begin(), Converter.WorkSheets.end(),
                           [](const auto& w) { return w.second.Kind > 0; });
    if (!Reader)
        return false;
    const auto it = Converter.WorkSheets.find(Reader->GetActiveSheetIndex());
    return it != Converter.WorkSheets.end() && it->second.Kind > 0;
}

bool TPriceConverterState::TestEnabled() const
{
    return Reader && Reader->GetActiveSheetIndex() > 0;
}

int TPriceConverterState::Convert(ui::Feedback& progress, PriceImportDialogPort& port)
{
    if (!m_workbookOpen || !Reader)
        return 0;
    if (ReplaceMode) {
        applyColumns();
        return Converter.ConvertAllSheets(*Reader, progress);
    }
    // The dictionary is opened by the first conversion that wants it; one already open is used
    // again, without another call to open it.
    if (!Dictionary.IsOpen() && Settings.UseCodesDictionary)
        Dictionary.OpenCodesDictionary(IniFileName, IniSection, ProgramFile, port);
    // The dictionary box is locked while the table is open. If opening did not succeed, the
    // setting is switched off, in the settings file too, and the conversion goes on without a
    // dictionary.
    if (Dictionary.IsOpen()) {
        m_useDictEnabled = false;
    } else {
        if (Settings.UseCodesDictionary)
            ChangeUseCodesDictionary(false);
        m_useDictEnabled = true;
    }
    // Only now is it settled whether the dictionary is open, and the converter's flag and pointer
    // follow from that.
    applyColumns();
    return Converter.ConvertActiveSheet(*Reader, progress);
}

QStringList TPriceConverterState::ShowPrices()
{
    // With no lines left the marker must go too, or Accept would ask about units of lines that no
    // longer exist.
    if (Converter.Prices.empty()) {
        Converter.ClearMismatchMarker();
        return {};
    }
    return Converter.TakeUnitLog();
}

// Each column carries a pointer to its CsPrice field, so a cell can be read without knowing the
// title. The set follows the settings at the time of the call, not what the lines contain.
std::vector<TPriceConverterState::ResultColumn> TPriceConverterState::ResultColumns() const
{
    const TAddPriceConverterSettings& s = Settings;
    const bool add = !ReplaceMode;
    std::vector<ResultColumn> columns{{QStringLiteral("Шифр"), 120, &CsPrice::Code}};
    if (s.AddMat[1] > 0 || s.AddEquip[1] > 0 || s.MashName > 0)
        columns.push_back({QStringLiteral("Наименование"), 200, &CsPrice::Name});
    if (s.MashUnit > 0 || s.UseCodesDictionary || s.AddMat[2] > 0 || s.AddEquip[2] > 0)
        columns.push_back({QStringLiteral("Ед. изм."), 100, &CsPrice::Unit});
    columns.push_back({QStringLiteral("C1"), 80, &CsPrice::C1});
    columns.push_back({QStringLiteral("C2"), 80, &CsPrice::C2});
    // The numbers are grid rows. A column serving both kinds is made when either grid has it: net
    // mass is AddMat[8] or AddEquip[6].
    const struct {
        const char16_t* title;
        bool made;
        QString CsPrice::*field;
    } further[] = {
        {u"Опред.", s.AddMat[4] > 0 || s.AddEquip[5] > 0, &CsPrice::Qual},
        {u"Тр.расх.", s.AddMat[5] > 0, &CsPrice::Transp},
        {u"ЗСР,%", s.AddMat[6] > 0, &CsPrice::Storage},
        {u"Кл.груза", s.AddMat[7] > 0, &CsPrice::Cargo},
        {u"М.нетто", s.AddMat[8] > 0 || s.AddEquip[6] > 0, &CsPrice::NetMass},
        {u"М.брутто", s.AddMat[9] > 0 || s.AddEquip[7] > 0, &CsPrice::GrossMass},
        {u"ОКП", s.AddMat[10] > 0 || s.AddEquip[8] > 0, &CsPrice::OPK},
        {u"ТС", s.AddMat[12] > 0, &CsPrice::TrScheme},
    };
    for (const auto& f : further)
        if (add && f.made)
            columns.push_back({QString::fromUtf16(f.title), 80, f.field});
    if (!add)
        columns.push_back({QStringLiteral("Причина"), 250, &CsPrice::Reason});
    return columns;
}

bool TPriceConverterState::DelZeroEnabled(QString CsPrice::*price) const
{
    return std::any_of(Converter.Prices.begin(), Converter.Prices.end(),
                       [price](const CsPrice& p) { return (p.*price).isEmpty(); });
}

// Grid rows count from 1 and SelectedPrices from 0, and rows past the last line are cut off: rows
// 2 to 4 over three lines give positions 1 and 2.
void TPriceConverterState::TakeSelection(int top, int bottom)
{
    SelectedPrices.clear();
    if (top < 1)
        return;
    for (int row = top; row <= bottom && size_t(row - 1) < Converter.Prices.size(); ++row)
        SelectedPrices.push_back(row - 1);
}

bool TPriceConverterState::SetCodeEnabled() const
{
    if (ReplaceMode)
        return false;
    const std::vector<CsPrice>& prices = Converter.Prices;
    // The lines must have no code yet and share one kind, as SetCodes uses one template for them
    // all. The bounds test comes first, so the first turn has checked front() before its Kind is
    // read. An empty selection passes, which is why SetCodes tests for it separately.
    for (int i : SelectedPrices) {
        if (size_t(i) >= prices.size() || !prices[size_t(i)].Code.isEmpty() ||
            prices[size_t(i)].Kind != prices[size_t(SelectedPrices.front())].Kind)
            return false;
    }
    return true;
}

bool TPriceConverterState::SetCodes(const CodeGenerator& generate)
{
    std::vector<CsPrice>& prices = Converter.Prices;
    if (SelectedPrices.empty() || !SetCodeEnabled())
        return false;
    // Codes handed out earlier in this window are passed as taken, so that the generator can count
    // them as used.
    std::vector<stTSTP> taken;
    for (const auto& [id, code] : GivenCodes)
        taken.push_back(code);
    const QString kind = prices[size_t(SelectedPrices.front())].Kind;
    // A template starting with another letter than the kind is replaced by the kind itself. One
    // that fits is kept, so the next batch starts from the mask typed last.
    if (CodeTemplate.isEmpty() || (!kind.isEmpty() && CodeTemplate[0] != kind[0]))
        CodeTemplate = kind;
    std::vector<stTSTP> codes;
    const int n = int(SelectedPrices.size());
    // All or nothing: with fewer codes than lines it ends before a line is changed, though the
    // generator may already have updated CodeTemplate.
    if (generate(CodeTemplate, n, taken, codes) != n || int(codes.size()) != n)
        return false;
    for (int j = 0; j < n; ++j) {
        CsPrice& line = prices[size_t(SelectedPrices[size_t(j)])];
        line.Code = codes[size_t(j)].showKod;
        GivenCodes[line.Id] = codes[size_t(j)];
        // The code is also recorded at its source: in the dictionary entry when the dictionary is
        // in use, otherwise in the price-list cell the line came from, provided a code column is
        // set.
        if (Settings.UseCodesDictionary)
            TCodesDictionary::SetDictCode(line.DictEntry, line.Code);
        else if (Reader && Settings.UpdateExcelCode > 0)
            Reader->AddCellValue(line.Sheet, line.Row, Settings.UpdateExcelCode, line.Code);
    }
    // With EditExcelAtWriting on, the cell values wait in the reader until Accept; with it off
    // they are written after each batch.
    if (!Settings.EditExcelAtWriting && Reader)
        Reader->WriteCellValues(false);
    return true;
}

// Codes are released by Id: those of dropped lines leave GivenCodes, while those of kept lines
// stay taken although their positions change.
void TPriceConverterState::removeLines(const std::function<bool(const CsPrice&)>& drop)
{
    std::vector<CsPrice>& prices = Converter.Prices;
    std::vector<CsPrice> kept;
    kept.reserve(prices.size());
    for (CsPrice& p : prices) {
        if (drop(p))
            GivenCodes.erase(p.Id);
        else
            kept.push_back(std::move(p));
    }
    prices = std::move(kept);
    // The selection holds positions, which would now point at other lines.
    SelectedPrices.clear();
}

void TPriceConverterState::DeleteSelected()
{
    // Positions are turned into Ids first, because the drop test sees a line and not where it
    // stands.
    std::set<int> marked;
    for (int i : SelectedPrices)
        if (size_t(i) < Converter.Prices.size())
            marked.insert(Converter.Prices[size_t(i)].Id);
    removeLines([&marked](const CsPrice& p) { return marked.count(p.Id) > 0; });
}

void TPriceConverterState::DeleteZero(QString CsPrice::*price)
{
    if (!Converter.Prices.empty())
        removeLines([price](const CsPrice& p) { return isZeroPrice(p.*price); });
}

// Entries and the pointers to them go together: a line keeping its DictEntry would later hand
// SetCodes a pointer to a freed entry. Closing the table is left to the callers that need it.
void TPriceConverterState::clearDictionary()
{
    Dictionary.ClearCodesDictionary();
    for (CsPrice& p : Converter.Prices)
        p.DictEntry = nullptr;
    m_useDictEnabled = true;
    applyColumns();
}

// The workbook stays open with its sheet kinds, so the same sheets can be converted again.
void TPriceConverterState::Clear()
{
    Converter.ClearMismatchMarker();
    SelectedPrices.clear();
    Converter.Prices.clear();
    GivenCodes.clear();
    clearDictionary();
}

// Does nothing without a reader, so FormClose can follow Accept or Cancel, which have already
// closed the workbook.
void TPriceConverterState::closeWorkbook()
{
    if (Reader && CloseWorkbook)
        CloseWorkbook();
}

// Both questions come before anything is written, so any answer but Yes leaves the lines, the
// workbook and the dictionary as they were. The lines are kept on success for GetPrices.
bool TPriceConverterState::Accept()
{
    const auto ask = [this](const QString& text) {
        return ui::messageBox(text, Caption(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question) ==
               ui::MsgResult::Yes;
    };
    if (Converter.MismatchMarker() &&
        !ask(QStringLiteral("Обнаружено несоответствие единиц измерения!\nВсё равно записать цены в текущую базу?")))
        return false;
    if (Converter.Prices.empty())
        return false;
    if (!ReplaceMode &&
        std::any_of(Converter.Prices.begin(), Converter.Prices.end(),
                    [](const CsPrice& p) { return p.Code.isEmpty(); }) &&
        !ask(QStringLiteral("У одного или нескольких ресурсов отсутствует код!\nПродолжить запись в базу?")))
        return false;
    if (Reader) {
        // Waiting cell values have to be written before closing, which takes the reader away. If
        // writing fails, the workbook stays open and the dictionary unsaved, so the command can be
        // repeated.
        if (Reader->HasCellValues() && !Reader->WriteCellValues(true))
            return false;
        closeWorkbook();
    }
    if (Settings.UseCodesDictionary)
        Dictionary.SaveCodesDictionary();
    return true;
}

// Empties the lines as well, so GetPrices returns nothing after a cancel.
void TPriceConverterState::Cancel()
{
    closeWorkbook();
    SelectedPrices.clear();
    Converter.Prices.clear();
    GivenCodes.clear();
    clearDictionary();
}

// The lines stay, so GetPrices still works after an Accept, but without their dictionary entries.
// Dictionary changes that Accept did not save are dropped here.
void TPriceConverterState::FormClose()
{
    closeWorkbook();
    Dictionary.CloseTable();
    clearDictionary();
}
