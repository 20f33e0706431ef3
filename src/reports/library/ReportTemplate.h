#pragma once
// The report library's templates: an XML file that says how a report tree
// becomes a document (vocabulary in docs/FORMATS.md, "Report templates").
// The writer walks the tree only through iReportElement, one child at a time,
// reading a child wholly before asking for the next, so a streamed tree (one
// view object per kind of record) is written as any other.
//
// 1. LoadReportTemplate checks the whole file before anything is written:
//    unknown elements and attributes, misplaced elements, bad values and
//    rows with more cells than their table has columns are errors with their
//    line.
// 2. A name a tree does not carry reads as the empty text.
// 3. The document is the engine's page document, written by its RTF writer
//    (format "rtf") or as a SpreadsheetML workbook (format "xml").

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class CtPage;
class iReportElement;

struct TemplateNode {
    enum Kind { Report, Title, Text, Table, Column, Rows, Row, Cell, Break, Fragment };
    Kind kind = Report;
    QHash<QString, QString> attributes;
    QString text; // of title, text and cell
    int line = 0;
    std::vector<TemplateNode> children;

    QString Attribute(const QString& name) const { return attributes.value(name); }
};

struct ReportTemplate {
    enum Format { Rtf, Xml };
    Format format = Rtf;
    bool landscape = false;
    bool a3 = false;
    QString font = QStringLiteral("Times New Roman");
    int size = 10; // points
    TemplateNode root;
};

struct TemplateError {
    int line = 0;
    QString message;
};

// The template of path; false and the error when the file is not a good one.
bool LoadReportTemplate(const QString& path, ReportTemplate& result, TemplateError& error);
// The same from the bytes of a template file.
bool ParseReportTemplate(const QByteArray& bytes, ReportTemplate& result, TemplateError& error);

// Fills page (empty) with the document of root.
void BuildTemplatePage(const ReportTemplate& t, iReportElement& root, CtPage& page);

// Writes the document of root into document (an existing, empty file made
// for it); false, after the engine's box, when it could not be written.
bool WriteTemplateReport(const ReportTemplate& t, iReportElement& root, const QString& document);

// Writes the page as an RTF document; on a failure says so and leaves no
// document behind.
bool WriteRtfPage(CtPage& page, const QString& document);

// The plain text of an RTF fragment: control words and destinations dropped,
// "\par" and "\line" ending a paragraph; one text a paragraph.
QStringList RtfFragmentParagraphs(const QByteArray& rtf);
