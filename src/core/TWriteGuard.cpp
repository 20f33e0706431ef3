#include "core/TWriteGuard.h"

#include "platform/base/Exceptions.h"
#include "core/TaskModalBox.h"
#include "core/WDbfFile.h"
#include "platform/dbf/DbfError.h"

TWriteGuard::TWriteGuard(QString caption) : m_caption(std::move(caption)) {}

TWriteGuard::~TWriteGuard()
{
    if (m_guard.joined())
        return;  // dbf::WriteGuard marks the span failed
    const QStringList failed = m_guard.rollback();
    if (!failed.isEmpty())
        showTaskModalBox(FailureText(QString(), failed), m_caption, ui::MsgIcon::Error);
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
    dbf::WriteGuard guard;
    QString failure;
    try {
        save();
        guard.commit();
        return true;
    } catch (const EAbort&) {
        if (guard.joined())
            throw;
        guard.rollback();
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
    QString text = FailureText(failure, failed);
    if (!note.isEmpty())
        text += QStringLiteral("\n\n") + note;
    showTaskModalBox(text, caption, ui::MsgIcon::Error);
    return false;
}
