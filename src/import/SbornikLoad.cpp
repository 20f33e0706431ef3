/*
 * Carries out one press of a load button, from the checks and questions to the closing box.
 * LoadSelected and LoadTicked both hand the settings to the run in Prepare, then let Press call
 * LoadOne for each collection. The CcImport run is shared by all these steps and keeps its
 * settings between them, so Update, which changes them for its second pass, has to put them back.
 * The report's write counter is taken before the loads and compared in Close to choose the text.
 */
#include "import/SbornikLoad.h"

#include "core/TWriteGuard.h"
#include "export/CcExport.h"
#include "export/ExchangeFiles.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace ImpEx {

namespace {

bool askYes(const QString& text, const QString& caption, bool warning = false)
{
    return ui::messageBox(text, caption, ui::MsgButtons::YesNo, warning ? ui::MsgIcon::Warning : ui::MsgIcon::None, 1,
                          warning) == ui::MsgResult::Yes;
}

void tell(const QString& text)
{
    ui::messageBox(text, QString());
}

} // namespace

// The run is held by reference and must outlive this object; the folders are copied. cleanPath
// drops a trailing slash, and the methods add their own when they build paths.
SbornikLoad::SbornikLoad(CcImport& run, const CcRegenerate::Folders& folders, const QString& folder, Status status)
    : m_run(run), m_folders(folders), m_folder(QDir::cleanPath(folder)), m_status(std::move(status))
{
}

QString SbornikLoad::CorrespondencePath(const LoadChoice& choice) const
{
    if (choice.correspondenceName.isEmpty())
        return {};
    // Native separators suit the message boxes; code that opens the file turns them back first.
    return QDir::toNativeSeparators(m_folder + u'/' + choice.correspondenceName);
}

bool SbornikLoad::CheckCorrespondence(const LoadChoice& choice) const
{
    const QString caption = QStringLiteral("Загрузка сборника");
    const QString path = CorrespondencePath(choice);
    if (choice.mtsnIntoGesn && path.isEmpty()) {
        ui::messageBox(QStringLiteral("Не выбран файл соответствия"), caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning,
                       1, true);
        return false;
    }
    if (!path.isEmpty() && !QFileInfo(QDir::fromNativeSeparators(path)).isFile()) {
        ui::messageBox(QStringLiteral("Не найден файл соответствия\n") + path, caption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        return false;
    }
    return true;
}

bool SbornikLoad::WithContents(const LoadChoice& choice) const
{
    // Looked up afresh at each call, and one press asks several times, so cnt.dbf and co.dbf must
    // stay in place until the press ends. With noContentsFields set the folder is not searched.
    return !choice.noContentsFields && !ExchangeFiles::Existing(m_folder + u'/', QStringLiteral("cnt.dbf")).isEmpty() &&
           !ExchangeFiles::Existing(m_folder + u'/', QStringLiteral("co.dbf")).isEmpty();
}

void SbornikLoad::Prepare(const LoadChoice& choice)
{
    const QString path = CorrespondencePath(choice);
    m_run.SetCorrespondenceFile(QDir::fromNativeSeparators(path));
    // False in one case only: the box is off and at least one of the two tree files is absent.
    // With both present the trees are merged by Press instead.
    m_run.SetExcludeFields(choice.noContentsFields || WithContents(choice));
    m_run.SetLoadMode(choice.mode);
    m_run.SetSortTablesByCode(choice.sortTablesByCode);
}

bool SbornikLoad::Press(const LoadChoice& choice, const QString& name, const std::function<bool()>& loads)
{
    if (!WithContents(choice))
        return loads();
    // Declared outside the try so that it outlives the guard, which still needs the journal's
    // place when it ends without a commit.
    const dbf::JournalHomeScope home(StoredPath::resolve(m_folders.BaseFolder));
    try {
        TWriteGuard guard(name);
        // The base's contents must be read before the loads change the base. Leaving here or after
        // a failed merge skips Commit, so the loads inside are undone too.
        if (!m_run.ReadBaseContents() || !loads())
            return false;
        // The merge must read the shown folder, whatever folder a load last gave the run.
        m_run.SetExchangeDir(m_folder);
        if (!m_run.MergeSbornikContents()) {
            m_run.MessageOrLog(QStringLiteral("Оглавления не были загружены"), QString(), CcRegenerate::MbOk, true);
            return false;
        }
        guard.Commit();
        return true;
    } catch (const dbf::BaseBusy& e) {
        ui::messageBox(e.Message(), name, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return false;
    } catch (const std::exception&) {
        // Ends as a plain false without a box of its own; the caller's closing box reports the
        // failure.
        return false;
    }
}

void SbornikLoad::Close(const QString& done, const QString& loaded, int writes)
{
    // Taken before the early return, so that notes of this press cannot turn up in the box of the
    // next.
    const QStringList notes = m_run.TakeUnfilledNotes();
    if (m_run.ReportWrites() == writes) {
        tell(done);
        return;
    }
    constexpr qsizetype kShown = 10;
    QString text = loaded;
    if (!notes.isEmpty()) {
        // With 13 notes the first 10 are listed, followed by "и ещё таблиц: 3".
        text += QStringLiteral("\n\nНе удалось заполнить некоторые поля (сборник, таблица: поля):\n") +
                notes.mid(0, kShown).join(u'\n');
        if (notes.size() > kShown)
            text += QStringLiteral("\nи ещё таблиц: %1").arg(notes.size() - kShown);
    }
    text += QStringLiteral("\n\nПолный список содержится в файле ") + QDir::toNativeSeparators(m_run.ReportPath());
    tell(text);
}

void SbornikLoad::FailedClose(const QString& text, int writes)
{
    // What a failed load could not fill was taken back with it.
    m_run.TakeUnfilledNotes();
    // Close finds no notes now. The same text goes in twice, so it shows alone or followed by the
    // report's path.
    Close(text, text, writes);
}

void SbornikLoad::SetStatus(const QString& panel0, const QString& panel1) const
{
    if (m_status)
        m_status(panel0, panel1);
}

bool SbornikLoad::LoadOne(const INI_SBORNIK& description, int mode)
{
    // Must come first: Update and Holds ask the run for its current collection.
    if (!m_run.InitSbornik(description, m_folder))
        return false;
    if (mode == LoadChoice::Update)
        return Update(description);
    // A mode other than Update or Append ends up as a replacement.
    return m_run.ImportSbornik(mode == LoadChoice::Append);
}

// Reads the positions until the first match. A base without the positions file counts as holding
// nothing.
bool SbornikLoad::Holds() const
{
    const QString path = StoredPath::resolve(m_folders.BaseFolder + QStringLiteral("ZEN/o_poz.dbf"));
    if (!QFileInfo::exists(path))
        return false;
    dbf::Table positions;
    positions.SetTableName(path);
    positions.Open();
    for (positions.First(); !positions.Eof(); positions.Next())
        if (m_run.IsCurrentSbornik(positions))
            return true;
    return false;
}

bool SbornikLoad::Update(const INI_SBORNIK& description)
{
    // Removed with its files when the method returns, after the guard inside the try has ended.
    const QTemporaryDir own; // the base's present version of the collection
    if (!own.isValid())
        return false;
    const QString ownFolder = own.path() + u'/';
    const QString correspondence = m_run.CorrespondenceFile();
    const bool exclude = m_run.ExcludeFields();
    bool ok = false;
    // The journal lies in the base folder, not in the export's folder it writes first.
    const dbf::JournalHomeScope home(StoredPath::resolve(m_folders.BaseFolder));
    try {
        TWriteGuard guard(QStringLiteral("Загрузка сборника ") + m_run.GetSbornikTitle());
        CcExport exported(m_folders, m_run.Sbornik(), ownFolder, QString(), nullptr);
        // Asked before the import: afterwards the folder's rows would answer yes as well. The
        // export also has to precede it, because the replacement removes the rows being saved.
        const bool held = Holds();
        if (held && !exported.Export())
            return false;
        // The export gives the code in two forms: this one names the section, the other one the
        // file.
        const INI_SBORNIK ownDescription{exported.GetSbornikCode(false), QString(), QString()};
        const QString ownIni =
            ownFolder + QStringLiteral("sbor_") + exported.GetSbornikCode(true) + QStringLiteral(".ini");
        if (!m_run.ImportSbornik(false))
            return false;
        if (held) {
            INI_SBORNIK d = ownDescription;
            if (!SbornikFolder::ReadDescription(ownIni, d))
                return false;
            // The base's own positions come back whole, resources unreplaced.
            m_run.SetCorrespondenceFile(QString());
            m_run.SetExcludeFields(false);
            const bool back = m_run.InitSbornik(d, ownFolder) && m_run.ImportSbornik(true);
            // Restored before the result is looked at, so a failed second pass also leaves the run
            // set for the next collection.
            m_run.SetCorrespondenceFile(correspondence);
            m_run.SetExcludeFields(exclude);
            m_run.SetExchangeDir(m_folder);
            if (!back)
                return false;
        }
        // The only commit: a return or exception before it undoes both passes together, so the
        // base is not left with the replacement alone.
        guard.Commit();
        ok = true;
    } catch (const dbf::BaseBusy& e) {
        ui::messageBox(e.Message(), QStringLiteral("Загрузка сборника"), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        ok = false;
    } catch (const std::exception&) {
        ok = false;
    }
    // Needed again for an exception thrown in the second pass, which jumps over the restoring
    // lines above. The returns inside the try happen either before the settings change or after
    // they are back.
    m_run.SetCorrespondenceFile(correspondence);
    m_run.SetExcludeFields(exclude);
    m_run.SetExchangeDir(m_folder);
    return ok;
}

SbornikLoad::Outcome SbornikLoad::LoadSelected(const INI_SBORNIK* selected, const LoadChoice& choice)
{
    if (!selected) {
        tell(QStringLiteral("Не выбран сборник"));
        return Outcome::NotStarted;
    }
    if (!CheckCorrespondence(choice))
        return Outcome::NotStarted;
    const QString shown = SbornikFolder::DisplayCode(selected->Code);
    if (!askYes(QStringLiteral("Вы хотите загрузить сборник ") + shown + u'?', QString()))
        return Outcome::NotStarted;
    SetStatus(QStringLiteral("Загрузка сборника ") + shown, QStringLiteral("1 из 1"));
    Prepare(choice);
    // Empties what earlier work left behind, so that the closing box speaks of this press only.
    // The questions all come before Prepare, so NotStarted leaves the run's settings as they were.
    m_run.TakeUnfilledNotes();
    const int writes = m_run.ReportWrites();
    const bool ok =
        Press(choice, QStringLiteral("Загрузка сборника ") + shown, [&] { return LoadOne(*selected, choice.mode); });
    SetStatus(ok ? QStringLiteral("Успешно") : QStringLiteral("Ошибка"), QString());
    if (ok)
        Close(QStringLiteral("Сборник был успешно загружен"),
              QStringLiteral("Сборник ") + shown + QStringLiteral(" был загружен"), writes);
    else
        FailedClose(QStringLiteral("Сборник не был загружен"), writes);
    SetStatus(QString(), QString());
    return ok ? Outcome::Loaded : Outcome::Failed;
}

SbornikLoad::Outcome SbornikLoad::LoadTicked(const std::vector<const INI_SBORNIK*>& ticked, const LoadChoice& choice,
                                             const QString& baseNbIni)
{
    // Reset before the first question, so Loaded() gives 0 after a press that did not start.
    m_loaded = 0;
    if (!askYes(QStringLiteral("Вы хотите загрузить все сборники?"), QString()))
        return Outcome::NotStarted;
    if (!CheckCorrespondence(choice))
        return Outcome::NotStarted;
    if (ticked.empty()) {
        tell(QStringLiteral("Нет выбранных сборников"));
        return Outcome::NotStarted;
    }
    if (!SbornikFolder::SameBaseSettings(baseNbIni, m_folder + QStringLiteral("/nb.ini"), [](const QString& text) {
            return askYes(text, QStringLiteral("Загрузка сборников"), true);
        }))
        return Outcome::NotStarted;
    Prepare(choice);
    m_run.TakeUnfilledNotes();
    const int writes = m_run.ReportWrites();
    const int n = int(ticked.size());
    const bool ok = Press(choice, QStringLiteral("Загрузка сборников"), [&] {
        for (const INI_SBORNIK* d : ticked) {
            SetStatus(QStringLiteral("Загрузка сборника ") + SbornikFolder::DisplayCode(d->Code),
                      QString::number(m_loaded + 1) + QStringLiteral(" из ") + QString::number(n));
            // The counter grows only after a success, hence the + 1 in the status text above. The
            // first failure ends the loop.
            if (!LoadOne(*d, choice.mode))
                return false;
            ++m_loaded;
        }
        return true;
    });
    // If the third of 5 fails, the counter stands at 2. Without the trees those two stay and the
    // box says "2 из 5"; with them the shared guard has undone both, so the count must be 0.
    if (!ok && WithContents(choice))
        m_loaded = 0; // the press loads all or nothing
    SetStatus(ok ? QStringLiteral("Успешно") : QStringLiteral("Ошибка"), QString());
    const QString count = QStringLiteral("Загружено сборников: ") + QString::number(m_loaded) + QStringLiteral(" из ") +
                          QString::number(n);
    if (ok)
        Close(QStringLiteral("Все сборники были успешно загружены"), count, writes);
    else if (m_loaded == 0)
        FailedClose(QStringLiteral("Сборники не были загружены"), writes);
    else
        FailedClose(QStringLiteral("Сборники не были загружены\n") + count, writes);
    SetStatus(QString(), QString());
    return ok ? Outcome::Loaded : Outcome::Failed;
}

} // namespace ImpEx
