#include "core/WOpred.h"

#include "core/OpenBase.h"
#include "core/TaskModalBox.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"

namespace {

constexpr int kMaxComponents = 32000;

} // namespace

QByteArray WOpred::Letter(int number)
{
    return QByteArray(1, char(0x81 + number));
}

int WOpred::Number(QByteArrayView letter)
{
    if (letter.isEmpty())
        return -1;
    const QByteArray windows = CodePage::toAnsi(CodePage::fromOem(letter.first(1)));
    return windows.isEmpty() ? -1 : (quint8(windows.at(0)) + 63) % 256;
}

WOpred::WOpred() : Description(QStringLiteral("WOpred: Получение списка определителей"))
{
    Clear();
}

WOpred::~WOpred()
{
    Clear();
}

bool WOpred::Load(const QString& baseFolder)
{
    OpenBase base;
    base.SetFolders(baseFolder, baseFolder);
    return Load(base);
}

bool WOpred::Load(const OpenBase& base)
{
    if (!OpenBase::OpenFile(Table, base.FileBaseFirst(schema::TableId::Opred).str(), {}))
        return false;
    return ReadTable();
}

bool WOpred::ReadTable()
{
    if (!Table || !Table->Active()) {
        showTaskModalBox(QStringLiteral("Таблица с определителями не открыта!"), Description);
        return false;
    }
    Kod.clear();
    Naim.clear();
    Components.clear();
    try {
        dbf::Field& code = Table->FieldByName("OPR");
        dbf::Field& name = Table->FieldByName("NAIM");
        QList<dbf::Field*> parts;
        for (int j = 0; j < kMaxComponents; ++j) {
            dbf::Field* f = Table->FindField(QStringLiteral("O%1").arg(j));
            if (!f)
                break;
            parts.append(f);
        }
        for (Table->First(); !Table->Eof(); Table->Next()) {
            Kod.append(code.AsText());
            Naim.append(name.AsText());
            QStringList& row = Components.emplace_back();
            for (const dbf::Field* f : parts) {
                const QString value = f->AsText();
                row.append(value.isEmpty() ? QStringLiteral(" ") : value);
            }
        }
    } catch (const dbf::DbfError& e) {
        showTaskModalBox(e.Message(), Description);
        return false;
    }
    return true;
}

void WOpred::Close()
{
    WDbfFile().Close(Table);
}

void WOpred::Clear()
{
    Close();
    Kod.clear();
    Naim.clear();
    Components.clear();
}
