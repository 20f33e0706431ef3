#pragma once
// "Параметры для печати сборников": the contents to print (chosen through
// the caller's chooser) and the check box "Не печатать первую позицию
// оглавления", kept in [ParametersForModuleB8] NoPrintFirstPosition of the
// settings file, as the parameters dialog of the collection-issue program
// keeps it.
//
// 1. The first activation reads the check box from the settings file
//    (unchecked without the key); later activations do not.
// 2. "Принять" without a chosen contents node shows "Не выбрано
//    оглавление!" and stores nothing; otherwise it stores the check box and
//    closes with the choice taken.
// 3. A cancelled or refused choice leaves the earlier choice as it was.
// 4. Esc closes the dialog as "Отменить"; F1 and "Справка" do nothing.

#include "contents/WKnigaIDSelection.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

class TPrintUkrupnenkaDialog1 : public QDialog {
    Q_OBJECT
public:
    using RV = WKnigaIDSelection::RV;
    // A choice of contents: the node, its entries, the panel's caption and hint.
    struct Choice {
        QByteArray ID;
        std::vector<RV> Nodes;
        QString Caption, Hint;
    };

    explicit TPrintUkrupnenkaDialog1(QWidget* owner = nullptr);

    void SetIniFileName(const QString& path) { m_iniFile = path; }
    // The remembered choice; a caption that is not blank counts as chosen.
    void SetOglavlenie(const Choice& choice);
    const Choice& GetOglavlenie() const { return m_choice; }
    bool IsChosen() const { return m_chosen; }
    bool GetNoPrintFirstPosition() const;

    // The contents chooser: true with the new choice when it was accepted.
    std::function<bool(Choice& choice)> ChooseOglavl;

    void FormActivate();
    bool FormCloseQuery();
    void OglavlSpeedButton1Click();
    void AddButton1Click();

    QPushButton* OglavlSpeedButton1 = nullptr;
    QLabel* OglavlenieNamePanel1 = nullptr;
    QCheckBox* NoPrintFirstPosition = nullptr;
    QPushButton *CancelButton1 = nullptr, *AddButton1 = nullptr, *HelpButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showChoice();

    bool m_activated = false;
    bool m_chosen = false;
    QString m_iniFile;
    Choice m_choice;
};
