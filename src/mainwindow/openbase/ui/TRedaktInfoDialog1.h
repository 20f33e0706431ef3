#pragma once
// The editions of a base (VerRed.dbf of the base folder): date, note and
// order of each edition, the edition of the current position selected. The
// region code selects the editions of that region (rows without RAYON are
// every region's). Read-only here: nothing is written.

#include <QDialog>

class QLabel;
class QTableWidget;

class TRedaktInfoDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TRedaktInfoDialog1(QWidget* owner = nullptr);

    void SetData(const QString& baseFolder, const QByteArray& red, bool readOnly, const QString& rayon);

    QTableWidget* StringGrid1 = nullptr;
    QLabel* EditPanel1 = nullptr;
};
