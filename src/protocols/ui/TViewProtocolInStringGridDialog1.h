#pragma once
// "Результаты поиска": the pairs of a resource code and a norm code a search or
// a check collected (a kind of TForm1::FindLists), a check's captioned by the
// check and each with its reason (the protocol line), listed whole or the first
// pair of each resource (the choice kept per kind for the run). The user jumps
// to either code, copies codes, saves the list as text or prints it. The main window keeps
// one (ViewProtocolInStringGridDialog1); each SetKind lists afresh.

#include "protocols/ProtocolList.h"

#include <QDialog>

class QAction;
class QMenu;
class QTableWidget;
class ReportLibrary;
class TForm1;

class TViewProtocolInStringGridDialog1 : public QDialog {
    Q_OBJECT
public:
    // library prints the pairs list; without it its print says it failed.
    TViewProtocolInStringGridDialog1(TForm1& form, ReportLibrary* library, QWidget* owner = nullptr);
    static const QString kSearchCaption; // the title of a search's list

    void SetKind(int kind);
    QString GetSelectedNorma() const { return m_selected; }
    QString GetSelectedResurs() const { return m_selectedResurs; }
    const std::vector<ProtocolList::Pair>& Pairs() const { return m_pairs; }

    // Fills the grid on the first activation after SetKind.
    void FormActivate();
    void FilterUnicalKodResursItem1Click();
    // A jump from the current cell (column 1 or 2 of a pair): closes with OK.
    void StringGrid1DblClick();
    void CopyKodItem1Click();
    void CopyAllItem1Click();
    // Asks for a file and saves the lines.
    void SaveInFileItem1Click();
    bool SaveInFile(const QString& path);
    // The norms by resource through the report library ("NBNormByRes.xml").
    void PrintItem1Click();

    QTableWidget* StringGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* GotoPositionItem1 = nullptr;
    QAction* CopyKodItem1 = nullptr;
    QAction* CopyAllItem1 = nullptr;
    QAction* SaveInFileItem1 = nullptr;
    QAction* PrintItem1 = nullptr;
    QAction* FilterUnicalKodResursItem1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void fill();
    void setFilterItem();
    QString cellCode(int* column = nullptr) const;

    TForm1& m_form;
    ReportLibrary* m_library;
    int m_kind = 0;
    bool m_filled = false;
    bool m_unique = false;
    QString m_selected, m_selectedResurs;
    std::vector<ProtocolList::Pair> m_pairs;
};

extern TViewProtocolInStringGridDialog1* ViewProtocolInStringGridDialog1;
