#pragma once
// Reading and writing workbook files.
//
// Read: .xlsx (Office Open XML), SpreadsheetML 2003 .xml, .xls (BIFF, through
// FreeXL) and .csv. Written: .xlsx (through libxlsxwriter) and .csv.
// Every failure is an Error naming the file: missing, unreadable (truncated,
// corrupt), encrypted (password protected) or unsupported (not a workbook).
// Nothing is shown to the user here.

#include "platform/workbook/Workbook.h"

#include <memory>

namespace workbook {

enum class Format { Xlsx, Xls, SpreadsheetMl, Csv };

// The format of a file, told by its content first: a zip package, a compound
// document, SpreadsheetML text; other text files are read as CSV when the
// extension is .csv or .txt. Throws Error when the file is missing, cannot be
// read, is encrypted or is none of these.
Format detectFormat(const QString& path);

// Reads a workbook of any format above. Throws Error.
std::unique_ptr<Workbook> load(const QString& path);

std::unique_ptr<Workbook> readXlsx(const QString& path);
std::unique_ptr<Workbook> readXls(const QString& path);
std::unique_ptr<Workbook> readSpreadsheetMl(const QString& path);
// A CSV file is one sheet named after the file; every field is a text.
// The separator (";" or ",") is the more frequent one on the first line;
// the encoding is UTF-8 (with or without a byte order mark) when the bytes
// are valid UTF-8, otherwise the Windows code page 1251.
std::unique_ptr<Workbook> readCsv(const QString& path);

// Writes the workbook; the format follows the extension (.xlsx or .csv, the
// latter with the default CsvOptions). The file is replaced only once it has
// been written completely. Throws Error (Unsupported for other extensions,
// WriteFailed).
void save(const Workbook& book, const QString& path);
void writeXlsx(const Workbook& book, const QString& path);

struct CsvOptions {
    enum class Encoding { Utf8Bom, Windows1251 };
    QChar separator = u';';
    Encoding encoding = Encoding::Utf8Bom;
    // The sheet written; -1 for the active sheet.
    int sheet = -1;
};
// One line per row (CR LF) up to the last row, each with fields up to its own
// last cell; fields holding the separator, a quote or a line break are quoted.
// A text that code page 1251 cannot hold fails (WriteFailed).
void writeCsv(const Workbook& book, const QString& path, const CsvOptions& options = CsvOptions());

} // namespace workbook
