#include "core/WMTSN_Indexes.h"

#include "core/NumberText.h"
#include "core/OpenBase.h"
#include "core/TaskModalBox.h"
#include "core/WString.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"

#include <QFileInfo>

namespace {

// "%4.4d%2.2d" of the year and the month, each text read as an integer.
QString periodKey(const QString& year, const QString& month)
{
    return QString::asprintf("%4.4d%2.2d", int(NumberText::readIntPrefix(QStringView(year))),
                             int(NumberText::readIntPrefix(QStringView(month))));
}

} // namespace

WMTSN_Indexes::WMTSN_Indexes() : Description(QStringLiteral("Индексы для МТСН"))
{
    Clear();
}

WMTSN_Indexes::~WMTSN_Indexes()
{
    Clear();
}

bool WMTSN_Indexes::Open(const QString& baseFolder)
{
    OpenBase base;
    base.SetFolders(baseFolder, baseFolder);
    // The message names the file the way the folder was given.
    return openList(base, WString::AddBackslash(baseFolder) + QStringLiteral("Ind\\Npz_gm.dbf"));
}

bool WMTSN_Indexes::Open(const OpenBase& base)
{
    return openList(base, base.File(schema::TableId::NpzGm).str());
}

bool WMTSN_Indexes::openList(const OpenBase& base, const QString& shownPath)
{
    const QString path = base.File(schema::TableId::NpzGm).str();
    if (!QFileInfo::exists(path)) {
        showTaskModalBox(QStringLiteral("Файл:") + shownPath + QStringLiteral("\nс перечнем индексов не найден!"),
                         Description);
        return false;
    }
    return OpenBase::OpenFile(Table, path, {});
}

void WMTSN_Indexes::Close()
{
    WDbfFile().Close(Table);
}

bool WMTSN_Indexes::Load(const QString& baseFolder)
{
    BaseFolder = baseFolder;
    return Open(baseFolder) && readList();
}

bool WMTSN_Indexes::Load(const OpenBase& base)
{
    BaseFolder = base.BaseFolder().str();
    return Open(base) && readList();
}

bool WMTSN_Indexes::readList()
{
    ListInd.clear();
    try {
        const auto text = [this](const char* field) { return Table->FieldByName(field).AsText().trimmed(); };
        for (Table->First(); !Table->Eof(); Table->Next())
            ListInd.append({text("GOD_OT"), text("MES_OT"), text("GOD_DO"), text("MES_DO"), text("I_FILE"), text("H15"),
                            text("H16")});
    } catch (const dbf::DbfError& e) {
        showTaskModalBox(e.Message(), Description);
        Close();
        return false;
    }
    Close();
    return true;
}

int WMTSN_Indexes::FindPeriod(const QString& month, const QString& year, long double& h15, long double& h16,
                              QString& file, int* firstMonth, int* firstYear) const
{
    if (BaseFolder.isEmpty())
        showTaskModalBox(QStringLiteral("Список с индексами не инициализирован!"), Description);

    const QString key = periodKey(year, month);
    for (int i = 0; i < ListInd.size(); ++i) {
        const ListInd1& p = ListInd[i];
        if (!(periodKey(p.GOD_OT, p.MES_OT) <= key && periodKey(p.GOD_DO, p.MES_DO) >= key))
            continue;
        // The name comes from the table: it must stay inside Ind\.
        const auto table = StoredPath::resolveInside(WString::AddBackslash(BaseFolder) + QStringLiteral("Ind"),
                                                     p.I_FILE + QStringLiteral(".dbf"));
        if (!table || !QFileInfo(*table).isFile())
            break;
        h15 = WString::StrToFloat(p.H15);
        h16 = WString::StrToFloat(p.H16);
        file = p.I_FILE;
        if (firstMonth && firstYear) {
            *firstMonth = int(NumberText::readIntPrefix(QStringView(p.MES_OT)));
            *firstYear = int(NumberText::readIntPrefix(QStringView(p.GOD_OT)));
        }
        return i;
    }
    h15 = 0;
    h16 = 0;
    file.clear();
    if (firstMonth && firstYear) {
        *firstMonth = 1;
        *firstYear = 1998;
    }
    return -1;
}

void WMTSN_Indexes::Clear()
{
    Close();
    ListInd.clear();
}
