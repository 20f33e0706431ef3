// Writes .xlsx packages through libxlsxwriter: sheets in order, the active
// sheet, the font of the style "Normal", column widths, merged blocks and cell
// values (texts, numbers, booleans).

#include "platform/workbook/WorkbookFile.h"

#include "platform/workbook/FileSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <xlsxwriter.h>

namespace workbook {

namespace {

// A literal "_xHHHH_" in a text would read back as an escaped character:
// escape its underscore ("_x005F_") as spreadsheets do.
QByteArray cellText(const QString& text)
{
    // Most texts hold no "_x", so this plain search spares them the regular expression.
    if (!text.contains(QStringLiteral("_x")))
        return text.toUtf8();
    // Only the leading underscore needs escaping: "_x000D_" becomes "_x005F_x000D_", which
    // decodeEscapes in the reader turns back into "_x000D_", because it steps past the underscore
    // it has just restored.
    static const QRegularExpression escape(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    return QString(text).replace(escape, QStringLiteral("_x005F_\\1")).toUtf8();
}

// Good for one write() call. Until replaceFile runs, the target stays as it was, and a throw at
// any step leaves the cleanup to the destructor.
class XlsxWriter {
public:
    XlsxWriter(const Workbook& book, const QString& path) : m_book(book), m_path(path) {}
    ~XlsxWriter()
    {
        // Set here only if write() threw before workbook_close; freeing releases the memory
        // without writing a package.
        if (m_wb)
            lxw_workbook_free(m_wb);
        if (!m_temporary.isEmpty())
            QFile::remove(m_temporary);
    }

    void write()
    {
        const QFileInfo info(m_path);
        if (!info.absoluteDir().exists())
            fail(QStringLiteral("нет папки %1").arg(QDir::toNativeSeparators(info.absolutePath())));
        // Written beside the target (created with the usual permissions), then moved over it.
        m_temporary = info.absolutePath() + QStringLiteral("/.~") + QUuid::createUuid().toString(QUuid::Id128) +
                      QStringLiteral(".xlsx");
        lxw_workbook_options options{};
        m_wb = workbook_new_opt(QFile::encodeName(m_temporary).constData(), &options);
        if (!m_wb)
            fail(QStringLiteral("недостаточно памяти"));

        // The first format of a workbook is its default: the style "Normal".
        lxw_format* normal = STAILQ_FIRST(m_wb->formats);
        // The reader takes the first font of the styles part as the default font, so this is what
        // a later read gets back.
        format_set_font_name(normal, m_book.defaultFont().name.toUtf8().constData());
        format_set_font_size(normal, m_book.defaultFont().size);

        for (int i = 0; i < m_book.sheetCount(); ++i)
            writeSheet(m_book.sheet(i), i == m_book.activeSheet());

        const lxw_error rc = workbook_close(m_wb);
        // workbook_close frees the workbook even when it fails, so the pointer is cleared before
        // check can throw; otherwise the destructor would free it a second time.
        m_wb = nullptr;
        check(rc, QString());
        // The moved file takes the place of the old one, so it is given the old one's permissions
        // first.
        if (info.exists())
            QFile::setPermissions(m_temporary, QFile::permissions(m_path));
        if (!replaceFile(m_temporary, m_path))
            fail(QStringLiteral("не удалось заменить файл"));
        // The name is dropped only after the move; while it is set, the destructor deletes that
        // file.
        m_temporary.clear();
    }

private:
    [[noreturn]] void fail(const QString& detail) const { throw Error(Error::Kind::WriteFailed, m_path, detail); }

    void check(lxw_error rc, const QString& where) const
    {
        if (rc != LXW_NO_ERROR)
            fail(where.isEmpty() ? QString::fromUtf8(lxw_strerror(rc))
                                 : where + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(rc)));
    }

    void writeSheet(const Sheet& sheet, bool active)
    {
        // Null also comes back for a name the library refuses, such as a duplicate, hence the
        // sheet name in the error.
        lxw_worksheet* ws = workbook_add_worksheet(m_wb, sheet.name().toUtf8().constData());
        if (!ws)
            fail(QStringLiteral("лист \"%1\"").arg(sheet.name()));
        if (active)
            worksheet_activate(ws);
        for (const auto& [column, width] : sheet.columnWidths())
            check(worksheet_set_column(ws, lxw_col_t(column - 1), lxw_col_t(column - 1), width, nullptr),
                  columnName(column));
        // Merges go before the cells: worksheet_merge_range writes its own empty text and blanks
        // over the block, which would wipe values already written there.
        for (const CellRange& m : sheet.merges())
            check(worksheet_merge_range(ws, lxw_row_t(m.firstRow - 1), lxw_col_t(m.firstColumn - 1),
                                        lxw_row_t(m.lastRow - 1), lxw_col_t(m.lastColumn - 1), "", nullptr),
                  cellName(m.firstRow, m.firstColumn));
        sheet.forEachCell([&](int row, int column, const Value& value) {
            // Rows and columns count from 1 in the workbook and from 0 in the library: row 5,
            // column 3 (C5) becomes 4 and 2.
            const lxw_row_t r = lxw_row_t(row - 1);
            const lxw_col_t c = lxw_col_t(column - 1);
            lxw_error rc = LXW_NO_ERROR;
            switch (value.type()) {
            case Value::Type::Text:
                rc = worksheet_write_string(ws, r, c, cellText(value.text()).constData(), nullptr);
                break;
            case Value::Type::Number:
                rc = worksheet_write_number(ws, r, c, value.number(), nullptr);
                break;
            case Value::Type::Boolean:
                rc = worksheet_write_boolean(ws, r, c, value.boolean(), nullptr);
                break;
            // Nothing is written and rc keeps LXW_NO_ERROR, so the check below passes.
            case Value::Type::Empty:
                break;
            }
            check(rc, sheet.name() + u'!' + cellName(row, column));
        });
    }

    // Held by reference, so the workbook must outlive the writer.
    const Workbook& m_book;
    QString m_path;
    QString m_temporary;
    lxw_workbook* m_wb = nullptr;
};

} // namespace

void writeXlsx(const Workbook& book, const QString& path)
{
    XlsxWriter(book, path).write();
}

} // namespace workbook
