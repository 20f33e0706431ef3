#include "openbase/TForm1OpenBase.h"

#include "basefiles/WResursDeltaK.h"

#include "core/WEdIzm.h"
#include "core/WH00_File.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "ground/TForm1.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1View.h"
#include "openbase/BaseChoosers.h"
#include "openbase/Navigator.h"
#include "openbase/OpenBaseDialogPort.h"
#include "openbase/TForm1Backup.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1IndexFiles.h"
#include "openbase/TForm1Undo.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "regions/model/TForm1Rayon.h"
#include "regions/model/TForm1Zona.h"

#include <QFile>
#include <QFileInfo>

namespace {

using schema::TableId;
using Options = OpenBase::Options;

Options tagged(const char* name, int showError = 1)
{
    Options o;
    o.index = QString::fromLatin1(name);
    o.showError = showError;
    return o;
}

} // namespace

QString TForm1OpenBase::basePath(const QString& relative) const
{
    return m_form.Base.BaseFile(relative).str();
}

bool TForm1OpenBase::fail(const QString& format, const QString& path)
{
    ui::cursor().reset();
    ui::messageBox(QString(format).arg(path), m_form.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    return false;
}

QString TForm1OpenBase::BaseCaption() const
{
    return m_form.ProgramTitle + QStringLiteral(": \"") + m_form.Install.NameNB + u'"';
}

QString TForm1OpenBase::BaseRayonCaption() const
{
    return BaseRayonCaption(m_form);
}

QString TForm1OpenBase::BaseRayonCaption(const TForm1& form)
{
    return form.ProgramTitle + QStringLiteral(": \"") + form.Install.NameNB + QStringLiteral("\".  Район: ") +
           form.CurRayon.Naim + (form.Base.ReadOnly() ? QStringLiteral("  (только для чтения)") : QString());
}

// ---- side tables ----

bool TForm1OpenBase::OpenZenPriceTable(int i)
{
    TableSlot& table = m_form.PriceTables[size_t(i)];
    table.Close();
    if (!QFileInfo(m_form.Base.File(table.slot().id).str()).isFile())
        return false;
    return table.Open(tagged("TSTP_IND"));
}

bool TForm1OpenBase::OpenAbcAndZonaTables()
{
    for (auto [table, tag] :
         {std::pair{&m_form.ABC_0_Table, "ABC_IND"}, {&m_form.ABC_N_Table, ""}, {&m_form.Z_POZ_A_Table, "TS_INDEX"}}) {
        table->Close();
        const QString path = m_form.Base.File(table->slot().id).str();
        if (!QFileInfo(path).isFile())
            return fail(QStringLiteral("Файл не найден: %1!"), path);
        Options o = tagged(tag, 0);
        o.description = m_form.ProgramTitle;
        if (!table->Open(o))
            return fail(QStringLiteral("Ошибка при чтении файла: %1!"), path);
    }
    // The price file of the current zone, when one is chosen.
    return TForm1Zona(m_form).OpenZonaTable();
}

bool TForm1OpenBase::OpenOkpTable()
{
    m_form.OKP_Table.Close();
    const QString path = m_form.Base.File(TableId::Okp0000).str();
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("Файл не найден: %1!"), path);
    if (!m_form.OKP_Table.Open(tagged("OKR_IND", 0)))
        return fail(QStringLiteral("Ошибка при чтении файла: %1!"), path);
    return true;
}

bool TForm1OpenBase::OpenResursy0Table()
{
    m_form.MtsnTable.Close();
    if (!QFileInfo(m_form.Base.File(TableId::Resursy0).str()).isFile())
        return false;
    return m_form.MtsnTable.Open(tagged("TSTPO_IND"));
}

// ---- the tables ----

bool TForm1OpenBase::OpenBaseTables(bool reduced)
{
    TForm1& f = m_form;
    f.Base.SetFolders(f.Install.PathNB, f.Install.PathDop);
    const QString nbIni = basePath(QStringLiteral("nb.ini"));
    WIniFile ini;

    TForm1Rayon(f).LoadRayonList();

    if (!reduced) {
        bool repair = false, base2022 = false;
        ini.ReadBool(nbIni, "Calculation", "KodRemontSbornik_GESN", repair);
        ini.ReadBool(nbIni, "Calculation", "KodPerevozki2022", base2022);
        if (f.CommonDll) {
            f.CommonDll->SetKodRemontSbornik_GESN(repair);
            if (base2022)
                f.CommonDll->SetupUseBase2022();
            else
                f.CommonDll->ClearUseBase2022();
        }
        f.Install.SubTypeNB = QStringLiteral("0");
        ini.ReadString(nbIni, "Version", "SubTypeNB", f.Install.SubTypeNB);
        f.MoneyUnitText = QStringLiteral("руб.");
        ini.ReadString(nbIni, "Unit", "MoneyUnit", f.MoneyUnitText);
        f.MoneyUnitText = f.MoneyUnitText.trimmed();
        int bur = 0;
        ini.ReadInteger(nbIni, "Version", "BUR", bur);
        f.BurBase = bur != 0;
        ui::cursor().setBusy();
        m_controls.SetStatusText(QStringLiteral("Индексирование файлов..."));
        TForm1CloseBase(f, m_view, m_controls).CloseNormBase();
    } else {
        ui::cursor().setBusy();
    }
    // Every return below leaves the cursor as it found it.
    struct Restore {
        ~Restore() { ui::cursor().restore(); }
    } restore;

    // Older tables get the fields of the current layout first; a base the
    // user cannot write is read as it is.
    const bool readOnly = f.Base.ReadOnly();
    if (!reduced && !readOnly && !f.Base.ApplyUpgrades(f.Install.TipNB))
        return false;
    // Its failures do not stop the opening.
    if (!reduced && !readOnly)
        TForm1Hooks::RunAll(f.Hooks.OpeningChecks);

    const QString positions = f.Base.File(TableId::OPoz).str();
    if (!f.O_POZ_Table.Open(tagged("TSTPR_IND")))
        return false;
    try {
        if (m_view.isChecked(QStringLiteral("SortForNPItem1")))
            f.O_POZ_Table->SetIndexName(QStringLiteral("NPTSTP_IND"));
    } catch (const dbf::DbfError&) {
        return fail(QStringLiteral("Ошибка при чтении файла: %1!"), positions);
    }
    if (!f.O_POZ_Table2.Open(tagged("TSTPR_IND", 0)))
        return fail(QStringLiteral("Ошибка при чтении файла: %1!"), positions);
    f.O_POZ_Table2->DisableControls();

    const QString names = f.Base.File(TableId::NPoz).str();
    if (!QFileInfo(names).isFile())
        return fail(QStringLiteral("Файл не найден: %1!"), names);
    if (!f.N_POZ_Table.Open(tagged("KNR_IND", 0)))
        return fail(QStringLiteral("Ошибка при чтении файла: %1!"), names);

    // Units of measure of the base kind.
    Options units = tagged("KEI_IND");
    units.path = NativePath::fromStored(WEdIzm(f.Install.TipNB, f.Install.PathNB, f.Install.PathDop).GetFileName());
    if (!f.ED_IZM_Table.Open(units))
        return false;

    const QString parts = f.Base.File(TableId::RPozC).str();
    if (!QFileInfo(parts).isFile())
        return fail(QStringLiteral("Файл не найден: %1!"), parts);
    if (!f.R_POZ_C_Table.Open(tagged("TSTP_IND", 0)))
        return fail(QStringLiteral("Ошибка при открытии файла: %1!"), parts);

    if (!f.SOSTAV_Table.Open(tagged("TSTR_IND")))
        return false;

    // The replacement history; a base without it gets the template.
    Options zamena = tagged("TSTP_IND");
    zamena.fromTemplate = true;
    zamena.description = QStringLiteral("Класс WZamenaResurs");
    m_view.setVisible(QStringLiteral("ZamenaResursTabSheet1"), f.ZamenaTable.Open(zamena) != nullptr);

    // The adjustments: both tables or none.
    if (QFileInfo(f.Base.File(TableId::Dbp).str()).isFile() && QFileInfo(f.Base.File(TableId::Obp).str()).isFile()) {
        Options adjustments = tagged("ID_IND");
        adjustments.description = QStringLiteral("Класс WBazPop");
        if (!f.DbpTable.Open(adjustments) || !f.ObpTable.Open(adjustments)) {
            f.DbpTable.Close();
            f.ObpTable.Close();
        }
    }

    if (QFileInfo(f.Base.File(TableId::Oborud).str()).isFile() && !f.OborudTable1.Open(tagged("TSTP_R_IND")))
        return false;
    TableSlot& resursy = f.PriceTables[TForm1::kPriceFileCount];
    if (QFileInfo(f.Base.File(TableId::Resursy).str()).isFile() && !resursy.Open(tagged("TSTPID_IND")))
        return false;

    // Delta and K of enlarged norms; a base without them gets the template.
    WResursDeltaK(f.Base).Open();

    for (int i = 0; i < TForm1::kPriceFileCount; ++i)
        OpenZenPriceTable(i);

    if (WNormBaseInfo::IsBase4(f.Install.TipNB) && !OpenAbcAndZonaTables())
        return false;
    if (WNormBaseInfo::IsMtsn(f.Install.TipNB)) {
        if (!OpenOkpTable())
            return false;
        OpenResursy0Table();
    }

    TForm1::stCalcParams& c = f.CalcParams;
    for (auto [key, target] : {std::pair{"UseC4FromRayonBase", &c.UseC4FromRayonBase},
                               {"BaseTL", &c.BaseTL},
                               {"NCS", &c.NCS},
                               {"NotCalcC2", &c.NotCalcC2},
                               {"NotCalcC4", &c.NotCalcC4},
                               {"NotCalcLimitRubRub", &c.NotCalcLimitRubRub},
                               {"BUR_MatProchie", &c.BUR_MatProchie}}) {
        *target = false;
        ini.ReadBool(nbIni, "Calculation", QLatin1String(key), *target);
    }
    m_controls.SetStatusText(QString());
    return true;
}

// ---- collections ----

int TForm1OpenBase::ShowSbornikPositions(const QString& kod)
{
    return m_form.Ports.Get<Navigator>().ShowSbornikPositions(kod);
}

int TForm1OpenBase::SelectSbornik()
{
    const int result = m_form.Ports.Get<SbornikChooser>().SelectSbornikDialog();
    TForm1Hooks::RunAll(m_form.Hooks.SbornikChooserClosed);
    if (result == -1 || result == 0)
        return result;
    m_view.refresh();
    return ShowSbornikPositions(m_form.CurSbornik.KodPrefix);
}

// ---- opening ----

int TForm1OpenBase::OpenNormBase(int showChooser)
{
    TForm1& f = m_form;
    m_view.refresh();
    ui::BusyCursor busy;
    // A command a killed program left half done goes before anything reads the base.
    if (!OpenBase::Recover(NativePath::fromStored(f.Install.PathNB)))
        return -1;
    f.Base.SetFolders(f.Install.PathNB, f.Install.PathDop);

    if (!TForm1IndexFiles(f).PrepareCalculation())
        return -1;
    const bool readOnly = f.Base.ReadOnly();
    if (!readOnly)
        WEdIzm(f.Install.TipNB, f.Install.PathNB, f.Install.PathDop).CopyFromDop();
    const QString h00 = WH00_File().GetFileName(f.Install.PathDop, f.Install.TipNB, f.Install.PathNB);
    if (!h00.isEmpty() && QFileInfo::exists(StoredPath::resolve(h00)))
        f.Nachisl.Load(h00);

    const QString nbIni = basePath(QStringLiteral("nb.ini"));
    WIniFile ini;
    f.BurParams = {};
    ini.ReadBool(nbIni, "Calculation", "BUR_NR_SP_TRUD", f.BurParams.BUR_NR_SP_TRUD);
    ini.ReadFloat(nbIni, "Calculation", "BUR_ZP_Hour", f.BurParams.BUR_ZP_Hour);
    ini.ReadFloat(nbIni, "Calculation", "BUR_SP_Norma", f.BurParams.BUR_SP_Norma);

    const QString dict = basePath(QStringLiteral("ZEN/dict.txt"));
    if (!readOnly && QFileInfo::exists(dict))
        QFile::remove(dict);

    if (!OpenBaseTables(false)) {
        // What was opened before the failing step is closed again: no base is open.
        TForm1CloseBase(f, m_view, m_controls).CloseNormBase();
        f.Base.Forget();
        ui::cursor().reset();
        m_controls.SetStatusText(QString());
        return -1;
    }

    if (showChooser == 1 && m_view.activePage(QStringLiteral("KnigaPageControl1")) == 0) {
        const int result = SelectSbornik();
        if (result == -1 || result == 0)
            return result;
    } else {
        if (showChooser == 1)
            f.Ports.Get<SbornikChooser>().LoadSborniki();
        ShowSbornikPositions(QString());
    }

    m_view.setColumnWidth(QStringLiteral("StringGridResurs1"), 6, WNormBaseInfo::IsMtsn(f.Install.TipNB) ? 64 : -1);
    if (f.O_POZ_Table)
        f.O_POZ_Table->RunAfterScroll();
    // The book page stays: the contents book's opening hook shows variant 2
    // when it is the active page, and turns to variant 1 when the base has no contents.
    m_view.setVisible(QStringLiteral("RaszenkiStringGrid1"), true);
    m_view.setVisible(QStringLiteral("Splitter7"), true);
    m_controls.ArrangePanels(1);
    f.Base.PublishOpened();
    return 1;
}

void TForm1OpenBase::OpenNormBase1Click(OpenBaseDialogPort& dialogs)
{
    TForm1& f = m_form;
    enum class Step { Base, Region, Zone, Open, Done };
    Step step = Step::Base;
    const auto isKind4 = [&f] { return f.Install.TipNB.startsWith(u'4'); };

    while (step != Step::Done) {
        switch (step) {
        case Step::Base: {
            if (dialogs.runSelectNormBase() != 1) {
                step = Step::Done;
                break;
            }
            f.CurSbornik.KodCopy.clear();
            f.CurRayon.Row = 0;
            f.ZonaState.Row = 0;
            f.PositionsAdded = false;
            f.SavedView.Saved = false;
            for (int panel = 1; panel <= 8; ++panel)
                m_view.setStatusText(panel, QString());
            m_view.setCaption(BaseCaption());
            m_view.refresh();

            ui::BusyCursor busy;
            TForm1CloseBase closer(f, m_view, m_controls);
            if (f.ChangeCount != 0)
                closer.PackBaseTables();

            m_controls.SetStatusText(QStringLiteral("Удаление индексов..."));
            const QString previous = closer.BaseFolder();
            // The count is reset once the closing has stamped a changed base.
            closer.CloseNormBase();
            f.ChangeCount = 0;
            f.OkpChanged = false;
            f.Base.Forget(); // the previous base is done with: it is copied once
            if (!previous.trimmed().isEmpty())
                TForm1Backup(f, m_view).BackupNormBase(StoredPath::withoutSlash(previous));

            const NativePath folder = NativePath::fromStored(f.Install.PathNB);
            if (!OpenBase::Recover(folder)) {
                m_controls.SetStatusText(QString());
                cancelWizard();
                return;
            }
            TForm1IndexFiles indexFiles(f);
            indexFiles.CheckIndexFilesInFolder(folder.str());
            indexFiles.CheckIndexFilesInFolder(folder.file(u"ZEN").str());
            indexFiles.CheckIndexFilesInFolder(NativePath::fromStored(f.Install.PathDop).file(u"DOP").str());
            m_controls.SetStatusText(QString());
            step = Step::Region;
            break;
        }
        case Step::Region: {
            const int r = f.Ports.Get<RayonChooser>().SelectRayonDialog();
            if (r == -1) {
                cancelWizard();
                return;
            }
            step = r == 0 ? Step::Base : (isKind4() ? Step::Zone : Step::Open);
            if (r == 1 && !isKind4())
                f.ZonaState.Naim.clear();
            break;
        }
        case Step::Zone: {
            const int r = f.Ports.Get<RayonChooser>().SelectZonaDialog();
            if (r == -1) {
                cancelWizard();
                return;
            }
            step = r == 0 ? Step::Region : Step::Open;
            break;
        }
        case Step::Open: {
            m_view.refresh();
            TForm1Undo(f, &m_view).ResetUndo();
            const int r = OpenNormBase(1);
            if (r == -1) {
                m_view.setCaption(StateCaption());
                return;
            }
            step = r == 0 ? (isKind4() ? Step::Zone : Step::Region) : Step::Done;
            break;
        }
        case Step::Done:
            break;
        }
    }
    m_view.setCaption(StateCaption());
}

void TForm1OpenBase::cancelWizard()
{
    // The previous base is closed already; a new one opened before the user
    // stepped back from the collection chooser is closed as well, so that
    // leaving the wizard leaves no base half shown.
    if (m_form.O_POZ_Table && m_form.O_POZ_Table->Active()) {
        TForm1CloseBase(m_form, m_view, m_controls).CloseNormBase();
        m_form.Base.Forget();
    }
    m_view.setCaption(StateCaption());
}

QString TForm1OpenBase::StateCaption() const
{
    const bool open = m_form.O_POZ_Table && m_form.O_POZ_Table->Active();
    return open ? BaseRayonCaption() : m_form.ProgramTitle;
}
