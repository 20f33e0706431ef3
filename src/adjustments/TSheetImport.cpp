/*
 * Gathers the rows of one block into a single working adjustment and writes it through the driver
 * when the block ends. Run fills the lookup maps and the progress pointer first; readRow,
 * readResource and write depend on them, so they work only from inside Run. A row with a valid
 * code closes the block before it and opens the next, readRow and readResource add the cells of
 * each row in the block, and write chooses between update and insert. Errors of single cells go to
 * the protocol and do not stop the run.
 */
#include "adjustments/TSheetImport.h"

#include "adjustments/NumberTexts.h"
#include "adjustments/TAdjustGlobalParametrs.h"
#include "adjustments/TDataDriverAdjust.h"
#include "adjustments/TFRangeRows.h"
#include "adjustments/TFResursRows.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/Feedback.h"

namespace BasAdjust {
namespace {

bool isCapitalCyrillic(QChar c)
{
    // The range runs from U+0410 to U+042F, so Ё (U+0401) is not counted as a capital here.
    return c >= u'А' && c <= u'Я';
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString cellOf(const std::map<int, QString>& row, const ColumnMap& columns, int kind)
{
    // An unassigned kind, a column of 0 and an absent cell all come back as an empty text, so
    // callers need to test only isEmpty().
    const auto column = columns.find(kind);
    if (column == columns.end() || column->second <= 0)
        return {};
    const auto cell = row.find(column->second);
    return cell == row.end() ? QString() : cell->second;
}

} // namespace

TSheetImport::TSheetImport(TDataDriverAdjust& driver, const TCommonDLL& dll, char baseType)
    : m_driver(driver), m_dll(dll), m_baseType(baseType)
{
}

bool TSheetImport::IsCodeWithDigits(const QString& code, bool& wrong)
{
    // A text of one or two characters leaves `wrong` as it was: Run then treats the row as a
    // further row of the open block, not as a bad code.
    if (code.size() < 3)
        return false;
    if (isCapitalCyrillic(code[0]) && isAsciiDigit(code[1]) && isAsciiDigit(code[2])) {
        wrong = false;
        return true;
    }
    wrong = true;
    return false;
}

bool TSheetImport::IsCodeWithPoint(const QString& code, bool& wrong)
{
    // This check only ever clears `wrong`. It has to run after IsCodeWithDigits, which sets the
    // flag for a code such as "ЕР.12" that fits this form but not the other.
    if (code.size() < 3 || !isCapitalCyrillic(code[0]))
        return false;
    const qsizetype point = code.indexOf(u'.');
    if (point < 1)
        return false;
    // Dropping the last character is what demands two characters after the point: "ЕР.12" leaves
    // "1" and passes, "ЕР.1" leaves nothing and fails. The min keeps the chop within the text when
    // the point comes last.
    const QString behind = code.mid(point + 1).chopped(std::min<qsizetype>(1, code.size() - point - 1));
    if (behind.isEmpty() || !isAsciiDigit(behind[0]))
        return false;
    wrong = false;
    return true;
}

bool TSheetImport::ParseNumberedCell(const QString& cell, QChar letter1, QChar letter2, int& number, QString& value)
{
    if (cell.isEmpty())
        return false;
    const QChar first = cell[0].toUpper();
    // A null letter means "no such alternative" and must not match, hence the test before each
    // comparison.
    if (!((letter1 != QChar() && first == letter1) || (letter2 != QChar() && first == letter2)))
        return false;
    const qsizetype separator = cell.indexOf(QStringLiteral(" = "));
    // At least one character must stand between the letter and " = ", and at least one after it.
    // For "Н12 = 1,5" the separator is at 3, the digits are "12" and the value begins at 6.
    if (separator < 2 || separator + 3 >= cell.size())
        return false;
    const QString digits = cell.mid(1, separator - 1);
    for (const QChar c : digits)
        if (!isAsciiDigit(c))
            return false;
    bool ok = false;
    const int n = digits.toInt(&ok);
    if (!ok) // more digits than an int holds
        return false;
    // The outputs are set only here, so a refused cell leaves the caller's values untouched.
    number = n;
    value = cell.mid(separator + 3);
    return true;
}

QChar TSheetImport::GetModeChar(const QString& cell)
{
    if (cell.size() == 1)
        return cell[0];
    if (cell.size() == 2 && cell[0] == u'_')
        return cell[1];
    return {};
}

const QStringList& TSheetImport::NRSPTypes()
{
    // The position in this list is the number stored as mNRType and mSPType, so a new order would
    // change which base an imported value means.
    static const QStringList types = {QStringLiteral("от ФОТ"), QStringLiteral("от ПЗ"), QStringLiteral("от ОЗП"),
                                      QStringLiteral("от ЗПМ")};
    return types;
}

int TSheetImport::GetNRSPTypeIndex(const QString& text)
{
    return int(NRSPTypes().indexOf(text));
}

SheetImportResult TSheetImport::Run(const SheetCells& cells, const ColumnMap& columns, ui::Feedback& progress)
{
    SheetImportResult result;
    m_progress = &progress;
    m_codes.clear();
    m_written.clear();
    dbf::Table& t = m_driver.Table();
    // The codes are read once before anything is written, so m_codes tells what the base held at
    // the start. When two rows share a code, the later one in order supplies the ID.
    for (quint32 recno : m_driver.RowsInOrder()) {
        t.GotoBookmark(dbf::Bookmark{recno});
        m_codes[t.FieldByName("KOD").AsText()] = t.FieldByName("ID").AsString().trimmed().toInt();
    }
    m_units.clear();
    m_opred.clear();
    for (const TEI& unit : GetAdjustGlobalParametrs().GetEI())
        m_units[unit.mName] = unit;
    for (const TOpred& opred : GetAdjustGlobalParametrs().GetOpred())
        m_opred[opred.mName] = opred;

    progress.setRange(qint64(cells.size()));
    progress.setValue(0);
    progress.setText(QStringLiteral("Запись в базу: добавлено 0, перезаписано 0"));
    TAdjustment a;
    // -1 means no block is open; otherwise it is the number of the next row within the block, 0
    // being the row with the code.
    int rowIndex = -1;
    qint64 done = 0;
    for (const auto& [key, row] : cells) {
        const QString code = cellOf(row, columns, ctCode);
        bool wrong = false;
        bool valid = false;
        // There are three outcomes: a valid code opens a block, a wrong one closes it, and an
        // empty or very short text does neither, so the row continues the block.
        if (!code.isEmpty())
            valid = IsCodeWithDigits(code, wrong) || IsCodeWithPoint(code, wrong);
        if (valid) {
            // The finished block must be written before Clear, and before the search in m_written,
            // so that the same code heading two blocks in succession is found there and read back.
            if (rowIndex >= 0)
                write(a, result);
            rowIndex = 0;
            a.Clear();
            // A code heading a second block: the block adds to the first.
            if (const auto again = m_written.find(code); again != m_written.end())
                m_driver.ReadAdjustment(again->second, a);
        } else if (wrong && rowIndex >= 0) {
            // The block above the bad code is complete and is kept. The rows below it belong to no
            // block and are passed over until the next valid code.
            write(a, result);
            rowIndex = -1;
            a.Clear();
            result.protocol << QStringLiteral("Некорректный код поправки: ") + code;
        }
        if (rowIndex >= 0)
            readRow(a, rowIndex++, row, columns, result);
        progress.setValue(++done);
        if (progress.isCanceled()) {
            // The block still being gathered is not written.
            result.cancelled = true;
            return result;
        }
    }
    // The last block has no code row after it to trigger its write.
    if (rowIndex >= 0)
        write(a, result);
    return result;
}

void TSheetImport::readRow(TAdjustment& a, int rowIndex, const std::map<int, QString>& row, const ColumnMap& columns,
                           SheetImportResult& result)
{
    const auto cell = [&](int kind) { return cellOf(row, columns, kind); };
    TDescriptAdjust& d = a.mDescript;
    TGeneral& g = a.mBody.mGeneral;
    if (rowIndex == 0) {
        // Only filled cells are assigned, so a second block of the same code keeps the values read
        // back from the first.
        for (auto [kind, member] :
             {std::pair{ctCode, &d.mCode}, std::pair{ctName, &d.mName}, std::pair{ctNote, &d.mNote}})
            if (!cell(kind).isEmpty())
                *member = cell(kind);
        // "+" gives mode 0 and "=" mode 1; anything else leaves the mode as it is.
        for (auto [kind, mode] : {std::pair{ctAdjName, &g.mAdjNameMode}, std::pair{ctAdjNote, &g.mAdjNoteMode}}) {
            const QChar c = GetModeChar(cell(kind));
            if (c == u'+')
                *mode = 0;
            else if (c == u'=')
                *mode = 1;
        }
        if (const auto unit = m_units.find(cell(ctUnit)); !cell(ctUnit).isEmpty() && unit != m_units.end())
            g.mEI = unit->second;
        if (const auto opred = m_opred.find(cell(ctOpred)); !cell(ctOpred).isEmpty() && opred != m_opred.end())
            g.mOpred = opred->second;
        if (!cell(ctNR).isEmpty())
            g.mNR = TextToDouble(cell(ctNR), -1.0);
        if (!cell(ctSP).isEmpty())
            g.mSP = TextToDouble(cell(ctSP), -1.0);
    } else if (rowIndex == 1) {
        if (!cell(ctAdjName).isEmpty())
            g.mAdjName = cell(ctAdjName);
        if (!cell(ctAdjNote).isEmpty())
            g.mAdjNote = cell(ctAdjNote);
        if (!cell(ctNR).isEmpty())
            g.mNRType = GetNRSPTypeIndex(cell(ctNR));
        if (!cell(ctSP).isEmpty())
            g.mSPType = GetNRSPTypeIndex(cell(ctSP));
    }
    const QString code = d.mCode;

    const QString range = cell(ctRange);
    const qsizetype separator = range.indexOf(QStringLiteral(" - "));
    // The blanks belong to the separator, so hyphens inside a code do not split it. A cell without
    // the separator, or with nothing before it, is skipped without a protocol line.
    if (separator >= 1) {
        try {
            const TRange parsed =
                TFRangeRows(m_dll, m_baseType).Save({{range.left(separator), range.mid(separator + 3)}});
            // Ranges are appended only after the whole cell has parsed, so a refused one adds
            // nothing.
            for (const TRangeBody& r : parsed.mRanges)
                d.mRange.mRanges.push_back(r);
        } catch (const ELocException&) {
            result.protocol << QStringLiteral("Некорректный диапазон: ") + code + u' ' + range;
        }
    }

    readResource(a, row, columns, result);

    if (const QString nach = cell(ctNach); !nach.isEmpty()) {
        int number = 0;
        QString value;
        // Both the Cyrillic and the Latin letter are accepted. "Н3 = 1,2" sets accrual 3, and a
        // later cell with the same number replaces its value.
        if (ParseNumberedCell(nach, u'Н', u'H', number, value) && IsNumberText(value)) {
            CommaToPoint(value);
            a.mBody.mNach[number].mValue = value;
        } else {
            result.protocol << QStringLiteral("Некорректное начисление: ") + code + u' ' + nach;
        }
    }
    for (auto [kind, letter1, letter2, cells, what] :
         {std::tuple{ctPrice, QChar(u'С'), QChar(u'C'), &g.mPrice, QStringLiteral("Некорректная ЗЧР: ")},
          std::tuple{ctPoprav, QChar(u'П'), QChar(), &g.mPoprav, QStringLiteral("Некорректная поправка: ")}}) {
        int number = 0;
        QString value;
        // Unlike an accrual, a cell not in the numbered form is skipped silently; only a value
        // that is not a number is reported.
        if (!ParseNumberedCell(cell(kind), letter1, letter2, number, value))
            continue;
        if (IsNumberText(value)) {
            CommaToPoint(value); // stored as the frames store them
            (*cells)[number] = value;
        } else
            result.protocol << what + code + u' ' + cell(kind);
    }
}

void TSheetImport::readResource(TAdjustment& a, const std::map<int, QString>& row, const ColumnMap& columns,
                                SheetImportResult& result)
{
    const auto cell = [&](int kind) { return cellOf(row, columns, kind); };
    // One of the two codes makes a row a resource row; a unit, formula or price alone is ignored.
    if (cell(ctResCode).isEmpty() && cell(ctResNewCode).isEmpty())
        return;
    // The resource is built apart and joins the adjustment only when no cell failed, so a
    // half-read one never gets in.
    TResource r;
    int errors = 0;
    const TFResursRows codes(m_dll, m_baseType);
    for (auto [kind, member] : {std::pair{ctResCode, &r.mCodeOld}, std::pair{ctResNewCode, &r.mCodeNew}}) {
        const QString text = cell(kind);
        if (text.isEmpty())
            continue;
        try {
            *member = codes.parse(text, 1);
        } catch (const ELocException&) {
            ++errors;
        }
        if (!QStringLiteral("ЗСХзсх").contains(text[0]))
            ++errors;
    }
    if (const QString unit = cell(ctResUnit); !unit.isEmpty()) {
        if (const auto found = m_units.find(unit); found != m_units.end())
            r.mEI = found->second;
        else
            ++errors;
    }
    if (const QString formula = cell(ctResFormula); !formula.isEmpty()) {
        // The first character is the sign and the rest the formula: "*1,2" gives '*' and the text
        // "1,2". A sign alone is an error.
        r.mSign = formula[0].toLatin1();
        if (formula.size() < 2) {
            ++errors;
        } else {
            QString text = formula.mid(1);
            CommaToPoint(text);
            r.mFormula = text;
        }
    }
    for (auto [kind, price] : {std::pair{ctResC1, &r.mC1}, std::pair{ctResC2, &r.mC2}})
        if (const QString text = cell(kind); !text.isEmpty()) {
            if (IsNumberText(text))
                *price = TextToDouble(text, -1.0);
            else
                ++errors;
        }
    if (errors == 0) {
        a.mBody.mResources.push_back(std::move(r));
        return;
    }
    QString line = QStringLiteral("Некорректный ресурс: ") + a.mDescript.mCode;
    // This loop relies on the resource kinds being consecutive in EColumnType, from ctResCode (6)
    // to ctResC2 (11).
    for (int kind = ctResCode; kind <= ctResC2; ++kind)
        if (!cell(kind).isEmpty())
            line += u' ' + cell(kind);
    result.protocol << line;
}

void TSheetImport::write(TAdjustment& a, SheetImportResult& result)
{
    const QString code = a.mDescript.mCode;
    // m_written is searched first, so a repeated block updates its own adjustment and is not
    // counted again.
    if (const auto again = m_written.find(code); again != m_written.end()) {
        a.mDescript.mId = again->second;
        m_driver.UpdateAdjustment(a);
    } else if (const auto stored = m_codes.find(code); stored != m_codes.end()) {
        ++result.overwritten;
        a.mDescript.mId = stored->second;
        m_driver.UpdateAdjustment(a);
        m_written[code] = stored->second;
    } else if (m_driver.InsertAdjustment(a)) {
        ++result.added;
        // The ID is taken from the table's current record, which relies on InsertAdjustment
        // leaving the table on the new one.
        m_written[code] = m_driver.Table().FieldByName("ID").AsString().trimmed().toInt();
    } else {
        result.protocol << QStringLiteral("Поправка не записана: ") + code;
    }
    m_progress->setText(
        QStringLiteral("Запись: добавлено %1, перезаписано %2").arg(result.added).arg(result.overwritten));
}

} // namespace BasAdjust
