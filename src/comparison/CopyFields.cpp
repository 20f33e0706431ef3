#include "comparison/CopyFields.h"

#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <QFileInfo>

namespace {

QString upperTrimmedRight(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n).toUpper();
}

bool regionField(const QString& name)
{
    return RegionSuffix(name, u'R') == 4 || RegionSuffix(name, u'X') == 4;
}

} // namespace

const QString TForm1CopyFields::kCaption = QStringLiteral("Копирование значений полей");

int RegionSuffix(const QString& name, QChar letter)
{
    if (name.size() <= 4)
        return 0;
    const QStringView tail = QStringView(name).right(4);
    return tail.at(0) == u'_' && tail.at(1) == letter && tail.at(2).isDigit() && tail.at(3).isDigit() ? 4 : 0;
}

QList<int> MarkIdenticalFields(const QString& source, const QStringList& items)
{
    const QString s = upperTrimmedRight(source);
    QList<int> ticked;
    if (regionField(s)) {
        const QString stem = s.left(s.size() - 4);
        for (int i = 0; i < items.size(); ++i) {
            const QString item = upperTrimmedRight(items[i]);
            if (regionField(item) && item.left(item.size() - 4) == stem)
                ticked << i;
        }
        return ticked;
    }
    for (int i = 0; i < items.size(); ++i)
        if (upperTrimmedRight(items[i]) == s)
            return {i};
    return ticked;
}

bool TableFields(const QString& path, QStringList& names, QList<int>& widths)
{
    names.clear();
    widths.clear();
    if (!QFileInfo::exists(path))
        return false;
    try {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (int i = 0; i < t.FieldCount(); ++i) {
            names << t.Fields(i)->FieldName();
            widths << t.Fields(i)->Size();
        }
        t.Close();
        return true;
    } catch (const dbf::DbfError& e) {
        ui::messageBox(e.Message(), ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Error);
        return false;
    }
}

bool TForm1CopyFields::CopyFieldValues(const QString& path, const QString& source, const QStringList& targets)
{
    const TCommonDLL* dll = PartOf<MainWindowState>(m_form).CommonDll.get();
    if (!dll)
        return false;
    return RunCommand(m_form, kCaption, [&] {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        dbf::Field& from = t.FieldByName(source);
        QList<dbf::Field*> to;
        for (const QString& name : targets)
            to << &t.FieldByName(name);
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray text = dll->SetDlina(from.AsString(), from.Size());
            t.Edit();
            for (dbf::Field* f : to)
                f->SetAsString(dll->SetDlina(text, f->Size()));
            t.Post();
        }
        t.Close();
    });
}
