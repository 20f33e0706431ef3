/*
 * Compares the resource codes printed in documents with the positions of the open base, and writes
 * the positions that no document mentions into a workbook. Run drives it: each document is loaded
 * by ReadDocument and its codes gathered by ReadTables, then MissingResources walks the positions
 * table and FillWorkbook lays out the rows. The codes of all documents must be gathered before the
 * base is walked, because one document that has a code is enough. Failures reach the user as
 * message boxes, and the status shows how far the run has come.
 */
#include "checks/ResursDocCheck.h"

#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "checks/DocToRtf.h"
#include "core/Commutils.h"
#include "core/WDbfFile.h"
#include "core/WEdIzm.h"
#include "domain/PositionKey.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MessageService.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookFile.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <exception>

namespace resursdoc {

namespace {

// The conversion of one .doc may take this long.
constexpr int kDocTimeLimitMs = 120'000;

void warn(const QString& text, const QString& caption)
{
    ui::messageBox(text, caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

void cannotOpen(const QString& path)
{
    ui::messageBox(QStringLiteral(" Документ ") + QDir::toNativeSeparators(path) +
                       QStringLiteral("\r\nне доступен, возможно он содержит ошибки\r\n"),
                   QString(), ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
}

// The first cell of a table as the kind compares it with the first-cell field.
QString firstCellOf(const QString& text, Kind kind)
{
    // Materials keep the line breaks and non-breaking spaces inside the cell, so the first-cell
    // text has to contain them too.
    if (kind == Kind::Materials)
        return ResursDocCells::TrimCellText(text);
    QString s = ResursDocCells::CleanCellText(text);
    // For machines a line break within the cell counts as a blank, so a heading wrapped over two
    // lines can match one written on a single line.
    s.replace(u'\r', u' ').replace(u'\n', u' ');
    return CompressBlanks(s, false);
}

} // namespace

// A trial opening that keeps nothing: MissingResources opens the table again for itself.
bool PositionsOpen(TForm1& form)
{
    const QString path = PartOf<MainWindowState>(form).Base.File(schema::TableId::OPoz).str();
    WDbfFile files;
    WDbfFile::TablePtr positions;
    if (files.Open(positions, path, 0))
        return true;
    ui::messageBox(QStringLiteral("Ошибка открытия таблицы"),
                   QStringLiteral(" Не удалось открыть таблицу: ") + QDir::toNativeSeparators(path), ui::MsgButtons::Ok,
                   ui::MsgIcon::Warning, 1, true);
    return false;
}

// Shows at most one box. The base type is tested first, and the two missing parameters are then
// listed together so the user can supply both at once.
bool CheckInput(QChar baseLetter, bool anyTicked, const QString& firstCell)
{
    if (baseLetter != u'G') {
        warn(QStringLiteral("Проверка ресурсов может быть выполнена только для нормативных баз типа ГЭСН"),
             QStringLiteral("Тип нормативной базы"));
        return false;
    }
    QString text = anyTicked ? QString() : QStringLiteral(" - исходный файл Microsoft Word,\n");
    if (firstCell.isEmpty())
        text += QStringLiteral(" - первая ячейка таблицы,\n");
    if (text.isEmpty())
        return true;
    text.prepend(QStringLiteral("Необходимо определить следующие параметры:\n"));
    // Each listed line ends with a comma and a newline, so the last but one character is the final
    // comma, and it becomes a full stop.
    text[text.size() - 2] = u'.';
    warn(text, QStringLiteral("Входные параметры"));
    return false;
}

// Appends to codes, so successive documents add up, with duplicates kept; the counter starts from
// 0 for each document. A code the parsers refuse throws out of here and ends the whole run, not
// just this table.
void ReadTables(const std::vector<RtfTables::Table>& tables, const QString& firstCell, int column, Kind kind,
                QStringList& codes, Status& status)
{
    status.Counter(0);
    status.Code(QString());
    int count = 0;
    for (const RtfTables::Table& table : tables) {
        // The comparison is exact and firstCell is taken as it stands; only the table's side is
        // normalized.
        if (firstCellOf(table.FirstCell(), kind) != firstCell)
            continue;
        for (const RtfTables::Cell& cell : table.cells) {
            const QString text = ResursDocCells::CleanCellText(cell.text);
            // Headings and blank cells of the chosen column drop out here, since they are not
            // rated 1 and would make the parsers throw.
            if (cell.column != column || ResursDocCells::ClassifyCellText(text, kind) != 1)
                continue;
            const QString code = kind == Kind::Machines ? ResursDocCells::ParseMachineCode(text)
                                                        : ResursDocCells::ParseMaterialCode(text);
            codes << code;
            status.Code(code);
            status.Counter(++count);
            status.Pump();
        }
    }
}

// Appends a row for each examined position whose code is not in codes, in the order of the table's
// index. False means that the table did not open and the user has been told.
bool MissingResources(TForm1& form, Kind kind, const QSet<QString>& codes, std::vector<MissingRow>& rows,
                      Status& status)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    status.Process(QStringLiteral("O_poz.dbf"));
    status.Counter(0);
    status.Code(QString());
    status.Pump();

    const QString path = state.Base.File(schema::TableId::OPoz).str();
    WDbfFile files;
    WDbfFile::TablePtr positions;
    if (!files.Open(positions, path, 0)) {
        ui::messageBox(QStringLiteral("Ошибка открытия таблицы"),
                       QStringLiteral(" Не удалось открыть таблицу: ") + QDir::toNativeSeparators(path),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    // The table holds OEM text, so both the range bound and the ROST value compared below are
    // converted before use. The same value as both bounds limits the walk to one resource type.
    const QByteArray tipOem = CodePage::toOem(kind == Kind::Machines ? QStringLiteral("Х") : QStringLiteral("С"));
    positions->SetIndexName(QStringLiteral("TSTPR_IND"));
    positions->SetRange({tipOem}, {tipOem});

    const QByteArray first = CodePage::toOem(QStringLiteral("А"));
    const TForm1KodNormativa kods(form);
    const TForm1Lookups lookups(form);
    dbf::Table* units = state.ED_IZM_Table.get();
    // The reader fills this local record, from which the prices are taken after each ReadNormativ.
    PositionRecords::stNormativRead read;
    TForm1Normativ reader(form, read);
    dbf::Field& rost = positions->FieldByName("ROST");
    dbf::Field& tip = positions->FieldByName("TIP");
    dbf::Field& sbor = positions->FieldByName("SBOR");
    dbf::Field& tabl = positions->FieldByName("TABL");
    dbf::Field& poz = positions->FieldByName("POZ");
    dbf::Field& kei = positions->FieldByName("KEI");
    int examined = 0;
    for (positions->First(); !positions->Eof(); positions->Next()) {
        if (rost.Bytes() != QByteArrayView(first))
            continue;
        // Two keys are built from the same fields: this one, with its parts passed through
        // setDlina, serves the name and price look-ups, while the display code is made from the
        // fields as stored.
        const PositionKey key(tip.Bytes(), commondll::setDlina(sbor.Bytes(), 3), commondll::setDlina(tabl.Bytes(), 3),
                              commondll::setDlina(poz.Bytes(), 3));
        const QString code = kods.MakeKodNormativa(PositionKey(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), poz.Bytes()));
        status.Counter(examined++);
        status.Code(code);
        status.Pump();
        // The match is on the whole text, so MakeKodNormativa and the parsers of ResursDocCells
        // must agree on the form, such as "С101-1234". A change to one side alone would report
        // present resources as missing.
        if (codes.contains(code))
            continue;
        MissingRow row;
        row.code = code;
        QByteArray nameKei;
        bool found = false;
        row.name = lookups.GetPositionNaim(key, nameKei, found);
        row.unit = WEdIzm::GetEdIzmName(units, kei.Bytes().toByteArray());
        reader.ReadNormativ(key, false);
        // The field numbers run against the column order: price2 comes from Values[7] and goes to
        // column 4, price1 from Values[6] and goes to column 5.
        row.price2 = read.Values[7];
        row.price1 = read.Values[6];
        rows.push_back(std::move(row));
    }
    status.Process(QString());
    return true;
}

QString CutCellText(const QString& text)
{
    // A text of 300 characters becomes 252 plus three dots, 255 in all; one of exactly 255 is left
    // whole.
    return text.size() > 255 ? text.left(252) + QStringLiteral("...") : text;
}

// With no rows the sheet still gets its headings, so an empty result can be told from a failed
// run.
void FillWorkbook(workbook::Workbook& book, Kind kind, const std::vector<MissingRow>& rows)
{
    book.setDefaultFont({QStringLiteral("Verdana"), 8});
    workbook::Sheet& sheet = book.sheetCount() ? book.sheet(0) : book.addSheet(QStringLiteral("Лист1"));
    const double widths[] = {12, 60, 10, 10, 10};
    // The arrays count from 0 and the sheet's columns from 1.
    for (int c = 0; c < 5; ++c)
        sheet.setColumnWidth(c + 1, widths[c]);
    const bool machines = kind == Kind::Machines;
    const QString heading[] = {QStringLiteral("Код"), QStringLiteral("Наименование"), QStringLiteral("Ед. изм."),
                               machines ? QStringLiteral("Зарплата машинистов") : QStringLiteral("Оптовая"),
                               machines ? QStringLiteral("Стоимость эксплуатации") : QStringLiteral("Сметная")};
    for (int c = 0; c < 5; ++c)
        sheet.setText(1, c + 1, heading[c]);
    // Row 1 holds the headings, so the first record goes to row 2.
    int r = 1;
    for (const MissingRow& row : rows) {
        ++r;
        sheet.setText(r, 1, CutCellText(row.code));
        sheet.setText(r, 2, CutCellText(row.name));
        sheet.setText(r, 3, CutCellText(row.unit));
        sheet.setNumber(r, 4, double(row.price2));
        sheet.setNumber(r, 5, double(row.price1));
    }
}

// The program is looked up once, and its path is copied into the returned function, which can
// therefore outlive this call. Without a program the function returned is empty, and ReadDocument
// tests for that.
DocConverter OfficeConverter()
{
    const QString program = doctorf::FindConverter();
    if (program.isEmpty())
        return {};
    return [program](const QString& docFile, QByteArray& rtf, QString& error) {
        // No cancel function is passed, so a conversion that hangs is ended by the time limit
        // alone.
        const doctorf::Result r = doctorf::Convert(program, docFile, kDocTimeLimitMs);
        if (r.outcome == doctorf::Outcome::Converted) {
            rtf = r.rtf;
            return true;
        }
        error = r.outcome == doctorf::Outcome::TimedOut ? QStringLiteral("время преобразования истекло")
                                                        : QStringLiteral("документ не преобразован");
        return false;
    };
}

// The suffix decides the route: .doc in either case goes through the converter, and anything else
// is read as RTF directly. A false return means that a box has already been shown, so the caller
// adds none.
bool ReadDocument(const QString& path, const DocConverter& convertDoc, QByteArray& rtf)
{
    if (QFileInfo(path).suffix().compare(u"doc", Qt::CaseInsensitive) == 0) {
        if (!convertDoc) {
            ui::messageBox(QStringLiteral(" Документ ") + QDir::toNativeSeparators(path) +
                               QStringLiteral("\r\nне может быть прочитан: не установлена программа "
                                              "преобразования .doc-файлов (LibreOffice)\r\n"),
                           QString(), ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
            return false;
        }
        QString error;
        // The file is tested first, so no office program is started for a path that is gone.
        if (!QFileInfo(path).isFile() || !convertDoc(path, rtf, error)) {
            cannotOpen(path);
            return false;
        }
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        cannotOpen(path);
        return false;
    }
    rtf = file.readAll();
    // White space before the RTF signature is tolerated for the test only; the bytes handed on
    // keep it.
    if (!rtf.trimmed().startsWith("{\\rtf")) {
        cannotOpen(path);
        return false;
    }
    return true;
}

QStringList FolderDocuments(const QStringList& chosen)
{
    if (chosen.isEmpty())
        return {};
    const QDir folder = QFileInfo(chosen.front()).absoluteDir();
    QStringList files;
    for (const QString& mask : {QStringLiteral("*.rtf"), QStringLiteral("*.doc")})
        for (const QString& name :
             folder.entryList({mask}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase))
            files << folder.filePath(name);
    // Merges the two masks' lists into one order by path. The sort is case sensitive, so "B.doc"
    // comes before "a.rtf".
    files.sort();
    return files;
}

// Returns the path of the saved workbook, or an empty string when none was written. Pass
// inputChecked as true only when CheckInput has already accepted the same input, since the base
// type is not tested again.
QString Run(TForm1& form, const RunInput& input, const DocConverter& convertDoc, Status& status, bool inputChecked)
{
    status.Process(QString());
    status.Counter(0);
    status.Code(QString());
    if (!inputChecked && !CheckInput(input.baseLetter, !input.files.isEmpty(), input.firstCell))
        return {};
    status.Pump();
    QStringList codes;
    QString written;
    bool complete = false;
    try {
        for (const QString& path : input.files) {
            status.Process(QDir::toNativeSeparators(path));
            status.Pump();
            QByteArray rtf;
            // One unreadable document stops the run: going on without its codes would list its
            // resources as missing.
            if (!ReadDocument(path, convertDoc, rtf))
                return {}; // the status keeps the path of the document
            ReadTables(RtfTables::Read(rtf), input.firstCell, input.column, input.kind, codes, status);
        }
        status.Process(QString());
        std::vector<MissingRow> rows;
        // The set drops repeated codes and makes the look-up for each position quick.
        const QSet<QString> present(codes.cbegin(), codes.cend());
        if (!MissingResources(form, input.kind, present, rows, status)) {
            status.Process(QStringLiteral("Обработка не завершена"));
            return {};
        }
        workbook::Workbook book;
        FillWorkbook(book, input.kind, rows);
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kalmora-XXXXXX"));
        // This exception is caught below in this same function and shown like a refused code.
        if (!dir.isValid())
            throw EBaseLocExcept(QStringLiteral("Не удалось создать временную папку: %1").arg(dir.errorString()));
        const QString path = dir.filePath(QStringLiteral("Ресурсы.xlsx"));
        workbook::save(book, path);
        // Called only after the save, so a save that throws still takes the temporary folder with
        // it.
        dir.setAutoRemove(false); // the file stays for the program that shows it
        // Set before the workbook is shown, so trouble with the viewer does not turn a finished
        // check into a failed one.
        written = path;
        complete = true;
        // The check is done; the user is told where the workbook is when no program shows it.
        if (!ui::openDocument(path))
            ui::messageBox(
                QStringLiteral("Не удалось открыть книгу программой по умолчанию. Книга сохранена в файле\n") +
                    QDir::toNativeSeparators(path),
                QString(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    } catch (const EBaseLocExcept& e) {
        // A cell code that fits no rule ends up here and gets a warning icon, while the handlers
        // below show an error icon.
        ui::messageBox(e.Message(), QString(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    } catch (const ELocException& e) {
        ui::messageBox(e.Message(), QString(), ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
    } catch (const std::exception& e) {
        ui::messageBox(QString::fromLocal8Bit(e.what()), QString(), ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
    }
    // Reached after a caught exception as well, so the status does not stay on a document's path.
    status.Process(complete ? QStringLiteral("Обработка завершена") : QStringLiteral("Обработка не завершена"));
    return written;
}

} // namespace resursdoc
