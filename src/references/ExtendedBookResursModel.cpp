/*
 * Works on one open table held in m_table: Open fills it, and the code lookups, searches and edits
 * use its current row. SetBaseParams has to come before Open, which takes the folder and the
 * settings file from it, and so does SetGotoResurs when a certain row is wanted. Searches switch
 * the index only for their own scope, so the display order set by SetSort is kept. The setters for
 * single columns pass through edit, which runs them as a command and cancels a half-made record
 * edit when one throws.
 */
#include "references/ExtendedBookResursModel.h"

#include "core/WIniFile.h"
#include "domain/ResursKodParser.h"
#include "domain/TExtendedBookBinding.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/TagScope.h"
#include "undo/RunCommand.h"

namespace {

const QString kSection = QStringLiteral("ExtendedBookResursDialog");
const QString kCaption = QStringLiteral("Расширенный справочник ресурсов");

// Column names are passed in so that one reader serves both the norm's columns and the resource's
// _RES columns. The const is cast off only to call FieldByName; nothing is written.
PositionKey keyOf(const dbf::Table& t, const char* tip, const char* sbor, const char* tabl, const char* poz)
{
    auto& table = const_cast<dbf::Table&>(t);
    return {table.FieldByName(tip).AsString(), table.FieldByName(sbor).AsString(), table.FieldByName(tabl).AsString(),
            table.FieldByName(poz).AsString()};
}

} // namespace

ExtendedBookResursModel::~ExtendedBookResursModel()
{
    // Covers a model destroyed without Close. The settings are written only by Close, so on this
    // path they are not saved.
    if (m_table)
        WDbfFile().Close(m_table);
}

void ExtendedBookResursModel::SetBaseParams(const QString& baseFolder, const QString& baseType, const QString& iniFile)
{
    m_baseFolder = baseFolder;
    m_baseType = baseType;
    m_iniFile = iniFile;
}

ExtendedBookResursModel::Opened ExtendedBookResursModel::Open()
{
    if (!TExtendedBookBinding::OpenResursTable(m_table, m_baseFolder))
        return Opened::Missing;
    if (m_table->RecordCount() == 0)
        return Opened::Empty;
    int sort = 0;
    WIniFile ini;
    ini.ReadInteger(m_iniFile, kSection, QStringLiteral("SortIndex"), sort);
    ini.ReadString(m_iniFile, kSection, QStringLiteral("FindKodNorma"), FindKodNorma);
    ini.ReadString(m_iniFile, kSection, QStringLiteral("FindKodRes"), FindKodRes);
    // Only a stored 1 selects the resource order; any other number gives the norm order.
    SetSort(sort == 1);
    m_table->First();
    // m_goto is empty until SetGotoResurs fills its nine parts: four of the norm, four of the
    // resource and the ID_RES.
    if (m_goto.size() == 9) {
        TagScope tag(*m_table, QStringLiteral("TSTPID_IND"));
        // First ran under the display order, so this marks that order's first row; a search that
        // finds nothing returns to it.
        const dbf::Bookmark first = m_table->GetBookmark();
        if (!m_table->FindKey(m_goto))
            m_table->GotoBookmark(first);
    }
    return Opened::Yes;
}

void ExtendedBookResursModel::SetSort(bool byResurs)
{
    // Kept even with no table open, since Close writes it as SortIndex.
    m_byResurs = byResurs;
    if (m_table)
        m_table->SetIndexName(byResurs ? QStringLiteral("RES_IND") : QStringLiteral("TSTPRS_IND"));
}

void ExtendedBookResursModel::FindKod(const QString& text, bool byResurs)
{
    QString code = text.trimmed();
    if (code.isEmpty() || !m_table)
        return;
    for (QChar& c : code)
        c = kod::ConvertKodChar(c); // Latin look-alikes typed
    code[0] = code[0].toUpper();
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!state.CommonDll)
        return;
    // An empty base type is passed to the parser as a blank kind.
    const char kind = m_baseType.isEmpty() ? ' ' : m_baseType[0].toLatin1();
    const auto parts = kod::ParseResursKod(*state.CommonDll, code, kind, m_baseType);
    if (!parts)
        return; // nothing the parser could read
    TagScope tag(*m_table, byResurs ? QStringLiteral("RES_IND") : QStringLiteral("TSTP_IND"));
    m_table->FindNearest({parts->tip, parts->sbor, parts->tabl, parts->poz});
}

QString ExtendedBookResursModel::NormCode() const
{
    if (!m_table || m_table->RecordCount() == 0)
        return {};
    return TForm1KodNormativa(m_form).MakeKodNormativa(keyOf(*m_table, "TIP", "SBOR", "TABL", "POZ")).trimmed();
}

QString ExtendedBookResursModel::ResursCode() const
{
    if (!m_table || m_table->RecordCount() == 0)
        return {};
    return TForm1KodNormativa(m_form)
        .MakeKodNormativa(keyOf(*m_table, "TIP_RES", "SBOR_RES", "TABL_RES", "POZ_RES"))
        .trimmed();
}

bool ExtendedBookResursModel::edit(const std::function<void(dbf::Table&)>& write)
{
    if (!m_table || m_table->RecordCount() == 0)
        return false;
    dbf::Table& t = *m_table;
    return RunCommand(m_form, kCaption, [&] {
        try {
            write(t);
        } catch (...) {
            // A write that threw between Edit and Post would leave the record in edit state, so it
            // is cancelled before the error goes on to RunCommand.
            if (t.State() == dbf::DataSetState::Edit)
                t.Cancel();
            throw;
        }
    });
}

bool ExtendedBookResursModel::SetSrcRes(const QString& text)
{
    return edit([&](dbf::Table& t) {
        t.Edit();
        t.FieldByName("SRC_RES").SetAsText(text.trimmed());
        t.Post();
    });
}

bool ExtendedBookResursModel::SetAltRes(const QString& text)
{
    return edit([&](dbf::Table& t) {
        t.Edit();
        t.FieldByName("ALT_RES").SetAsText(text.trimmed());
        t.Post();
    });
}

bool ExtendedBookResursModel::SetName(const QString& text)
{
    return edit([&](dbf::Table& t) { TExtendedBookBinding::SetNaim(t, text); });
}

bool ExtendedBookResursModel::SetKei(const QByteArray& kei)
{
    return edit([&](dbf::Table& t) {
        t.Edit();
        // An empty code is stored as one blank.
        t.FieldByName("KEI").SetAsString(kei.isEmpty() ? QByteArray(" ") : kei);
        t.Post();
    });
}

void ExtendedBookResursModel::Close()
{
    if (m_table)
        WDbfFile().Close(m_table);
    WIniFile ini;
    ini.WriteInteger(m_iniFile, kSection, QStringLiteral("SortIndex"), m_byResurs ? 1 : 0);
    ini.WriteString(m_iniFile, kSection, QStringLiteral("FindKodNorma"), FindKodNorma);
    ini.WriteString(m_iniFile, kSection, QStringLiteral("FindKodRes"), FindKodRes);
}
