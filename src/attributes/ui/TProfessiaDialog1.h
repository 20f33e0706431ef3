#pragma once
// TProfessiaDialog1, "Выбор профессии": one member of a crew: its profession,
// chosen from Prof.dbf of the crew folder or typed as a new one (added with
// the smallest free key), the number of workers and the share. A profession
// may be deleted here (the table packed in that command). "Принять" hands the three values back (GetParams).

#include "attributes/ui/OnceActivatedDialog.h"
#include "core/WDbfFile.h"

#include <QByteArray>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TForm1;

class TProfessiaDialog1 : public OnceActivatedDialog {
    Q_OBJECT
public:
    explicit TProfessiaDialog1(TForm1& form, QWidget* owner = nullptr);
    ~TProfessiaDialog1() override;

    void SetParams(const QString& path, const QByteArray& idProf, const QString& kol, int kolWidth,
                   const QString& udelVes, int udelVesWidth);
    void GetParams(QByteArray& idProf, QString& kol, QString& udelVes) const;

    bool LoadNames();
    void OkButton1Click();
    void DeleteProfSpeedButton1Click();

    QComboBox* NameComboBox1 = nullptr;
    QLineEdit* KolEdit1 = nullptr;
    QLineEdit* UdelVesEdit1 = nullptr;
    QToolButton* DeleteProfSpeedButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

    void done(int result) override;

protected:
    void Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool StoreProf();
    void closeTable();

    TForm1& m_form;
    QByteArray mIdProf;
    QString mKol;
    QString mUdelVes;
    QString mPath;
    WDbfFile::TablePtr mTable;
};
