/*
 * Runs three jobs over the rows of the extended book: counting the resources and their places in
 * the table of contents, checking that each stands in the resource part of its norm, and deleting
 * those outside the material groups. The count opens tables of its own, while the check and the
 * deletion walk the caller's table and then try to return to the row it stood on. The count and
 * the check write their findings to the same protocol path, so one replaces the text of the other.
 * Deletion runs inside a single command of the main window.
 */
#include "references/TExtendedBookJobs.h"

#include "basefiles/ResursPartLayout.h"
#include "contents/WKnigaID.h"
#include "core/OpenBase.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TExtendedBookBinding.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

// Indexed by the result of KindOf, as are the counters in ExtendedBookStatistics. The order must
// stay in step with KindOf and with the two positions named below.
const char* const kKindLines[12] = {
    "Томов: ",       "Книг: ",  "Групп сборников: ", "Частей: ",    "Отделов: ", "Разделов: ",
    "Подразделов: ", "Групп: ", "Подгрупп: ",        "Сборников: ", "Таблиц: ",  "Прочее: "};
constexpr int kGroup = 7;
constexpr int kOther = 11;

// The text protocol of one run. The constructor makes the folder and removes the previous file, so
// even a run without findings discards the old text.
class Protocol {
public:
    explicit Protocol(const QString& path) : m_file(path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        m_open = m_file.open(QIODevice::WriteOnly);
    }
    void line(const QString& text)
    {
        if (m_open)
            m_file.write(CodePage::toAnsi(text) + "\r\n");
        // Counted even when the file could not be opened: the jobs return this number as their
        // result, and it must not depend on the disk.
        ++m_lines;
    }
    int lines() const { return m_lines; }

private:
    QFile m_file;
    bool m_open = false;
    int m_lines = 0;
};

// The parts come back as the fields give them, not padded to a fixed width; a byte comparison has
// to restore the width first, as CheckAbstractResurs does.
PositionKey keyOf(dbf::Table& t, const char* tip, const char* sbor, const char* tabl, const char* poz)
{
    return {t.FieldByName(tip).AsString(), t.FieldByName(sbor).AsString(), t.FieldByName(tabl).AsString(),
            t.FieldByName(poz).AsString()};
}

} // namespace

QString ExtendedBookStatistics::Message() const
{
    QString text = QStringLiteral("Всего ресурсов: %1\nУникальных кодов ресурсов: %2\n").arg(rows).arg(codes);
    if (notAbstract > 0)
        text += QStringLiteral("Количество не абстрактных ресурсов: %1\n").arg(notAbstract);
    text += QStringLiteral("\nКоличество используемых позиций оглавления:\n");
    // Kinds with a zero count get no line, though the heading above stays even when none is left.
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] > 0)
            text += QString::fromUtf8(kKindLines[i]) + QString::number(kinds[i]) + u'\n';
    return text;
}

// Case matters: a VID beginning with 'T' gives 10, while 't', an unlisted letter or an empty VID
// gives 11.
int TExtendedBookJobs::KindOf(const QByteArray& vid)
{
    // Tested in the order T, S, U, K, O, R, P, Z, G, D, V; the first letter decides.
    switch (vid.isEmpty() ? 0 : vid[0]) {
    case 'V':
        return 0;
    case 'K':
        return 1;
    case 'U':
    case 'B':
        return 2;
    case 'P':
        return 3;
    case 'O':
        return 4;
    case 'R':
        return 5;
    case 'Z':
        return 6;
    case 'G':
        return kGroup;
    case 'D':
        return 8;
    case 'S':
        return 9;
    case 'T':
        return 10;
    default:
        return kOther;
    }
}

QString TExtendedBookJobs::resursCode(dbf::Table& book) const
{
    return TForm1KodNormativa(m_form)
        .MakeKodNormativa(keyOf(book, "TIP_RES", "SBOR_RES", "TABL_RES", "POZ_RES"))
        .trimmed();
}

QString TExtendedBookJobs::normCode(dbf::Table& book) const
{
    return TForm1KodNormativa(m_form).MakeKodNormativa(keyOf(book, "TIP", "SBOR", "TABL", "POZ")).trimmed();
}

bool TExtendedBookJobs::Statistics(ExtendedBookStatistics& out)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    out = {};
    WDbfFile::TablePtr book;
    const QString bookFile = state.Base.File(schema::TableId::Resursy).str();
    // Failing here leaves the result zeroed and the earlier protocol untouched, since the new one
    // is created further down.
    if (!TExtendedBookBinding::OpenResursTable(book, QFileInfo(bookFile).absolutePath() + u'/'))
        return false;
    Protocol protocol(state.ProtocolFile());
    QStringList codes;
    QHash<QString, QByteArray> keys; // code -> the resource's stored key
    for (book->First(); !book->Eof(); book->Next()) {
        ++out.rows;
        const QString code = resursCode(*book);
        // Rows with the same display code count as one resource, represented by the stored key of
        // the first such row.
        if (!keys.contains(code)) {
            keys.insert(code, keyOf(*book, "TIP_RES", "SBOR_RES", "TABL_RES", "POZ_RES").Stored());
            codes.append(code);
        }
        // Counts rows, not unique codes: a resource outside the material groups that occurs in
        // three rows adds three.
        if (!WResurs::IsMaterialGroup(code))
            ++out.notAbstract;
    }
    out.codes = int(codes.size());
    WDbfFile().Close(book);

    WDbfFile::TablePtr contents;
    // Without the contents table the run still succeeds: the row and code counts are valid, the
    // kinds stay at zero and the protocol is empty.
    if (!WDbfFile().OpenEx(contents, state.Base.BaseFile(u"ZEN\\n_tabl.dbf").str(), 1, true,
                           {{QStringLiteral("IDR_IND"), QStringLiteral("ID+ROST"), QStringLiteral("ROST")}},
                           QStringLiteral("IDR_IND")))
        return true;
    // One pass over the main rows: every node of a KOD_RES, the first of a SRC_KOD.
    QHash<QByteArray, QList<stAttr>> byKod;
    QHash<QByteArray, stAttr> bySource;
    // ROST is compared as stored bytes, so the Cyrillic letter is converted to the OEM code page
    // once, before the loop.
    const QByteArray mainRow = CodePage::toOem(u"А");
    dbf::Field* kodRes = contents->FindField("KOD_RES");
    dbf::Field* srcKod = contents->FindField("SRC_KOD");
    if (kodRes) {
        for (contents->First(); !contents->Eof(); contents->Next()) {
            if (contents->FieldByName("ROST").AsString() != mainRow)
                continue;
            const stAttr node{contents->FieldByName("ID").AsString(), contents->FieldByName("VID").AsString()};
            // Stored keys compare with their trailing blanks.
            byKod[kodRes->AsString().leftJustified(kodRes->Size(), ' ')].append(node);
            // The first node in index order wins; later rows with the same SRC_KOD are ignored.
            if (srcKod && !bySource.contains(srcKod->AsString()))
                bySource.insert(srcKod->AsString(), node);
        }
    }
    for (const QString& code : codes) {
        // KOD_RES holds the stored key of the resource, or in older bases its
        // display code where that fits.
        QList<stAttr> nodes = byKod.value(keys.value(code));
        if (nodes.isEmpty())
            nodes = byKod.value(CodePage::toOem(code).leftJustified(kodRes ? kodRes->Size() : 0, ' '));
        if (nodes.isEmpty() && srcKod) {
            QString source = TExtendedBookBinding::GetDisplayCode(code);
            // Shortens the code from the right until a node has it: "1-2.3" is tried, then "1-2",
            // then "1". With no separator left the text becomes empty and the loop ends without a
            // node.
            while (!source.isEmpty()) {
                const auto found = bySource.constFind(CodePage::toOem(source));
                if (found != bySource.constEnd()) {
                    nodes.append(*found);
                    break;
                }
                const qsizetype cut = std::max(source.lastIndexOf(u'-'), source.lastIndexOf(u'.'));
                source = cut < 0 ? QString() : source.left(cut);
            }
        }
        // A resource can hang on several nodes and each is counted, so the kinds may add up to
        // more than the number of codes.
        for (const stAttr& node : nodes) {
            const int kind = KindOf(node.VID);
            ++out.kinds[size_t(kind)];
            // Groups and unlisted kinds are counted but not written to the protocol. The node
            // lists were completed beforehand, so looking up names in the contents table cannot
            // upset a pass over it.
            if (kind != kGroup && kind != kOther)
                protocol.line(
                    QStringLiteral("Ресурс %1 привязан к \"%2\"").arg(code, WKnigaID::GetNaimByID(*contents, node.ID)));
        }
    }
    out.protocolLines = protocol.lines();
    WDbfFile().Close(contents);
    return true;
}

// Returns the number of protocol lines, or -1 when the user cancelled. The result is also 0 when
// the resource part is not open; then nothing is compared and the old protocol stays.
int TExtendedBookJobs::CheckAbstractResurs(dbf::Table& book, ui::Feedback& feedback)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* parts = state.R_POZ_C_Table.get();
    if (!parts || !parts->Active())
        return 0;
    Protocol protocol(state.ProtocolFile());
    const dbf::Bookmark current = book.GetBookmark();
    bool cancelled = false;
    {
        // Every slot of the norm's own rows: a range over KOD_IND with the
        // ten bytes of one slot would match the first slot of a row only.
        TagScope tag(*parts, QStringLiteral("TSTP_IND"));
        const ResursPartLayout layout = ResursPartLayout::Of(*parts, state.Install.TipNB);
        feedback.setRange(book.RecordCount());
        qint64 done = 0;
        for (book.First(); !book.Eof(); book.Next()) {
            if (feedback.isCanceled()) {
                cancelled = true;
                break;
            }
            feedback.setValue(++done);
            const QString letter = CodePage::fromOem(book.FieldByName("TIP_RES").AsString());
            // The parts brought back to their three stored bytes.
            const QByteArray rest = KeyPart3(book.FieldByName("SBOR_RES").AsString()) +
                                    KeyPart3(book.FieldByName("TABL_RES").AsString()) +
                                    KeyPart3(book.FieldByName("POZ_RES").AsString());
            // The slots are compared byte by byte and the letter may be stored in either case, so
            // both forms of the key are prepared.
            const QByteArray upper = CodePage::toOem(letter.toUpper()) + rest;
            const QByteArray lower = CodePage::toOem(letter.toLower()) + rest;
            const PositionKey norm = keyOf(book, "TIP", "SBOR", "TABL", "POZ");
            parts->CancelRange();
            const QList<QByteArray> normKey = {KeyBytes(norm.tip, 0, 1), KeyPart3(norm.sbor), KeyPart3(norm.tabl),
                                               KeyPart3(norm.poz)};
            // The same key at both ends limits the pass to the rows of this one norm: one byte of
            // TIP and three bytes for each other part.
            parts->SetRange(normKey, normKey);
            bool found = false;
            for (parts->First(); !parts->Eof() && !found; parts->Next()) {
                const QByteArray kod = layout.Kod(parts->FieldByName("KOD").Bytes());
                for (int l = 0; l < layout.N && !found; ++l) {
                    const QByteArrayView slot = layout.Slot(kod, l);
                    found = slot == upper || slot == lower;
                }
            }
            // Reported per row of the book, so the same missing resource in two norms gives two
            // lines.
            if (!found)
                protocol.line(QStringLiteral("Ресурс %1 не найден в ресурсной части расценки %2.")
                                  .arg(resursCode(book), normCode(book)));
        }
        // The table belongs to the main window's state, so it must not stay limited to the last
        // norm checked; a cancelled run passes here too.
        parts->CancelRange();
    }
    // A row that cannot be found again is no reason to lose the result, so the error is dropped.
    try {
        book.GotoBookmark(current);
    } catch (const dbf::DbfError&) {
    }
    return cancelled ? -1 : protocol.lines();
}

int TExtendedBookJobs::DeleteNoAbstractResurs(dbf::Table& book)
{
    const dbf::Bookmark current = book.GetBookmark();
    int deleted = 0;
    const bool done = RunCommand(m_form, QStringLiteral("Удалить не абстрактные ресурсы"), [&] {
        // Reset inside the command body, so that the count covers one run of the body alone.
        deleted = 0;
        for (book.First(); !book.Eof();) {
            if (WResurs::IsMaterialGroup(resursCode(book))) {
                book.Next();
                continue;
            }
            // No Next follows: the loop relies on Delete leaving the cursor on the following row,
            // and a further step would pass over that row unchecked.
            book.Delete();
            ++deleted;
        }
    });
    // The row it stood on, unless it was deleted.
    try {
        if (book.BookmarkValid(current))
            book.GotoBookmark(current);
    } catch (const dbf::DbfError&) {
    }
    // -1 means the command did not go through; 0 means it did and found nothing to delete.
    return done ? deleted : -1;
}
