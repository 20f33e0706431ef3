// Reads BIFF .xls workbooks through FreeXL: sheet names in order and cell
// values. Dates and times come as texts ("YYYY-MM-DD", "HH:MM:SS"); column
// widths and merged cells are not read from this format.

#include "platform/workbook/WorkbookFile.h"

#include <QFile>

#include <freexl.h>

namespace workbook {

namespace {

// Closes the FreeXL handle on every way out of readXls, including a throw from inside its loops. A
// handle that is still null is left alone.
class XlsHandle {
public:
    ~XlsHandle()
    {
        if (handle)
            freexl_close(handle);
    }
    const void* handle = nullptr;
};

// Maps a FreeXL return code to an Error kind. Codes without a case of their own become Unreadable,
// with the number kept in the text.
[[noreturn]] void fail(const QString& path, int rc)
{
    switch (rc) {
    case FREEXL_FILE_NOT_FOUND:
        throw Error(Error::Kind::FileNotFound, path);
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        throw Error(Error::Kind::Unsupported, path, QStringLiteral("это не книга Excel"));
    case FREEXL_INSUFFICIENT_MEMORY:
        throw Error(Error::Kind::Unreadable, path, QStringLiteral("недостаточно памяти"));
    default:
        throw Error(Error::Kind::Unreadable, path, QStringLiteral("ошибка формата xls (%1)").arg(rc));
    }
}

} // namespace

std::unique_ptr<Workbook> readXls(const QString& path)
{
    XlsHandle xls;
    int rc = freexl_open(QFile::encodeName(path).constData(), &xls.handle);
    if (rc != FREEXL_OK)
        fail(path, rc);

    unsigned int info = 0;
    // The call's own success is tested as well, so a file FreeXL cannot answer for is not taken as
    // encrypted. The test comes before any sheet is read, so a protected book ends as Encrypted
    // and not as a later format error.
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        throw Error(Error::Kind::Encrypted, path);
    unsigned int sheets = 0;
    if ((rc = freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheets)) != FREEXL_OK)
        fail(path, rc);

    auto book = std::make_unique<Workbook>();
    for (unsigned short s = 0; s < sheets; ++s) {
        const char* utf8 = nullptr;
        if ((rc = freexl_get_worksheet_name(xls.handle, s, &utf8)) != FREEXL_OK)
            fail(path, rc);
        const QString name = QString::fromUtf8(utf8);
        // One invalid or repeated name refuses the whole book, and does so before addSheet is
        // reached.
        if (!Workbook::isValidSheetName(name) || book->indexOf(name) >= 0)
            throw Error(Error::Kind::Unreadable, path, QStringLiteral("недопустимое имя листа"));
        Sheet& sheet = book->addSheet(name);

        unsigned int rows = 0;
        unsigned short columns = 0;
        // FreeXL answers for dimensions and cells from the active worksheet, so the selection must
        // come first for each sheet.
        if ((rc = freexl_select_active_worksheet(xls.handle, s)) != FREEXL_OK ||
            (rc = freexl_worksheet_dimensions(xls.handle, &rows, &columns)) != FREEXL_OK)
            fail(path, rc);
        // Rows past kMaxRows are left out without an error.
        for (unsigned int r = 0; r < rows && r < unsigned(kMaxRows); ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if ((rc = freexl_get_cell_value(xls.handle, r, c, &cell)) != FREEXL_OK)
                    fail(path, rc);
                Value value;
                switch (cell.type) {
                case FREEXL_CELL_INT:
                    value = Value::fromNumber(cell.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    value = Value::fromNumber(cell.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                // FreeXL hands dates and times over as formatted text, in the same union member as
                // strings.
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    value = Value::fromText(QString::fromUtf8(cell.value.text_value));
                    break;
                default:
                    // Goes on with the next column, past setValue, so an empty cell leaves no
                    // value in the sheet.
                    continue;
                }
                // FreeXL counts from 0, the sheet from 1: r 0, c 2 becomes row 1, column 3.
                sheet.setValue(int(r) + 1, int(c) + 1, value);
            }
        }
    }
    return book;
}

} // namespace workbook
