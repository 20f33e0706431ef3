/*
 * Writes a tree of report elements as RTF or XML documents. Start works out the template path, the
 * stem and the work file name, and has to come before any output; Write then takes the template or
 * the generic table, depending on whether the template file exists, and records each document
 * written. Run does one whole output in a call, while Prepare only starts and leaves the documents
 * to later calls of Output. A missing folder or file name leaves as an exception for the bridge to
 * catch.
 */
#include "reports/library/LinkedReportAction.h"

#include "platform/ui/MessageService.h"
#include "reports/library/ReportBridge.h"
#include "reports/library/ReportTemplate.h"

#include "core/CStr.h"
#include "core/WDirFile.h"
#include "core/iReportElement.h"
#include "reportengine/COutFile.h"
#include "reportengine/CRTFFile.h"
#include "reportengine/CtPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// In twips: the page width 11906 less two margins of 567 gives 10772; WriteGenericReport sets the
// same figures, so they must change together.
constexpr int kPrintableWidth = 10772; // A4 upright less margins of 1 cm

QString Text(const std::string& ansi)
{
    return Str::CStr::fromAnsi(QByteArrayView(ansi));
}

// One element's attributes: names[i] belongs to values[i], and both lists have the same length.
struct Line {
    QStringList names, values;
};

// Walks the tree depth first, so an element's line stands before those of its children. An element
// without attributes adds no line, but its children are still visited.
void Collect(iReportElement& e, std::vector<Line>& lines)
{
    Line line;
    std::string name, value;
    e.ResetAttributes();
    while (e.NextAttribute(name, value)) {
        line.names << Text(name);
        line.values << Text(value);
    }
    if (!line.names.isEmpty())
        lines.push_back(std::move(line));
    // The child names are gathered to the end before any child is walked, so the two enumerations
    // of the element are not interleaved.
    std::string tag;
    std::vector<std::string> tags;
    e.ResetChildNames();
    while (e.NextChildName(tag))
        tags.push_back(tag);
    for (const std::string& t : tags) {
        iReportElement* child = nullptr;
        e.ResetChildren(t.c_str());
        while (e.NextChild(t.c_str(), child))
            Collect(*child, lines);
    }
}

void AddRow(CtPage& page, const QStringList& cells, bool bold)
{
    // Taken once, before the first cell is made, so that all the cells land in the same new row.
    const int n = page.RowCount();
    for (int i = 0; i < cells.size(); ++i) {
        CtCell& cell = page.Cell(n, i);
        cell.Text() = cells[i];
        cell.Font().SetBold(bold);
    }
}

} // namespace

bool WriteGenericReport(iReportElement& root, const QString& missingTemplate, const QString& document)
{
    std::vector<Line> lines;
    Collect(root, lines);
    // Starts at 1 so that the division of the width below has a divisor even for a tree without
    // attributes. Four columns, for example, get 10772 / 4 = 2693 each.
    int columns = 1;
    for (const Line& line : lines)
        columns = std::max(columns, int(line.names.size()));

    CtPage page;
    page.PageParams().SetSize(11906, 16838);
    page.PageParams().SetMargins(567, 567, 567, 567);
    page.SetDefaultFont(0, "Arial", 16);
    page.DefaultBorders().SetAll(true, 1);
    for (int i = 0; i < columns; ++i)
        page.SetColumnWidth(i, kPrintableWidth / columns);
    // The note takes row 0 as a plain paragraph; AddRow appends, so the table then begins at row
    // 1.
    if (!missingTemplate.isEmpty()) {
        CtRow& row = page.Row(0);
        row.SetTableRow(false);
        row.Cell(0).Text() = QStringLiteral("Нет шаблона \"%1\": документ в общем виде").arg(missingTemplate);
    }
    // Points at the names of the previous line, inside lines, which does not change during the
    // loop. Three elements in a row with equal names give one bold row and three value rows.
    const QStringList* names = nullptr;
    for (const Line& line : lines) {
        if (!names || *names != line.names)
            AddRow(page, line.names, true);
        names = &line.names;
        AddRow(page, line.values, false);
    }

    return WriteRtfPage(page, document);
}

void LinkedReportAction::Start(const QString& templatesFolder, const QString& templateName, const QString& outFolder)
{
    m_templateName = templateName;
    m_templatePath = QDir(templatesFolder).filePath(templateName);
    // completeBaseName cuts only the last suffix: "list.v2.xml" gives the stem "list.v2" and a
    // work file name that begins with "~list.v2".
    m_stem = QFileInfo(templateName).completeBaseName();
    m_outFolder = outFolder;
    if (!QDir().mkpath(outFolder))
        throw std::runtime_error("no output folder");
    m_documentFile = MakeUniqueOutFileName(outFolder, u'~' + m_stem, QStringLiteral(".xml"));
    if (m_documentFile.isEmpty())
        throw std::runtime_error("no document file");
}

void LinkedReportAction::Write(iReportElement& root, const QString& name)
{
    ReportTemplate t;
    const bool hasTemplate = QFileInfo(m_templatePath).isFile();
    if (hasTemplate) {
        TemplateError error;
        if (!LoadReportTemplate(m_templatePath, t, error)) {
            ui::messageBox(QStringLiteral("Шаблон \"%1\" не читается (строка %2): %3")
                               .arg(QDir::toNativeSeparators(m_templatePath))
                               .arg(error.line)
                               .arg(error.message),
                           report_messages::kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Error);
            return;
        }
    }
    // The generic layout is RTF whatever the name of the missing template, so the format is asked
    // only when a template was loaded.
    const QString extension =
        hasTemplate && t.format == ReportTemplate::Xml ? QStringLiteral(".xml") : QStringLiteral(".rtf");
    const QString document = MakeUniqueOutFileName(m_outFolder, name, extension);
    if (document.isEmpty())
        throw std::runtime_error("no output file");
    const bool written =
        hasTemplate ? WriteTemplateReport(t, root, document) : WriteGenericReport(root, m_templateName, document);
    if (!written)
        return;
    m_written << document;
    // In a prepared run only the first document is opened, however many follow. A single run
    // leaves the opening to Run.
    if (m_written.size() == 1 && !m_single)
        WDirFile().OpenFile(document);
}

void LinkedReportAction::Prepare(iReportElement*, const QString& templatesFolder, const QString& templateName,
                                 const QString&, const QString& outFolder, const QString&)
{
    Start(templatesFolder, templateName, outFolder);
}

void LinkedReportAction::Run(iReportElement* root, const QString& templatesFolder, const QString& templateName,
                             const QString&, const QString& outFolder, const QString&)
{
    Start(templatesFolder, templateName, outFolder);
    // Has to be set before Write, or Write would open the document itself and Run would open it a
    // second time.
    m_single = true;
    Write(*root, m_stem);
    // The work file goes before the document is shown: no empty "~" file
    // stands beside it while the user looks (its box, its folder).
    QFile::remove(m_documentFile);
    if (!m_written.isEmpty())
        WDirFile().OpenFile(m_written.front());
}

// A null element writes nothing, and an empty name falls back to the template's stem.
void LinkedReportAction::Output(iReportElement* element, const QString&, int, const QString& outputName, int)
{
    if (element)
        Write(*element, outputName.isEmpty() ? m_stem : outputName);
}
