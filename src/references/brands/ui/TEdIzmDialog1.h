#pragma once
// "Единицы измерения": the units of the open base in name order; a digit or
// letter typed jumps to the first name at or after it; Enter chooses.

#include "references/brands/FragmentChoosers.h"

#include <QDialog>

class QTableView;
namespace grid {
class TableModel;
}

class TEdIzmDialog1 : public QDialog {
public:
    explicit TEdIzmDialog1(QWidget* owner);
    void SetParams(const QString& baseType, const QString& baseFolder, const QString& dictionaries,
                   const QByteArray& kei);
    // False when the units table cannot be opened.
    bool FormActivate();
    QByteArray GetKei() const { return m_kei; }

    QTableView* DBGrid1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose();

    QString m_baseType, m_baseFolder, m_dictionaries;
    QByteArray m_kei;
    EdIzmChooser m_chooser;
    grid::TableModel* m_model = nullptr;
};
