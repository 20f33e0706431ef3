#pragma once
// "Список транспортных калькуляций": the calculation numbers the materials of
// the base use beside those of the book, built at the first showing; its
// menu copies a cell or saves the list as text.

#include "transport/ListTrCalc.h"

#include "transport/ui/TransportDialog.h"

class QAction;
class QMenu;
class QPushButton;
class QTableWidget;

class TListTrCalcDialog1 : public TransportDialog {
    Q_OBJECT
public:
    explicit TListTrCalcDialog1(QWidget* owner = nullptr);

    // The base folder (with its trailing separator) and the book's path.
    void SetParams(const QString& baseFolder, const QString& bookPath);
    // Builds and shows the list at the first activation only.
    void FormActivate();
    void N1Click();
    void SaveToFileItem1Click();

    QTableWidget* StringGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr;
    QAction* SaveToFileItem1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_baseFolder, m_bookPath;
    QList<transport::stKTR> m_rows; // as the grid shows them
    bool m_activated = false;
};
