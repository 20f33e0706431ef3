/*
 * Reads the field layout of a table and copies one field's text into other fields of each record.
 * The copying runs inside RunCommand, so that its edits form one undo step.
 */
#include "comparison/CopyFields.h"

#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <QFileInfo>

const QString TForm1CopyFields::kCaption = QStringLiteral("Копирование значений полей");

bool TableFields(const QString& path, QStringList& names, QList<int>& widths)
{
    // Emptied before the file is looked for, so a missing file leaves no names of an earlier table
    // behind.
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
        // The fields are looked up once, ahead of the loop, and their addresses serve for each
        // record while the table is open.
        for (const QString& name : targets)
            to << &t.FieldByName(name);
        for (t.First(); !t.Eof(); t.Next()) {
            // The source text is taken before Edit and fitted to its own width first, then
            // separately to the width of each target, so one target's width doesn't affect the
            // next.
            const QByteArray text = dll->SetDlina(from.AsString(), from.Size());
            t.Edit();
            for (dbf::Field* f : to)
                f->SetAsString(dll->SetDlina(text, f->Size()));
            t.Post();
        }
        t.Close();
    });
}
