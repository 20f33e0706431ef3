#pragma once
// While a load runs the base is closed: the journal of every file it writes
// (the dictionaries' units table too) lies in the base folder, where the next
// opening of the base finds it, and the load holds the base against the
// commands of other programs.

#include "core/OpenBase.h"
#include "platform/dbf/ChangeJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace ImpEx::importfields {

inline QString canonical(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : c;
}

class JournalInBase {
public:
    JournalInBase(const QString& base, const QString& units) : m_home(base)
    {
        const QString b = canonical(base), u = QFileInfo(canonical(units)).absolutePath();
        dbf::setJournalHomeProvider([b, u](const QString& path) {
            return inside(path, b) || inside(path, u) ? b : OpenBase::JournalHome(path);
        });
    }
    ~JournalInBase() { dbf::setJournalHomeProvider(&OpenBase::JournalHome); }
    JournalInBase(const JournalInBase&) = delete;
    JournalInBase& operator=(const JournalInBase&) = delete;

private:
    dbf::JournalHomeScope m_home; // the load holds the base against other programs' commands
    static bool inside(const QString& path, const QString& folder)
    {
        return !folder.isEmpty() && path.startsWith(folder + u'/');
    }
};

} // namespace ImpEx::importfields
