#pragma once
// TKodSRODialog1, "Коды вида работ": the work-kind codes of DOP\Kod_SRO.dbf
// in the dictionaries folder, in record order; F3 and a code typed go to the
// nearest code; heading rows (VID "R") are drawn bold and cannot be chosen.
// OK hands back the chosen code, unpacked and right-trimmed.

#include "core/WDbfFile.h"
#include "edits/WorkKindCodes.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TCommonDLL;
class TForm1;

namespace grid {
class TableModel;
}

class TKodSRODialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TKodSRODialog1(TForm1& form, QWidget* owner = nullptr);
    ~TKodSRODialog1() override;

    // The dictionaries folder (stored form), whether several positions get
    // the code, and the start code as KOD_OKP stores it (packed).
    void SetParams(const QString& dictFolder, bool many, const QByteArray& start);
    QString GetKod() const { return m_kod; }

    void FormActivate();
    void FindKodEdit1Change();
    void OkButton1Click();
    // The file the dialog reads.
    QString TablePath() const;

    QLineEdit* FindKodEdit1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    grid::TableModel& Model() const { return *m_model; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void follow();
    void showRecord(quint32 recNo);
    bool heading(dbf::Table& row) const;
    QString unpacked(dbf::Table& row) const;

    TForm1& m_form;
    const TCommonDLL* m_dll = nullptr;
    std::unique_ptr<grid::TableModel> m_model;
    WDbfFile::TablePtr m_table;
    QString m_dictFolder;
    QByteArray m_start;
    QString m_kod;
    bool m_activated = false;
};

// The dialog as the editing commands' WorkKindCodes.
class KodSRODialogs : public WorkKindCodes {
public:
    KodSRODialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}
    bool KodSRODialog(const QString& dictFolder, bool many, const QByteArray& current, QString& chosen) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
