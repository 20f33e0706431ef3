/*
 * Loads and stores a long text that is spread over several table rows, each holding one
 * field-width piece and a row letter from 128 upwards. Loading tries the norm code first and then
 * the key of type, collection and table, joining the pieces in index order. Storing removes the
 * old rows of the key and appends the new pieces inside one guarded write. The presence of NAIM_W
 * decides both the field and the code page, so reading and writing must ask the same helpers.
 */
#include "domain/TSostavText.h"

#include "core/TWriteGuard.h"
#include "domain/KeyParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

namespace {

constexpr int kFirstRow = 128;

QByteArray rowLetter(int i)
{
    // The letter is a single byte: 128 + i fits only for i up to 127, which is why the number of
    // rows has to be limited before writing.
    return QByteArray(1, char(kFirstRow + i));
}

bool windowsText(dbf::Table& t)
{
    return t.FindField("NAIM_W") != nullptr;
}

const char* nameField(dbf::Table& t)
{
    return windowsText(t) ? "NAIM_W" : "NAIM";
}

QByteArray padded(const QByteArray& bytes, int width)
{
    // The last argument also cuts a value that is too long, so the result has exactly the given
    // width.
    return bytes.leftJustified(width, ' ', true);
}

// The pieces of the rows under `key` (the active tag's leading parts), row
// letters 128 ... 255 in order, the first row of each letter; with
// `blankNorm` a row with a NORM is passed over. One range walk.
QString joinRows(dbf::Table& t, const QList<QByteArray>& key, bool blankNorm, bool& found)
{
    const dbf::Field& name = t.FieldByName(nameField(t));
    const dbf::Field& rost = t.FieldByName("ROST");
    const dbf::Field* normField = blankNorm ? t.FindField("NORM") : nullptr;
    const bool windows = windowsText(t);
    QString text;
    found = false;
    int last = -1;
    t.SetRange(key, key);
    for (t.First(); !t.Eof(); t.Next()) {
        const QByteArrayView letter = rost.Bytes();
        const int code = letter.isEmpty() ? 0 : quint8(letter.at(0));
        // Rows with a letter below 128 are not part of the text. Repeats are recognised only next
        // to each other, so the active tag must order rows by ROST within the key.
        if (code < kFirstRow || code == last)
            continue;
        // Passed over before the letter is remembered, so a later row with the same letter and a
        // blank NORM can still supply the piece.
        if (normField && !normField->Bytes().isEmpty())
            continue;
        last = code;
        found = true;
        const QByteArray piece = name.AsString();
        QString part = windows ? CodePage::fromAnsi(piece) : CodePage::fromOem(piece);
        // A piece shorter than the field gets one space, which keeps it apart from the next; a
        // full piece may end inside a word and is joined directly. A short last piece therefore
        // leaves a space at the end of the text.
        if (piece.size() < name.Size())
            part += u' ';
        text += part;
    }
    t.CancelRange();
    return text;
}

} // namespace

int TSostavText::LoadSostav(dbf::Table& t, const QString& normCode, QString& text)
{
    text.clear();
    const dbf::Field* norm = t.FindField("NORM");
    if (!norm || normCode.trimmed().isEmpty())
        return 0;
    // The walk moves the cursor of a table the caller also uses. The row is restored after the tag
    // scope has ended, so the caller gets back both its order and its place.
    const dbf::Bookmark mark = t.GetBookmark();
    bool found = false;
    {
        TagScope tag(t, QStringLiteral("NORMR_IND"));
        // Filled to the whole field width so that the key stands for the complete NORM value and
        // not for the beginning of a longer code.
        text = joinRows(t, {padded(CodePage::toOem(normCode.trimmed()), norm->Size())}, false, found);
    }
    if (t.BookmarkValid(mark))
        t.GotoBookmark(mark);
    if (!found)
        text.clear();
    return found ? 1 : 0;
}

int TSostavText::LoadSostavText(dbf::Table& t, QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
                                const QString& normCode, QString& text)
{
    if (LoadSostav(t, normCode, text) == 1)
        return 1;
    const dbf::Bookmark mark = t.GetBookmark();
    const dbf::Field* norm = t.FindField("NORM");
    {
        // A table with NORM is walked by a tag of its own, and joinRows then leaves out rows that
        // belong to a norm code.
        TagScope tag(t, norm ? QStringLiteral("TSTRN_IND") : QStringLiteral("TSTR_IND"));
        const QList<QByteArray> key = {KeyBytes(tip, 0, 1), KeyPart3(sbor), KeyPart3(tabl)};
        bool found = false;
        text = joinRows(t, key, true, found);
    }
    if (t.BookmarkValid(mark))
        t.GotoBookmark(mark);
    // 2 says that the key of type, collection and table was used, not that rows were found; the
    // text may be empty.
    return 2;
}

// The text in the stored code page without line breaks, cut into pieces of
// the field width by the writer.
QByteArray TSostavText::storedText(dbf::Table& t, const QString& text)
{
    QString plain = text;
    // Line breaks are dropped without a space in their place, so words separated only by a break
    // are joined.
    plain.remove(u'\r').remove(u'\n');
    return windowsText(t) ? CodePage::toAnsi(plain) : CodePage::toOem(plain);
}

bool TSostavText::FitsRows(dbf::Table& t, const QString& text)
{
    const int width = t.FieldByName(nameField(t)).Size();
    // Rounds up: 250 bytes at a width of 100 give (250 + 99) / 100 = 3 rows, and an empty text
    // gives 0. The length is taken after conversion, in stored bytes.
    return (storedText(t, text).size() + width - 1) / width <= kMaxRows;
}

TSostavText::Result TSostavText::WriteRaszenka(dbf::Table& t, const QString& text, bool normScope,
                                               const QString& normCode, QByteArrayView tip, QByteArrayView sbor,
                                               QByteArrayView tabl)
{
    const bool hasNorm = t.FindField("NORM") != nullptr;
    // Type * is written by norm code even when the caller did not ask for the norm scope.
    const bool normForm = (hasNorm && normScope) || CodePage::fromOem(KeyBytes(tip, 0, 1)) == u"*";
    const char* field = nameField(t);
    const int width = t.FieldByName(field).Size();
    // Checked before the guarded write, so a text that is too long leaves the old rows as they
    // were.
    if (!FitsRows(t, text))
        return Result::TooLong;
    const QByteArray stored = storedText(t, text);
    const QByteArray code = CodePage::toOem(normCode.trimmed());
    const QByteArray letter = KeyBytes(tip, 0, 1);

    const bool ok = TWriteGuard::Run(QStringLiteral("Состав работ"), [&] {
        if (normForm) {
            TagScope tag(t, QStringLiteral("NORM_IND"));
            const QList<QByteArray> key = {padded(code, t.FieldByName("NORM").Size())};
            t.SetRange(key, key);
            for (t.First(); !t.Eof();) {
                // The range covers one norm code but may hold rows of other types, which are kept.
                // Next is called only for a kept row, since Delete already brings up the following
                // one.
                if (t.FieldByName("TIP").AsString() == letter)
                    t.Delete();
                else
                    t.Next();
            }
            t.CancelRange();
        } else {
            TagScope tag(t, QStringLiteral("TSTR_IND"));
            const QList<QByteArray> key = {letter, KeyPart3(sbor), KeyPart3(tabl)};
            t.SetRange(key, key);
            for (t.First(); !t.Eof();)
                t.Delete();
            t.CancelRange();
        }
        // 250 bytes at a width of 100 become pieces of 100, 100 and 50 with letters 128, 129 and
        // 130. Both code pages use one byte per character, so a cut never splits one. An empty
        // text appends nothing, and the call then only deletes.
        for (int i = 0; i * width < stored.size(); ++i) {
            t.Append();
            t.FieldByName("TIP").SetAsString(letter);
            t.FieldByName("SBOR").SetAsString(KeyPart3(sbor));
            t.FieldByName("TABL").SetAsString(KeyPart3(tabl));
            if (normForm)
                t.FieldByName("NORM").SetAsString(code);
            t.FieldByName(field).SetAsString(stored.mid(i * width, width));
            t.FieldByName("ROST").SetAsString(rowLetter(i));
            t.Post();
        }
    });
    return ok ? Result::Written : Result::Failed;
}
