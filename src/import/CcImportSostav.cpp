// The work compositions of a collection (S, ZEN/sostav.dbf), merged text by
// text: a text is the rows of one TABL+NORM in growth-letter order.

#include "import/CcImport.h"

#include "import/ImportFields.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"

#include <QFileInfo>

namespace ImpEx {

using importfields::copyValue;
using importfields::trimRight;

namespace {

const char kFirstRost = char(0x80); // "А" in 866

// The text of rows by growth letter, from "А" up to the first letter missing.
template <class Rows, class Text> QByteArray textOf(const Rows& byRost, const Text& text)
{
    // Letters 0x80, 0x81 and 0x83 give the text of the first two rows, since the gap at 0x82 ends
    // the loop. Without a row for 0x80 the result is empty, which Import_S treats as having no
    // text.
    QByteArray out;
    for (int letter = 0x80; letter <= 0xFF; ++letter) {
        const auto it = byRost.find(QByteArray(1, char(letter)));
        if (it == byRost.end())
            break;
        out += text(it->second);
    }
    return out;
}

} // namespace

// Works in two passes: the target's base rows are first deleted or indexed by key, then each group
// of exchange rows is compared with the indexed text and written whole or not at all. A code that
// can't be converted leaves by exception, not by a false return.
bool CcImport::Import_S()
{
    const QString caption = QStringLiteral("Загрузка состава работ");
    const QString exchangePath = ExchangePath('S');
    const QString basePath = StoredPath::resolve(m_baseFolder + QStringLiteral("ZEN/sostav.dbf"));
    if (!BeginStep(caption, exchangePath, basePath))
        return false;

    dbf::Table exchange, base;
    exchange.SetTableName(exchangePath);
    exchange.Open();
    base.SetTableName(basePath);
    base.Open();
    DetectSourceNameFields(exchange);
    DetectTargetNameFields(base);
    // A part of kind "4": the compositions of its own tables.
    std::vector<dbf::Bookmark> targetRows;
    // The bookmarks are gathered before anything is deleted or appended, so the loop that deletes
    // does not walk the table it is changing.
    for (const dbf::Bookmark& b : TargetRows(base))
        if (base.GotoBookmark(b) && InSbornikPart(base))
            targetRows.push_back(b);
    // Old rows count toward the progress when they are to be deleted; append mode just reads them.
    const qint64 old = m_appendMode ? 0 : qint64(targetRows.size());
    if (!StartProgress(caption, int(exchange.RecordCount() + old)))
        return false;

    // The target's texts in the base by TABL (3) + "|" + NORM, each row by
    // growth letter; replace mode deletes them all first.
    struct BaseRow {
        dbf::Bookmark at;
        QByteArray text;
    };
    std::map<QByteArray, std::map<QByteArray, std::vector<BaseRow>>> texts;
    dbf::Field& bTabl = base.FieldByName("TABL");
    dbf::Field& bRost = base.FieldByName("ROST");
    dbf::Field* bNorm = base.FindField("NORM");
    dbf::Field& bText = base.FieldByName(TargetInfo().naim);
    // Base and exchange keys are both built here, so trailing blanks can't keep equal codes apart:
    // TABL "12" with a blank NORM gives "12 |".
    auto keyOf = [](QByteArrayView tabl, QByteArray norm) {
        return trimRight(tabl).leftJustified(3, ' ') + '|' + trimRight(norm);
    };
    for (const dbf::Bookmark& b : targetRows) {
        base.GotoBookmark(b);
        // In replace mode the index stays empty, so every group below finds no base text and is
        // written.
        if (!m_appendMode)
            base.Delete();
        else
            texts[keyOf(bTabl.Bytes(), bNorm ? bNorm->Bytes().toByteArray() : QByteArray())][trimRight(bRost.Bytes())]
                .push_back({b, trimRight(bText.Bytes())});
    }
    if (!StepProgress(int(old)))
        return false;

    // The exchange rows, grouped: a group ends before the next row of "А".
    dbf::Field& xTabl = exchange.FieldByName("TABL");
    dbf::Field& xRost = exchange.FieldByName("ROST");
    dbf::Field* xNorm = exchange.FindField("NORM");
    // A null xText makes every loaded text empty: a group whose text the base already has is left
    // alone, any other is appended with its text field reported as unfilled.
    dbf::Field* xText = exchange.FindField(SourceInfo().naim);
    std::vector<dbf::Bookmark> rows;
    for (exchange.First(); !exchange.Eof(); exchange.Next())
        rows.push_back(exchange.GetBookmark());
    std::set<QString> unfilled;
    const StoredSbornik target = Sbornik();
    // Here i is the first row of a group and end the row after its last. TABL and NORM are read
    // from the first row and stand for the whole group, so the rows of one text must lie together
    // in the exchange table.
    for (size_t i = 0; i < rows.size();) {
        exchange.GotoBookmark(rows[i]);
        const QByteArray tabl = trimRight(xTabl.Bytes()).leftJustified(3, ' ');
        QByteArray norm = xNorm ? trimRight(xNorm->Bytes()) : QByteArray();
        std::map<QByteArray, QByteArray> loadedByRost;
        size_t end = i;
        do {
            exchange.GotoBookmark(rows[end]);
            const QByteArray rost = trimRight(xRost.Bytes());
            // The test end > i lets the group's own first row through, so each pass takes at least
            // one row and the outer loop advances. Letters 0x80, 0x81, 0x80 make a group of two
            // rows and a group of one.
            if (end > i && rost == QByteArray(1, kFirstRost))
                break;
            // For a repeated letter emplace keeps the first row's text for the comparison; the
            // writing loop still copies both rows.
            loadedByRost.emplace(rost, xText ? ConvertText(trimRight(xText->Bytes())) : QByteArray());
            ++end;
        } while (end < rows.size());
        QByteArray gTabl = tabl;
        // Conversion comes before the key is built, because the key has to use the same codes that
        // are written to TABL and NORM below. The source code stays in tabl for the message.
        if (MToG()) {
            if (!norm.isEmpty()) {
                const std::optional<QString> g = NormalizeUkrNormCode(CodePage::fromOem(norm));
                if (!g) {
                    MessageOrLog(QStringLiteral("Ошибка при замене кода норматива"), QString(), MbOk, true);
                    throw ELocException(QString());
                }
                norm = CodePage::toOem(*g);
            }
            // A blank TABL has nothing to convert and goes on as three blanks.
            if (!trimRight(tabl).isEmpty()) {
                ClGetKod::Parts g;
                QString shown;
                if (!ConvertUkrTableKeyMToG({m_sourceKey.TIP, m_sourceKey.SBOR.leftJustified(3, ' ', true), tabl, {}},
                                            shown, g)) {
                    MessageOrLog(QStringLiteral("Ошибка при замене кода таблицы"), QString(), MbOk, true);
                    throw ELocException(QString());
                }
                gTabl = g.tabl;
            }
        }
        const QByteArray key = keyOf(gTabl, norm);
        const auto found = texts.find(key);
        // Where several base rows share a letter, the first one indexed supplies the text.
        const QByteArray baseText =
            found == texts.end() ? QByteArray()
                                 : textOf(found->second, [](const std::vector<BaseRow>& r) { return r.front().text; });
        const QByteArray loadedText = textOf(loadedByRost, [](const QByteArray& t) { return t; });
        bool write = baseText.isEmpty();
        // A base text gives way to a longer one that contains it: "ab" yields to "abc", while
        // "axc" is logged and leaves the base as it was. A loaded text of equal or smaller size is
        // passed over without a message.
        if (!write && loadedText.size() > baseText.size()) {
            if (loadedText.contains(baseText)) {
                // Every row of the base's text goes, whatever gaps its letters have.
                for (const auto& [rost, list] : found->second)
                    for (const BaseRow& r : list) {
                        base.GotoBookmark(r.at);
                        base.Delete();
                    }
                // The bookmarks of this entry now lead to deleted rows, so a later group with the
                // same key must not find them.
                texts.erase(found);
                write = true;
            } else {
                QString number = QString::fromLatin1(Dll().Upacks_r(tabl, 6)).trimmed();
                number.replace(u' ', u'-');
                MessageOrLog(
                    QStringLiteral("Состав работ загружаемой таблицы: ") + GetSbornikTitle() + u'-' + number +
                        QStringLiteral(" отличается от базового.\nСостав работ в базе изменен не был!\nФайл: ") +
                        QFileInfo(exchangePath).fileName(),
                    QString(), MbOk, true);
            }
        }
        if (write) {
            // All rows of the group are copied, including those after a gap in the letters, which
            // textOf left out of the comparison.
            for (size_t k = i; k < end; ++k) {
                exchange.GotoBookmark(rows[k]);
                base.Append();
                for (int f = 0; f < base.FieldCount(); ++f) {
                    dbf::Field* to = base.Fields(f);
                    // These fields are tested before the copy by name; otherwise an exchange field
                    // of the same name would bring in the source's collection and its unconverted
                    // codes.
                    const QString upper = to->FieldName().toUpper();
                    if (upper == QLatin1String("TIP")) {
                        to->SetAsString(target.TIP);
                    } else if (upper == QLatin1String("SBOR")) {
                        to->SetAsString(target.SBOR);
                    } else if (upper == QLatin1String("TABL")) {
                        to->SetAsString(gTabl);
                    } else if (upper == QLatin1String("NORM")) {
                        to->SetAsString(norm.left(to->Def().width));
                    } else if (upper.compare(TargetInfo().naim, Qt::CaseInsensitive) == 0) {
                        // The text field may be named differently in the two tables, so it is
                        // paired through SourceInfo and TargetInfo.
                        if (xText)
                            to->SetAsString(ConvertText(trimRight(xText->Bytes())).left(to->Def().width));
                        else
                            unfilled.insert(to->FieldName());
                    } else if (dbf::Field* from = exchange.FindField(to->FieldName())) {
                        copyValue(*to, *from);
                    } else {
                        unfilled.insert(to->FieldName());
                    }
                }
                base.Post();
            }
        }
        i = end;
    }
    base.Close();
    exchange.Close();
    // Being a set, unfilled names a field once however many rows lacked a source for it.
    ReportUnfilledFields(unfilled, basePath, caption);
    return true;
}

} // namespace ImpEx
