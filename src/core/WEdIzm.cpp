#include "core/WEdIzm.h"

#include "core/TaskModalBox.h"
#include "core/WDirFile.h"
#include "core/WNormBaseInfo.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"

#include <QFileInfo>

namespace {

const QByteArray kNoUnit = QByteArrayLiteral("!");

bool exists(const QString& path)
{
    return QFileInfo::exists(StoredPath::resolve(path));
}

// Runs a key search with `tag` active and the previous active index restored.
template <typename F> auto withIndex(dbf::Table& table, const QString& tag, F search)
{
    const QString previous = table.IndexName();
    struct Restore {
        dbf::Table& table;
        const QString& previous;
        ~Restore()
        {
            try {
                table.SetIndexName(previous);
            } catch (const dbf::DbfError&) {
            }
        }
    } restore{table, previous};
    table.SetIndexName(tag);
    return search();
}

} // namespace

WEdIzm::WEdIzm(const QString& baseType, const QString& baseFolder, const QString& dictionariesFolder)
    : Description(QStringLiteral("Класс для работы с единицами измерения")), BaseType(baseType), BaseFolder(baseFolder),
      DictionariesFolder(dictionariesFolder)
{
}

QString WEdIzm::tableName() const
{
    return WNormBaseInfo::IsMtsn(BaseType) ? QStringLiteral("Ei2.dbf") : QStringLiteral("Ei1.dbf");
}

QString WEdIzm::GetFileName() const
{
    const QString own = WString::AddBackslash(BaseFolder) + tableName();
    if (exists(own))
        return own;
    return WString::AddBackslash(DictionariesFolder) + QStringLiteral("DOP\\") + tableName();
}

bool WEdIzm::CopyFromDop() const
{
    const QString target = WString::AddBackslash(BaseFolder) + tableName();
    if (exists(target))
        return true;
    const QString source = WString::AddBackslash(DictionariesFolder) + QStringLiteral("DOP\\") + tableName();
    WDirFile files;
    if (!files.CopyFile(source, target)) {
        showTaskModalBox(QStringLiteral("Ошибка при копировании файла: ") + source + QStringLiteral(" в ") + target +
                             QStringLiteral("!"),
                         Description, ui::MsgIcon::Error);
        return false;
    }
    const QString mdx = target.left(target.size() - 4) + QStringLiteral(".mdx");
    if (exists(mdx))
        files.DeleteFile(mdx);
    return true;
}

QString WEdIzm::GetEdIzmName(dbf::Table* units, const QByteArray& code)
{
    if (code == kNoUnit || !units || !units->Active())
        return QString();
    try {
        return withIndex(*units, QStringLiteral("KEI_IND"), [&] {
            if (!units->FindKey({code}))
                return QString();
            if (dbf::Field* w = units->FindField("ED_IZ_W"))
                return w->AsText(dbf::TextCodec::Ansi);
            return units->FieldByName("ED_IZ").AsText(dbf::TextCodec::Oem);
        });
    } catch (const dbf::DbfError&) {
        return QString();
    }
}

QByteArray WEdIzm::GetEdIzmKod(dbf::Table* units, const QString& name)
{
    if (!units || !units->Active())
        return kNoUnit;
    try {
        return withIndex(*units, QStringLiteral("ED_IZ_IND"), [&] {
            const bool windows = units->FindField("ED_IZ_W") != nullptr;
            const QByteArray key = windows ? CodePage::toAnsi(name) : CodePage::toOem(name);
            if (!units->FindKey({key}))
                return kNoUnit;
            return units->FieldByName("KEI").AsString();
        });
    } catch (const dbf::DbfError&) {
        return kNoUnit;
    }
}
