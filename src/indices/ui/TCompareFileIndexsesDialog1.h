#pragma once
// "Сравнение двух индексных файлов": the file under check, the reference
// file, the tolerance in percent and whether to issue the report. OK only
// for two different files that have the fields of an index file.

#include "indices/IndexesDialogPort.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TCompareFileIndexsesDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TCompareFileIndexsesDialog1(QWidget* owner = nullptr);

    void SetParams(const CompareFileIndexsesParams& params);
    // The values accepted last (the ones set before OK).
    const CompareFileIndexsesParams& GetParams() const { return m_params; }

    // "Принять": refuses with a box, or keeps the values and closes with OK.
    void OkButton1Click();

    QPushButton* SourceButton1 = nullptr; // "Проверяемый индексный файл >>"
    QLabel* SourcePanel1 = nullptr;       // its path after a blank
    QPushButton* EtalonButton1 = nullptr; // "Эталонный индексный файл >>"
    QLabel* EtalonPanel1 = nullptr;
    QLineEdit* ProcentCenaEdit1 = nullptr;
    QCheckBox* PrintFormaCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr; // "Справка": nothing

private:
    void choose(QLabel* panel, QString& path, const QString& kind);
    void showPath(QLabel* panel, const QString& path);
    // Whether the chosen file has the fields; a box when it has not.
    static bool fits(const QString& path, const QString& kind);

    CompareFileIndexsesParams m_params;
    QString m_source, m_etalon;
};
