#include "core/WInstall.h"

#include "core/TCommonDLL.h"
#include "core/TaskModalBox.h"
#include "platform/base/StoredPath.h"

#include <QFileInfo>

WInstall::WInstall() : Description(QStringLiteral("WInstall: Класс для работы с файлом instal.dbf"))
{
    Open();
}

WInstall::~WInstall()
{
    Close();
}

QString WInstall::InstallRoot(const QString& programDir)
{
    const auto isSeparator = [](QChar c) { return c == u'\\' || c == u'/'; };
    // The text up to and including the last separator before its final character.
    for (qsizetype i = programDir.size() - 2; i >= 0; --i) {
        if (isSeparator(programDir[i]))
            return programDir.left(i + 1);
    }
    return QString();
}

QString WInstall::FileName()
{
    return InstallRoot(StoredPath::withSlash(TCommonDLL::ProgramDir())) + QStringLiteral("SM_R/instal.dbf");
}

bool WInstall::Open()
{
    const QString path = FileName();
    if (!QFileInfo::exists(StoredPath::resolve(path))) {
        showTaskModalBox(QStringLiteral("Не найден файл: ") + path + QStringLiteral("!"), Description);
        return false;
    }
    WDbfFile dbf;
    return dbf.OpenEx(Table, path, 1, true,
                      {{QStringLiteral("NAIM_IND"), QStringLiteral("NAIM"), QStringLiteral("NAIM")}},
                      QStringLiteral("NAIM_IND"));
}

void WInstall::Close()
{
    WDbfFile().Close(Table);
}

void WInstall::ChangeDrive(const QString& root)
{
    if (!Table || !Table->Active())
        return;
    WDbfFile dbf;
    for (const char* kind : {"a", "d", "n", "i", "b"}) {
        if (dbf.Filter(Table.get(), QByteArray("VID = '") + kind + "'") == 0)
            continue;
        for (Table->First(); !Table->Eof(); Table->Next()) {
            dbf::Field& dir = Table->FieldByName("DIR");
            const QString old = dir.AsText();
            if (old.size() < 2 || old[1] != u':')
                continue;
            Table->Edit();
            dir.SetAsText(root + old.mid(2));
            Table->Post();
        }
    }
}
