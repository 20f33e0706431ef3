#pragma once
// "Параметры расчета зарплаты механизаторов": which table of ranks the
// machinists' wages are computed or checked from (the base's meh_rzrd.dbf or
// a freely chosen .dbf of its layout), all its rows or only those of the
// ticked statuses (DA_NET), and the two switches of the calculation. The
// statuses are read from the table when the dialog is first shown and again
// when the table is switched; a table without the layout is refused with a
// box and, when it is the freely chosen one, forgotten. Nothing is written.

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

class TCalcZPMDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TCalcZPMDialog1(QWidget* owner = nullptr);

    // statusFilter not 0: "Фильтровать по статусу:"; fileChoice 1: "Свободный
    // выбор:"; mode 1 calculates ("Рассчитать"), any other checks
    // ("Проверить", without the group "Параметры").
    void SetParams(int statusFilter, bool calcPrice, int fileChoice, const QString& freeFileName,
                   const QString& baseFolder, int mode, bool replaceCount);
    // The statuses of the ticked lines in list order (the values, not their texts).
    void GetParams(QStringList& statuses, int& statusFilter, bool& calcPrice, int& fileChoice, QString& freeFileName,
                   QString& baseFileName, bool& replaceCount) const;

    // Reads the distinct statuses of a table of ranks into the list; false
    // for a missing file (silently), one that does not open (WDbfFile's box)
    // or one without the layout (a box).
    bool LoadRanksFile(const QString& path);
    void UpdateControls();
    const QStringList& StatusKeys() const { return m_keys; }

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* TekNBRadioButton1 = nullptr;
    QRadioButton* VyborRadioButton1 = nullptr;
    QLabel* FileNamePanel1 = nullptr;
    QToolButton* OpenSpeedButton1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QRadioButton* AllRadioButton1 = nullptr;
    QRadioButton* StatusRadioButton1 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* CalcC3CheckBox1 = nullptr;
    QCheckBox* ReplaceKolMashCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void chooseFile();
    void setFreeFile(const QString& path);

    QString m_freeFileName;
    QString m_baseFileName;
    QStringList m_keys;
    bool m_activated = false;
};
