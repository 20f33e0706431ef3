/*
 * Keeps one table of the base open and remembers its path, so that the table can be closed for a
 * while and opened again without naming the base. A successful Open sets the path, SetActive
 * relies on it, and Close forgets it.
 */
#include "editor/WResursDeltaK.h"

#include "core/base/StoredPath.h"
#include "core/TCommonDLL.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QList<WDbfFile::IndexDefinition>& definitions()
{
    static const QList<WDbfFile::IndexDefinition> defs = {
        {QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"), QStringLiteral("TIP")},
        {QStringLiteral("TSTP_R_IND"), QStringLiteral("TIP+SBOR+TABL+POZ+TIP_R+SBOR_R+TABL_R+POZ_R"),
         QStringLiteral("TIP")}};
    return defs;
}

} // namespace

WResursDeltaK::WResursDeltaK() : Description(QStringLiteral("Класс WResursDeltaK")) {}

WResursDeltaK::~WResursDeltaK()
{
    Close();
}

bool WResursDeltaK::Open(const QString& baseFolder, const QString& templateFolder)
{
    Close();
    WDbfFile dbf;
    dbf.Description = Description;
    const QString path = StoredPath::resolve(StoredPath::withSlash(StoredPath::resolve(baseFolder)) +
                                             QStringLiteral("UKRUP/ResDeltK.dbf"));
    if (!QFileInfo(path).isFile()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QString templ = StoredPath::withSlash(TCommonDLL::ProgramDir()) + templateFolder +
                              QStringLiteral("/Shablon/Ukrup/ResDeltK.dbf");
        // A failed copy leaves the path empty, because Close has already cleared it.
        if (!dbf.CopyFromTemplate(templ, path, 1))
            return false;
    }
    if (!dbf.OpenEx(Table, path, 1, true, definitions(), QStringLiteral("TSTP_IND")))
        return false;
    // Stored only after the table has opened, so SetActive(true) does nothing after a failed Open.
    m_path = path;
    return true;
}

void WResursDeltaK::Close()
{
    WDbfFile().Close(Table);
    m_path.clear();
}

void WResursDeltaK::SetActive(bool active)
{
    if (!active) {
        // The path stays set here, unlike in Close; without it the table could not be opened
        // again.
        WDbfFile().Close(Table);
        return;
    }
    if (!m_path.isEmpty() && !Table)
        WDbfFile().OpenEx(Table, m_path, 0, true, definitions(), QStringLiteral("TSTP_IND"));
}
