// CSV files: one sheet, fields separated by ";" or ",", quoted with '"'
// (a quote inside a quoted field is doubled), lines ended by CR LF, LF or CR;
// a line break inside quotes belongs to the field.

#include "platform/workbook/WorkbookFile.h"

#include "platform/base/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace workbook {

namespace {

// 1 GiB, inclusive: a file of exactly this size is still read.
constexpr qint64 kMaxCsvSize = qint64(1) << 30;

// Tries the strictest reading first: a UTF-8 mark, then UTF-8 without errors, then the ANSI code
// page. Plain ASCII passes as UTF-8, so *ansi becomes true only when the bytes are not valid
// UTF-8.
QString decode(const QByteArray& bytes, bool* ansi = nullptr)
{
    if (ansi)
        *ansi = false;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Meaningful only after decode() has run; one bad sequence sends the whole file to the ANSI
    // branch.
    if (!utf8.hasError())
        return text;
    if (ansi)
        *ansi = true;
    return CodePage::fromAnsi(bytes);
}

// The separator used more often outside quotes on the first line; ";" on a tie.
QChar detectSeparator(const QString& text)
{
    int semicolons = 0;
    int commas = 0;
    bool quoted = false;
    for (QChar ch : text) {
        if (ch == u'"')
            quoted = !quoted;
        else if (!quoted && (ch == u'\n' || ch == u'\r'))
            break;
        else if (!quoted && ch == u';')
            ++semicolons;
        else if (!quoted && ch == u',')
            ++commas;
    }
    return commas > semicolons ? u',' : u';';
}

// The sheet name of a CSV file: its base name, cut and cleaned to a valid name.
QString sheetNameFor(const QString& path)
{
    QString name = QFileInfo(path).completeBaseName();
    for (QChar& ch : name)
        if (QStringView(u":\\/?*[]").contains(ch))
            ch = u'_';
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    // Leading apostrophes go before the cut and trailing ones after it, because the cut can leave
    // an apostrophe at the new end. A name made up of apostrophes alone ends empty and falls back
    // to the default.
    name = name.left(kMaxSheetName);
    while (name.endsWith(u'\''))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Лист1") : name;
}

bool needsQuotes(const QString& field, QChar separator)
{
    for (QChar ch : field)
        if (ch == separator || ch == u'"' || ch == u'\n' || ch == u'\r')
            return true;
    return false;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw Error(Error::Kind::FileNotFound, path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(Error::Kind::Unreadable, path, QStringLiteral("нет доступа"));
    if (file.size() > kMaxCsvSize)
        throw Error(Error::Kind::Unreadable, path, QStringLiteral("файл слишком велик"));
    const QByteArray bytes = file.readAll();
    // readAll() reports no failure itself, so without this check a broken read would pass for a
    // shorter file.
    if (file.error() != QFile::NoError)
        throw Error(Error::Kind::Unreadable, path, file.errorString());
    return bytes;
}

} // namespace

CsvOptions csvOptionsOf(const QString& path)
{
    const QByteArray bytes = readBytes(path);
    bool ansi = false;
    const QString text = decode(bytes, &ansi);
    CsvOptions options;
    options.separator = detectSeparator(text);
    bool ascii = true;
    for (char c : bytes)
        ascii = ascii && uchar(c) < 128;
    // An ASCII-only file fits each encoding and is reported as Utf8Bom, so writing with these
    // options puts a mark in front. Utf8 is left for unmarked files with other characters.
    options.encoding = ansi                                        ? CsvOptions::Encoding::Windows1251
                       : bytes.startsWith("\xEF\xBB\xBF") || ascii ? CsvOptions::Encoding::Utf8Bom
                                                                   : CsvOptions::Encoding::Utf8;
    return options;
}

std::unique_ptr<Workbook> readCsv(const QString& path)
{
    const QString text = decode(readBytes(path));

    auto book = std::make_unique<Workbook>();
    Sheet& sheet = book->addSheet(sheetNameFor(path));
    const QChar separator = detectSeparator(text);
    int row = 1;
    int column = 1;
    QString field;
    bool quoted = false;
    // Tells a blank line from one with an empty field. A blank line only advances the row, while
    // "a;" yields two fields and a lone pair of quotes yields one.
    bool lineHasData = false;
    auto endField = [&] {
        // Tested when a field is stored, so blank lines past the last row do not fail.
        if (row > kMaxRows || column > kMaxColumns)
            throw Error(Error::Kind::Unreadable, path, QStringLiteral("слишком много строк или столбцов"));
        sheet.setText(row, column, field);
        field.clear();
        ++column;
        lineHasData = true;
    };
    auto endLine = [&] {
        if (lineHasData || !field.isEmpty())
            endField();
        ++row;
        column = 1;
        lineHasData = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            // Inside quotes separators and line breaks are plain text. Of a doubled quote one is
            // kept and the index skips the other; a single quote ends the quoted part, and an
            // unclosed one runs to the end of the text.
            if (ch != u'"')
                field += ch;
            else if (i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else
                quoted = false;
        } else if (ch == u'"') {
            quoted = true;
            lineHasData = true;
        } else if (ch == separator) {
            endField();
        } else if (ch == u'\r' || ch == u'\n') {
            // CR LF is taken as one line end; otherwise each pair would add a blank row.
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endLine();
        } else {
            field += ch;
        }
    }
    // Stores the last field of a text that does not end with a line break.
    if (lineHasData || !field.isEmpty())
        endField();
    return book;
}

void writeCsv(const Workbook& book, const QString& path, const CsvOptions& options)
{
    const int index = options.sheet < 0 ? book.activeSheet() : options.sheet;
    if (index < 0 || index >= book.sheetCount())
        throw Error(Error::Kind::InvalidArgument, path, QStringLiteral("В книге нет листа %1").arg(index + 1));
    const bool ansi = options.encoding == CsvOptions::Encoding::Windows1251;

    // Each row up to its own last cell, so a sheet with one far cell stays small.
    QString text;
    int row = 1;
    int column = 1;
    bool any = false;
    // Relies on cells arriving row by row and left to right, since row and column only move
    // forward. Cells A1, C1 and B3 with ";" give the lines a;;c, an empty one and ;b.
    book.sheet(index).forEachCell([&](int r, int c, const Value& value) {
        any = true;
        for (; row < r; ++row, column = 1)
            text += QStringLiteral("\r\n");
        for (; column < c; ++column)
            text += options.separator;
        QString field = value.toText();
        // A character outside the code page stops the export here, before the target file is
        // opened.
        if (ansi) {
            for (QChar ch : field)
                if (CodePage::ansiByte(ch.unicode()) < 0)
                    throw Error(Error::Kind::WriteFailed, path,
                                QStringLiteral("текст ячейки %1 не записать в кодировке 1251").arg(cellName(r, c)));
        }
        if (needsQuotes(field, options.separator))
            field = u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
        text += field;
    });
    if (any)
        text += QStringLiteral("\r\n");

    // QSaveFile writes to a temporary file and replaces the target at commit(), so a failure
    // leaves an existing file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(Error::Kind::WriteFailed, path, file.errorString());
    const QByteArray bytes = ansi                                             ? CodePage::toAnsi(text)
                             : options.encoding == CsvOptions::Encoding::Utf8 ? text.toUtf8()
                                                                              : "\xEF\xBB\xBF" + text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw Error(Error::Kind::WriteFailed, path, file.errorString());
}

} // namespace workbook
