/*
 * Reads the price types of a base from its table into a list of code and name pairs. Both forms of
 * Load end in ReadTable, which needs an open table and walks it from the first record to the last.
 * Its failures are shown in a box and returned as false.
 */
#include "core/WTipCena.h"

#include "core/OpenBase.h"
#include "core/TaskModalBox.h"
#include "core/WString.h"
#include "platform/dbf/DbfError.h"

WTipCena::WTipCena() : Description(QStringLiteral("Получение типа цены"))
{
    Clear();
}

WTipCena::~WTipCena()
{
    Clear();
}

bool WTipCena::Load(const QString& baseFolder)
{
    OpenBase base;
    base.SetFolders(baseFolder, baseFolder);
    return Load(base);
}

bool WTipCena::Load(const OpenBase& base)
{
    if (!OpenBase::OpenFile(Table, base.FileBaseFirst(schema::TableId::TipRes).str(), {}))
        return false;
    return ReadTable();
}

bool WTipCena::ReadTable()
{
    if (!Table || !Table->Active()) {
        showTaskModalBox(QStringLiteral("Таблица с типами цен не открыта!"), Description);
        return false;
    }
    // Emptied before the fields are looked up, so after a DbfError the list holds only the records
    // read before it, perhaps none.
    TipCena.clear();
    try {
        dbf::Field& code = Table->FieldByName("TIP_CENA");
        dbf::Field& name = Table->FieldByName("NAIM");
        for (Table->First(); !Table->Eof(); Table->Next())
            TipCena.append({code.AsString().trimmed(), name.AsString().trimmed()});
    } catch (const dbf::DbfError& e) {
        showTaskModalBox(e.Message(), Description);
        return false;
    }
    return true;
}

void WTipCena::Close()
{
    WDbfFile().Close(Table);
}

void WTipCena::Clear()
{
    Close();
    TipCena.clear();
}
