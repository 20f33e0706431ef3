/*
 * Opens the replacement table of a base folder, copying it from the program's template when the
 * folder has none, and closes it again before another opening and on destruction.
 */
#include "bases/WZamenaResurs.h"

#include "core/base/StoredPath.h"
#include "core/TCommonDLL.h"

#include <QFileInfo>

WZamenaResurs::WZamenaResurs() : Description(QStringLiteral("Класс WZamenaResurs")) {}

WZamenaResurs::~WZamenaResurs()
{
    Close();
}

bool WZamenaResurs::Open(const QString& baseFolder)
{
    // Closing first lets Open be called again for another base, and means a failed copy leaves no
    // table of the previous base open.
    Close();
    WDbfFile dbf;
    dbf.Description = Description;
    const QString path = StoredPath::withSlash(StoredPath::resolve(baseFolder)) + QStringLiteral("ZEN/r_zamena.dbf");
    if (!QFileInfo::exists(StoredPath::resolve(path))) {
        const QString templ =
            StoredPath::withSlash(TCommonDLL::ProgramDir()) + QStringLiteral("Kalmora/Shablon/Resurs/r_zamena.dbf");
        if (!dbf.CopyFromTemplate(templ, path, 1))
            return false;
    }
    return dbf.OpenEx(
        Table, path, 1, true,
        {{QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"), QStringLiteral("TIP")},
         {QStringLiteral("TSTPIP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ+ID+PORYADOK"), QStringLiteral("TIP")}},
        QStringLiteral("TSTP_IND"));
}

void WZamenaResurs::Close()
{
    WDbfFile().Close(Table);
}

void WZamenaResurs::SetUserInfo(const QString& userName, const QString& email)
{
    m_userName = userName;
    m_email = email;
}
