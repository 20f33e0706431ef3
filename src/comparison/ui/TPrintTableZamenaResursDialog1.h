#pragma once
// "Выпуск таблиц замены ресурсов" (or the caller's caption): the range of
// norms ("Текущий сборник", "Выбранные сборники" with "...", "По категориям"
// with "...", "Все сборники") and one switch whose caption, state, enabling
// and visibility the caller sets. The choices are kept in the caller's
// section: VidDiapason, aCheckedSbornikEdNorma and, only while the switch is
// enabled, bUseEtalonNB. "Принять" is disabled while "Выбранные сборники" has
// no collection chosen.

#include "collections/SbornikiList.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;
class TForm1;

class TPrintTableZamenaResursDialog1 : public QDialog {
    Q_OBJECT
public:
    TPrintTableZamenaResursDialog1(TForm1& form, QWidget* owner);

    void SetParams(const QString& iniFile, const QString& baseFolder, bool switchOn, bool switchEnabled,
                   const QString& caption, const QString& switchCaption, const QString& section, bool switchVisible);
    std::vector<stSborniki> GetSborniki() const { return m_chosen; }
    bool SwitchOn() const;

    // Reads the section and selects the stored range.
    void FormActivate();
    void UpdateButtons();
    void SelectSbornikButton1Click();
    void SelectCategoryButton1Click();
    // Writes the section and accepts.
    void OkButton1Click();
    // The range of the selected switch (0, 1, 2, 3).
    int Range() const;
    const QString& Flags() const { return m_flags; }
    void SetChosen(const std::vector<stSborniki>& chosen)
    {
        m_chosen = chosen;
        UpdateButtons();
    }

    QRadioButton* TekSbornikRadioButton1 = nullptr;
    QRadioButton* SelectSbornikRadioButton1 = nullptr;
    QRadioButton* CategoryRadioButton1 = nullptr;
    QRadioButton* AllSbornikRadioButton1 = nullptr;
    QPushButton* SelectSbornikButton1 = nullptr;
    QPushButton* SelectCategoryButton1 = nullptr;
    QCheckBox* bUseEtalonNBCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    TForm1& m_form;
    QString m_iniFile, m_baseFolder;
    QString m_section = QStringLiteral("PrintTableZamenaResurs");
    QString m_flags = QString(10, u'0');
    std::vector<stSborniki> m_chosen;
};
