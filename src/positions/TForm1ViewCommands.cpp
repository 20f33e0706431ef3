/*
 * Connects the main window's view controls with the ini file and the position tables. The option
 * handlers read a control's present state from the view and write it to the ini file named in the
 * window state, so nothing is buffered here. Refreshing the card goes through the position table
 * instead of redrawing controls one by one. Binding a position to a contents node takes two calls:
 * FindTablRow yields the node's ID as text, and SetDedPosition stores such an ID in the position's
 * rows.
 */
#include "positions/TForm1ViewCommands.h"

#include "core/ContinuedName.h"
#include "core/TWriteGuard.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

TForm1ViewCommands::TForm1ViewCommands(TForm1& form, TForm1View& view)
    : m_form(form), m_state(PartOf<MainWindowState>(form)), m_view(view)
{
}

// Runs the position table's after-scroll work in place, without moving its cursor. With the table
// closed there is no card to refresh and the call does nothing.
void TForm1ViewCommands::refreshCard()
{
    if (m_state.O_POZ_Table.Active())
        m_state.O_POZ_Table->RunAfterScroll();
}

void TForm1ViewCommands::AutoChangeDateTimeInNBIniItem1Click()
{
    const QString item = QStringLiteral("AutoChangeDateTimeInNBIniItem1");
    TForm1Settings(m_state.IniFileName).WriteAutoChangeDateTimeInNBIni(m_view.isChecked(item));
}

void TForm1ViewCommands::SmallFontForProtocolItem1Click()
{
    TForm1Settings(m_state.IniFileName)
        .WriteSmallFontForProtocol(m_view.isChecked(QStringLiteral("SmallFontForProtocolItem1")));
}

void TForm1ViewCommands::CalcResPanelSpeedButton1Click()
{
    TForm1Settings(m_state.IniFileName)
        .WriteCalcResPanelDown(m_view.isDown(QStringLiteral("CalcResPanelSpeedButton1")));
    ApplyCalcResPanelHeight();
    refreshCard();
}

void TForm1ViewCommands::ApplyCalcResPanelHeight()
{
    m_view.setHeight(QStringLiteral("CenaPanel1"), m_view.isDown(QStringLiteral("CalcResPanelSpeedButton1")) ? 78 : 54);
}

bool TForm1ViewCommands::ResCalcParamEdit1KeyPress(QChar key)
{
    return (key >= u'0' && key <= u'9') || key == u'.' || key == u'\b';
}

// Backspace passes the key test but is no text, so it is dropped here: "1a2.5" followed by a
// backspace character gives "12.5".
QString TForm1ViewCommands::ResCalcParamText(const QString& typed)
{
    QString text;
    for (QChar c : typed)
        if (c != u'\b' && ResCalcParamEdit1KeyPress(c))
            text += c;
    return text;
}

void TForm1ViewCommands::ResCalcParamEdit1Enter()
{
    refreshCard();
}

void TForm1ViewCommands::ClearPositionView()
{
    m_view.setText(QStringLiteral("Memo1"), QString());
    m_view.setText(QStringLiteral("PanelForName1"), QString());
    // Eight names with two suffixes each make the sixteen panels: "C1" stands for C1_Panel and
    // C1_CalcPanel.
    for (const char* panel : {"C1", "C2", "C3", "C4", "C5", "Trud2", "NR", "SP"}) {
        m_view.setText(QString::fromLatin1(panel) + QStringLiteral("_Panel"), QString());
        m_view.setText(QString::fromLatin1(panel) + QStringLiteral("_CalcPanel"), QString());
    }
    for (int panel = 1; panel <= 8; ++panel)
        m_view.setStatusText(panel, QString());
    m_view.setText(QStringLiteral("SostavRabotMemo1"), QString());
    const QString prices = QStringLiteral("CenaForAllRayonsStringGrid1");
    const int rows = m_view.rowCount(prices);
    // Cells are emptied from row 1 on, in every column; row 0 keeps its text.
    for (int column = 0; column < m_view.columnCount(prices); ++column)
        for (int row = 1; row < rows; ++row)
            m_view.setCellText(prices, column, row, QString());
    m_view.cutRows(QStringLiteral("BazPopStringGrid1"), 2);
    m_view.setText(QStringLiteral("BazPopMemo1"), QString());
    m_view.setCurrentRow(QStringLiteral("BazPopStringGrid1"), 1);
    // The four sizes are height and width of KnigaPanel1, then height and width of CenaAttrPanel1.
    // A value of -1 means that none is remembered, and that dimension stays as it is.
    const auto& sizes = m_state.PanelSizes;
    if (sizes[0] != -1)
        m_view.setHeight(QStringLiteral("KnigaPanel1"), sizes[0]);
    if (sizes[1] != -1)
        m_view.setWidth(QStringLiteral("KnigaPanel1"), sizes[1]);
    if (sizes[2] != -1)
        m_view.setHeight(QStringLiteral("CenaAttrPanel1"), sizes[2]);
    if (sizes[3] != -1)
        m_view.setWidth(QStringLiteral("CenaAttrPanel1"), sizes[3]);
}

void TForm1ViewCommands::EnableSbornikCommands(bool on)
{
    for (const char* control : {"ChangeResursInSbornikItem1", "TechTButton1", "TectTItem1", "SostavRabotItem1"})
        m_view.setEnabled(QString::fromLatin1(control), on);
}

QString TForm1ViewCommands::FindTablRow(dbf::Table& contents, QByteArrayView tip, QByteArrayView sbor,
                                        QByteArrayView tabl) const
{
    // The search key has four parts, the last being the main row's letter, so the active tag must
    // be built on the same four. A DbfError gives the same empty answer as a node that is not
    // there.
    try {
        if (contents.FindKey({tip.toByteArray(), sbor.toByteArray(), tabl.toByteArray(), m_state.RowLetterFirst}))
            return contents.FieldByName("ID").AsText();
    } catch (const dbf::DbfError&) {
    }
    return {};
}

bool TForm1ViewCommands::SetDedPosition(dbf::Table& positions, const QString& id)
{
    // The continuation rows are reached through the second position table, so the ranges and moves
    // below do not touch the cursor of the passed data set unless the caller passes that same
    // table.
    dbf::Table* rows = m_state.O_POZ_Table2.get();
    const QByteArray ded = CodePage::toOem(id);
    const bool wrote = TWriteGuard::Run(m_state.ProgramTitle, [&] {
        // The key parts are read before the edit, because the range over the continuation rows is
        // built from them after the main row is posted.
        const QByteArray tip = positions.FieldByName("TIP").AsString();
        const QByteArray sbor = positions.FieldByName("SBOR").AsString();
        const QByteArray tabl = positions.FieldByName("TABL").AsString();
        const QByteArray poz = positions.FieldByName("POZ").AsString();
        positions.Edit();
        positions.FieldByName("DED").SetAsString(ded);
        positions.Post();
        // Without an open second table only the main row receives the ID.
        if (!rows || !rows->Active())
            return;
        if (rows->IndexName() != u"TSTPR_IND")
            rows->SetIndexName(QStringLiteral("TSTPR_IND"));
        rows->CancelRange();
        // The continuation rows "Б" on, past "Я" to "я".
        rows->SetRange({tip, sbor, tabl, poz, growth::Letter(1)},
                       {tip, sbor, tabl, poz, growth::Letter(growth::kLetterCount - 1)});
        // The rows are collected first and written by record number.
        std::vector<quint32> recNos;
        // The walk is finished before the first Post, so no write can shift the order the walk
        // depends on.
        for (rows->First(); !rows->Eof(); rows->Next())
            recNos.push_back(rows->RecNo());
        for (quint32 r : recNos) {
            rows->GotoBookmark(dbf::Bookmark{r});
            rows->Edit();
            rows->FieldByName("DED").SetAsString(ded);
            rows->Post();
        }
        rows->CancelRange();
    });
    // The counter rises only after a completed write. Answers kept against it, such as those of
    // TForm1ZakrNorma, stop matching from then on.
    if (wrote)
        ++m_state.ChangeCount;
    return wrote;
}
