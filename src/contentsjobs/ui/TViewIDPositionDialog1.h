#pragma once
// "Просмотр нормативов позиции оглавления": the positions bound to a contents
// node (node mode) or the base rows of a collection (collection mode,
// "Просмотр сборника", "Принять" hands back the chosen position). In node
// mode the list's context menu unbinds (Ctrl+Del), binds to another node
// (F10) or deletes (Del) the selected positions; the box "Показывать
// нормативы в нижележащих позициях оглавления" is kept in the settings.

#include "contentsjobs/TViewIDPositionList.h"
#include "domain/PositionKey.h"

#include <QDialog>

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class Navigator;
class Protocols;
class TForm1;
class TForm1Controls;
class TForm1View;
class PositionListModel;

class TViewIDPositionDialog1 : public QDialog {
public:
    // protocols and navigator serve the contents chooser of F10, over view.
    TViewIDPositionDialog1(TForm1& form, TForm1View& view, TForm1Controls& controls, Protocols& protocols,
                           Navigator& navigator, QWidget* owner);
    ~TViewIDPositionDialog1() override;

    static const QString kSection; // "ViewIDPositionDialog"
    static const QString kKey;     // "ShowAllPositionCheckBox"

    void SetNode(const QByteArray& id, const QString& header);
    void SetCollection(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl, const QString& header);
    // The list read (again), the box from the settings.
    void Activate();
    bool Modified() const { return m_modified; }
    // After "Принять": the chosen position.
    const PositionKey& GetSelectedPosition() const { return m_chosen; }

    void CancelPrivItem1Click();
    void PrivOtherItem1Click();
    void DeletePositionIzNBItem1Click();
    void OkButton1Click();

    QLabel* OglavlPanel1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* CountPanel1 = nullptr;
    QCheckBox* ShowAllPositionCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QAction* CancelPrivItem1 = nullptr;
    QAction* PrivOtherItem1 = nullptr;
    QAction* DeletePositionIzNBItem1 = nullptr;

private:
    // The chosen rows (the current one when none is selected) and whether rows were selected.
    std::vector<PositionKey> chosen(bool& selected) const;
    void updateCount();

    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
    Protocols& m_protocols;
    Navigator& m_navigator;
    std::unique_ptr<TViewIDPositionList> m_list;
    PositionListModel* m_model = nullptr;
    bool m_nodeMode = true;
    QByteArray m_id, m_tip, m_sbor, m_tabl;
    bool m_modified = false;
    PositionKey m_chosen;
};
