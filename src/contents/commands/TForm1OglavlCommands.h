#pragma once
// The commands of book variant 2 over the contents: the book filter, the
// find in the contents, binding positions to nodes and unbinding them, the
// node commands of the tree's context menu (delete, add, parameters, cut,
// paste, rename), entering a unit for the selected positions, editing a
// table's contents record, sorting nodes by code and the contents
// modification. The node work itself is the contents chooser's
// (TSelectSbornikIDOps, its dialogs): one routine each, run here on the
// window's tree.
//
// Every command that writes takes the undo snapshot after the user
// confirmed and before its first change, writes under one write guard and
// raises ChangeCount once when it wrote.

#include "collections/TSelectSbornikIDOps.h"
#include "contents/KnigaPorts.h"

#include <QByteArray>
#include <QString>

#include <vector>

class OglavlDialogPort;
class Protocols;
class TForm1;
class TForm1Controls;
class TForm1View;
class WKnigaID;

class TForm1OglavlCommands {
public:
    // kniga: the book tabs' ports, for going to a position in the tree.
    TForm1OglavlCommands(TForm1& form, TForm1View& view, TForm1Controls& controls, OglavlDialogPort& dialogs,
                         TSelectSbornikIDOps::stCopyItem& clipboard, const KnigaPorts& kniga)
        : m_form(form), m_view(view), m_controls(controls), m_dialogs(dialogs), m_clipboard(clipboard), m_kniga(kniga)
    {
    }

    void FilterSettingsItem1Click();
    void FindInOglavlenieItem1Click();

    // F10 or the name panel: a contents node chosen for the current position.
    int SelectOglavlenieForPosition();
    // F10 in DBGrid1 (variant 1): a contents node chosen and bound to the
    // selected rows (record numbers), or to the current row when fewer than
    // two are selected or the table holds fewer than two records; each row
    // with its continuation rows, a row that cannot be reached passed over,
    // in one undo step. 1 when a node was applied.
    int SetOglavlForPositions(const std::vector<quint32>& selected);
    void PrivOtherItem1Click();
    void CancelPrivItem1Click();

    void DeletePosInOglavlItem1Click();
    void AddPosInOglavlItem1Click(char kind);
    void OglavlParametersItem1Click();
    void CutOglavlItem1Click();
    void PasteOglavlItem1Click();
    // Enter in the name memo: the text without line breaks, trimmed.
    void Memo1KeyUp(const QString& text);
    // selected: the record numbers of the rows selected in DBGrid1.
    void InputEdIzmItem1Click(std::vector<quint32> selected);

    void EditTableItem1Click();
    void SortNodeByCodeItem1Click();
    void ModifOglavItem1Click(Protocols& protocols);

    // The report of a sort.
    static QString SortReport(int sorted, int uncoded);
    // The caption of a table node after its record was edited.
    static QString TableCaption(bool windowsFields, const QString& prefix, const QString& kod, const QString& tableKod,
                                const QString& name);

private:
    WKnigaID* tree() const;
    // Back to a node by identifier, else to a position by code.
    void gotoPlace(WKnigaID& kniga, const QByteArray& id, const QString& kod);
    void refillTree();

    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
    OglavlDialogPort& m_dialogs;
    TSelectSbornikIDOps::stCopyItem& m_clipboard;
    KnigaPorts m_kniga;
};
