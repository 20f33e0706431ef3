#pragma once
// TSostavZvenaDialog1, "Бригадные звенья": the crews of the crew folder by
// code (Zveno.dbf), the members of the selected one (profession, number of
// workers, share). Crews are added and deleted, members added, edited (in
// TProfessiaDialog1) and deleted, each write its own command (a deletion
// packs the table in its command). "Принять"
// hands back the selected crew's code (GetKodZvena).

#include "attributes/ui/OnceActivatedDialog.h"
#include "core/WDbfFile.h"

#include <QString>

#include <functional>
#include <vector>

class QAction;
class QListWidget;
class QPushButton;
class QTableWidget;
class TForm1;

class TSostavZvenaDialog1 : public OnceActivatedDialog {
    Q_OBJECT
public:
    explicit TSostavZvenaDialog1(TForm1& form, QWidget* owner = nullptr);
    ~TSostavZvenaDialog1() override;

    void SetParams(const QString& path, const QString& kodZvena);
    QString GetKodZvena() const { return mKodZvena; }

    void FillListZveno(const QString& code);
    void ShowSostav(const QString& code);
    void UpdateButtons();
    void AddZvenoSpeedButton1Click();
    void DeleteZvenoSpeedButton1Click();
    void AddNameSpeedButton1Click();
    void EditNameSpeedButton1Click();
    void DeleteNameSpeedButton1Click();
    void OkButton1Click();

    QListWidget* ListBox1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* AddZvenoSpeedButton1 = nullptr;
    QPushButton* DeleteZvenoSpeedButton1 = nullptr;
    QPushButton* AddNameSpeedButton1 = nullptr;
    QPushButton* EditNameSpeedButton1 = nullptr;
    QPushButton* DeleteNameSpeedButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QAction* AddZvenoItem1 = nullptr;
    QAction* DeleteZvenoItem1 = nullptr;
    QAction* AddNameItem1 = nullptr;
    QAction* EditNameItem1 = nullptr;
    QAction* DeleteNameItem1 = nullptr;

    void done(int result) override;

protected:
    void Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString selectedCode() const;
    // The member table on the grid's current row; false when there is none.
    bool currentMember();
    QString GetNameProf(const QByteArray& id);
    void closeTables();
    // A deletion from Zveno.dbf and the table's pack as one command; the
    // cursors open again afterwards.
    bool deleteAndPack(const QString& caption, const std::function<void()>& deletes);

    TForm1& m_form;
    QString mPath;
    QString mKodZvena;
    QString mFileName;
    WDbfFile::TablePtr mTableZveno;
    WDbfFile::TablePtr mTableSostav;
    WDbfFile::TablePtr mTableProf;
    std::vector<quint32> m_members; // the records of the grid's rows
};
