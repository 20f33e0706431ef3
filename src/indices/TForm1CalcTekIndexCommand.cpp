/*
 * Asks for every choice of an index calculation, then fills a temporary copy of the index file and
 * puts it in place of the chosen one. Answers gather in one `Run` object, which the calculation
 * pass reads together with the open table, the protocol and the progress display. The order
 * matters: questions come first, then the protocol, then the copy, so a cancel has no half-made
 * index file to clear away. After the pass the table and the protocol are closed before the
 * replacement and the viewing. A result other than 1 from the pass, or a table error, drops the
 * copy and shows no protocol.
 */
#include "indices/TForm1CalcTekIndexCommand.h"

#include "collections/Protocols.h"
#include "core/WDbfFile.h"
#include "core/WNormBaseInfo.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "indices/CalcTekIndexSettings.h"
#include "indices/IndexLevels.h"
#include "indices/IndexesDialogPort.h"
#include "indices/IndicesPorts.h"
#include "indices/NrSpVariantChooser.h"
#include "indices/TForm1CalcTekIndex.h"
#include "indices/TForm1IndexFile.h"
#include "indices/TForm1PrintIndexses.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "regions/model/TForm1Rayon.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kCaption = QStringLiteral("Расчет и выпуск индексов пересчета...");

void warn(const QString& text)
{
    ui::messageBox(text, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

// A new file at `work` with the bytes of `source`; false when it cannot be
// read or written (nothing left at `work`).
bool copyInto(const QString& source, const QString& work)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The source is read whole before `work` is created, so a failed read has nothing to remove.
    const QByteArray bytes = in.readAll();
    // `readAll` has no error return of its own and may hand back a part; this check tells a short
    // read from a complete one.
    if (in.error() != QFileDevice::NoError)
        return false;
    QString error;
    auto out = dbf::fileSystem().open(work, dbf::OpenMode::CreateNew, &error);
    if (!out)
        return false;
    if (!out->write(0, bytes.constData(), bytes.size())) {
        // The handle is dropped before the removal, because Windows normally refuses to delete a
        // file that is still open.
        out.reset();
        dbf::fileSystem().remove(work);
        return false;
    }
    return true;
}

// Why the copy `work` of `file` cannot be opened, in the words of `file`.
QString openFailure(const dbf::DbfError& e, const QString& work, const QString& file)
{
    // These two kinds get one fixed sentence; the other kinds keep their own text, with the
    // temporary path swapped for the file the user chose.
    if (e.kind() == dbf::ErrorKind::Corrupt || e.kind() == dbf::ErrorKind::NotFound)
        return QStringLiteral("Файл %1 поврежден или не является таблицей dBASE: индексы в него не записаны.")
            .arg(file);
    QString text = WDbfFile::FailureText(e);
    text.replace(work, file);
    return QStringLiteral("Не удалось открыть файл %1: %2").arg(file, text);
}

} // namespace

QString TForm1CalcTekIndexCommand::TemplateFile() const
{
    // The parts are joined without a separator, so `ProgramFolder` has to end in one.
    return PartOf<MainWindowState>(m_form).ProgramFolder + QStringLiteral("Kalmora/Shablon/Ind/Ind.dbf");
}

QString TForm1CalcTekIndexCommand::SelectFileNR_SP(IndexesDialogPort& dialogs, NrSpVariantChooser* variants)
{
    // The name both ways of choosing start from.
    QString name = QStringLiteral("nrsp_00a");
    if (variants) {
        const QString folder = NativePath::fromStored(PartOf<MainWindowState>(m_form).Install.PathNB).str();
        name = variants->chooseNrSpVariant(folder, name).name;
    } else if (!dialogs.inputNrspFile(name)) {
        return {};
    }
    name = name.trimmed();
    if (name.isEmpty())
        return {};
    // The name is joined to the base folder below, so a separator, a colon or a dot name could
    // lead out of it: "nrsp_00a" passes, "..\nrsp_00a" does not.
    const bool plain = !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':') && name != u'.' &&
                       name != QStringLiteral("..");
    const QString file = NativePath::fromStored(PartOf<MainWindowState>(m_form).Install.PathNB)
                             .file(name + QStringLiteral(".dbf"))
                             .str();
    // A name that is not plain is refused before the disk is asked, and gets the same box as a
    // missing file.
    if (!plain || !QFileInfo::exists(file)) {
        warn(QStringLiteral("Не найден файл: ") + name + QStringLiteral(".dbf"));
        return {};
    }
    return name;
}

void TForm1CalcTekIndexCommand::CalcTekIndexItem1Click(IndexesDialogPort& dialogs, const IndicesPorts& ports)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    TForm1CalcTekIndex::Run run;
    if (!dialogs.runSelectRayonsDialog(state.Install.PathNB, run.regions) || run.regions.empty())
        return;
    const QString path = dialogs.saveIndexFile();
    if (path.isEmpty())
        return;
    // Mode 1 starts from the template, mode 2 from the chosen file's present contents. A path that
    // does not exist yet is mode 1 without a question.
    int mode = 1;
    if (QFileInfo::exists(path)) {
        mode = dialogs.selectVidSaveInFile(path, false);
        if (mode != 1 && mode != 2)
            return;
    }
    // A reference into `run`, so what the dialog changes reaches the pass without being copied
    // back.
    CalcTekIndexSettings& s = run.params;
    s = CalcTekIndexSettings::Read(state.GetIniFileName());
    if (!dialogs.runIndexCalcParamDialog(s, state.Install.TipNB))
        return;
    // Saved as soon as the dialog is confirmed; the parameters stay saved even if a later step
    // ends the command.
    s.Write(state.GetIniFileName());

    // Looked up in either case, but an empty RAYON, meaning no match, stops the command only when
    // the base region is to be used.
    run.baseRayon = TForm1Rayon(f).FindRayon(s.aRayon, s.aRayon_X, s.aPoyas);
    if (s.bUseBaseRayon && run.baseRayon.RAYON.trimmed().isEmpty()) {
        warn(QStringLiteral("Не найден район с базисными ценами: ") + s.aRayon.trimmed());
        return;
    }
    // On other bases, or with the option off, both questions are skipped and `nrspFile` and
    // `variant` keep their initial values.
    if (s.bIndekSMR_NR_SP &&
        (WNormBaseInfo::IsGesn(state.Install.TipNB) || WNormBaseInfo::IsBase4(state.Install.TipNB))) {
        run.nrspFile = SelectFileNR_SP(dialogs, &ports.variants).trimmed();
        if (run.nrspFile.isEmpty())
            return;
        QString variant;
        // The dialog does not write by itself: each write it makes through this goes into
        // `RunCommand` under the command's caption.
        const auto writes = [&f](const std::function<void()>& w) { return RunCommand(f, kCaption, w); };
        if (dialogs.runVariantRabotDialog(variant, state.Install.PathNB, state.Install.TipNB, writes) != 1)
            return;
        run.variant = variant;
    }
    // Asked for a single region only; with several, `writeRayon` keeps its initial value.
    if (run.regions.size() == 1)
        run.writeRayon =
            ui::messageBox(QStringLiteral("Записывать в индексный файл код района?"), ui::applicationTitle(),
                           ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1, true) == ui::MsgResult::Yes;

    const QString protocolPath = state.ProtocolFile();
    // `QFile` creates a file but not its folder, so the folder has to exist before the open.
    QDir().mkpath(QFileInfo(protocolPath).path());
    QFile::remove(protocolPath);
    QFile protocol(protocolPath);
    if (!protocol.open(QIODevice::WriteOnly)) {
        warn(QStringLiteral("Ошибка при создании файла: ") + protocolPath);
        return;
    }
    // The run fills a file of its own beside the chosen one, which takes the
    // chosen one's place only when the run is whole: a run killed or broken
    // off leaves the chosen file as it was (the base's journal does not keep
    // files outside the base).
    if (QFileInfo::exists(path))
        dbf::removeStrayFiles(path);
    const QString work = dbf::temporaryPathBeside(path);
    const QString source = mode == 1 ? TemplateFile() : path;
    // Only the template needs this check: mode 2 is reached only when the chosen file was found
    // above.
    if (mode == 1 && !QFileInfo::exists(source)) {
        warn(QStringLiteral("Не найден файл: ") + source);
        return;
    }
    if (!copyInto(source, work)) {
        // In mode 2 the source is already the chosen file, so the second name is the temporary
        // one; in mode 1 it is the file the user asked for.
        warn(QStringLiteral("Ошибка при копировании файла: ") + source + QStringLiteral("\nв файл: ") +
             (mode == 1 ? path : work));
        return;
    }
    // Held for the run: the records need no lock each.
    auto index = std::make_unique<dbf::Table>();
    index->SetTableName(work);
    index->SetExclusive(true);
    try {
        index->Open();
    } catch (const dbf::DbfError& e) {
        // The copy is the run's own: the refusal names the file the user knows.
        warn(openFailure(e, work, source));
        // The table lets go of the copy before the copy is deleted.
        index.reset();
        dbf::fileSystem().remove(work);
        return;
    }

    auto line = [&protocol](const QString& text) { protocol.write(CodePage::toAnsi(text) + "\r\n"); };
    line(QStringLiteral("Протокол расчета текущих индексов"));
    line(QString());
    const TForm1Rayon rayons(f);
    auto named = [](const RegionState::sRayon& r) {
        return r.KOD_RAYON.trimmed() + QStringLiteral(" \"") + r.Naim.trimmed() + u'"';
    };
    // These lines are written before the pass receives the same open protocol, so they stand ahead
    // of whatever it adds.
    for (const RegionState::sRayon& r : run.regions) {
        // Fresh for each region, so a failed lookup cannot show the previous region's pair.
        RegionState::sRayon pair;
        QString text = QStringLiteral("Для района с текущими ценами ") + named(r);
        if (s.bUseBaseRayon)
            text += QStringLiteral(" использовался район с базисными ценами ") + named(run.baseRayon);
        else if (rayons.GetBaseRayon(r.RAYON, pair))
            text += QStringLiteral(" использовался район с базисными ценами ") + named(pair);
        else
            text += QStringLiteral(" не найден соответствующий район с базисными ценами");
        line(text);
    }

    // The replacement needs both: `answer` is the pass's own result, `whole` turns false on a
    // table error in the pass or in closing.
    int answer = 0;
    bool whole = true;
    try {
        // A kind outside 0 to 4 is written as kind 0; a stored 7, for example, gives the name of
        // kind 0.
        TForm1IndexFile::WriteIndexHeading(*index,
                                           indices::FileKindName(s.VidIndex >= 0 && s.VidIndex <= 4 ? s.VidIndex : 0));
        // Lives inside the try block, so it is gone before the handler shows its box.
        std::unique_ptr<ui::Feedback> progress =
            ui::progress().begin(QStringLiteral("Расчет текущих индексов. Ждите..."));
        TForm1CalcTekIndex calc(f, run, *index, protocol, *progress);
        answer = calc.RunPass();
    } catch (const dbf::DbfError& e) {
        warn(e.Message());
        whole = false;
    }
    // Closing has its own handler: it is tried after a failed pass too, and an error here also
    // keeps the copy from replacing the chosen file.
    try {
        index->Close();
    } catch (const dbf::DbfError& e) {
        warn(e.Message());
        whole = false;
    }
    // Both files are released here, since the table is about to be moved and the protocol to be
    // read by the viewer.
    index.reset();
    protocol.close();
    if (answer == 1 && whole) {
        try {
            dbf::replaceTable(work, path, false);
        } catch (const dbf::DbfError& e) {
            warn(e.Message());
            // A failed replacement counts as a failed run, so nothing is printed from the chosen
            // file.
            answer = 0;
        }
    }
    // Covers both a run that was dropped and a replacement that left the copy behind.
    if (QFileInfo::exists(work))
        dbf::fileSystem().remove(work);
    if (answer != 1)
        return;
    ports.protocols.ViewProtocolFile(protocolPath);
    // 1 and 2 choose between the two printing routes; with another value the command ends at the
    // protocol.
    if (s.InputWord == 1) {
        unsigned char level = 0;
        TForm1PrintIndexses(f).PrintIndexsesFile(path, level);
    } else if (s.InputWord == 2) {
        TForm1PrintIndexses(f).PrintIndexsesFileFromDLL(path, QStringLiteral("NB_ind.xml"), ports.library);
    }
}
