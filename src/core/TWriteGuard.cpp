/*
 * Runs a command's table writes under dbf::WriteGuard and undoes in-memory change counters
 * together with the tables. The outermost guard registers its list of undo actions in a
 * thread-local pointer, and CountChange adds to that list from however deep in the command it is
 * called. On failure the tables are rolled back first, then the actions run, and only then is a
 * box shown. Joined guards leave the list and the rollback to the outermost one.
 */
#include "core/TWriteGuard.h"

#include "core/TaskModalBox.h"
#include "core/WDbfFile.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfError.h"

#include <optional>

namespace {

// What the outermost guard of this thread undoes besides the tables when it
// rolls back; null outside a guard.
thread_local std::vector<std::function<void()>>* t_onRollback = nullptr;

// Makes `list` the outermost guard's list while it lives (a joined guard
// passes null and leaves the outer list in place).
class RollbackActions {
public:
    explicit RollbackActions(std::vector<std::function<void()>>* list) : m_list(list)
    {
        if (m_list)
            t_onRollback = m_list;
    }
    ~RollbackActions()
    {
        if (m_list)
            t_onRollback = nullptr;
    }
    RollbackActions(const RollbackActions&) = delete;
    RollbackActions& operator=(const RollbackActions&) = delete;

private:
    std::vector<std::function<void()>>* m_list;
};

// The last change is undone first; clearing the list keeps a second call from undoing anything
// twice.
void runBackwards(std::vector<std::function<void()>>& actions)
{
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
        (*it)();
    actions.clear();
}

} // namespace

// The guard is built from m_caption because the parameter has already been moved from; this relies
// on m_caption being declared before m_guard.
TWriteGuard::TWriteGuard(QString caption) : m_caption(std::move(caption)), m_guard(m_caption)
{
    if (!m_guard.joined())
        t_onRollback = &m_onRollback;
}

TWriteGuard::~TWriteGuard()
{
    if (m_guard.joined())
        return; // dbf::WriteGuard marks the span failed
    t_onRollback = nullptr;
    const QStringList failed = m_guard.rollback();
    // After Commit the list is empty, so committed counts stay raised.
    runBackwards(m_onRollback);
    if (!failed.isEmpty())
        showTaskModalBox(FailureText(QString(), failed), m_caption, ui::MsgIcon::Error);
}

void TWriteGuard::Commit()
{
    // This comes before the list is dropped: if commit throws, the actions are still there for the
    // destructor to run.
    m_guard.commit();
    if (!m_guard.joined()) {
        t_onRollback = nullptr;
        m_onRollback.clear();
    }
}

void TWriteGuard::CountChange(int32_t& counter)
{
    ++counter;
    // The action holds a reference, so the counter must outlive the outermost guard. Outside a
    // guard the raise is final.
    if (t_onRollback)
        t_onRollback->push_back([&counter] { --counter; });
}

QString TWriteGuard::FailureText(const QString& failure, const QStringList& notRestored)
{
    QString text = failure;
    if (!notRestored.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += QStringLiteral("Не удалось вернуть прежнее содержимое таблиц:\n") + notRestored.join(u'\n');
    }
    return text;
}

bool TWriteGuard::Run(const QString& caption, const std::function<void()>& save, const QString& note)
{
    return Run(caption, caption, save, note);
}

bool TWriteGuard::Run(const QString& caption, const QString& noticeCaption, const std::function<void()>& save,
                      const QString& note)
{
    // The optional lets a busy base be caught apart from failures of save, while the guard itself
    // lives on past the try block.
    std::optional<dbf::WriteGuard> opened;
    try {
        opened.emplace(noticeCaption);
    } catch (const dbf::BaseBusy& e) {
        showTaskModalBox(e.Message(), caption, ui::MsgIcon::Warning);
        return false;
    }
    dbf::WriteGuard& guard = *opened;
    std::vector<std::function<void()>> onRollback;
    // Declared after onRollback, so it is destroyed first and the thread's pointer never outlasts
    // the list.
    const RollbackActions actions(guard.joined() ? nullptr : &onRollback);
    QString failure;
    try {
        save();
        // Inside the try block, so that a failing commit is rolled back and reported like a
        // failing save.
        guard.commit();
        return true;
    } catch (const EAbort&) {
        // A joined guard must not swallow the exception, or the outer command would go on and
        // commit half of its work.
        if (guard.joined())
            throw;
        guard.rollback();
        runBackwards(onRollback);
        return false;
    } catch (const dbf::DbfError& e) {
        if (guard.joined())
            throw;
        failure = WDbfFile::FailureText(e);
    } catch (const ELocException& e) {
        if (guard.joined())
            throw;
        failure = e.Message();
    } catch (const std::exception& e) {
        if (guard.joined())
            throw;
        failure = QString::fromUtf8(e.what());
    }
    const QStringList failed = guard.rollback();
    runBackwards(onRollback);
    QString text = FailureText(failure, failed);
    if (!note.isEmpty())
        text += QStringLiteral("\n\n") + note;
    showTaskModalBox(text, caption, ui::MsgIcon::Error);
    return false;
}
