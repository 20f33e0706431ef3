/*
 * Turns what is typed or chosen in the code box into a jump to a position. A typed character is
 * mapped first; on Enter the whole text is completed, stored in the history, parsed and shown in
 * the book variant in use. Other keys just let the list follow the text. The box text in the view
 * is the shared state: the steps write it and read it back, so their order matters.
 */
#include "navigation/TForm1FindKod.h"

#include "domain/WConvertMinstroyCodeToKlmCode.h"

#include "core/FindKodHistory.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1View.h"
#include "navigation/TForm1Navigation.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "positions/TForm1PositionServices.h"
#include "positions/TForm1PositionsView.h"

const QString TForm1FindKod::kBox = QStringLiteral("FindKodComboBox1");

// Case is kept, and a character not listed passes unchanged, so digits, hyphens and letters that
// are already Cyrillic are not affected.
QChar TForm1FindKod::LatToCyrKodChar(QChar c)
{
    switch (c.unicode()) {
    case 'E':
        return QChar(u'Е');
    case 'e':
        return QChar(u'е');
    case 'T':
        return QChar(u'Т');
    case 't':
        return QChar(u'т');
    case 'O':
        return QChar(u'О');
    case 'o':
        return QChar(u'о');
    case 'P':
        return QChar(u'Р');
    case 'p':
        return QChar(u'р');
    case 'A':
        return QChar(u'А');
    case 'a':
        return QChar(u'а');
    case 'H':
        return QChar(u'Н');
    case 'h':
        return QChar(u'н');
    // J goes by its key and not by its look: on the Russian keyboard layout that key types О. The
    // brackets below follow the same rule.
    case 'J':
        return QChar(u'О');
    case 'j':
        return QChar(u'о');
    case 'K':
        return QChar(u'К');
    case 'k':
        return QChar(u'к');
    case 'X':
        return QChar(u'Х');
    case 'x':
        return QChar(u'х');
    case 'C':
        return QChar(u'С');
    case 'c':
        return QChar(u'с');
    case 'B':
        return QChar(u'В');
    case 'b':
        return QChar(u'в');
    case 'M':
        return QChar(u'М');
    case 'm':
        return QChar(u'м');
    case '{':
        return QChar(u'Х');
    case '[':
        return QChar(u'х');
    case ',':
        return QChar(u'.');
    default:
        return c;
    }
}

// Upper-casing comes before mapping: e at the start becomes E and then the Cyrillic capital Е. A
// bracket has no upper case, so [ gives a small х even there, which enter() raises through
// UpperFirst.
QChar TForm1FindKod::FindKodComboBox1KeyPress(QChar typed, int caret, bool hasSelection)
{
    if (caret == 0 && !hasSelection)
        typed = typed.toUpper();
    return LatToCyrKodChar(typed);
}

QString TForm1FindKod::HistorySection() const
{
    return QStringLiteral("FindNorma_") + PartOf<MainWindowState>(m_form).Install.TipNB;
}

void TForm1FindKod::LoadHistory()
{
    m_view.setComboItems(
        kBox, FindKodHistory::LoadFindKodHistory(PartOf<MainWindowState>(m_form).IniFileName, HistorySection()));
    // No item may count as selected after loading, because AddFindKodHistory would put a selected
    // item in place of the typed text.
    m_view.setItemIndex(kBox, -1);
}

void TForm1FindKod::AddFindKodHistory()
{
    const int selected = m_view.itemIndex(kBox);
    if (selected >= 0) {
        const QString item = m_view.comboItems(kBox).value(selected);
        m_view.setText(kBox, item);
    }
    const QString text = m_view.text(kBox).trimmed();
    if (text.isEmpty())
        return;
    // Saving returns the new list, which replaces the one in the box. The text is set last, so
    // that neither the new list nor the selection leaves something else in the box.
    m_view.setComboItems(kBox, FindKodHistory::SaveFindKodHistory(text, m_view.comboItems(kBox),
                                                                  PartOf<MainWindowState>(m_form).IniFileName,
                                                                  HistorySection()));
    m_view.setItemIndex(kBox, 0);
    m_view.setText(kBox, text);
}

void TForm1FindKod::enter()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    QString text = m_view.text(kBox);
    if (text.isEmpty())
        return;
    text = TForm1Navigation::UpperFirst(text);
    // A ГЭСН base takes the ministry's resource codes too.
    if (state.Install.TipNB.startsWith(u'G'))
        text = WConvertMinstroyCodeToKlmCode::ConvertKod(text);
    m_view.setText(kBox, text);
    // Six-digit machine codes first; only an unchanged text gets the material form.
    QString completed = TForm1PositionServices::CompleteKodKh(text);
    // Compared with the trimmed text, so that losing outer spaces alone does not pass for a
    // completed code and block the material form.
    if (completed == text.trimmed())
        completed = TForm1PositionServices::CompleteKodS(text);
    // This comparison is with the untrimmed text, so a difference in spaces is written to the box
    // as well.
    if (completed != text) {
        text = completed;
        m_view.setText(kBox, text);
    }
    AddFindKodHistory();
    // Read back because the history step trims the text and may have replaced it with the selected
    // item.
    text = m_view.text(kBox);

    TForm1Navigation navigation(f, m_view, m_controls, m_kniga);
    if (navigation.IsVariant2()) {
        ui::BusyCursor busy;
        navigation.GotoPositionInKnigaID(text);
        return;
    }
    const char kind = state.Install.TipNB.isEmpty() ? '\0' : state.Install.TipNB.at(0).toLatin1();
    ClGetKod::Parts parts;
    TForm1KodNormativa(f).ParseKod(text, kind, false, parts);
    // A code whose type parses to an asterisk is looked for in the tree, so the second page is
    // brought up even in book variant 1.
    if (CodePage::fromOem(KeyBytes(parts.tip, 0, 1)) == u"*") {
        m_view.setActivePage(TForm1Navigation::kKnigaPages, 1);
        ui::BusyCursor busy;
        navigation.GotoPositionInKnigaID(text);
        return;
    }
    navigation.ShowInVariant1(parts.tip, parts.sbor, parts.tabl, text);
    // The exact key decides where the focus goes; no bookmark, no message.
    bool found = false;
    // FindKey also moves the positions table when it succeeds. The tag holds for this block only,
    // and a table error counts as not found.
    if (dbf::Table* positions = state.O_POZ_Table.get(); positions && positions->Active() && !parts.tip.isEmpty()) {
        try {
            TagScope tag(*positions, QStringLiteral("TSTPR_IND"));
            found = positions->FindKey({KeyBytes(parts.tip, 0, 1), KeyPart3(parts.sbor), KeyPart3(parts.tabl),
                                        KeyPart3(parts.poz), CodePage::toOem(u"А")});
        } catch (const dbf::DbfError&) {
            found = false;
        }
    }
    // After a hit the user can go on in the list; after a miss the box keeps the focus for
    // correcting the code.
    m_view.setFocus(found ? QStringLiteral("DBGrid1") : kBox);
}

void TForm1FindKod::FindKodComboBox1KeyUp(Key key, bool shift)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    // A paste moves the list to the pasted code first and then runs the full Enter path.
    if (key == Key::Insert && shift) {
        TForm1PositionsView(f, m_view, m_controls, m_grid).GotoKodInO_POZ(m_view.text(kBox));
        key = Key::Enter;
    }
    switch (key) {
    // Moving the caret does not change the text, so the list must not jump. Insert without Shift
    // ends here too.
    case Key::Left:
    case Key::Right:
    case Key::Insert:
        return;
    case Key::Enter:
        enter();
        return;
    case Key::Other:
        break;
    }
    // Typing a code of the current collection moves the list along.
    if (TForm1Navigation(f, m_view, m_controls, m_kniga).IsVariant2())
        return;
    const QString text = TForm1Navigation::UpperFirst(m_view.text(kBox));
    dbf::Table* positions = state.O_POZ_Table.get();
    // The fields of the current row are read below, so there has to be one.
    if (text.isEmpty() || !positions || !positions->Active() || positions->RecordCount() == 0)
        return;
    const char kind = state.Install.TipNB.isEmpty() ? '\0' : state.Install.TipNB.at(0).toLatin1();
    ClGetKod::Parts parts;
    TForm1KodNormativa(f).ParseKod(text, kind, false, parts);
    // The list follows only while type and collection agree with the current row. With collection
    // 6 listed, typing a code of collection 8 moves nothing until Enter.
    if (parts.tip.isEmpty() || positions->FieldByName("TIP").AsString() != KeyBytes(parts.tip, 0, 1) ||
        KeyPart3(positions->FieldByName("SBOR").AsString()) != KeyPart3(parts.sbor))
        return;
    TForm1PositionsView(f, m_view, m_controls, m_grid).GotoKodInO_POZ(text);
}

void TForm1FindKod::FindKodComboBox1CloseUp()
{
    // Has to come first: it copies the chosen item into the box, and enter() starts by reading the
    // box text.
    AddFindKodHistory();
    FindKodComboBox1KeyUp(Key::Enter, false);
}
