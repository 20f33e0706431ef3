/*
 * Finds the contents node for a resource code by filtering the contents table, first on the code
 * itself and then on ever shorter forms of its source code. Both searches share one lookup, which
 * sets the filter, takes the first row's ID and has WKnigaID build the name. A failure on the way
 * gives an empty name.
 */
#include "contents/ResursContentsNode.h"

#include "contents/WKnigaID.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "domain/TExtendedBookBinding.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

#include <algorithm>

namespace {

const QString kContentsTable = QStringLiteral("ZEN\\n_tabl.dbf");

QByteArray resursSearchCode(const QString& kod)
{
    QString code = kod.trimmed();
    // The guard is needed because an empty string has no first character to change.
    if (!code.isEmpty())
        code[0] = code[0].toUpper();
    return CodePage::toOem(code);
}

} // namespace

QString FindOglavlNaimByKodRes(TForm1& f, const QString& kod)
{
    MainWindowState& state = PartOf<MainWindowState>(f);
    WDbfFile::TablePtr table;
    OpenBase::Options options;
    options.index = QStringLiteral("IDR_IND");
    if (!state.CommonDll || !OpenBase::OpenFile(table, state.Base.BaseFile(kContentsTable).str(), options))
        return {};
    QString name;
    try {
        if (table->FindField("KOD_RES")) {
            // Begins with the quote that closes the code's literal, so the whole filter reads
            // KOD_RES = 'X' AND ROST = 'А'. Values inside the quotes go through ConvertApostrof.
            const QByteArray rost = "' AND ROST = '" + state.CommonDll->ConvertApostrof(CodePage::toOem(u"А")) + "'";
            // The node's full name from the first row that passes the filter.
            auto lookup = [&](const char* field, const QByteArray& code) {
                table->SetFilter(QByteArray(field) + " = '" + state.CommonDll->ConvertApostrof(code) + rost);
                table->SetFiltered(true);
                table->First();
                if (table->RecordCount() == 0)
                    return false;
                const QByteArray id = table->FieldByName("ID").AsString();
                // The ID is copied and the filter lifted before GetNaimByID gets the table, so its
                // search isn't confined to the matching rows.
                table->SetFiltered(false);
                name = WKnigaID::GetNaimByID(*table, id);
                return true;
            };
            if (!lookup("KOD_RES", resursSearchCode(kod)) && table->FindField("SRC_KOD")) {
                QString source = TExtendedBookBinding::GetDisplayCode(kod).trimmed();
                // "01-02.3" is tried whole, then as "01-02", then as "01"; with no separator left
                // the source becomes empty and the loop ends.
                while (!source.isEmpty() && !lookup("SRC_KOD", CodePage::toOem(source))) {
                    const qsizetype cut = std::max(source.lastIndexOf(u'-'), source.lastIndexOf(u'.'));
                    source = cut < 0 ? QString() : source.left(cut);
                }
            }
        }
    } catch (const dbf::DbfError&) {
        // Drops the name but goes on to the Close below, so the table is closed after an engine
        // error too.
        name.clear();
    }
    WDbfFile().Close(table);
    return name;
}
