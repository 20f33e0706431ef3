/*
 * Starts the whole-base export from the main window's commands. Each command asks for the
 * parameters and the target, picks an exporter and hands both to RunNbExport. That method finds
 * the reference base if one is wanted, opens the record filler, describes the run from the
 * window's state and carries it out under a progress display. Stopped means the user left a dialog
 * before the run, Canceled that the run itself was broken off, and Failed that it could not start
 * or ended with an error.
 */
#include "export/commands/TForm1NbExport.h"

#include "export/commands/NbExportRecordFiller.h"
#include "export/klmxml/TKelvaraNbExport.h"
#include "export/universal/UniversalExportRun.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "openbase/NormBaseList.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QDir>

const QString TForm1NbExport::kCanceled = QStringLiteral("Экспорт прерван.");

namespace {

// Indexed by the number of the NbKind, so the order must follow that enum.
const char16_t* const kKindCaptions[] = {u"Единичные расценки", u"ГЭСН нормы", u"Ресурсы", u"Ценники ресурсов",
                                         u"Машины"};

void showError(const QString& text)
{
    ui::messageBox(text, QString(), ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
}

// Brings a folder to one spelling, without outer blanks, a closing slash or "." and ".." parts, so
// that two stored paths can be compared as text.
QString sameFolder(const QString& stored)
{
    return QDir::cleanPath(StoredPath::resolve(StoredPath::withoutSlash(stored.trimmed())));
}

// The installed base of a folder; none when instal.dbf lists none there.
std::optional<MainWindowState::stInstall> installedBase(const QString& instalDbf, const QString& folder,
                                                        const MainWindowState::stInstall& like)
{
    NormBaseList list;
    if (!list.Open(instalDbf, false))
        return std::nullopt;
    const QString wanted = sameFolder(folder);
    for (int row = 0; row < list.Rows().size(); ++row)
        if (sameFolder(list.Rows()[row].Dir) == wanted) {
            // Starts as a copy of `like`, so whatever SetInstallParams does not set keeps the
            // value of the open base.
            MainWindowState::stInstall install = like;
            list.SetInstallParams(row, install);
            list.Close();
            return install;
        }
    list.Close();
    return std::nullopt;
}

// The current position: the current collection's TIP and SBOR, with the
// table and position of the list's row when that row is in it.
QByteArray currentKey(MainWindowState& state, const SbornikState::tSbornik& sbornik)
{
    // The key has fixed places: 1 byte TIP, then 3 each for SBOR, TABL and POZ, padded with blanks
    // on the right. TIP "E" and SBOR "1" give "E1" and two blanks, followed by six more when no
    // position is known.
    const QByteArray collection =
        sbornik.TIP.left(1).leftJustified(1, ' ') + sbornik.SBOR.left(3).leftJustified(3, ' ');
    QByteArray rest(6, ' ');
    // Bof and Eof both true means an empty table, which has no row to read.
    if (dbf::Table* t = state.O_POZ_Table.get(); t && t->Active() && !(t->Bof() && t->Eof())) {
        const auto part = [t](const char* name) {
            return t->FieldByName(QLatin1StringView(name)).AsString().left(3).leftJustified(3, ' ');
        };
        const QByteArray tip = t->FieldByName(u"TIP").AsString().left(1).leftJustified(1, ' ');
        // The list may stand on a row of another collection; its table and position would then
        // make a key that mixes the two, so they stay blank.
        if (tip + part("SBOR") == collection)
            rest = part("TABL") + part("POZ");
    }
    return collection + rest;
}

} // namespace

TForm1NbExport::Outcome TForm1NbExport::RunNbExport(nbexport::TBaseNbExport& exporter, nbexport::NbKind kind,
                                                    const QString& target, const universal::ExportParams& params,
                                                    bool singleFile, const QString& caption)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const RegionState& regions = PartOf<RegionState>(m_form);
    const SbornikState::tSbornik& sbornik = PartOf<SbornikState>(m_form).CurSbornik;
    try {
        std::optional<nbexport::NbExportRecordFiller::PriceBase> reference;
        // The reference base must be found among the installed ones by its folder; a path that is
        // not listed ends the run before any reader is opened.
        if (params.useEtalBase) {
            const std::optional<MainWindowState::stInstall> install =
                installedBase(state.Install.InstalDbf, params.pathForEtalBase, state.Install);
            if (!install)
                throw EBaseLocExcept(QStringLiteral("Эталонная база ГЭСН не найдена!\nПуть: ") +
                                     params.pathForEtalBase);
            reference = nbexport::NbExportRecordFiller::PriceBase{*install, params.etalRayon, params.etalRayonX,
                                                                  params.etalPoyas};
        }
        nbexport::NbExportRecordFiller filler(m_form, state.Install, regions.CurRayon, reference);
        // No box here, since Open has already told the user why it failed.
        if (!filler.Open())
            return Outcome::Failed;
        // The zones come from Open, so they can be registered only now, and must be before the
        // records that hold their prices are made.
        filler.AddZones(exporter);

        nbexport::TNbExportRun run;
        run.tablesFolder = StoredPath::resolve(StoredPath::withoutSlash(state.Install.PathNB) + QStringLiteral("/ZEN"));
        // A base without a type letter is exported as type "G".
        run.baseType = state.Install.TipNB.isEmpty() ? 'G' : state.Install.TipNB.at(0).toLatin1();
        // The dialog's number is converted directly, so the choices of RangeChoice and the values
        // of NbRange must keep the same numbering.
        run.range = nbexport::NbRange(params.RangeChoice());
        run.kind = kind;
        run.currentKey = currentKey(state, sbornik);
        run.currentNode = CodePage::toOem(sbornik.ID);
        run.contentsShowsCollections = m_view.activePage(QStringLiteral("KnigaPageControl1")) == 0;
        run.korzinaResurs = params.korzinaResurs;
        run.zayavkaResurs = params.zayavkaResurs;
        run.target = target;
        run.singleFile = singleFile;
        // The callback holds the filler by reference; this works because the filler lives until
        // after the run returns.
        run.fillRecord = [&filler](const QByteArray& key, nbexport::TBaseNbExport& e) { filler.Fill(key, e); };

        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(caption);
        const nbexport::NbRunResult result = nbexport::RunNbExport(run, exporter, *progress);
        // Ends the progress display before the message box appears. When an exception leaves the
        // block, the pointer's destructor does the same before the handler shows its box.
        progress.reset();
        if (result == nbexport::NbRunResult::Canceled) {
            showError(kCanceled);
            return Outcome::Canceled;
        }
        return Outcome::Done;
    } catch (const ELocException& e) {
        showError(e.Message());
    } catch (const dbf::DbfError& e) {
        showError(e.Message());
    }
    return Outcome::Failed;
}

TForm1NbExport::Outcome TForm1NbExport::UniversalFormatItemClick(nbexport::NbKind kind, NbExportDialogPort& dialogs)
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const std::optional<universal::ExportParams> params = dialogs.getVygruzkaParams(state.GetIniFileName());
    // Leaving either dialog returns before the exporter is made, so nothing has been opened or
    // written by then.
    if (!params)
        return Outcome::Stopped;
    const QString file = dialogs.saveFile(QStringLiteral("txt"));
    if (file.isEmpty())
        return Outcome::Stopped;
    std::unique_ptr<nbexport::TBaseNbExport> exporter = universal::MakeUniversalExport(kind);
    // This format goes into one file whatever range was chosen.
    return RunNbExport(*exporter, kind, file, *params, true, QString::fromUtf16(kKindCaptions[int(kind)]));
}

TForm1NbExport::Outcome TForm1NbExport::ExportToKelvaraItem1Click(NbExportDialogPort& dialogs)
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const std::optional<universal::ExportParams> params = dialogs.getVygruzkaParams(state.GetIniFileName());
    if (!params)
        return Outcome::Stopped;
    const int range = params->RangeChoice();
    // Ranges 1 and 2 go into one file, so a file name is asked for; any other range asks for a
    // folder, and `target` then names that folder.
    const bool singleFile = range == 1 || range == 2;
    const QString target = singleFile ? dialogs.saveFile(QStringLiteral("xml")) : dialogs.chooseFolder();
    if (target.isEmpty())
        return Outcome::Stopped;
    klmxml::TKelvaraNbExport exporter;
    // The kind is fixed here, while the universal format gets it from the menu item chosen.
    return RunNbExport(exporter, nbexport::NbKind::SingleNorm, target, *params, singleFile,
                       QStringLiteral("Кельварская область"));
}
