#include "OfficeConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

namespace office {

QString program()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QStringList convert(const QStringList& files, const QString& to, const QString& outDir, QString& error,
                    const QString& infilter)
{
    const QString profile = outDir + QStringLiteral("/profile");
    QStringList args = {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                        QStringLiteral("--headless"), QStringLiteral("--norestore")};
    if (!infilter.isEmpty())
        args << QStringLiteral("--infilter=") + infilter;
    args << QStringLiteral("--convert-to") << to << QStringLiteral("--outdir") << outDir;
    args << files;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program(), args);
    // A loaded machine (the whole suite at two tests a core) takes several
    // times as long as a quiet one: the bound only catches a hung converter.
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        error = QStringLiteral("soffice failed: ") + QString::fromLocal8Bit(p.readAll());
        return {};
    }
    const QString ext = to.section(u':', 0, 0);
    QStringList texts;
    for (const QString& f : files) {
        QFile out(outDir + u'/' + QFileInfo(f).completeBaseName() + u'.' + ext);
        if (!out.open(QIODevice::ReadOnly)) {
            error =
                QStringLiteral("no conversion of ") + f + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll());
            return {};
        }
        texts << QString::fromUtf8(out.readAll());
    }
    return texts;
}

namespace {

const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString tableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString officeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");

bool isText(const QXmlStreamReader& xml, QLatin1StringView name)
{
    return xml.namespaceUri() == textNs && xml.name() == name;
}

// The inline content of the paragraph open in xml, white space read as
// Writer's import reads it: a run of blanks, tabs and line ends is one blank,
// none at the start or after an element's blank.
void readInline(QXmlStreamReader& xml, QString& line, bool& ignoreBlank)
{
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.atEnd()) {
        if (xml.isCharacters()) {
            for (const QChar c : xml.text()) {
                if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
                    if (!ignoreBlank)
                        line += u' ';
                    ignoreBlank = true;
                } else {
                    line += c;
                    ignoreBlank = false;
                }
            }
            continue;
        }
        if (!xml.isStartElement())
            continue;
        if (isText(xml, QLatin1StringView("s"))) {
            const int count = xml.attributes().value(textNs, QLatin1StringView("c")).toInt();
            line += QString(std::max(count, 1), u' ');
            ignoreBlank = false;
            xml.skipCurrentElement();
        } else if (isText(xml, QLatin1StringView("tab"))) {
            line += u'\t';
            ignoreBlank = false;
            xml.skipCurrentElement();
        } else if (isText(xml, QLatin1StringView("line-break"))) {
            line += u'\n';
            ignoreBlank = false;
            xml.skipCurrentElement();
        } else if (isText(xml, QLatin1StringView("note-body")) ||
                   (xml.namespaceUri() == officeNs && xml.name() == QLatin1StringView("annotation")) ||
                   xml.namespaceUri() != textNs) {
            // Notes' and frames' own paragraphs are not the body's.
            xml.skipCurrentElement();
        } else {
            // Spans, links, fields as shown, a note's citation.
            readInline(xml, line, ignoreBlank);
        }
    }
}

void readBlocks(QXmlStreamReader& xml, QString& text);

// A table's rows at any depth under the element open in xml. Writer keeps
// the cells a cell merged down covers, each an empty paragraph, and drops
// those it spans across.
struct Table {
    QList<int> lastRow; // by column: the last row the cell starting there spans
    int row = -1;
};
void readRows(QXmlStreamReader& xml, QString& text, Table& table)
{
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.namespaceUri() != tableNs || xml.name() == QLatin1StringView("table-columns") ||
            xml.name() == QLatin1StringView("table-column")) {
            xml.skipCurrentElement();
        } else if (xml.name() != QLatin1StringView("table-row")) {
            readRows(xml, text, table); // header rows, row groups
        } else {
            ++table.row;
            int column = 0;
            while (xml.readNextStartElement()) {
                const QXmlStreamAttributes a = xml.attributes();
                const int repeated =
                    std::max(a.value(tableNs, QLatin1StringView("number-columns-repeated")).toInt(), 1);
                if (table.lastRow.size() < column + repeated)
                    table.lastRow.resize(column + repeated, -1);
                if (xml.name() == QLatin1StringView("covered-table-cell")) {
                    for (int c = column; c < column + repeated; ++c)
                        if (table.lastRow[c] >= table.row)
                            text += u'\n';
                    xml.skipCurrentElement();
                } else {
                    const int down = a.value(tableNs, QLatin1StringView("number-rows-spanned")).toInt();
                    for (int c = column; c < column + repeated; ++c)
                        table.lastRow[c] = table.row + std::max(down, 1) - 1;
                    QString cell;
                    readBlocks(xml, cell);
                    text += cell.repeated(repeated);
                }
                column += repeated;
            }
        }
    }
}

// The paragraphs under the element open in xml, a line each.
void readBlocks(QXmlStreamReader& xml, QString& text)
{
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (isText(xml, QLatin1StringView("p")) || isText(xml, QLatin1StringView("h"))) {
            QString line;
            bool ignoreBlank = true;
            readInline(xml, line, ignoreBlank);
            text += line + u'\n';
        } else if (xml.namespaceUri() == tableNs && xml.name() == QLatin1StringView("table")) {
            Table table;
            readRows(xml, text, table);
        } else if ((xml.namespaceUri() == textNs || xml.namespaceUri() == tableNs) &&
                   !isText(xml, QLatin1StringView("tracked-changes")) &&
                   !xml.name().endsWith(QLatin1StringView("-source"))) {
            // Tables, rows and cells, lists, sections, indexes' bodies.
            readBlocks(xml, text);
        } else {
            // Frames and shapes anchored to the page, forms, declarations.
            xml.skipCurrentElement();
        }
    }
}

} // namespace

QString plainText(const QString& flatOdt)
{
    QXmlStreamReader xml(flatOdt);
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.namespaceUri() == officeNs && xml.name() == QLatin1StringView("text"))
            readBlocks(xml, text);
    }
    return xml.hasError() ? QString() : text;
}

QStringList plainTexts(const QStringList& flatOdts)
{
    QStringList texts;
    for (const QString& f : flatOdts)
        texts << plainText(f);
    return texts;
}

} // namespace office
