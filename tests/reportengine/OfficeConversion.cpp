#include "OfficeConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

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
const QString styleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString xmlNs = QStringLiteral("http://www.w3.org/XML/1998/namespace");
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
        } else if (isText(xml, QLatin1StringView("note-body")) || isText(xml, QLatin1StringView("ruby-text")) ||
                   xml.namespaceUri() != textNs) {
            // Notes', comments' and frames' own paragraphs are not the
            // body's; a ruby's text stands above its base.
            xml.skipCurrentElement();
        } else {
            // Spans, links, fields as shown, a note's citation.
            readInline(xml, line, ignoreBlank);
        }
    }
}

// A level of a list style as its labels need it.
struct ListLevel {
    bool number = false, bullet = false;
    QString format, prefix, suffix;
    int levels = 1, start = 1;
};
using ListStyle = std::array<ListLevel, 10>;

// The list styles read so far, and the numbers of the lists read so far (the
// last of each style for text:continue-numbering, by id for
// text:continue-list), which a list continuing one goes on counting.
struct Lists {
    ListStyle outline;
    QList<int> outlineNumbers = QList<int>(10, 0);
    QHash<QString, ListStyle> styles;
    QHash<QString, std::shared_ptr<QList<int>>> lastOfStyle, byId;
};

// The list item whose paragraphs are being read.
struct ListItem {
    const ListStyle* style = nullptr;
    QList<int>* numbers = nullptr;
    int level = 0, startValue = 0;
    bool counted = true, first = true;
};

void readListStyle(QXmlStreamReader& xml, ListStyle& style)
{
    while (xml.readNextStartElement()) {
        const QXmlStreamAttributes a = xml.attributes();
        const int level = a.value(textNs, QLatin1StringView("level")).toInt() - 1;
        if (level >= 0 && level < int(style.size())) {
            ListLevel& l = style[size_t(level)];
            l.number = xml.name() == QLatin1StringView("list-level-style-number") ||
                       xml.name() == QLatin1StringView("outline-level-style");
            l.bullet = xml.name() == QLatin1StringView("list-level-style-bullet");
            l.format = a.value(styleNs, QLatin1StringView("num-format")).toString();
            l.prefix = a.value(styleNs, QLatin1StringView("num-prefix")).toString();
            l.suffix = a.value(styleNs, QLatin1StringView("num-suffix")).toString();
            l.levels = std::max(a.value(textNs, QLatin1StringView("display-levels")).toInt(), 1);
            if (a.hasAttribute(textNs, QLatin1StringView("start-value")))
                l.start = a.value(textNs, QLatin1StringView("start-value")).toInt();
        }
        xml.skipCurrentElement();
    }
}

QString roman(int n)
{
    static const std::pair<int, const char*> digits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                                                         {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                                                         {5, "v"},    {4, "iv"},   {1, "i"}};
    QString r;
    for (const auto& [value, digit] : digits)
        for (; n >= value; n -= value)
            r += QLatin1StringView(digit);
    return r;
}

// A number as a level's format writes it: 1, a (z, aa, bb, ...), i, their
// capitals.
QString formatted(int n, const QString& format)
{
    if (n < 1 || format.isEmpty())
        return QString::number(n);
    const QChar f = format.front();
    if (f == u'a' || f == u'A')
        return QString((n - 1) / 26 + 1, QChar(f.unicode() + (n - 1) % 26));
    if (f == u'i')
        return roman(n);
    if (f == u'I')
        return roman(n).toUpper();
    return QString::number(n);
}

// The next number at a level of a style: counted on, the deeper levels
// begun anew; its label ("" without one, a bullet of the export's own by the
// level, whatever the style's).
QString nextLabel(const ListStyle& style, QList<int>& numbers, int level, int startValue)
{
    const ListLevel& l = style[size_t(level)];
    numbers[level] = startValue > 0 ? startValue : numbers[level] > 0 ? numbers[level] + 1 : l.start;
    for (qsizetype deeper = level + 1; deeper < numbers.size(); ++deeper)
        numbers[deeper] = 0;
    static const char16_t bullets[] = {u'\u2022', u'\u25e6', u'\u25aa'};
    if (l.bullet)
        return QChar(bullets[level % 3]);
    if (!l.number || l.format.isEmpty())
        return {};
    QStringList shown;
    for (int at = std::max(level - l.levels + 1, 0); at <= level; ++at)
        shown << formatted(numbers[at] > 0 ? numbers[at] : style[size_t(at)].start, style[size_t(at)].format);
    return l.prefix + shown.join(u'.') + l.suffix;
}

// What Writer's export puts before the first paragraph of a list item: four
// blanks a level, the label and a blank, two more blanks where it has none;
// and before its further paragraphs.
QString listLabel(ListItem& item)
{
    const QString indent(4 * (item.level + 1), u' ');
    const bool first = std::exchange(item.first, false);
    const QString label = item.style && first && item.counted
                              ? nextLabel(*item.style, *item.numbers, item.level, item.startValue)
                              : QString();
    return indent + (label.isEmpty() ? QStringLiteral("  ") : label) + u' ';
}

// A heading's number by the outline style and a blank, without blanks
// before it.
QString headingLabel(const QXmlStreamReader& xml, Lists& lists)
{
    const QXmlStreamAttributes a = xml.attributes();
    const int level = std::clamp(a.value(textNs, QLatin1StringView("outline-level")).toInt(), 1, 10) - 1;
    if (a.value(textNs, QLatin1StringView("is-list-header")) == QLatin1StringView("true"))
        return {};
    const bool restart = a.value(textNs, QLatin1StringView("restart-numbering")) == QLatin1StringView("true");
    const int start = restart ? std::max(a.value(textNs, QLatin1StringView("start-value")).toInt(),
                                         lists.outline[size_t(level)].start)
                              : 0;
    const QString label = nextLabel(lists.outline, lists.outlineNumbers, level, start);
    return label.isEmpty() ? QString() : label + u' ';
}

void readBlocks(QXmlStreamReader& xml, QString& text, Lists& lists, ListItem* item);

// A list under the element open in xml: its items' paragraphs, each first
// one with its label.
void readList(QXmlStreamReader& xml, QString& text, Lists& lists, ListItem* outer)
{
    const QXmlStreamAttributes a = xml.attributes();
    const QString name = a.value(textNs, QLatin1StringView("style-name")).toString();
    const ListStyle* style = lists.styles.contains(name) ? &lists.styles[name] : nullptr;
    if (name.isEmpty() && outer)
        style = outer->style;
    std::shared_ptr<QList<int>> numbers;
    if (!outer && a.value(textNs, QLatin1StringView("continue-numbering")) == QLatin1StringView("true"))
        numbers = lists.lastOfStyle.value(name);
    if (!outer && a.hasAttribute(textNs, QLatin1StringView("continue-list")))
        numbers = lists.byId.value(a.value(textNs, QLatin1StringView("continue-list")).toString());
    if (!outer && !numbers)
        numbers = std::make_shared<QList<int>>(10, 0);
    const int level = outer ? std::min(outer->level + 1, 9) : 0;
    while (xml.readNextStartElement()) {
        ListItem item{style, outer ? outer->numbers : numbers.get(), level};
        item.counted = isText(xml, QLatin1StringView("list-item"));
        item.startValue = xml.attributes().value(textNs, QLatin1StringView("start-value")).toInt();
        readBlocks(xml, text, lists, &item);
    }
    if (!outer) {
        if (!name.isEmpty())
            lists.lastOfStyle[name] = numbers;
        if (a.hasAttribute(xmlNs, QLatin1StringView("id")))
            lists.byId[a.value(xmlNs, QLatin1StringView("id")).toString()] = numbers;
    }
}

// A table's rows at any depth under the element open in xml. Writer keeps
// the cells a cell merged down covers, each an empty paragraph, and drops
// those it spans across.
struct Table {
    QList<int> lastRow; // by column: the last row the cell starting there spans
    int row = -1;
};
void readRows(QXmlStreamReader& xml, QString& text, Table& table, Lists& lists)
{
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.namespaceUri() != tableNs || xml.name() == QLatin1StringView("table-columns") ||
            xml.name() == QLatin1StringView("table-column")) {
            xml.skipCurrentElement();
        } else if (xml.name() != QLatin1StringView("table-row")) {
            readRows(xml, text, table, lists); // header rows, row groups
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
                    readBlocks(xml, cell, lists, nullptr);
                    text += cell.repeated(repeated);
                }
                column += repeated;
            }
        }
    }
}

// The paragraphs under the element open in xml, a line each; those of a
// list item after their labels.
void readBlocks(QXmlStreamReader& xml, QString& text, Lists& lists, ListItem* item)
{
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (isText(xml, QLatin1StringView("p")) || isText(xml, QLatin1StringView("h"))) {
            QString line = item ? listLabel(*item) : QString();
            if (!item && isText(xml, QLatin1StringView("h")))
                line = headingLabel(xml, lists);
            bool ignoreBlank = true;
            readInline(xml, line, ignoreBlank);
            text += line + u'\n';
        } else if (xml.namespaceUri() == tableNs && xml.name() == QLatin1StringView("table")) {
            Table table;
            readRows(xml, text, table, lists);
        } else if (isText(xml, QLatin1StringView("list"))) {
            readList(xml, text, lists, item);
        } else if ((xml.namespaceUri() == textNs || xml.namespaceUri() == tableNs) &&
                   !isText(xml, QLatin1StringView("tracked-changes")) &&
                   !xml.name().endsWith(QLatin1StringView("-source"))) {
            // Sections, indexes' bodies.
            readBlocks(xml, text, lists, item);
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
    Lists lists;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.namespaceUri() == officeNs && xml.name() == QLatin1StringView("text"))
            readBlocks(xml, text, lists, nullptr);
        else if (isText(xml, QLatin1StringView("list-style")))
            readListStyle(xml, lists.styles[xml.attributes().value(styleNs, QLatin1StringView("name")).toString()]);
        else if (isText(xml, QLatin1StringView("outline-style")))
            readListStyle(xml, lists.outline);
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
