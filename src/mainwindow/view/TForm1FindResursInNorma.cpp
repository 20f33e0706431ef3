/*
 * Finds the norms that use a given resource. The typed code is completed and parsed into a key,
 * the resource table is queried for it, and each hit goes both to the protocol file and to the
 * form's first find list.
 */
#include "mainwindow/view/TForm1FindResursInNorma.h"

#include "core/WSQL.h"
#include "core/base/CodePage.h"
#include "ground/TForm1.h"
#include "mainwindow/openbase/KeyParts.h"
#include "mainwindow/position/TForm1KodNormativa.h"
#include "mainwindow/view/TForm1PositionServices.h"
#include "mainwindow/view/TForm1Protocol.h"
#include "platform/sql/Quote.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QFile>

// The second completion is tried only when the first leaves the code unchanged, so at most one of
// them alters it.
QString TForm1FindResursInNorma::CompleteKod(const QString& code)
{
    const QString kh = TForm1PositionServices::CompleteKodKh(code);
    if (kh != code)
        return kh;
    return TForm1PositionServices::CompleteKodS(code);
}

// Returns the number of rows found, or -1 when the search could not be made: empty or unparsable
// code, protocol file not opened, or query failed. Zero means a completed search without hits, and
// only that case shows the message.
int TForm1FindResursInNorma::FindResursInNorma(dbf::Table& parts, const QString& typed,
                                               const std::function<void()>& showFindings)
{
    TForm1& f = m_form;
    QString code = typed.trimmed();
    if (code.isEmpty())
        return -1;
    code = CompleteKod(code);

    const char kind = f.Install.TipNB.isEmpty() ? ' ' : f.Install.TipNB.front().toLatin1();
    ClGetKod::Parts key;
    if (!TForm1KodNormativa(f).ParseKod(code, kind, true, key))
        return -1;
    const QByteArray rest = KeyPart3(key.sbor) + KeyPart3(key.tabl) + KeyPart3(key.poz);
    // The case of the first letter is changed in Unicode and converted back to OEM, so Cyrillic
    // letters work too. The query accepts both forms of the code.
    const QString letter = CodePage::fromOem(KeyBytes(key.tip, 0, 1));
    const QByteArray open = CodePage::toOem(letter.toUpper()) + rest;
    const QByteArray closed = CodePage::toOem(letter.toLower()) + rest;

    ui::BusyCursor busy;
    const QString protocolPath = TForm1Protocol::ProtocolFile(f);
    QFile::remove(protocolPath);
    QFile protocol(protocolPath);
    if (!protocol.open(QIODevice::WriteOnly))
        return -1;

    sql::Query query;
    query.SetSQL("SELECT * FROM " + sql::quoteTable(parts.FilePath()) +
                 "\nWHERE KOD = :open OR KOD = :closed\nORDER BY TIP, SBOR, TABL, POZ");
    query.ParamByName("open").SetAsString(open);
    query.ParamByName("closed").SetAsString(closed);
    if (!WSQL().OpenSQL(query, query.SQL()))
        return -1;

    const TForm1KodNormativa codes(f);
    std::vector<ChecksState::vFind>& found = f.FindLists[0].Items;
    int n = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        const QString norm = codes.MakeKodNormativa(query.FieldByName("TIP").AsString(),
                                                    KeyPart3(query.FieldByName("SBOR").AsString()),
                                                    KeyPart3(query.FieldByName("TABL").AsString()),
                                                    KeyPart3(query.FieldByName("POZ").AsString()));
        // The code and the norm are filled in by one arg call, so a percent sign in the code is
        // not taken for a placeholder.
        protocol.write(CodePage::toAnsi(QStringLiteral("%1: Ресурс %2 найден в расценке %3\n").arg(++n).arg(code, norm)));
        ChecksState::vFind entry;
        entry.Text[0] = code;
        entry.Text[1] = norm;
        found.push_back(std::move(entry));
    }
    query.Close();
    // Closing flushes the file before showFindings runs, so a reader of the protocol gets all
    // lines.
    protocol.close();
    if (n == 0) {
        ui::messageBox(QStringLiteral("Поиск закончен. Ресурс ") + code +
                           QStringLiteral(" в ресурсной части нормативов не найден."),
                       ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Information);
    } else if (showFindings) {
        showFindings();
    }
    return n;
}
