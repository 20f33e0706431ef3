/*
 * Checks the index files of a base's tables and loads what the calculation needs when a base is
 * opened. PrepareCalculation is the entry to the loading: it points the shared base object at the
 * chosen folders, empties the lookup tables in the calculation state and has the readers fill
 * them. The price types and the component table are required, while the MTSN index files are
 * optional. The index checks stand apart from this and work on a folder or a path alone.
 */
#include "openbase/TForm1IndexFiles.h"

#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "core/WMTSN_Indexes.h"
#include "core/WNormBaseInfo.h"
#include "core/WOpred.h"
#include "core/WTipCena.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFileInfo>

int TForm1IndexFiles::CheckIndexFilesInFolder(const QString& folder)
{
    if (folder.isEmpty())
        return 0;
    const QString dir = StoredPath::resolve(folder);
    // Stray files go before the listing is taken, so the loop does not meet entries that have just
    // been removed.
    dbf::removeStrayFilesInFolder(dir);
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : entries) {
        if (fi.isDir()) {
            // Plain folders only: no link, not hidden, not read-only.
            if (!fi.isSymLink() && !fi.isHidden() && fi.isWritable())
                CheckIndexFilesInFolder(fi.filePath());
            continue;
        }
        const QString suffix = fi.fileName().right(4);
        if (suffix == u".dbf" || suffix == u".DBF") {
            // Only -1, a failure already shown to the user, stops the folder. A result of 1 lets
            // the loop go on just as 0 does.
            if (CheckIndexFilesOfTable(fi.filePath()) == -1)
                return -1;
        }
    }
    return 0;
}

// Returns 1 when an index was found but its check did not come to an end, 0 in the other cases
// without an error, and -1 after showing a message. With dropDamaged off, the call does not ask
// for a damaged index to be dropped.
int TForm1IndexFiles::CheckIndexFilesOfTable(const QString& path)
{
    const QString file = StoredPath::resolve(path);
    try {
        // A table the engine cannot read is left alone: its opening reports it.
        const dbf::IndexRepair r = dbf::repairProductionIndex(file, {.dropDamaged = false});
        return r.found == dbf::IndexRepair::Found::Index && !r.checkEnded ? 1 : 0;
    } catch (const dbf::DbfError& e) {
        // A locked file gets its own text because the user can act on it by closing the other
        // program.
        const QString text = e.kind() == dbf::ErrorKind::Locked
                                 ? QStringLiteral("Ошибка при открытии файла:\n") + path +
                                       QStringLiteral("!\nВозможно он используется другой программой.")
                                 : QStringLiteral("Ошибка при записи в файл:\n") + path + u'!';
        ui::cursor().reset();
        ui::messageBox(text, QStringLiteral("Удаление индексов"), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return -1;
    }
}

bool TForm1IndexFiles::DeleteIndexes(const QString& path)
{
    return WDbfFile().DeleteIndexes(path, 1);
}

bool TForm1IndexFiles::HasProductionIndex(const QString& path)
{
    const QString file = StoredPath::resolve(path);
    // Without an index file beside the table the answer is known and the table need not be opened.
    if (!QFileInfo::exists(dbf::productionIndexPath(file)))
        return false;
    return WDbfFile().HasProductionIndex(file, 1);
}

bool TForm1IndexFiles::ReadDefPriceTypes()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    CalcState& calc = PartOf<CalcState>(m_form);
    WTipCena types;
    if (!types.Load(state.Base))
        return false;
    // The old types are cleared only after the load has succeeded.
    calc.DefPriceTypes.Clear();
    static const QString letters = QStringLiteral("ГЖИМТ");
    for (const WTipCena::TipCena1& t : types.TipCena) {
        const QString code = CodePage::fromOem(t.TIP_CENA).trimmed();
        if (code.isEmpty())
            continue;
        // The place of the first letter in the list, counted from 1, is the kind: "И" stands at
        // index 2 and sets kind 3 to its code page 1251 byte, 200. Codes that begin with another
        // letter are passed over.
        const qsizetype kind = letters.indexOf(code.at(0));
        if (kind >= 0)
            calc.DefPriceTypes.Set(int(kind) + 1, static_cast<unsigned char>(CodePage::ansiByte(code.at(0).unicode())));
    }
    return true;
}

namespace {

// The field's text in code page 1251, padded with blanks to at least width.
// The bounds take the widths of the engine's keys (collection 6, table 5),
// whatever the table's fields are: a narrower field would cut a resource's
// key off from its interval.
Str::CStr paddedField(const dbf::Field& field, int width)
{
    // A field of 4 bytes with a width of 6 gets two blanks; a field already wider is not cut.
    QByteArray bytes = CodePage::oemToAnsi(field.Bytes());
    if (bytes.size() < width)
        bytes.append(width - bytes.size(), ' ');
    return Str::CStr::fromAnsi(bytes);
}

constexpr int kSborWidth = 6;
constexpr int kTablWidth = 5;

} // namespace

bool TForm1IndexFiles::ReadResourcePriceTypes()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    CalcState& calc = PartOf<CalcState>(m_form);
    WDbfFile dbf;
    WDbfFile::TablePtr table;
    if (!OpenBase::OpenFile(table, state.Base.File(schema::TableId::RPotreb).str(), {}))
        return false;
    LocalSmetaCalculation::CcResourcePriceTypes& ranges = calc.ResourcePriceTypes;
    try {
        // Rows without the mark '*' in STATUS take no part in the intervals.
        dbf.Filter(table.get(), "STATUS = '*'");
        const dbf::Field& tip = table->FieldByName("TIP");
        const dbf::Field& sbor = table->FieldByName("SBOR");
        const dbf::Field& tabl = table->FieldByName("TABL");
        const dbf::Field& tipDo = table->FieldByName("TIP_DO");
        const dbf::Field& sborDo = table->FieldByName("SBOR_DO");
        const dbf::Field& tablDo = table->FieldByName("TABL_DO");
        const dbf::Field& tipCena = table->FieldByName("TIP_CENA");
        ranges.SetWidths(sbor.Size(), tabl.Size());
        // Each row gives one interval from TIP, SBOR, TABL up to TIP_DO, SBOR_DO, TABL_DO. Both
        // bounds must be built alike, with TIP in capitals and the same padding, or they could not
        // be compared with each other.
        for (table->First(); !table->Eof(); table->Next()) {
            LocalSmetaCalculation::CcResourcePriceType range;
            range.SetLowerBound(Str::UpperCase(paddedField(tip, tip.Size())), paddedField(sbor, kSborWidth),
                                paddedField(tabl, kTablWidth));
            range.SetUpperBound(Str::UpperCase(paddedField(tipDo, tipDo.Size())), paddedField(sborDo, kSborWidth),
                                paddedField(tablDo, kTablWidth));
            const QByteArray type = CodePage::oemToAnsi(tipCena.Bytes());
            // A price type without text is stored as 0, which also avoids reading the first byte
            // of an empty array.
            range.SetPriceType(type.isEmpty() ? 0 : static_cast<unsigned char>(type.at(0)));
            ranges.Insert(range);
        }
    } catch (const dbf::DbfError&) {
        dbf.Close(table);
        return false;
    }
    dbf.Close(table);
    // Sorting waits until all intervals are in. A read error returns before this point and may
    // leave some unsorted ones behind, so the result must be checked before the table is used.
    ranges.Sort();
    return true;
}

bool TForm1IndexFiles::ReadOpredsTabl()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    CalcState& calc = PartOf<CalcState>(m_form);
    WOpred opred;
    if (!opred.Load(state.Base))
        return false;
    for (qsizetype i = 0; i < opred.Kod.size(); ++i) {
        if (opred.Kod[i].isEmpty())
            continue;
        LocalSmetaCalculation::CcOpredRow row;
        // value(i) gives an empty list when there are fewer component lists than codes, so such a
        // code gets an empty row. An empty component is stored as a blank, since at(0) needs at
        // least one character.
        for (const QString& component : opred.Components.value(i))
            row.Insert(
                static_cast<unsigned char>(CodePage::ansiByte(component.isEmpty() ? u' ' : component.at(0).unicode())));
        calc.OpredsTabl.Set(static_cast<unsigned char>(CodePage::ansiByte(opred.Kod[i].at(0).unicode())), row);
    }
    return true;
}

bool TForm1IndexFiles::OpenMTSNIndexes(ClBaseNaklPribylForMTSN& target)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    WMTSN_Indexes indexes;
    if (!indexes.Load(state.Base))
        return false;
    long double h15 = 0, h16 = 0;
    QString file;
    // A negative result means that the period is not listed. Only the file name is used further;
    // the two numbers are there because the call returns them.
    if (indexes.FindPeriod(QStringLiteral("1"), QStringLiteral("1998"), h15, h16, file) < 0)
        return false;
    const QString ind = state.Base.BaseFile(u"Ind").str();
    // The file name comes from the index data, so it is accepted only when it resolves to a path
    // inside the Ind folder.
    const std::optional<QString> period = StoredPath::resolveInside(ind, file + QStringLiteral(".dbf"));
    if (!period)
        return false;
    // The files held so far are closed only once the new period is known, so a failed lookup
    // leaves the target as it was.
    target.CloseFiles();
    target.OpenPeriodFile(*period);
    target.OpenKoefFile(state.Base.BaseFile(u"Ind\\K98_9801.dbf").str());
    return true;
}

bool TForm1IndexFiles::PrepareCalculation()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    CalcState& calc = PartOf<CalcState>(m_form);
    // The folders must be set first, because the readers below find their files through
    // state.Base.
    state.Base.SetFolders(state.Install.PathNB, state.Install.PathDop);
    // All three tables are emptied before any reading, so entries of the previous base cannot mix
    // with the new ones when a reader fails and the later ones do not run.
    calc.DefPriceTypes.Clear();
    calc.ResourcePriceTypes.Clear();
    calc.OpredsTabl.Clear();
    if (!ReadDefPriceTypes() || !ReadResourcePriceTypes() || !ReadOpredsTabl())
        return false;
    if (WNormBaseInfo::IsMtsn(state.Install.TipNB))
        OpenMTSNIndexes(calc.NaklPribylMTSN); // the base opens without them
    // Reset before nb.ini is read, so the previous base's setting is not carried into the call.
    calc.X40 = false;
    WIniFile().ReadBool(state.Base.BaseFile(u"nb.ini").str(), QStringLiteral("Calculation"), QStringLiteral("X40"),
                        calc.X40);
    return true;
}
