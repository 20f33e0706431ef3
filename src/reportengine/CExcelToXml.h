#pragma once
// CExcelToXml: writes a workbook (nExcel::CExcel) as an XML Spreadsheet 2003
// file "Excel_<hex>.xml" beside the form's documents, in Windows-1251, and
// opens it with the desktop's spreadsheet program.
//
// 1. Every written text is well-formed XML: attribute values escape "&",
//    "<", ">" and '"'; cell values "&", "<" and ">"; bytes below 0x20 other
//    than tab, LF and CR are dropped. Header and footer data come escaped
//    already; a bare "&", a "<" or a '"' in them is escaped all the same.
// 2. A sheet name the spreadsheet program refuses (empty, over 31
//    characters, or holding : \ / ? * [ ]) is written with "_" for those
//    characters, cut to 31 and made unique with " (2)", " (3)"; the model
//    keeps its key and order.
// 3. Writes are buffered and checked; a failed document shows the engine's
//    box, Write returns false, and Show does nothing.
// Qt Core only; one thread.

#include "reportengine/COutFile.h"
#include "reportengine/ExcelModel.h"

#include <QByteArray>
#include <QString>

namespace nExcel {

// One operation per element of the document.
class IExcelOut {
public:
    virtual void WriteHeader() = 0;
    virtual void WriteDocumentProperties() = 0;
    virtual void WriteOfficeDocumentSettings() = 0;
    virtual void WriteWorkbook(CWorkbook& workbook) = 0;
    virtual void WriteStyles(const CStyles& styles) = 0;
    virtual void WriteStyle(const CStyle& style) = 0;
    virtual void WriteAlignment(const nsAlignment::CtAlignment& alignment) = 0;
    virtual void WriteBorders(const CtBorders& borders) = 0;
    virtual void WriteFont(const CtFont& font) = 0;
    virtual void WriteInterior(const CInterior& interior) = 0;
    virtual void WriteFormat(const Str::CStr& format) = 0;
    virtual void WriteWorksheet(const CWorksheet& worksheet, const Str::CStr& name) = 0;
    virtual void WriteTable(const CTable& table) = 0;
    virtual void WriteColumn(const CColumn& column) = 0;
    virtual void WriteRow(const CRow& row) = 0;
    virtual void WriteCell(const CCell& cell) = 0;
    virtual void WriteWorksheetOptions(const CWorksheetOptions& options) = 0;
    virtual bool WriteDocument() = 0;

protected:
    ~IExcelOut() = default;
};

class CExcelToXml : public IExcelOut {
public:
    // The new file Excel_<hex>.xml in the folder of outputPath.
    explicit CExcelToXml(const Str::CStr& outputPath, const ReportClock& clock = ReportClockNow);
    virtual ~CExcelToXml();

    // Registers the cells' styles and writes the file; false (after the box)
    // when it could not be written.
    bool Write(CExcel* document);
    // Opens the written file with the desktop's program; when the desktop
    // cannot, a box names the file. False when nothing was written.
    virtual bool Show();
    const Str::CStr& FileName() const { return m_fileName; }

    void WriteHeader() override;
    void WriteDocumentProperties() override;
    void WriteOfficeDocumentSettings() override;
    void WriteWorkbook(CWorkbook& workbook) override;
    void WriteStyles(const CStyles& styles) override;
    void WriteStyle(const CStyle& style) override;
    void WriteAlignment(const nsAlignment::CtAlignment& alignment) override;
    void WriteBorders(const CtBorders& borders) override;
    void WriteFont(const CtFont& font) override;
    void WriteInterior(const CInterior& interior) override;
    void WriteFormat(const Str::CStr& format) override;
    void WriteWorksheet(const CWorksheet& worksheet, const Str::CStr& name) override;
    void WriteTable(const CTable& table) override;
    void WriteColumn(const CColumn& column) override;
    void WriteRow(const CRow& row) override;
    void WriteCell(const CCell& cell) override;
    void WriteWorksheetOptions(const CWorksheetOptions& options) override;
    bool WriteDocument() override;

    // The texts as written (Windows-1251 in, escaped bytes out).
    static QByteArray EscapeAttribute(QByteArrayView text);
    static QByteArray EscapeValue(QByteArrayView text);
    static QByteArray EscapeHeaderData(QByteArrayView text);
    // The names written for sheets in this order (rule 2).
    static QList<Str::CStr> SheetNames(const QList<Str::CStr>& names);
    // "2024-4-2T9:5:9Z" of a clock reading.
    static QByteArray Stamp(std::uint64_t clock);

protected:
    // Writes bytes to the open file; tests override it to fail.
    virtual bool WriteBytes(int fd, const char* data, std::int64_t size, QString& reason);

private:
    void put(QByteArrayView bytes);
    void flush();
    void fail(const QString& reason);

    Str::CStr m_folder;
    Str::CStr m_fileName;
    ReportClock m_clock;
    CExcel* m_document = nullptr;
    int m_fd = -1;
    QByteArray m_buffer;
    bool m_failed = false;
    bool m_written = false;
    QString m_error;
};

} // namespace nExcel
