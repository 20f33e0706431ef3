#pragma once
// "Варианты накладных расходов и сметной прибыли": the variant files of the
// base's overheads and profit norms listed from nrspcmnt.dbf (made from its
// template when missing) with their comments; "Выбрать", a double click or
// Enter takes the current row, "Отменить" and Esc choose nothing. The help
// button has no viewer and is hidden.

#include "correspondence/NrSpVariants.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

class TSelectFileNR_SP1 : public QDialog {
    Q_OBJECT
public:
    explicit TSelectFileNR_SP1(QWidget* owner = nullptr);

    // The base folder, the name to preselect, the program folder (of the template).
    void SetParams(const QString& baseFolder, const QString& name, const QString& programFolder);
    // The comment table, copied from the template when missing; empty after the warning.
    QString GetCommentFile() const;
    // The list read and shown, the preselected row current (else the first).
    void FormActivate();
    // The chosen name, blanks trimmed; empty when nothing was chosen.
    QString GetFileName() const { return m_chosen; }
    QString GetComment() const { return m_comment; }

    QTableWidget* DBGrid1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose();

    QString m_baseFolder, m_name, m_programFolder;
    QString m_chosen, m_comment;
    QList<nrsp::Variant> m_rows;
    bool m_filled = false;
};
