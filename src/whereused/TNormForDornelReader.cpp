/*
 * Turns the cell texts of a workbook's sheets into one rate and formats that rate as list lines.
 * ReadRate walks the rows, lets ClassifyRow name each one by its first cell, and keeps two flags
 * per sheet that decide where the following rows go. ShowNorm only reads the stored result, so it
 * can be called at any time, before a reading too.
 */
#include "whereused/TNormForDornelReader.h"

namespace {

// A cell missing from the row reads as an empty text, so callers need no check of their own.
QString cell(const CellRow& row, int column)
{
    const auto it = row.find(column);
    return it == row.end() ? QString() : it->second;
}

QString shown(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

const QString kSeparator = QStringLiteral("     ");

} // namespace

TNormForDornelReader::RowKind TNormForDornelReader::ClassifyRow(const QString& cell1)
{
    const QString low = cell1.toLower();
    if (low.startsWith(u"таблица "))
        return RowKind::Table;
    if (low.startsWith(u"измеритель"))
        return RowKind::Unit;
    if (low.startsWith(u"состав работ"))
        return RowKind::Composition;
    if (low.startsWith(u"код ресурса"))
        return RowKind::Resources;
    // At least four characters are needed: "У1-2" is a rate, while "У-1" falls through to Other.
    if (low.size() > 3 && low.at(0) == u'у')
        return RowKind::Rate;
    return RowKind::Other;
}

void TNormForDornelReader::ReadRate(const std::map<int, CsExcelData>& sheets)
{
    m_norm.Clear();
    for (const auto& [number, sheet] : sheets) {
        bool composition = false;
        bool resources = false;
        for (const auto& [rowNumber, row] : sheet.Cells) {
            const QString first = cell(row, 1);
            switch (ClassifyRow(first)) {
            case RowKind::Table:
                // "таблица " is eight characters long, so "Таблица 01-02" leaves "01-02".
                m_norm.tableCode = first.mid(8);
                m_norm.tableName = cell(row, 3);
                break;
            case RowKind::Unit:
                m_norm.unit = cell(row, 2);
                break;
            case RowKind::Composition:
                composition = true;
                break;
            case RowKind::Resources:
                // Cleared before the composition check below, so the heading of the resource part
                // adds no line to the composition.
                composition = false;
                resources = true;
                break;
            case RowKind::Rate:
                m_norm.rateCode = first;
                m_norm.rateName = cell(row, 2);
                break;
            case RowKind::Other:
                // Nothing turns resources off again within a sheet, so each later row of kind
                // Other is stored, even one with empty cells.
                if (resources)
                    m_norm.resources.push_back({first, cell(row, 2), cell(row, 3), cell(row, 4)});
                break;
            }
            // Stands outside the switch, so the heading row that has just set the flag gives its
            // own cell 2 as the first line.
            if (composition) {
                const QString text = cell(row, 2);
                if (!text.isEmpty())
                    m_norm.composition << text;
            }
        }
    }
    m_read = true;
}

QStringList TNormForDornelReader::ShowNorm() const
{
    const CsNorm& n = m_norm;
    QStringList lines;
    lines << QStringLiteral("Таблица: ") + shown(n.tableCode) + kSeparator + shown(n.tableName);
    lines << QStringLiteral("Расценка: ") + shown(n.rateCode) + kSeparator + shown(n.rateName) + kSeparator +
                 shown(n.unit);
    lines << QStringLiteral("Состав работ:");
    lines << n.composition;
    lines << QStringLiteral("Ресурсная часть:");
    for (const CsNorm::CsResource& r : n.resources)
        lines << shown(r.col1) + kSeparator + shown(r.col2) + kSeparator + shown(r.col3) + kSeparator + shown(r.col4);
    return lines;
}
