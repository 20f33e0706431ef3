#include "openbase/TForm1OpenBase.h"

#include "basefiles/WResursDeltaK.h"

#include "core/WEdIzm.h"
#include "core/WH00_File.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "ground/CalcState.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1Hooks.h"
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
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    return state.Base.BaseFile(relative).str();
}

bool TForm1OpenBase::fail(const QString& format, const QString& path)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    ui::cursor().reset();
    ui::messageBox(QString(format).arg(path), state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    return false;
}

QString TForm1OpenBase::BaseCaption() const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    return state.ProgramTitle + QStringLiteral(": \"") + state.Install.NameNB + u'"';
}

QString TForm1OpenBase::BaseRayonCaption() const
{
    return BaseRayonCaption(m_form);
}

QString TForm1OpenBase::BaseRayonCaption(const TForm1& form)
{
    const MainWindowState& state = PartOf<MainWindowState>(form);
    const RegionState& regions = PartOf<RegionState>(form);
    return state.ProgramTitle + QStringLiteral(": \"") + state.Install.NameNB + QStringLiteral("\".  Район: ") +
           regions.CurRayon.Naim + (state.Base.ReadOnly() ? QStringLiteral("  (только для чтения)") : QString());
}

// ---- side tables ----

bool TForm1OpenBase::OpenZenPriceTable(int i)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TableSlot& table = state.PriceTables[size_t(i)];
    table.Close();
    if (!QFileInfo(state.Base.File(table.slot().id).str()).isFile())
        return false;
    return table.Open(tagged("TSTP_IND"));
}

bool TForm1OpenBase::OpenAbcAndZonaTables()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    for (auto [table, tag] :
         {std::pair{&state.ABC_0_Table, "ABC_IND"}, {&state.ABC_N_Table, ""}, {&state.Z_POZ_A_Table, "TS_INDEX"}}) {
        table->Close();
        const QString path = state.Base.File(table->slot().id).str();
        if (!QFileInfo(path).isFile())
            return fail(QStringLiteral("Файл не найден: %1!"), path);
        Options o = tagged(tag, 0);
        o.description = state.ProgramTitle;
        if (!table->Open(o))
            return fail(QStringLiteral("Ошибка при чтении файла: %1!"), path);
    }
    // The price file of the current zone, when one is chosen.
    return TForm1Zona(m_form).OpenZonaTable();
}

bool TForm1OpenBase::OpenOkpTable()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    state.OKP_Table.Close();
    const QString path = state.Base.File(TableId::Okp0000).str();
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("Файл не найден: %1!"), path);
    if (!state.OKP_Table.Open(tagged("OKR_IND", 0)))
        return fail(QStringLiteral("Ошибка при чтении файла: %1!"), path);
    return true;
}

bool TForm1OpenBase::OpenResursy0Table(TForm1& form)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    state.MtsnTable.Close();
    if (!QFileInfo(state.Base.File(TableId::Resursy0).str()).isFile())
        return false;
    return state.MtsnTable.Open(tagged("TSTPO_IND"));
}

// ---- the tables ----

bool TForm1OpenBase::OpenBaseTables(bool reduced)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1Hooks& hooks = PartOf<TForm1Hooks>(m_form);
    CalcState& calc = PartOf<CalcState>(m_form);
    state.Base.SetFolders(state.Install.PathNB, state.Install.PathDop);
    const QString nbIni = basePath(QStringLiteral("nb.ini"));
    WIniFile ini;

    TForm1Rayon(m_form).LoadRayonList();

    if (!reduced) {
        bool repair = false, base2022 = false;
        ini.ReadBool(nbIni, "Calculation", "KodRemontSbornik_GESN", repair);
        ini.ReadBool(nbIni, "Calculation", "KodPerevozki2022", base2022);
        if (state.CommonDll) {
            state.CommonDll->SetKodRemontSbornik_GESN(repair);
            if (base2022)
                state.CommonDll->SetupUseBase2022();
            else
                state.CommonDll->ClearUseBase2022();
        }
        state.Install.SubTypeNB = QStringLiteral("0");
        ini.ReadString(nbIni, "Version", "SubTypeNB", state.Install.SubTypeNB);
        state.MoneyUnitText = QStringLiteral("руб.");
        ini.ReadString(nbIni, "Unit", "MoneyUnit", state.MoneyUnitText);
        state.MoneyUnitText = state.MoneyUnitText.trimmed();
        int bur = 0;
        ini.ReadInteger(nbIni, "Version", "BUR", bur);
        state.BurBase = bur != 0;
        ui::cursor().setBusy();
        m_controls.SetStatusText(QStringLiteral("Индексирование файлов..."));
        TForm1CloseBase(m_form, m_view, m_controls).CloseNormBase();
    } else {
        ui::cursor().setBusy();
    }
    // Every return below leaves the cursor as it found it.
    struct Restore {
        ~Restore() { ui::cursor().restore(); }
    } restore;

    // Older tables get the fields of the current layout first; a base the
    // user cannot write is read as it is.
    const bool readOnly = state.Base.ReadOnly();
    if (!reduced && !readOnly && !state.Base.ApplyUpgrades(state.Install.TipNB))
        return false;
    // Its failures do not stop the opening.
    if (!reduced && !readOnly)
        TForm1Hooks::RunAll(hooks.OpeningChecks);

    const QString positions = state.Base.File(TableId::OPoz).str();
    if (!state.O_POZ_Table.Open(tagged("TSTPR_IND")))
        return false;
    try {
        if (m_view.isChecked(QStringLiteral("SortForNPItem1")))
            state.O_POZ_Table->SetIndexName(QStringLiteral("NPTSTP_IND"));
    } catch (const dbf::DbfError&) {
        return fail(QStringLiteral("Ошибка при чтении файла: %1!"), positions);
    }
    if (!state.O_POZ_Table2.Open(tagged("TSTPR_IND", 0)))
        return fail(QStringLiteral("Ошибка при чтении файла: %1!"), positions);
    state.O_POZ_Table2->DisableControls();

    const QString names = state.Base.File(TableId::NPoz).str();
    if (!QFileInfo(names).isFile())
        return fail(QStringLiteral("Файл не найден: %1!"), names);
    if (!state.N_POZ_Table.Open(tagged("KNR_IND", 0)))
        return fail(QStringLiteral("Ошибка при чтении файла: %1!"), names);

    // Units of measure of the base kind.
    Options units = tagged("KEI_IND");
    units.path =
        NativePath::fromStored(WEdIzm(state.Install.TipNB, state.Install.PathNB, state.Install.PathDop).GetFileName());
    if (!state.ED_IZM_Table.Open(units))
        return false;

    const QString parts = state.Base.File(TableId::RPozC).str();
    if (!QFileInfo(parts).isFile())
        return fail(QStringLiteral("Файл не найден: %1!"), parts);
    if (!state.R_POZ_C_Table.Open(tagged("TSTP_IND", 0)))
        return fail(QStringLiteral("Ошибка при открытии файла: %1!"), parts);

    if (!state.SOSTAV_Table.Open(tagged("TSTR_IND")))
        return false;

    // The replacement history; a base without it gets the template.
    Options zamena = tagged("TSTP_IND");
    zamena.fromTemplate = true;
    zamena.description = QStringLiteral("Класс WZamenaResurs");
    m_view.setVisible(QStringLiteral("ZamenaResursTabSheet1"), state.ZamenaTable.Open(zamena) != nullptr);

    // The adjustments: both tables or none.
    if (QFileInfo(state.Base.File(TableId::Dbp).str()).isFile() &&
        QFileInfo(state.Base.File(TableId::Obp).str()).isFile()) {
        Options adjustments = tagged("ID_IND");
        adjustments.description = QStringLiteral("Класс WBazPop");
        if (!state.DbpTable.Open(adjustments) || !state.ObpTable.Open(adjustments)) {
            state.DbpTable.Close();
            state.ObpTable.Close();
        }
    }

    if (QFileInfo(state.Base.File(TableId::Oborud).str()).isFile() && !state.OborudTable1.Open(tagged("TSTP_R_IND")))
        return false;
    TableSlot& resursy = state.PriceTables[MainWindowState::kPriceFileCount];
    if (QFileInfo(state.Base.File(TableId::Resursy).str()).isFile() && !resursy.Open(tagged("TSTPID_IND")))
        return false;

    // Delta and K of enlarged norms; a base without them gets the template.
    WResursDeltaK(state.Base).Open();

    for (int i = 0; i < MainWindowState::kPriceFileCount; ++i)
        OpenZenPriceTable(i);

    if (WNormBaseInfo::IsBase4(state.Install.TipNB) && !OpenAbcAndZonaTables())
        return false;
    if (WNormBaseInfo::IsMtsn(state.Install.TipNB)) {
        if (!OpenOkpTable())
            return false;
        OpenResursy0Table(m_form);
    }

    CalcState::stCalcParams& c = calc.CalcParams;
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
    return m_ports.navigator.ShowSbornikPositions(kod);
}

int TForm1OpenBase::SelectSbornik()
{
    TForm1Hooks& hooks = PartOf<TForm1Hooks>(m_form);
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    const int result = m_ports.sborniki.SelectSbornikDialog();
    TForm1Hooks::RunAll(hooks.SbornikChooserClosed);
    if (result == -1 || result == 0)
        return result;
    m_view.refresh();
    return ShowSbornikPositions(sbornik.CurSbornik.KodPrefix);
}

// ---- opening ----

int TForm1OpenBase::OpenNormBase(int showChooser)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    CalcState& calc = PartOf<CalcState>(m_form);
    m_view.refresh();
    ui::BusyCursor busy;
    // A command a killed program left half done goes before anything reads the base.
    if (!OpenBase::Recover(NativePath::fromStored(state.Install.PathNB), NativePath::fromStored(state.Install.PathDop)))
        return -1;
    state.Base.SetFolders(state.Install.PathNB, state.Install.PathDop);

    if (!TForm1IndexFiles(m_form).PrepareCalculation())
        return -1;
    const bool readOnly = state.Base.ReadOnly();
    if (!readOnly)
        WEdIzm(state.Install.TipNB, state.Install.PathNB, state.Install.PathDop).CopyFromDop();
    const QString h00 = WH00_File().GetFileName(state.Install.PathDop, state.Install.TipNB, state.Install.PathNB);
    if (!h00.isEmpty() && QFileInfo::exists(StoredPath::resolve(h00)))
        state.Nachisl.Load(h00);

    const QString nbIni = basePath(QStringLiteral("nb.ini"));
    WIniFile ini;
    calc.BurParams = {};
    ini.ReadBool(nbIni, "Calculation", "BUR_NR_SP_TRUD", calc.BurParams.BUR_NR_SP_TRUD);
    ini.ReadFloat(nbIni, "Calculation", "BUR_ZP_Hour", calc.BurParams.BUR_ZP_Hour);
    ini.ReadFloat(nbIni, "Calculation", "BUR_SP_Norma", calc.BurParams.BUR_SP_Norma);

    const QString dict = basePath(QStringLiteral("ZEN/dict.txt"));
    if (!readOnly && QFileInfo::exists(dict))
        QFile::remove(dict);

    if (!OpenBaseTables(false)) {
        // What was opened before the failing step is closed again: no base is open.
        TForm1CloseBase(m_form, m_view, m_controls).CloseNormBase();
        state.Base.Forget();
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
            m_ports.sborniki.LoadSborniki();
        ShowSbornikPositions(QString());
    }

    m_view.setColumnWidth(QStringLiteral("StringGridResurs1"), 6, WNormBaseInfo::IsMtsn(state.Install.TipNB) ? 64 : -1);
    if (state.O_POZ_Table)
        state.O_POZ_Table->RunAfterScroll();
    // The book page stays: the contents book's opening hook shows variant 2
    // when it is the active page, and turns to variant 1 when the base has no contents.
    m_view.setVisible(QStringLiteral("RaszenkiStringGrid1"), true);
    m_view.setVisible(QStringLiteral("Splitter7"), true);
    m_controls.ArrangePanels(1);
    state.Base.PublishOpened();
    return 1;
}

void TForm1OpenBase::OpenNormBase1Click(OpenBaseDialogPort& dialogs, RayonChooser& rayons)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    RegionState& regions = PartOf<RegionState>(m_form);
    KnigaState& kniga = PartOf<KnigaState>(m_form);
    enum class Step { Base, Region, Zone, Open, Done };
    Step step = Step::Base;
    const auto isKind4 = [&state] { return state.Install.TipNB.startsWith(u'4'); };

    while (step != Step::Done) {
        switch (step) {
        case Step::Base: {
            if (dialogs.runSelectNormBase() != 1) {
                step = Step::Done;
                break;
            }
            sbornik.CurSbornik.KodCopy.clear();
            regions.CurRayon.Row = 0;
            regions.ZonaState.Row = 0;
            state.PositionsAdded = false;
            kniga.SavedView.Saved = false;
            for (int panel = 1; panel <= 8; ++panel)
                m_view.setStatusText(panel, QString());
            m_view.setCaption(BaseCaption());
            m_view.refresh();

            ui::BusyCursor busy;
            TForm1CloseBase closer(m_form, m_view, m_controls);
            if (state.ChangeCount != 0)
                closer.PackBaseTables();

            m_controls.SetStatusText(QStringLiteral("Удаление индексов..."));
            const QString previous = closer.BaseFolder();
            // The count is reset once the closing has stamped a changed base.
            closer.CloseNormBase();
            state.ChangeCount = 0;
            state.OkpChanged = false;
            state.Base.Forget(); // the previous base is done with: it is copied once
            if (!previous.trimmed().isEmpty())
                TForm1Backup(m_form, m_view).BackupNormBase(StoredPath::withoutSlash(previous));

            const NativePath folder = NativePath::fromStored(state.Install.PathNB);
            if (!OpenBase::Recover(folder, NativePath::fromStored(state.Install.PathDop))) {
                m_controls.SetStatusText(QString());
                cancelWizard();
                return;
            }
            TForm1IndexFiles indexFiles(m_form);
            indexFiles.CheckIndexFilesInFolder(folder.str());
            indexFiles.CheckIndexFilesInFolder(folder.file(u"ZEN").str());
            indexFiles.CheckIndexFilesInFolder(NativePath::fromStored(state.Install.PathDop).file(u"DOP").str());
            m_controls.SetStatusText(QString());
            step = Step::Region;
            break;
        }
        case Step::Region: {
            const int r = rayons.SelectRayonDialog();
            if (r == -1) {
                cancelWizard();
                return;
            }
            step = r == 0 ? Step::Base : (isKind4() ? Step::Zone : Step::Open);
            if (r == 1 && !isKind4())
                regions.ZonaState.Naim.clear();
            break;
        }
        case Step::Zone: {
            const int r = rayons.SelectZonaDialog();
            if (r == -1) {
                cancelWizard();
                return;
            }
            step = r == 0 ? Step::Region : Step::Open;
            break;
        }
        case Step::Open: {
            m_view.refresh();
            TForm1Undo(m_form, &m_view).ResetUndo();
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
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The previous base is closed already; a new one opened before the user
    // stepped back from the collection chooser is closed as well, so that
    // leaving the wizard leaves no base half shown.
    if (state.O_POZ_Table && state.O_POZ_Table->Active()) {
        TForm1CloseBase(m_form, m_view, m_controls).CloseNormBase();
        state.Base.Forget();
    }
    m_view.setCaption(StateCaption());
}

QString TForm1OpenBase::StateCaption() const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const bool open = state.O_POZ_Table && state.O_POZ_Table->Active();
    return open ? BaseRayonCaption() : state.ProgramTitle;
}
