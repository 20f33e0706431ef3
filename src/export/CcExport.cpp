/*
 * Runs the unloading of collections from the base into the exchange folder. The constructor used
 * settles the mode: with a given folder Export works without dialogs, otherwise it asks the dialog
 * port what to unload. Each mode comes down to ExportSbornik, which takes the collection in
 * m_sbornik through the ordered steps, adds its ini files and then commits the set or discards it.
 * Steps hand data to later steps through members and temporary files, so their order matters.
 * Committed collections gather in m_committed, and ExportContents is called once after them.
 */
#include "export/CcExport.h"

#include "collections/TForm1Sbornik.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "export/ExchangeFiles.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"

#include <QDir>
#include <QFile>

namespace ImpEx {

namespace {

// The folder is joined by plain concatenation, so it has to end with a separator.
QString bookPath(const QString& baseFolder)
{
    return StoredPath::resolve(baseFolder + QStringLiteral("Zen/n_knig.dbf"));
}

} // namespace

const std::vector<CcExport::Step>& CcExport::Steps()
{
    // The order carries data. Export_M notes unit keys through UseKei and therefore stands before
    // Export_E; ExportKnigaTabl translates units through m_newKei; Export_AB reads the K file that
    // ExportKnigaTabl has just written. A step moved ahead of its source would work from empty or
    // stale data.
    static const std::vector<Step> steps = {
        {"Export_O", u"Выгрузка нормативов и ресурсов", 'O', &CcExport::Export_O},
        {"Export_N", u"Выгрузка наименований", 'N', &CcExport::Export_N},
        {"Export_P", u"Выгрузка абстрактных ресурсов", 'P', &CcExport::Export_P},
        {"Export_M", u"Выгрузка кодов ОКП", 'M', &CcExport::Export_M},
        {"Export_R", u"Выгрузка ресурсной части", 'R', &CcExport::Export_R},
        {"Export_E", u"Выгрузка единиц измерения", 'E', &CcExport::Export_E},
        {"ModifyRefs_O", u"Модификация ссылок (o_poz)", 'O', &CcExport::ModifyRefs_O},
        {"ModifyRefs_P", u"Модификация ссылок (resursy)", 'P', &CcExport::ModifyRefs_P},
        {"ModifyRefs_M", u"Модификация ссылок (resursy0)", 'M', &CcExport::ModifyRefs_M},
        {"ModifyRefs_R", u"Модификация ссылок (r_poz_c)", 'R', &CcExport::ModifyRefs_R},
        {"Export_Z", u"Выгрузка цен", 'Z', &CcExport::Export_Z},
        {"ExportKnigaTabl", u"Выгрузка сборников и таблиц", 'K', &CcExport::ExportKnigaTabl},
        {"Export_S", u"Выгрузка состава работ", 'S', &CcExport::Export_S},
        {"Export_AB", u"Выгрузка единиц измерений для таблиц", 'A', &CcExport::Export_AB},
        {"Export_T", u"Формирование единиц измерения таблиц", 'T', &CcExport::Export_T},
        {"Export_Ukr_U", u"Выгрузка таблицы limit", 'U', &CcExport::Export_Ukr_U},
        {"Export_Ukr_V", u"Выгрузка таблицы ncs_f02_cena_nb", 'V', &CcExport::Export_Ukr_V},
        {"Export_Ukr_W", u"Выгрузка таблицы ncs_f02_nb", 'W', &CcExport::Export_Ukr_W},
        {"Export_Ukr_X", u"Выгрузка таблицы oborud", 'X', &CcExport::Export_Ukr_X},
        {"Export_Ukr_Y", u"Выгрузка таблицы prochie", 'Y', &CcExport::Export_Ukr_Y},
        {"Export_Ukr_Q", u"Выгрузка таблицы ResDeltK", 'Q', &CcExport::Export_Ukr_Q},
    };
    return steps;
}

// m_givenFolder stays empty here, and that is what Export tests to take the interactive branch.
CcExport::CcExport(const Folders& folders, const StoredSbornik& sbornik, ExportDialogPort& dialogs)
    : CcRegenerate(folders, sbornik), m_dialogs(&dialogs)
{
}

// m_dialogs stays null, so ChooseFolder returns false in this mode.
CcExport::CcExport(const Folders& folders, const StoredSbornik& sbornik, const QString& givenFolder,
                   const QString& redFilter, TransferOwner* owner)
    : CcRegenerate(folders, sbornik), m_givenFolder(givenFolder), m_redFilter(redFilter)
{
    SetOwnerForm(owner);
}

CcExport::CcExport(const Folders& folders, const StoredSbornik& sbornik, const QString& kodFrom, const QString& kodTo,
                   const QString& givenFolder, const QString& redFilter)
    : CcRegenerate(folders, sbornik), m_givenFolder(givenFolder), m_redFilter(redFilter)
{
    const QString kind(QChar::fromLatin1(m_baseKind));
    bool fromOk = false, toOk = false;
    // Each bound gets one more part: "1-2" is stored as "1-2-0", but split as "1-2-1" to obtain
    // its TIP, SBOR and TABL. An empty bound leaves its flag false.
    if (!kodFrom.isEmpty()) {
        m_kodFrom = kodFrom + QStringLiteral("-0");
        fromOk = m_kod->SplitKod(kodFrom + QStringLiteral("-1"), m_baseKind, false, m_tstFrom);
    }
    if (!kodTo.isEmpty()) {
        m_kodTo = kodTo + u'-' + QChar(0xFF);
        toOk = m_kod->SplitKod(kodTo + QStringLiteral("-1"), m_baseKind, false, m_tstTo);
    }
    // Both ends have to be given and to split. Code that uses m_tstFrom or m_tstTo must test this
    // flag first, as TableRowTaken does.
    m_rangeValid = fromOk && toOk;
    // The bounds as the codes of rows compare: 1251 text, the upper one past every code it begins.
    m_sortFrom = TSortCode(CodePage::toAnsi(m_kodFrom));
    // The 0xFF byte is added after the conversion, because the character U+00FF that ends m_kodTo
    // does not exist in code page 1251.
    m_sortTo = TSortCode(CodePage::toAnsi(kodTo + u'-') + QByteArray(1, char(0xFF)));
}

// m_rangeValid keeps its false, which lets TableRowTaken choose by the nodes.
CcExport::CcExport(const Folders& folders, const StoredSbornik& sbornik, const QStringList& nodes,
                   const QString& givenFolder, const QString& redFilter)
    : CcRegenerate(folders, sbornik), m_givenFolder(givenFolder), m_redFilter(redFilter), m_chosenNodes(nodes)
{
}

// Defined here and not in the header, since m_sources owns dbf::Table objects and the header only
// declares that type.
CcExport::~CcExport() = default;

bool CcExport::ChooseFolder(QString& folder)
{
    if (!m_dialogs)
        return false;
    // Works on a copy, so that the caller's folder is untouched when the dialog is refused.
    QString chosen = folder;
    if (!m_dialogs->SelectFolder(
            QStringLiteral("Выберите папку, где хранятся или будут храниться выгруженные сборники"), chosen))
        return false;
    folder = chosen;
    return true;
}

bool CcExport::Export()
{
    m_usedNodes.clear();
    const ui::BusyCursor busy;
    if (!m_givenFolder.isEmpty()) {
        bool result = false;
        if (Init(false)) {
            SetExchangeFolder(m_givenFolder);
            ExchangeFiles::RemoveLeftovers(m_exchangeFolder);
            result = ExportSbornik(1, 1);
            // ExportContents stands to the left of && so that it is called even when the
            // collection failed.
            result = ExportContents() && result;
        }
        HideProgress();
        return result;
    }
    if (!m_dialogs)
        return false;
    NCommon::CcBaza baza{m_baseFolder, QString(QChar::fromLatin1(m_baseKind))};
    NCommon::CcCommon common{&Dll()};
    const ExportChoice choice = m_dialogs->ChooseWhat(GetSbornikShowCode(), baza, common, TipNaimList());
    SetExcludeFields(choice.clearFields);
    bool result = false;
    // Stays 0 for a category or the whole base: their number is known only after the book has been
    // read, and is then taken from m_asked.
    int asked = 0;
    if (choice.outcome != ExportChoice::Cancel && Init(true)) {
        // The folder actually used is remembered for the next run.
        WIniFile().WriteString(m_settingsFile, QStringLiteral("Export_Import"), QStringLiteral("DirWR"),
                               m_exchangeFolder);
        ExchangeFiles::RemoveLeftovers(m_exchangeFolder);
        switch (choice.outcome) {
        case ExportChoice::Current:
            asked = 1;
            result = ExportSbornik(1, 1);
            break;
        case ExportChoice::Category:
            result = ExportAllSborniki(choice.category);
            break;
        case ExportChoice::List: {
            const int n = int(choice.list.size());
            asked = n;
            result = true;
            // Stops at the first failure, and here a refused kind counts as one, unlike in
            // ExportAllSborniki. An empty list leaves the result true.
            for (int i = 0; i < n && result; ++i) {
                const NCommon::CcSbornik& s = choice.list[size_t(i)];
                // ExportSbornik takes no collection as an argument; it works on the one set here.
                SetSbornik({s.TIP, s.SBOR, s.TABL});
                result = ExportSbornik(i + 1, n);
            }
            break;
        }
        default:
            result = ExportAllSborniki(0);
            break;
        }
    }
    if (asked == 0 && choice.outcome != ExportChoice::Current)
        asked = m_asked;
    // The contents of the collections that are in the folder, also after a later one failed.
    const bool contents = ExportContents();
    result = result && contents;
    HideProgress();
    QString text;
    if (result) {
        text = choice.outcome == ExportChoice::Current ? QStringLiteral("Сборник был успешно выгружен")
                                                       : QStringLiteral("База была успешно выгружена");
        if (HasErrors())
            text += QStringLiteral(", но в процессе выгрузки были обнаружены ошибки");
    } else if (choice.outcome == ExportChoice::Current) {
        text = QStringLiteral("Сборник не был выгружен");
    } else {
        text = QStringLiteral("База не была выгружена");
        // Collections unloaded before the failure stay in the folder.
        if (m_unloaded > 0)
            text += QStringLiteral("\nВыгружено сборников: %1 из %2").arg(m_unloaded).arg(asked);
    }
    if (!contents)
        text += QStringLiteral("\nОглавление не было выгружено");
    MessageOrLog(text, QString(), MbOk, false);
    return result;
}

bool CcExport::ExportAllSborniki(char letter)
{
    WDbfFile::TablePtr book;
    if (!WDbfFile().Open(book, bookPath(m_baseFolder), 1))
        return false;
    // The rows are gathered and the book closed before the first export: the captions need the
    // total ("1 из 5"), and ReadSbornikName opens the same file again for each collection.
    std::vector<StoredSbornik> list;
    dbf::Field* rost = book->FindField("ROST");
    // Field bytes are in the OEM code page, so the letter is converted before the comparison. A
    // book without ROST has no continuation filter and gives an entry for each row.
    const QByteArray mainRow = CodePage::toOem(QStringLiteral("А"));
    for (book->First(); !book->Eof(); book->Next()) {
        // A collection's name goes on over continuation rows; one entry a collection.
        if (rost && rost->AsString() != mainRow)
            continue;
        const QByteArray tip = book->FieldByName("TIP").AsString();
        // Letter 0 takes every row; with a letter, a row whose TIP is empty is passed over.
        if (letter && (tip.isEmpty() || tip.at(0) != letter))
            continue;
        list.push_back({tip, book->FieldByName("SBOR").AsString(), book->FieldByName("TABL").AsString()});
    }
    WDbfFile().Close(book);
    const int n = int(list.size());
    m_asked = n;
    for (int i = 0; i < n; ++i) {
        SetSbornik(list[size_t(i)]);
        // A kind the export refuses is reported and passed over.
        if (!ExportSbornik(i + 1, n) && !KindRefused())
            return false;
    }
    return true;
}

bool CcExport::KindRefused() const
{
    // The test for an empty TIP has to come first, since at(0) needs a character.
    return m_sbornik.TIP.isEmpty() || !HasLatinLetter(m_sbornik.TIP.at(0));
}

bool CcExport::ExportSbornik(int ordinal, int count)
{
    ClearCancel();
    const QString show = GetSbornikShowCode();
    SetProgressCaption(QStringLiteral("Выгрузка сборника ") + show + QStringLiteral("  (") + QString::number(ordinal) +
                       QStringLiteral(" из ") + QString::number(count) + u')');
    if (KindRefused()) {
        // Nothing of it is unloaded: a failure of a run that asked for it.
        MessageOrLog(QStringLiteral("Тип сборника не поддерживается при выгрузке"), show, MbOk, true);
        return false;
    }
    if (!QDir().mkpath(m_exchangeFolder))
        return false;
    ReadSbornikName();
    ExchangeFiles files(m_exchangeFolder);
    // The chain stops at the first failure. Commit comes last, when the tables and both ini files
    // exist as temporary files; if it fails too, everything is discarded.
    if (!RunSteps(files) || !WriteSborIni(files) || !CopyNbIni(files) ||
        !files.Commit(QStringLiteral("sbor_") + GetSbornikCode(true) + QStringLiteral(".ini"))) {
        files.Discard();
        return false;
    }
    ++m_unloaded;
    // The contents rows are copied along with the collection, because ExportContents runs only
    // after the whole loop, when m_sbornik may already name another one.
    m_committed.push_back({m_sbornik, m_coRows});
    return true;
}

bool CcExport::RunSteps(ExchangeFiles& files)
{
    for (const Step& step : Steps()) {
        // An empty optional lets the real step run; a value replaces its result, and false ends
        // the collection without the warning below.
        if (StepOverride) {
            if (const std::optional<bool> r = StepOverride(step, files)) {
                if (!*r)
                    return false;
                continue;
            }
        }
        if (!(this->*step.run)(files)) {
            qWarning("step %s failed for %s", step.name, qPrintable(GetSbornikShowCode()));
            return false;
        }
    }
    return true;
}

void CcExport::ReadSbornikName()
{
    // Cleared first: if the book cannot be opened, the name stays empty instead of keeping the
    // previous collection's, and the export goes on with it.
    m_sbornikName.clear();
    WDbfFile::TablePtr names;
    OpenBase::Options byRost;
    byRost.index = QStringLiteral("TSR_IND");
    byRost.showError = 0;
    if (!OpenBase::OpenFile(names, bookPath(m_baseFolder), byRost) || !names)
        return;
    m_sbornikName = TForm1Sbornik::ReadSbornikName(*names, m_sbornik.TIP.left(1), m_sbornik.SBOR, QString());
    WDbfFile().Close(names);
}

bool CcExport::WriteSborIni(ExchangeFiles& files)
{
    const QString name = QStringLiteral("sbor_") + GetSbornikCode(true) + QStringLiteral(".ini");
    const QString temp = files.Temp(name);
    // WriteString sets single keys in a file, so a leftover temporary file is removed to keep its
    // other contents out.
    QFile::remove(temp);
    const QString section = GetSbornikCode(false);
    WIniFile ini;
    return ini.WriteString(temp, section, QStringLiteral("Тип базы"), QString(QChar::fromLatin1(m_baseKind))) &&
           ini.WriteString(temp, section, QStringLiteral("Наименование"), m_sbornikName);
}

bool CcExport::CopyNbIni(ExchangeFiles& files)
{
    const QString source = StoredPath::resolve(m_baseFolder + QStringLiteral("nb.ini"));
    const QString temp = files.Temp(QStringLiteral("nb.ini"));
    // QFile::copy does not overwrite an existing file, hence the removal. A base without nb.ini
    // makes the copy fail, and with it the collection.
    QFile::remove(temp);
    return QFile::copy(source, temp);
}

} // namespace ImpEx
