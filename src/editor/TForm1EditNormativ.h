#pragma once
// Opening positions in the record editor: the edit loop over the current row
// of O_POZ_Table (walking to the next or previous row and to another region
// without leaving the editor), a new position under the selected contents
// node, and the double clicks and keys that lead there. The body of a
// position is written by the editor's own save; these commands write the
// attributes of its upper panel afterwards (TForm1SaveNormativ), under the
// key that save handed back. It is handed the book tabs' ports (KnigaPorts):
// the tree follows an edit, and a position is gone to in the book shown.

#include "contents/KnigaPorts.h"
#include "editor/PositionEditorPort.h"
#include "ground/PositionRecords.h"

#include <QByteArray>
#include <QString>

class TForm1;

class TForm1View;
class WKnigaID;

namespace dbf {
class Table;
}

class TForm1EditNormativ {
public:
    TForm1EditNormativ(TForm1& form, TForm1View& view, PositionEditorPort& editor, const KnigaPorts& kniga)
        : m_form(form), m_view(view), m_editor(editor), m_kniga(kniga)
    {
    }

    // Edits the current row of O_POZ_Table, one editor a pass, walking on by
    // the editor's navigation code. True when the editor shown last was
    // closed with OK; the flags tell whether the user chose another contents
    // node or a name prefix there. Nothing without rows.
    bool EditNormativ(bool& contentsChanged, bool& prefixChanged);
    // "Создать новый норматив в НБ...": a position under the selected node,
    // gone to in the book shown (the contents tree, or variant 1).
    void NewResurs1Click();
    // Enter or double click on a position of the contents tree (or a row of
    // the norms grid): Ctrl alone opens the additional parameters (run by
    // dopParameters), anything else the editor; the tree follows (a new
    // prefix goes to the position through the navigator).
    void EditOrGotoSelected(bool ctrl, bool shift, const std::function<void()>& dopParameters);
    // A double click on a price panel of the card.
    void C1_PanelDblClick();

    // The editor's setup for the current row of O_POZ_Table: the position
    // read with its resource part and prices, the record copy and the
    // controls' texts. Moves nothing.
    PositionEditorSetup PrepareEditNormativ(const QList<CopyPasteState::stTSTP_ID>& selected);
    // The consumptions of the lines н11 and н17 of a resource part (a later
    // line wins; a line whose number is not a whole number is passed over).
    static void ReadResursPercents(const std::vector<PositionRecords::RV>& rows, long double& prc1, long double& prc2);
    // The next free code after a code of с, х or п of the open base; any
    // other code as it is.
    QString SelectKodByEmkosti(const QString& kod) const;

private:
    bool mandatoryMode() const;
    bool variant2() const;
    long double accuracy() const;
    // The attributes of the upper panel saved under the key the editor
    // wrote (renumber: a new position); false when the save failed (its box
    // shown).
    bool saveAttributes(const PositionEditorOutcome& o, bool renumber, bool& renumbered);
    // Book variant 2 after a pass: the tree follows the row, or keeps the
    // position selected after its group was renumbered.
    void followInTree(bool renumbered);

    TForm1& m_form;
    TForm1View& m_view;
    PositionEditorPort& m_editor;
    KnigaPorts m_kniga;
};
