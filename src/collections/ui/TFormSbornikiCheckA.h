#pragma once
// "Выбор сборников": the collection choice list of a base in a list of two
// columns ("Шифр", "Наименование"); a press on the mark zone at a line's
// left, a double click or the space key sets or clears the mark of the
// selected line.

#include "collections/CcSbornikiView.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QTreeWidget;

class TFormSbornikiCheckA : public QDialog {
    Q_OBJECT
public:
    // An empty OK text keeps "&Выбрать". A table that cannot be read shows its
    // error in a box and leaves the list empty.
    TFormSbornikiCheckA(QWidget* owner, const QString& okText, const NCommon::CcBaza& baza,
                        const NCommon::CcCommon& common);

    // Appends the marked collections in the order of the lines.
    void GetSelected(std::vector<NCommon::CcSbornik>& list) const { m_view.GetChecked(list); }

    void btnOKClick();
    // Inverts the mark of the selected line; false when none is selected.
    bool ToggleSelected();
    const CcSbornikiView& View() const { return m_view; }

    QTreeWidget* ListView1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    void ShowMark(int line);

    CcSbornikiView m_view;
};
