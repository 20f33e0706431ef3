#pragma once
// "Диапазон емкостей": the runs of free codes after a start code (TGetEmkosti),
// one row each; the user takes the first or the last code of a run ("Код до"
// as the current column) with the run's codes. The block size and the end
// symbol search again as they change. Settings in the caller's settings file,
// section "GetEmkostiDialog".

#include "attributes/TGetEmkosti.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TCommonDLL;

class TGetEmkostiDialog1 : public QDialog {
    Q_OBJECT
public:
    using stTSTP = TGetEmkosti::stTSTP;
    using stEmkosti = TGetEmkosti::stEmkosti;

    TGetEmkostiDialog1(const TCommonDLL& dll, QWidget* owner);

    // blockSize -1: from the settings.
    void SetParams(const QString& baseFolder, const QString& tipNB, const QString& startKod,
                   const std::vector<stTSTP>& taken, int minCount, int blockSize, const QString& iniFileName);
    // The taken code; the start code when none was taken.
    QString GetKod() const { return m_kod; }
    // The codes of the taken run; their number.
    int GetKodList(std::vector<stTSTP>& list) const;

    QTableWidget* StringGrid1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

    static const QString kSection; // "GetEmkostiDialog"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    // -1 when the positions table could not be opened.
    int Search();
    void FillGrid();
    void UpdateControls();
    void ComboBox1Change();
    void CheckBox1Click();
    void Edit1Change();
    void OkButton1Click();

    const TCommonDLL& m_dll;
    TGetEmkosti::Query m_query;
    QString m_iniFileName;
    QString m_kod;
    std::vector<stEmkosti> m_runs;
    std::vector<stTSTP> m_kods;
    bool m_activated = false;
};
