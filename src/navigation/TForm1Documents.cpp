/*
 * Leads from the current position to its documents folder and from a resource code to its node in
 * the contents tree. ExternalDocItem1Click takes the candidate folders from
 * SupportingDocumentsFolders and opens the first that exists, so the order of that list decides
 * the result. GotoOglavlByKodRes looks the code up in a table of its own, opened and closed within
 * the call, and then moves the active tree by the ID found. The class keeps nothing between calls
 * except its references to the form and the view.
 */
#include "navigation/TForm1Documents.h"

#include "navigation/TForm1Navigation.h"

#include "collections/TForm1Sbornik.h"
#include "collections/TablesOfSbornik.h"
#include "contents/ResursContentsNode.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "core/OpenBase.h"
#include "core/TaskModalBox.h"
#include "core/WIniFile.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Feedback.h"

#include <QFileInfo>

namespace {

const QString kContentsTable = QStringLiteral("ZEN\\n_tabl.dbf");

// The search code of a resource: first letter upper-cased, OEM.
QByteArray resursSearchCode(const QString& kod)
{
    // Trimming comes before the upper-casing, or a leading space would be taken for the first
    // letter. The result is in OEM because it is compared with bytes of the table.
    return CodePage::toOem(TForm1Navigation::UpperFirst(kod.trimmed()));
}

} // namespace

QStringList TForm1Documents::SupportingDocumentsFolders(QString& error)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    QString root;
    WIniFile().ReadString(state.Base.BaseFile(u"nb.ini").str(), QStringLiteral("Version"),
                          QStringLiteral("SupportingDocuments"), root);
    // A value of nothing but spaces counts as no root.
    root = root.trimmed();
    if (root.isEmpty()) {
        error = QStringLiteral("В файле nb.ini нормативной базы не задана папка обосновывающих документов "
                               "(раздел Version, ключ SupportingDocuments).");
        return {};
    }
    // A relative root lies under the base folder.
    const QString rootFolder = StoredPath::isAbsolute(root)
                                   ? StoredPath::resolve(root)
                                   : StoredPath::resolveUnder(state.Base.BaseFolder().str(), root);

    PositionKey key;
    QString p;
    // On the first page the position is the current row of the positions table, on the others the
    // selection of the active tree. With no row or no tree the key stays empty, and the root is
    // the one folder returned.
    if (m_view.activePage(QStringLiteral("KnigaPageControl1")) == 0) {
        dbf::Table* t = state.O_POZ_Table.get();
        if (t && t->Active() && t->RecordCount() > 0) {
            key.tip = t->FieldByName("TIP").AsString();
            key.sbor = KeyPart3(t->FieldByName("SBOR").AsString());
            key.tabl = KeyPart3(t->FieldByName("TABL").AsString());
            key.poz = KeyPart3(t->FieldByName("POZ").AsString());
            p = TForm1KodNormativa(f).MakeKodNormativa(key);
        }
    } else if (const WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f)) {
        QString caption;
        p = kniga->GetSelected(key, caption);
    }

    QStringList folders;
    if (!key.tip.trimmed().isEmpty() && state.CommonDll) {
        // The current collection's key stays (in kind 4 its table prefix
        // filters the positions list).
        const QString c = TForm1Sbornik(f).MakeKodSbornikaByType(key.tip, key.sbor, QByteArray(), state.Install.TipNB);
        // The book type code is its first letter; a base without a type is treated as G here.
        const char kind = state.Install.TipNB.isEmpty() ? 'G' : state.Install.TipNB.at(0).toLatin1();
        const QString t =
            TablesOfSbornik::MakeKodTablicy(*state.CommonDll, state.Install.TipNB, key.tip, key.sbor, key.tabl, kind);
        // Codes become folder names only inside the root.
        const QStringList candidates = {QString(c + u'/' + t + u'/' + p), QString(c + u'/' + t), c};
        for (const QString& relative : candidates) {
            // An empty code shows up as a double or a closing slash. With collection C, no table
            // and position P, the candidates are C//P, C/ and C, and just C is kept.
            if (relative.contains(QStringLiteral("//")) || relative.endsWith(u'/'))
                continue;
            if (const auto folder = StoredPath::resolveInside(rootFolder, relative))
                folders << *folder;
        }
    }
    // The root closes the list whether or not it exists, so after the early return above the list
    // is never empty.
    folders << rootFolder;
    return folders;
}

void TForm1Documents::ExternalDocItem1Click()
{
    QString error;
    const QStringList folders = SupportingDocumentsFolders(error);
    if (folders.isEmpty()) {
        showTaskModalBox(error, ui::applicationTitle(), ui::MsgIcon::Warning);
        return;
    }
    for (const QString& folder : folders)
        if (QFileInfo(folder).isDir()) {
            ui::openDocument(folder);
            return;
        }
    // The last entry is the root, which is the folder the user can check against nb.ini.
    showTaskModalBox(QStringLiteral("Папка обосновывающих документов не найдена: ") + folders.last(),
                     ui::applicationTitle(), ui::MsgIcon::Warning);
}

bool TForm1Documents::GotoOglavlByKodRes(const QString& kod)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    WDbfFile::TablePtr table;
    OpenBase::Options options;
    if (!OpenBase::OpenFile(table, state.Base.BaseFile(kContentsTable).str(), options))
        return false;
    QByteArray id;
    try {
        // Without the field, or without the library that escapes apostrophes, the ID stays empty
        // and the search ends as not found.
        if (table->FindField("KOD_RES") && state.CommonDll) {
            table->SetFilter("KOD_RES = '" + state.CommonDll->ConvertApostrof(resursSearchCode(kod)) + "'");
            table->SetFiltered(true);
            table->First();
            if (table->RecordCount() > 0)
                id = table->FieldByName("ID").AsString();
        }
    } catch (const dbf::DbfError&) {
        // A read error counts as no match, so no half-read ID reaches the tree.
        id.clear();
    }
    // The ID is already copied out, so the table can be closed before the tree moves.
    WDbfFile().Close(table);
    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f);
    if (id.isEmpty() || !kniga)
        return false;
    ui::BusyCursor busy;
    // The result is the tree's own answer: an ID found in the table still gives false if the tree
    // cannot go to it.
    return kniga->GotoNodeID(id);
}

QString TForm1Documents::FindOglavlIDByKodRes(const QString& kod)
{
    // Gives back a name, not an ID, and leaves the lookup entirely to the shared function.
    return FindOglavlNaimByKodRes(m_form, kod);
}
