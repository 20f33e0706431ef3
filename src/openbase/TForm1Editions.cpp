/*
 * Keeps the table of editions of a base: opens or creates it, adds and finds rows, edits their
 * notes and counts the positions that carry an edition. An edition number is handled in its packed
 * form and compared byte for byte, so a number typed by the user has to go through PackFieldText
 * before it can match. The table has to be opened through OpenVerRed, or otherwise on the same
 * index, before SelectEdition searches it by key.
 */
#include "openbase/TForm1Editions.h"

#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/TaskModalBox.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

#include <QFile>
#include <QFileInfo>

QString TForm1Editions::TemplatePath()
{
    return OpenBase::TemplateFile(schema::TableId::VerRed).str();
}

TForm1Editions::Opened TForm1Editions::OpenVerRed(const QString& baseFolder, WDbfFile::TablePtr& table,
                                                  const QString& caption)
{
    const QString path = NativePath::fromStored(baseFolder).file(u"VerRed.dbf").str();
    if (!QFileInfo::exists(path)) {
        const QString templ = TemplatePath();
        if (templ.isEmpty() || !QFileInfo::exists(templ)) {
            showTaskModalBox(QStringLiteral("Файл с шаблоном для версионности расценок не найден:\n") + templ, caption,
                             ui::MsgIcon::Warning);
            return Opened::NoTemplate;
        }
        if (!WDbfFile().CopyFromTemplate(templ, path, 1))
            return Opened::Failed;
    }
    OpenBase::Options options;
    // SelectEdition's FindKey looks up RED through this index.
    options.index = QStringLiteral("RED_IND");
    return OpenBase::OpenFile(table, path, options) ? Opened::Yes : Opened::Failed;
}

// A field of width 4 takes 8 characters, which pack into 4 bytes. The fixed length matters because
// the stored numbers are compared without trimming.
QByteArray TForm1Editions::PackFieldText(const TCommonDLL& dll, const QString& text, int width)
{
    return ::PackFieldText(dll, text, 2 * width).left(width);
}

QString TForm1Editions::UnpackFieldText(const TCommonDLL& dll, const QByteArray& packed)
{
    // Each byte holds two characters, so 4 bytes are unpacked to at most 8. A number that cannot
    // be unpacked is shown as empty text.
    try {
        return CodePage::fromOem(dll.Upacks_r(packed, 2 * int(packed.size()))).trimmed();
    } catch (const ECommonDll&) {
        return {};
    }
}

QString TForm1Editions::DateText(QByteArrayView stored)
{
    const QByteArray d = stored.toByteArray().trimmed();
    if (d.isEmpty())
        return {};
    // Text of another length is shown as stored, since it cannot be cut into year, month and day.
    // "20240305" becomes "05-03-2024".
    if (d.size() != 8)
        return QString::fromLatin1(d);
    return QString::fromLatin1(d.mid(6, 2) + '-' + d.mid(4, 2) + '-' + d.left(4));
}

bool TForm1Editions::AddEdition(dbf::Table& table, const TCommonDLL& dll, const QString& number, const QDate& today)
{
    if (number.isEmpty())
        return false;
    dbf::Field& red = table.FieldByName("RED");
    // Packing comes before Append, so a failure here leaves no half-made row to cancel.
    const QByteArray packed = PackFieldText(dll, number, red.Def().width);
    table.Append();
    try {
        red.SetAsString(packed);
        table.FieldByName("DATE").SetAsString(QStringLiteral("%1%2%3")
                                                  .arg(today.year(), 4, 10, QLatin1Char('0'))
                                                  .arg(today.month(), 2, 10, QLatin1Char('0'))
                                                  .arg(today.day(), 2, 10, QLatin1Char('0'))
                                                  .toLatin1());
        table.Post();
    } catch (...) {
        // The appended row is dropped before the exception goes on, so the table does not stay in
        // its insert state for the caller.
        table.Cancel();
        throw;
    }
    return true;
}

bool TForm1Editions::SetMemo(dbf::Table& table, const char* field, const QString& text)
{
    dbf::Field* f = table.FindField(field);
    if (!f || table.Eof())
        return false;
    // Line breaks inside the text are removed without a blank in their place: "a", a line break
    // and "b" become "ab".
    QString line = text.trimmed();
    line.remove(u'\r');
    line.remove(u'\n');
    // Cut in the stored form: a field is as wide as its bytes.
    const QByteArray stored = CodePage::toOem(line).left(f->Def().width);
    // An unchanged note counts as success but is not written, so the file is not touched.
    if (f->Bytes().toByteArray().trimmed() == stored.trimmed())
        return true;
    table.Edit();
    try {
        f->SetAsString(stored);
        table.Post();
    } catch (...) {
        table.Cancel();
        throw;
    }
    return true;
}

bool TForm1Editions::SelectEdition(dbf::Table& table, const QByteArray& red, const QString& rayon)
{
    if (dbf::Field* rayonField = table.FindField("RAYON"); rayonField && !rayon.trimmed().isEmpty()) {
        // The scan moves the current row, so the place is kept and restored when no row fits.
        // Region codes are compared trimmed, edition numbers exactly.
        const dbf::Bookmark here = table.GetBookmark();
        const QByteArray code = CodePage::toOem(rayon);
        dbf::Field& redField = table.FieldByName("RED");
        for (table.First(); !table.Eof(); table.Next())
            if (rayonField->Bytes().toByteArray().trimmed() == code.trimmed() && redField.Bytes() == red)
                return true;
        if (!here.isNull())
            table.GotoBookmark(here);
    }
    return table.FindKey({red});
}

qint64 TForm1Editions::CountNorms(const QString& baseFolder, const QByteArray& red, const QByteArray& baseRowLetter)
{
    WDbfFile::TablePtr positions;
    const QString path = NativePath::fromStored(baseFolder).file(u"ZEN/o_poz.dbf").str();
    if (!WDbfFile().Open(positions, path, 1))
        return -1;
    qint64 count = 0;
    try {
        const dbf::Field& rost = positions->FieldByName("ROST");
        const dbf::Field* redField = positions->FindField("RED");
        // Without a RED field no position can carry an edition, so the count stays 0; -1 is kept
        // for a table that cannot be opened or read.
        if (redField)
            for (positions->First(); !positions->Eof(); positions->Next())
                if (rost.Bytes() == baseRowLetter && redField->Bytes() == red)
                    ++count;
    } catch (const dbf::DbfError&) {
        count = -1;
    }
    WDbfFile().Close(positions);
    return count;
}
