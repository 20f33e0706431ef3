#pragma once
// Reading and writing workbook files.
//
// Read: .xlsx (Office Open XML), SpreadsheetML 2003 .xml, .xls (BIFF, through
// FreeXL) and .csv. Written: .xlsx (through libxlsxwriter) and .csv.
// Every failure is an Error naming the file: missing, unreadable (truncated,
// corrupt), encrypted (password protected), unsupported (not a workbook) or
// too large (a part of a package that unpacks past the limit).
// Nothing is shown to the user here.

#include "platform/workbook/Workbook.h"

#include <memory>
#include <vector>

namespace workbook {

enum class Format { Xlsx, Xls, SpreadsheetMl, Csv };

// The format of a file, told by its content first: a zip package, a compound
// document, SpreadsheetML text; other text files are read as CSV when the
// extension is .csv or .txt. Throws Error when the file is missing, cannot be
// read, is encrypted or is none of these.
Format detectFormat(const QString& path);

// What reading an .xlsx package may take, so that a small file cannot unpack
// into gigabytes: the most one part may unpack to; past ratioFloor, at most
// maxRatio times its packed size; the parts read together at most maxBookSize
// (never below maxPartSize) and, past ratioFloor, at most maxRatio times what
// they were packed in. A part past any of them is refused (Error TooLarge) by
// the sizes the archive gives before it is read, and while it is read.
inline constexpr qint64 kDefaultMaxPartSize = qint64(512) << 20;
inline constexpr qint64 kDefaultMaxBookSize = qint64(1) << 30;
inline constexpr qint64 kDefaultRatioFloor = qint64(64) << 20;
inline constexpr qint64 kDefaultMaxRatio = 100;
struct ReadLimits {
    qint64 maxPartSize = kDefaultMaxPartSize;
    qint64 maxBookSize = kDefaultMaxBookSize;
    qint64 ratioFloor = kDefaultRatioFloor;
    qint64 maxRatio = kDefaultMaxRatio;
};

// Reads a workbook of any format above. Throws Error.
std::unique_ptr<Workbook> load(const QString& path, const ReadLimits& limits = {});

std::unique_ptr<Workbook> readXlsx(const QString& path, const ReadLimits& limits = {});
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

// A text for one cell; sheet is the 0-based index of the sheets load() gives.
struct CellText {
    int sheet = 0;
    int row = 1;
    int column = 1;
    QString text;
};
// Writes texts into the cells of an .xlsx file in place: each cell written
// becomes an inline string (keeping its style), the rows and cells it lacks
// are added in order, and the sheet's dimension grows to hold them; every
// other byte of the sheet parts and every other part of the package stays as
// it was. A later text for the same cell wins. The file is replaced only once
// the new package is complete. Throws Error (the reader's kinds for a file it
// cannot read, InvalidArgument for a cell outside the sheets, WriteFailed).
void patchXlsx(const QString& path, const std::vector<CellText>& cells);

struct CsvOptions {
    enum class Encoding { Utf8Bom, Utf8, Windows1251 };
    QChar separator = u';';
    Encoding encoding = Encoding::Utf8Bom;
    // The sheet written; -1 for the active sheet.
    int sheet = -1;
};
// One line per row (CR LF) up to the last row, each with fields up to its own
// last cell; fields holding the separator, a quote or a line break are quoted.
// A text that code page 1251 cannot hold fails (WriteFailed).
void writeCsv(const Workbook& book, const QString& path, const CsvOptions& options = CsvOptions());
// The separator and encoding readCsv finds in a file, to write it back in
// its own form: 1251 when its bytes are not UTF-8, else UTF-8 with a byte
// order mark when it has one or holds no byte above 127, else UTF-8 without.
// Throws Error as readCsv.
CsvOptions csvOptionsOf(const QString& path);

} // namespace workbook
