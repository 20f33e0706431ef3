#pragma once
// TSostOprDialog1, "Составляющие определителя": the nine components of one
// determinant, each a value name, and a choice among the values of the
// selected component. It edits a copy of the caller's letters (one OEM byte
// a component): "Принять" hands the copy back, Cancel the caller's letters
// as given. It writes no table. One instance lives for the whole run.

#include "attributes/WSostavOpr.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class QComboBox;
class QListWidget;
class QPushButton;

class TSostOprDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TSostOprDialog1(QWidget* owner = nullptr);

    // The folder under which Dop\Sos_opr.dbf lies.
    void SetFolder(const QString& folder) { m_folder = folder; }
    void SetLetters(const QByteArray& letters);
    // Nine letters after "Принять"; the letters as given after Cancel.
    const QByteArray& GetLetters() const { return m_letters; }

    void FormActivate();
    void FillList();
    void ListBox1Click();
    void ComboBox1Change(int index);

    QListWidget* ListBox1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    WSostavOpr m_sostav;
    QString m_folder;
    QByteArray m_given;
    QByteArray m_letters;
};

extern TSostOprDialog1* SostOprDialog1;
QWidget* CreateSostOprDialog1(QWidget* owner);
