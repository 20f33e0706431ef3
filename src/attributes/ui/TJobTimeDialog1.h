#pragma once
// TJobTimeDialog1, "Продолжительность работы норматива": the crew of one
// position (Job_time.dbf of the crew folder), its members, the number of
// workers, the labour of the norm and the duration it gives (labour / workers);
// the final duration is typed or copied from the calculated one. "Принять"
// stores the crew and the final duration in the position's row as one
// command; "Отменить" and Esc store nothing.

#include "attributes/TJobTime.h"
#include "attributes/ui/OnceActivatedDialog.h"
#include "core/WDbfFile.h"

#include <QByteArray>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TForm1;

class TJobTimeDialog1 : public OnceActivatedDialog {
    Q_OBJECT
public:
    explicit TJobTimeDialog1(TForm1& form, QWidget* owner = nullptr);
    ~TJobTimeDialog1() override;

    void SetParams(const QString& kod, const PositionKey& key, const QString& path, long double trud);
    void SetNorma(const QString& kod, const PositionKey& key, const QString& path, long double trud)
    {
        SetParams(kod, key, path, trud);
    }

    void ShowZveno(const QString& code);
    void CheckAllTime();
    bool SaveJobTime();
    void SelectKodZvenaSpeedButton1Click();
    void DeleteKodZvenaSpeedButton1Click();
    void PerenosSpeedButton1Click();
    void OkButton1Click();

    QLabel* KodZvenaPanel1 = nullptr;
    QToolButton* SelectKodZvenaSpeedButton1 = nullptr;
    QToolButton* DeleteKodZvenaSpeedButton1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QLabel* KolPanel1 = nullptr;
    QLabel* Trud2Panel1 = nullptr;
    QLabel* CalcTimePanel1 = nullptr;
    QLineEdit* AllTimeEdit1 = nullptr;
    QToolButton* PerenosSpeedButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PositionKey key() const { return {mTip, mSbor, mTabl, mPoz}; }

    TForm1& m_form;
    QString mKod;
    QByteArray mTip, mSbor, mTabl, mPoz;
    QString mPath;
    long double mTrud = 0;
    WDbfFile::TablePtr mTable;
};
